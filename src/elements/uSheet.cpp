#include "uSheet.h"

#include "uPXControls.h"
#include "uSheetBckgnd.h"
#include "uTerminal.h"

#include <algorithm>

std::vector<TSheet*> SheetList;
TSheet* CurrentSheet = nullptr;
bool FirstSheetPending = false;

TSheet::TSheet(QWidget* Parent)
    : QScrollArea(Parent), Bckgnd(new TSheetBckgnd), canvas_(new TSheetCanvas(this, Bckgnd)),
      ElementList(canvas_->ElementList), RefreshList(canvas_->RefreshList) {
    connect(Bckgnd, &TSheetBckgnd::Changed, this, [this] {
        canvas_->update();
        if (EditPanel)
            EditPanel->update();
    });
    connect(canvas_, &TSheetCanvas::ElementAdded, this, &TSheet::ElementAdded);
    connect(canvas_, &TSheetCanvas::ElementMoved, this, &TSheet::UpdateExtent);
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(false);
    setWidget(canvas_);
    SheetList.push_back(this);
}

TSheet::~TSheet() {
    ClearElements();
    std::erase(SheetList, this);
    if (CurrentSheet == this)
        CurrentSheet = SheetList.empty() ? nullptr : SheetList.front();
    delete Bckgnd;
}

void TSheet::ClearElements() {
    // Work on the live list: every destructor takes itself (and a parent its
    // sub-elements) out of it, so no pointer is used after its delete.
    for (;;) {
        auto it = std::find_if(ElementList.rbegin(), ElementList.rend(),
                               [](TPXElement* e) { return !e->IsSubElement; });
        if (it == ElementList.rend())
            break;
        // A sheet can be deleted during a run ("Blatt Löschen"): no decode
        // may reach the element once its destructors begin.
        (*it)->Unregister();
        delete *it;
    }
    // What is left has no instrument here to take it along: it forgets the
    // canvas, whose lists may be gone before Qt deletes it.
    for (TPXElement* e : ElementList)
        e->canvas_ = nullptr;
    ElementList.clear();
    RefreshList.clear();
    UpdateExtent();
}

void TSheet::UpdateExtent() {
    if (extentPending_)
        return;
    extentPending_ = true;
    QMetaObject::invokeMethod(this, &TSheet::UpdateExtentNow, Qt::QueuedConnection);
}

void TSheet::UpdateExtentNow() {
    extentPending_ = false;
    QRect r(QPoint(0, 0), viewport()->size());
    for (TPXElement* e : ElementList)
        if (!e->IsSubElement)
            r = r.united(e->geometry());
    // Instruments dragged past the left or top edge are not scrolled to.
    canvas_->resize(r.right() + 1, r.bottom() + 1);
}

void TSheet::resizeEvent(QResizeEvent* Event) {
    QScrollArea::resizeEvent(Event);
    UpdateExtentNow();
}

void BuildRefreshList() {
    for (TSheet* sheet : SheetList) {
        sheet->RefreshList.clear();
        for (TPXElement* e : sheet->ElementList)
            if (e->CycleRefresh)
                sheet->RefreshList.push_back(e);
    }
}

void RefreshChangedElements() {
    for (TSheet* sheet : SheetList)
        for (TPXElement* e : sheet->RefreshList)
            if (e->ValueChanged())
                e->UpdateDisplay();
}

void SetCompileStateVisible(bool Visible) {
    // Every instrument, not only the HideInRun ones: one created while its
    // sheet was on screen stays hidden until someone shows it.
    ForAllElements([Visible](TPXElement* e) {
        if (!e->IsSubElement)
            e->setVisible(Visible || !e->HideInRun);
    });
}

void ShowAllCompileStates() {
    if (!CompileStateEnabled || Terminal().Connected.load() || EditMode)
        return;
    CompileStateShown = true;
    ForAllElements([](TPXElement* e) { e->ShowCompileState(); });
    SetCompileStateVisible(true);
}

void HideAllCompileStates() {
    if (!CompileStateShown)
        return;
    CompileStateShown = false;
    ForAllElements([](TPXElement* e) { e->HideCompileState(); });
    SetCompileStateVisible(false);
}
