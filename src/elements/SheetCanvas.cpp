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

SheetCanvas::RepaintBatch::~RepaintBatch() {
    SheetCanvas& c = *canvas_;
    c.gathering_ = false;
    const QRect bounds = c.gatheredBounds_;
    const qint64 boundsArea = static_cast<qint64>(bounds.width()) * bounds.height();
    // Many areas that fill most of what they span: one rectangle, a little
    // more painted but none of Qt's region work per area.
    if (c.gathered_.size() > denseCount && 2 * c.gatheredArea_ >= boundsArea) {
        c.update(bounds);
    } else {
        for (const QRect& r : c.gathered_)
            c.update(r);
    }
    c.gathered_.clear();
    c.gatheredBounds_ = QRect();
    c.gatheredArea_ = 0;
}
