#include "Sheet.h"

#include "Element.h"
#include "SheetBackground.h"

#include <algorithm>

TSheet::TSheet(QWidget* Parent)
    : QScrollArea(Parent), Background(new TSheetBackground), canvas_(new TSheetCanvas(this, Background)),
      ElementList(canvas_->ElementList), RefreshList(canvas_->RefreshList) {
    connect(Background, &TSheetBackground::Changed, this, [this] {
        canvas_->update();
        if (EditPanel)
            EditPanel->update();
    });
    connect(canvas_, &TSheetCanvas::ElementAdded, this, &TSheet::ElementAdded);
    connect(canvas_, &TSheetCanvas::ElementMoved, this, &TSheet::UpdateExtent);
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(false);
    setWidget(canvas_);
}

TSheet::~TSheet() {
    ClearElements();
    emit Leaving(this);
    delete Background;
}

void TSheet::ClearElements() {
    // Work on the live list: every destructor takes itself (and a parent its
    // sub-elements) out of it, so no pointer is used after its delete.
    for (;;) {
        auto it = std::find_if(ElementList.rbegin(), ElementList.rend(),
                               [](TElement* e) { return !e->IsSubElement; });
        if (it == ElementList.rend())
            break;
        // A sheet can be deleted during a run ("Blatt Löschen"): no decode
        // may reach the element once its destructors begin.
        (*it)->Unregister();
        delete *it;
    }
    // What is left has no instrument here to take it along: it forgets the
    // canvas, whose lists may be gone before Qt deletes it.
    for (TElement* e : ElementList)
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
    for (TElement* e : ElementList)
        if (!e->IsSubElement)
            r = r.united(e->geometry());
    // Instruments dragged past the left or top edge are not scrolled to.
    canvas_->resize(r.right() + 1, r.bottom() + 1);
}

void TSheet::resizeEvent(QResizeEvent* Event) {
    QScrollArea::resizeEvent(Event);
    UpdateExtentNow();
}
