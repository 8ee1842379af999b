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
inline void PrintTo(const QPoint& P, std::ostream* Os) {
    *Os << '(' << P.x() << ',' << P.y() << ')';
}
inline void PrintTo(const QRect& R, std::ostream* Os) {
    *Os << '(' << R.x() << ',' << R.y() << ' ' << R.width() << 'x' << R.height() << ')';
}

// Forwards the keys of a sheet to edit mode, as the run sheet form does.
class TKeyForward : public QObject {
public:
    explicit TKeyForward(TEditSession& Session) : session_(Session) {}
    bool Consumed = false;

protected:
    bool eventFilter(QObject*, QEvent* E) override {
        if (E->type() != QEvent::KeyPress)
            return false;
        auto* k = static_cast<QKeyEvent*>(E);
        Consumed = session_.EditKeyDown(k->key(), k->modifiers());
        return Consumed;
    }

private:
    TEditSession& session_;
};

// Sheets in a window, edit mode on, with a session wired as the main window
// wires its own; the context menus are counted instead of opened.
class EditFixture : public ::testing::Test, public TEditorKit {
protected:
    void SetUp() override {
        AddKindRecord<TNumericDisplay>(fileRecords);
        session.ConnectPropertyEditor(editor);
        window.resize(900, 600);
        AddSheet();
        Sheets.SetCurrent(sheets[0]);
        window.show();
        session.SetEditMode(true);
        session.RefreshAllImages(Sheets.Current());
        QObject::connect(&session, &TEditSession::ElementMenuWanted, [this](const QPoint& G) {
            ++elementMenus;
            menuAt = G;
        });
        QObject::connect(&session, &TEditSession::BackgroundMenuWanted, [this](const QPoint& G) {
            ++backgroundMenus;
            menuAt = G;
        });
        QObject::connect(&session, &TEditSession::CopyWanted, copyPaste,
                         &TCopyPaste::CopyElement);
        QObject::connect(&session, &TEditSession::PasteWanted, copyPaste, &TCopyPaste::Paste);
    }

    void TearDown() override {
        session.SetEditMode(false);
        editor.Hide();
        for (TSheet* s : sheets)
            delete s;
        sheets.clear();
        Sheets.SetCurrent(nullptr);
        ChannelStore().ClearReaders();
        ChannelStore().ClearWriters();
    }

    TSheet* AddSheet() {
        auto* s = Sheets.Make(&window);
        s->setGeometry(0, 0, 900, 600);
        s->setVisible(sheets.empty());
        s->installEventFilter(&keys);
        session.AddSheet(s);
        sheets.push_back(s);
        return s;
    }

    // What the sheet tab bar's selection does to edit mode.
    void SelectSheet(int I) {
        session.UnmarkAll();
        Sheets.Current()->hide();
        Sheets.SetCurrent(sheets[I]);
        Sheets.Current()->show();
        session.RefreshAllImages(Sheets.Current());
    }

    static TNumericDisplay* Display(int X, int Y, int W = 60, int H = 30) {
        auto* d = static_cast<TNumericDisplay*>(
            TElement::Make<TNumericDisplay>(Sheets.Current()->Canvas()));
        d->SetPosX(X);
        d->SetPosY(Y);
        d->SetSizeW(W);
        d->SetSizeH(H);
        return d;
    }

    static TEditComp* Handle(TElement* E) { return static_cast<TEditComp*>(E->EditComp); }
    TEditPanel* Panel() { return session.PanelOf(Sheets.Current()); }

    // The mouse is given in canvas coordinates and sent to W, as Qt sends
    // everything to the control the button went down on.
    static QPoint At(QWidget* W, QPoint CanvasPos) {
        return W->mapFrom(Sheets.Current()->Canvas(), CanvasPos);
    }
    static void Press(QWidget* W, QPoint P, Qt::MouseButton B = Qt::LeftButton,
                      Qt::KeyboardModifiers M = {}) {
        QTest::mousePress(W, B, M, At(W, P));
    }
    static void MoveTo(QWidget* W, QPoint P) { QTest::mouseMove(W, At(W, P)); }
    static void Release(QWidget* W, QPoint P, Qt::MouseButton B = Qt::LeftButton) {
        QTest::mouseRelease(W, B, {}, At(W, P));
    }
    static void Click(TEditComp* H, Qt::KeyboardModifiers M = {},
                      Qt::MouseButton B = Qt::LeftButton) {
        const QPoint p = H->geometry().center();
        Press(H, p, B, M);
        Release(H, p, B);
    }
    // Presses on H, moves by each step in turn (relative to the press) and
    // lets go at the last one.
    static void Drag(TEditComp* H, const std::vector<QPoint>& Steps,
                     Qt::MouseButton B = Qt::LeftButton, Qt::KeyboardModifiers M = {}) {
        const QPoint start = H->geometry().center();
        Press(H, start, B, M);
        for (const QPoint& s : Steps)
            MoveTo(H, start + s);
        Release(H, start + (Steps.empty() ? QPoint() : Steps.back()), B);
    }

    bool Key(int K, Qt::KeyboardModifiers M = {}) {
        keys.Consumed = false;
        QTest::keyClick(Sheets.Current(), static_cast<Qt::Key>(K), M);
        return keys.Consumed;
    }

    std::vector<TElement*> MarkedElements() const {
        std::vector<TElement*> r;
        for (int i = 0; i < session.QtyMarked(); ++i)
            r.push_back(session.Marked(i)->Element);
        return r;
    }

    bool EditorShows(QObject* Obj) const { return editor.IsShown() && editor.Target() == Obj; }
    bool EditorHidden() const { return editor.Area()->isHidden(); }

    // The helpers below are static, as is the set they find sheets in.
    static inline TSheetSet Sheets;

public:
    static TSheetSet& SheetsOfTests() { return Sheets; }

protected:
    QWidget window;
    std::vector<TSheet*> sheets;
    TProjectRecords fileRecords;
    TEditSession session{Sheets, fileRecords};
    TCopyPaste* copyPaste = &session.Clipboard();
    TKeyForward keys{session};
    int elementMenus = 0;
    int backgroundMenus = 0;
    QPoint menuAt;
};

// An instrument with a chosen kind of source, for what numeric displays
// cannot show (text inputs, outputs, parts inside an instrument); on the
// current sheet.
class TTestInstrument : public TElement {
public:
    explicit TTestInstrument(int Kind, const QString& Source = QString())
        : TElement(EditFixture::SheetsOfTests().Current()->Canvas()) {
        SourceKind = Kind;
        resize(60, 30);
        SetSource(Source);
        Created(); // as the kinds are, with their handle
        show();
    }
};
