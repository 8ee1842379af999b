#include "Sheet.h"

#include "Element.h"
#include "SheetBackground.h"

#include <algorithm>

Sheet::Sheet(std::shared_ptr<const ProjectState> state, QWidget* parent)
    : QScrollArea(parent), background(new SheetBackground(state)),
      canvas_(new SheetCanvas(this, background, std::move(state))),
      elementList(canvas_->elementList), refreshList(canvas_->refreshList) {
    connect(background, &SheetBackground::changed, this, [this] {
        canvas_->update();
        if (editPanel)
            editPanel->update();
    });
    connect(canvas_, &SheetCanvas::elementAdded, this, &Sheet::elementAdded);
    connect(canvas_, &SheetCanvas::elementMoved, this, &Sheet::updateExtent);
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(false);
    setWidget(canvas_);
}

Sheet::~Sheet() {
    clearElements();
    emit leaving(this);
    delete background;
}

void Sheet::clearElements() {
    // Work on the live list: every destructor takes itself (and a parent its
    // sub-elements) out of it, so no pointer is used after its delete.
    for (;;) {
        auto it = std::find_if(elementList.rbegin(), elementList.rend(),
                               [](Element* e) { return !e->isSubElement; });
        if (it == elementList.rend())
            break;
        // A sheet can be deleted during a run ("Blatt löschen"): no decode
        // may reach the element once its destructors begin.
        (*it)->unregister();
        delete *it;
    }
    // What is left has no instrument here to take it along: it forgets the
    // canvas, whose lists may be gone before Qt deletes it.
    for (Element* e : elementList)
        e->canvas_ = nullptr;
    elementList.clear();
    refreshList.clear();
    updateExtent();
}

void Sheet::updateExtent() {
    if (extentPending_)
        return;
    extentPending_ = true;
    QMetaObject::invokeMethod(this, &Sheet::updateExtentNow, Qt::QueuedConnection);
}

void Sheet::updateExtentNow() {
    extentPending_ = false;
    QRect r(QPoint(0, 0), viewport()->size());
    for (Element* e : elementList)
        if (!e->isSubElement)
            r = r.united(e->geometry());
    // Instruments dragged past the left or top edge are not scrolled to.
    canvas_->resize(r.right() + 1, r.bottom() + 1);
}

void Sheet::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    updateExtentNow();
}
