#pragma once

// The property editor fixture: an object with a property of each kind,
// an editor showing it, and helpers that type into rows as a user does.

#include "PropertyList.h"
#include "TestDialogs.h"
#include "FilePaths.h"
#include "PropertyEditor.h"
#include "PropertyForm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <array>
#include <functional>
#include <ostream>
#include <vector>

// Readable failure messages.
inline void PrintTo(const QString& S, std::ostream* os) {
    *os << '"' << S.toStdString() << '"';
}

// An object with one property of each kind the rows edit. Setters count
// their calls so that "changes nothing" can be checked; some clamp, so a
// row must show the value the object kept.
class TestObj : public QObject {
public:
    int count = 3;
    int width = 200;
    int height = 100;
    double ratio = 1.0;
    double low = 0.0;
    double high = 10.0;
    bool on = false;
    Color back = clWhite;
    ElementFont font;
    QString name = QStringLiteral("Erster");
    QString fileName;
    int mode = 0;
    std::array<Color, 3> colors{clBlack, clRed, clLime};
    int sets = 0;

    int getCount() const { return count; }
    void setCount(int V) { ++sets, count = std::min(V, 100); }
    int getWidth() const { return width; }
    void setWidth(int V) { ++sets, width = V; }
    int getHeight() const { return height; }
    void setHeight(int V) { ++sets, height = V; }
    double getRatio() const { return ratio; }
    void setRatio(double V) { ++sets, ratio = std::min(V, 10.0); }
    double getLow() const { return low; }
    void setLow(double V) { ++sets, low = V; }
    double getHigh() const { return high; }
    void setHigh(double V) { ++sets, high = V; }
    bool getOn() const { return on; }
    void setOn(bool V) { ++sets, on = V; }
    Color getBack() const { return back; }
    void setBack(Color V) { ++sets, back = V; }
    ElementFont elementFont() const { return font; }
    void setElementFont(const ElementFont& V) { ++sets, font = V; }
    QString getName() const { return name; }
    void setName(const QString& V) { ++sets, name = V; }
    QString getFileName() const { return fileName; }
    void setFileName(const QString& V) { ++sets, fileName = V; }
    int getMode() const { return mode; }
    void setMode(int V) { ++sets, mode = V; }
    Color color(int I) const { return colors.at(I); }
    void setColor(int I, Color V) { ++sets, colors.at(I) = V; }
};

const auto countAcc = bind<int>(&TestObj::getCount, &TestObj::setCount);
const auto widthAcc = bind<int>(&TestObj::getWidth, &TestObj::setWidth);
const auto heightAcc = bind<int>(&TestObj::getHeight, &TestObj::setHeight);
const auto ratioAcc = bind<double>(&TestObj::getRatio, &TestObj::setRatio);
const auto lowAcc = bind<double>(&TestObj::getLow, &TestObj::setLow);
const auto highAcc = bind<double>(&TestObj::getHigh, &TestObj::setHigh);
const auto onAcc = bind<bool>(&TestObj::getOn, &TestObj::setOn);
const auto backAcc = bind<Color>(&TestObj::getBack, &TestObj::setBack);
const auto fontAcc = bind<ElementFont>(&TestObj::elementFont, &TestObj::setElementFont);
const auto nameAcc = bind<QString>(&TestObj::getName, &TestObj::setName);
const auto fileAcc = bind<QString>(&TestObj::getFileName, &TestObj::setFileName);
const auto modeAcc = bind<int>(&TestObj::getMode, &TestObj::setMode);
inline Accessor<Color> colorAcc(int I) {
    return bindAt<Color>(&TestObj::color, &TestObj::setColor, I);
}

// Stands in for the main window: its property area carries the editor's
// form. It is shown and activated once and never hidden, because focus
// events reach widgets only in the active window and the offscreen
// platform does not activate a window again after it was hidden.
inline QWidget* stubArea() {
    static QWidget* area = [] {
        auto* window = new QWidget;
        window->resize(600, 260);
        auto* a = new QWidget(window);
        a->setGeometry(200, 0, 400, 240);
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        return a;
    }();
    return area;
}

// Each test makes its rows and shows them on an object in a fresh editor.
// A dialog fails the test unless the test expects it; messages are
// collected.
class PropertyEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A test that showed a window of its own took the activation.
        QWidget* window = stubArea()->window();
        if (QApplication::activeWindow() != window) {
            window->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        }
        editor = std::make_unique<PropertyEditor>(stubArea(), dialogs, project);
    }

    void TearDown() override {
        editor.reset();
        for (PropertyRow* r : pending)
            delete r;
    }

    // A row for the next Show, as a kind's declaration makes it.
    template <class R, class... A> R* add(const A&... args) {
        auto* row = new R(args...);
        pending.push_back(row);
        return row;
    }
    // Opens the editor on Obj with the rows made since the last Show.
    void showFor(TestObj& obj) {
        editor->showRows(&obj, std::move(pending));
        pending.clear();
    }

    void expectActive() const { ASSERT_EQ(QApplication::activeWindow(), stubArea()->window()); }

    // Replaces the edit's text as a user would.
    static void type(QLineEdit* edit, const QString& text) {
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }

    // On the box itself: without a caption only the box takes clicks.
    static void click(QCheckBox* box) {
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    }

    static void typeEnter(QLineEdit* edit, const QString& text) {
        type(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    QStringList messages;
    TestDialogs dialogs{&messages};
    // The project the editor finds its folder in.
    std::shared_ptr<ProjectState> project = std::make_shared<ProjectState>();
    std::unique_ptr<PropertyEditor> editor;
    std::vector<PropertyRow*> pending;
};

inline QString textOf(const QWidget* W) {
    if (auto* l = qobject_cast<const QLabel*>(W)) return l->text();
    if (auto* e = qobject_cast<const QLineEdit*>(W)) return e->text();
    if (auto* c = qobject_cast<const QCheckBox*>(W)) return c->text();
    return QString();
}

