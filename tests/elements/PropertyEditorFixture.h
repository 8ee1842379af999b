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
inline void PrintTo(const QString& S, std::ostream* Os) {
    *Os << '"' << S.toStdString() << '"';
}

// An object with one property of each kind the rows edit. Setters count
// their calls so that "changes nothing" can be checked; some clamp, so a
// row must show the value the object kept.
class TTestObj : public QObject {
public:
    int Count = 3;
    int Width = 200;
    int Height = 100;
    double Ratio = 1.0;
    double Low = 0.0;
    double High = 10.0;
    bool On = false;
    TColor Back = clWhite;
    TElementFont Font;
    QString Name = QStringLiteral("Erster");
    QString FileName;
    int Mode = 0;
    std::array<TColor, 3> Colors{clBlack, clRed, clLime};
    int Sets = 0;

    int GetCount() const { return Count; }
    void SetCount(int V) { ++Sets, Count = std::min(V, 100); }
    int GetWidth() const { return Width; }
    void SetWidth(int V) { ++Sets, Width = V; }
    int GetHeight() const { return Height; }
    void SetHeight(int V) { ++Sets, Height = V; }
    double GetRatio() const { return Ratio; }
    void SetRatio(double V) { ++Sets, Ratio = std::min(V, 10.0); }
    double GetLow() const { return Low; }
    void SetLow(double V) { ++Sets, Low = V; }
    double GetHigh() const { return High; }
    void SetHigh(double V) { ++Sets, High = V; }
    bool GetOn() const { return On; }
    void SetOn(bool V) { ++Sets, On = V; }
    TColor GetBack() const { return Back; }
    void SetBack(TColor V) { ++Sets, Back = V; }
    TElementFont GetFont() const { return Font; }
    void SetFont(const TElementFont& V) { ++Sets, Font = V; }
    QString GetName() const { return Name; }
    void SetName(const QString& V) { ++Sets, Name = V; }
    QString GetFileName() const { return FileName; }
    void SetFileName(const QString& V) { ++Sets, FileName = V; }
    int GetMode() const { return Mode; }
    void SetMode(int V) { ++Sets, Mode = V; }
    TColor Color(int I) const { return Colors.at(I); }
    void SetColor(int I, TColor V) { ++Sets, Colors.at(I) = V; }
};

const auto CountAcc = Bind<int>(&TTestObj::GetCount, &TTestObj::SetCount);
const auto WidthAcc = Bind<int>(&TTestObj::GetWidth, &TTestObj::SetWidth);
const auto HeightAcc = Bind<int>(&TTestObj::GetHeight, &TTestObj::SetHeight);
const auto RatioAcc = Bind<double>(&TTestObj::GetRatio, &TTestObj::SetRatio);
const auto LowAcc = Bind<double>(&TTestObj::GetLow, &TTestObj::SetLow);
const auto HighAcc = Bind<double>(&TTestObj::GetHigh, &TTestObj::SetHigh);
const auto OnAcc = Bind<bool>(&TTestObj::GetOn, &TTestObj::SetOn);
const auto BackAcc = Bind<TColor>(&TTestObj::GetBack, &TTestObj::SetBack);
const auto FontAcc = Bind<TElementFont>(&TTestObj::GetFont, &TTestObj::SetFont);
const auto NameAcc = Bind<QString>(&TTestObj::GetName, &TTestObj::SetName);
const auto FileAcc = Bind<QString>(&TTestObj::GetFileName, &TTestObj::SetFileName);
const auto ModeAcc = Bind<int>(&TTestObj::GetMode, &TTestObj::SetMode);
inline TAccessor<TColor> ColorAcc(int I) {
    return BindAt<TColor>(&TTestObj::Color, &TTestObj::SetColor, I);
}

// Stands in for the main window: its property area carries the editor's
// form. It is shown and activated once and never hidden, because focus
// events reach widgets only in the active window and the offscreen
// platform does not activate a window again after it was hidden.
inline QWidget* StubArea() {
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
        QWidget* window = StubArea()->window();
        if (QApplication::activeWindow() != window) {
            window->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        }
        editor = std::make_unique<TPropertyEditor>(StubArea(), dialogs);
    }

    void TearDown() override {
        editor.reset();
        for (TPropertyRow* r : pending)
            delete r;
        SetProjectFolder(QString());
    }

    // A row for the next Show, as a kind's declaration makes it.
    template <class R, class... A> R* Add(const A&... Args) {
        auto* row = new R(Args...);
        pending.push_back(row);
        return row;
    }
    // Opens the editor on Obj with the rows made since the last Show.
    void Show(TTestObj& Obj) {
        editor->ShowRows(&Obj, std::move(pending));
        pending.clear();
    }

    void ExpectActive() const { ASSERT_EQ(QApplication::activeWindow(), StubArea()->window()); }

    // Replaces the edit's text as a user would.
    static void Type(QLineEdit* Edit, const QString& Text) {
        Edit->selectAll();
        QTest::keyClick(Edit, Qt::Key_Backspace);
        QTest::keyClicks(Edit, Text);
    }

    // On the box itself: without a caption only the box takes clicks.
    static void Click(QCheckBox* Box) {
        QTest::mouseClick(Box, Qt::LeftButton, {}, QPoint(6, Box->height() / 2));
    }

    static void TypeEnter(QLineEdit* Edit, const QString& Text) {
        Type(Edit, Text);
        QTest::keyClick(Edit, Qt::Key_Return);
    }

    QStringList Messages;
    TTestDialogs dialogs{&Messages};
    std::unique_ptr<TPropertyEditor> editor;
    std::vector<TPropertyRow*> pending;
};

inline QString TextOf(const QWidget* W) {
    if (auto* l = qobject_cast<const QLabel*>(W)) return l->text();
    if (auto* e = qobject_cast<const QLineEdit*>(W)) return e->text();
    if (auto* c = qobject_cast<const QCheckBox*>(W)) return c->text();
    return QString();
}

