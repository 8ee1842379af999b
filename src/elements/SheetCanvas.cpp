#include "SheetCanvas.h"

#include "SheetBackground.h"

#include <QPainter>
#include <QPalette>

SheetCanvas::SheetCanvas(Sheet* sheet, const SheetBackground* background,
                         std::shared_ptr<const ProjectState> state)
    : QWidget(nullptr), sheet_(sheet), background_(background), state_(std::move(state)) {
    // Instruments and handles draw in their own colours, the same in an
    // active and an inactive window. Said so in the palette they inherit, a
    // window (de)activation asks none of them for a repaint: with thousands
    // on a sheet, each such repaint costs Qt a walk over all its siblings.
    QPalette same = palette();
    for (int r = 0; r < QPalette::NColorRoles; ++r) {
        const auto role = static_cast<QPalette::ColorRole>(r);
        same.setBrush(QPalette::Inactive, role, same.brush(QPalette::Active, role));
    }
    setPalette(same);
}

void SheetCanvas::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // In edit mode the sheet shows its edit colour.
    background_->paint(p, rect(), state_->editMode ? background_->editColor : background_->bckColor);
}

void SheetCanvas::gatherRepaint(const QRect& area) {
    if (area.isEmpty())
        return;
    gathered_.push_back(area);
    gatheredBounds_ |= area;
    gatheredArea_ += static_cast<qint64>(area.width()) * area.height();
}

SheetCanvas::RepaintBatch::RepaintBatch(SheetCanvas* canvas) : canvas_(canvas) {
    canvas_->gathering_ = true;
}

void SheetCanvas::gatherRepaintSoon(const QRect& area) {
    gatherRepaint(area);
    if (gathering_ || updatePosted_)
        return;
    updatePosted_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            updatePosted_ = false;
            if (!gathering_)
                updateGathered();
        },
        Qt::QueuedConnection);
}

SheetCanvas::RepaintBatch::~RepaintBatch() {
    canvas_->gathering_ = false;
    canvas_->updateGathered();
}

void SheetCanvas::updateGathered() {
    const qint64 boundsArea = static_cast<qint64>(gatheredBounds_.width()) * gatheredBounds_.height();
    // Many areas that fill most of what they span: one rectangle, a little
    // more painted but none of Qt's region work per area.
    if (gathered_.size() > denseCount && 2 * gatheredArea_ >= boundsArea) {
        update(gatheredBounds_);
    } else {
        for (const QRect& r : gathered_)
            update(r);
    }
    gathered_.clear();
    gatheredBounds_ = QRect();
    gatheredArea_ = 0;
}
