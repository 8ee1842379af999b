#pragma once

#include "EditorKit.h"
#include "uCopyPaste.h"
#include "uEditMode.h"
#include "uPXControls.h"
#include "uPXNumericDisp.h"
#include "uPropertyEditor.h"
#include "uSheet.h"
#include "uSheetBckgnd.h"
#include "uTerminal.h"

#include <memory>
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <vector>

// An instrument with a chosen kind of source, for what numeric displays
// cannot show (text inputs, outputs, parts inside an instrument).
class TTestInstrument : public TPXElement {
public:
    explicit TTestInstrument(int Kind, const QString& Source = QString()) {
        SourceKind = Kind;
        resize(60, 30);
        SetSource(Source);
        Created(); // as the kinds are, with their handle
        show();
    }
};

// Forwards the keys of a sheet to edit mode, as the run sheet form does.
class TKeyForward : public QObject {
public:
    bool Consumed = false;

protected:
    bool eventFilter(QObject*, QEvent* E) override {
        if (E->type() != QEvent::KeyPress)
            return false;
        auto* k = static_cast<QKeyEvent*>(E);
        Consumed = EditKeyDown(k->key(), k->modifiers());
        return Consumed;
    }
};

// Sheets in a window, edit mode on; the context menus are counted instead
// of opened.
class EditFixture : public ::testing::Test, public TEditorKit {
protected:
    void SetUp() override {
        InitEditMode();
        AddKindRecord<TPXNumericDisp>(fileRecords);
        ConnectPropertyEditor(editor);
        window.resize(900, 600);
        AddSheet();
        CurrentSheet = sheets[0];
        window.show();
        SetEditMode(true);
        RefreshAllImages(CurrentSheet);
        // Connected for one test: the context ends with the fixture.
        menuContext = std::make_unique<QObject>();
        QObject::connect(&EditEvents(), &TEditEvents::ElementMenuWanted, menuContext.get(),
                         [this](const QPoint& G) {
                             ++elementMenus;
                             menuAt = G;
                         });
        QObject::connect(&EditEvents(), &TEditEvents::BackgroundMenuWanted, menuContext.get(),
                         [this](const QPoint& G) {
                             ++backgroundMenus;
                             menuAt = G;
                         });
        copyPaste = new TCopyPaste(fileRecords);
        CopyPaste = copyPaste;
        QObject::connect(&EditEvents(), &TEditEvents::CopyWanted, copyPaste,
                         &TCopyPaste::CopyElement);
        QObject::connect(&EditEvents(), &TEditEvents::PasteWanted, copyPaste, &TCopyPaste::Paste);
    }

    void TearDown() override {
        SetEditMode(false);
        editor.Hide();
        menuContext.reset();
        for (TSheet* s : sheets)
            delete s;
        sheets.clear();
        CurrentSheet = nullptr;
        delete copyPaste;
        Terminal().ClearReaders();
        Terminal().ClearWriters();
    }

    TSheet* AddSheet() {
        auto* s = new TSheet(&window);
        s->setGeometry(0, 0, 900, 600);
        s->setVisible(sheets.empty());
        s->installEventFilter(&keys);
        sheets.push_back(s);
        return s;
    }

    // What the sheet tab bar's selection does to edit mode.
    void SelectSheet(int I) {
        UnmarkAll();
        CurrentSheet->hide();
        CurrentSheet = sheets[I];
        CurrentSheet->show();
        RefreshAllImages(CurrentSheet);
    }

    static TPXNumericDisp* Display(int X, int Y, int W = 60, int H = 30) {
        auto* d = static_cast<TPXNumericDisp*>(TPXElement::Make<TPXNumericDisp>());
        d->SetPosX(X);
        d->SetPosY(Y);
        d->SetSizeW(W);
        d->SetSizeH(H);
        return d;
    }

    static TEditComp* Handle(TPXElement* E) { return static_cast<TEditComp*>(E->EditComp); }
    static TEditPanel* Panel() { return EditPanelOf(CurrentSheet); }

    // The mouse is given in canvas coordinates and sent to W, as Qt sends
    // everything to the control the button went down on.
    static QPoint At(QWidget* W, QPoint CanvasPos) {
        return W->mapFrom(CurrentSheet->Canvas(), CanvasPos);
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
        QTest::keyClick(CurrentSheet, static_cast<Qt::Key>(K), M);
        return keys.Consumed;
    }

    static std::vector<TPXElement*> MarkedElements() {
        std::vector<TPXElement*> r;
        for (int i = 0; i < QtyMarked; ++i)
            r.push_back(Marked[i]->Element);
        return r;
    }

    bool EditorShows(QObject* Obj) const { return editor.IsShown() && editor.Target() == Obj; }
    bool EditorHidden() const { return editor.Area()->isHidden(); }

    QWidget window;
    std::vector<TSheet*> sheets;
    TKeyForward keys;
    TProjectRecords fileRecords;
    TCopyPaste* copyPaste = nullptr;
    int elementMenus = 0;
    int backgroundMenus = 0;
    QPoint menuAt;
    std::unique_ptr<QObject> menuContext;
};
