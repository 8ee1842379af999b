#pragma once

#include "EditSession.h"
#include "EditorKit.h"
#include "Element.h"
#include "NumericDisplay.h"
#include "PropertyEditor.h"
#include "Sheet.h"
#include "SheetSet.h"
#include "SheetBackground.h"
#include "ChannelStore.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <ostream>
#include <vector>

// Readable failure messages.
inline void PrintTo(const QPoint& P, std::ostream* os) {
    *os << '(' << P.x() << ',' << P.y() << ')';
}
inline void PrintTo(const QRect& R, std::ostream* os) {
    *os << '(' << R.x() << ',' << R.y() << ' ' << R.width() << 'x' << R.height() << ')';
}

// Forwards the keys of a sheet to edit mode, as the run sheet form does.
class KeyForward : public QObject {
public:
    explicit KeyForward(EditSession& session) : session_(session) {}
    bool consumed = false;

protected:
    bool eventFilter(QObject*, QEvent* E) override {
        if (E->type() != QEvent::KeyPress)
            return false;
        auto* k = static_cast<QKeyEvent*>(E);
        consumed = session_.editKeyDown(k->key(), k->modifiers());
        return consumed;
    }

private:
    EditSession& session_;
};

// Sheets in a window, edit mode on, with a session wired as the main window
// wires its own; the context menus are counted instead of opened.
class EditFixture : public ::testing::Test, public EditorKit {
protected:
    EditFixture() : EditorKit(sheets.sharedState()) {}
    void SetUp() override {
        addKindRecord<NumericDisplay>(fileRecords);
        session.connectPropertyEditor(editor);
        window.resize(900, 600);
        addSheet();
        sheets.setCurrent(made[0]);
        window.show();
        session.setEditMode(true);
        session.refreshAllImages(sheets.current());
        QObject::connect(&session, &EditSession::elementMenuWanted, [this](const QPoint& G) {
            ++elementMenus;
            menuAt = G;
        });
        QObject::connect(&session, &EditSession::backgroundMenuWanted, [this](const QPoint& G) {
            ++backgroundMenus;
            menuAt = G;
        });
        QObject::connect(&session, &EditSession::copyWanted, copyPaste,
                         &CopyPaste::copyElement);
        QObject::connect(&session, &EditSession::pasteWanted, copyPaste, &CopyPaste::paste);
    }

    void TearDown() override {
        session.setEditMode(false);
        editor.hideRows();
        for (Sheet* s : made)
            delete s;
        made.clear();
        sheets.setCurrent(nullptr);
        channelStore().clearReaders();
        channelStore().clearWriters();
    }

    Sheet* addSheet() {
        auto* s = sheets.make(&window);
        s->setGeometry(0, 0, 900, 600);
        s->setVisible(made.empty());
        s->installEventFilter(&keys);
        session.addSheet(s);
        made.push_back(s);
        return s;
    }

    // What the sheet tab bar's selection does to edit mode.
    void selectSheet(int I) {
        session.unmarkAll();
        sheets.current()->hide();
        sheets.setCurrent(made[I]);
        sheets.current()->show();
        session.refreshAllImages(sheets.current());
    }

    static NumericDisplay* display(int X, int Y, int W = 60, int H = 30) {
        auto* d = static_cast<NumericDisplay*>(
            Element::make<NumericDisplay>(sheets.current()->canvas()));
        d->setPosX(X);
        d->setPosY(Y);
        d->setSizeW(W);
        d->setSizeH(H);
        return d;
    }

    static EditComp* handle(Element* E) { return static_cast<EditComp*>(E->editComp); }
    EditPanel* panel() { return session.panelOf(sheets.current()); }

    // The mouse is given in canvas coordinates and sent to W, as Qt sends
    // everything to the control the button went down on.
    static QPoint at(QWidget* W, QPoint canvasPos) {
        return W->mapFrom(sheets.current()->canvas(), canvasPos);
    }
    static void press(QWidget* W, QPoint P, Qt::MouseButton B = Qt::LeftButton,
                      Qt::KeyboardModifiers M = {}) {
        QTest::mousePress(W, B, M, at(W, P));
    }
    static void moveTo(QWidget* W, QPoint P) { QTest::mouseMove(W, at(W, P)); }
    static void release(QWidget* W, QPoint P, Qt::MouseButton B = Qt::LeftButton) {
        QTest::mouseRelease(W, B, {}, at(W, P));
    }
    static void click(EditComp* H, Qt::KeyboardModifiers M = {},
                      Qt::MouseButton B = Qt::LeftButton) {
        const QPoint p = H->geometry().center();
        press(H, p, B, M);
        release(H, p, B);
    }
    // Presses on H, moves by each step in turn (relative to the press) and
    // lets go at the last one.
    static void drag(EditComp* H, const std::vector<QPoint>& steps,
                     Qt::MouseButton B = Qt::LeftButton, Qt::KeyboardModifiers M = {}) {
        const QPoint start = H->geometry().center();
        press(H, start, B, M);
        for (const QPoint& s : steps)
            moveTo(H, start + s);
        release(H, start + (steps.empty() ? QPoint() : steps.back()), B);
    }

    bool key(int K, Qt::KeyboardModifiers M = {}) {
        keys.consumed = false;
        QTest::keyClick(sheets.current(), static_cast<Qt::Key>(K), M);
        return keys.consumed;
    }

    std::vector<Element*> markedElements() const {
        std::vector<Element*> r;
        for (int i = 0; i < session.qtyMarked(); ++i)
            r.push_back(session.marked(i)->element);
        return r;
    }

    bool editorShows(QObject* obj) const { return editor.isShown() && editor.target() == obj; }
    bool editorHidden() const { return editor.area()->isHidden(); }

    // The helpers below are static, as is the set they find sheets in.
    static inline SheetSet sheets;

public:
    static SheetSet& sheetsOfTests() { return sheets; }

protected:
    QWidget window;
    std::vector<Sheet*> made;
    ProjectRecords fileRecords;
    EditSession session{sheets, fileRecords};
    CopyPaste* copyPaste = &session.clipboard();
    KeyForward keys{session};
    int elementMenus = 0;
    int backgroundMenus = 0;
    QPoint menuAt;
};

// An instrument with a chosen kind of source, for what numeric displays
// cannot show (text inputs, outputs, parts inside an instrument); on the
// current sheet.
class TestInstrument : public Element {
public:
    explicit TestInstrument(int kind, const QString& source = QString())
        : Element(EditFixture::sheetsOfTests().current()->canvas()) {
        sourceKind = kind;
        resize(60, 30);
        setSource(source);
        created(); // as the kinds are, with their handle
        show();
    }
};
