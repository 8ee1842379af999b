#include "uSheetCanvas.h"

#include "uSheetBckgnd.h"

#include <QPainter>
#include <QPalette>

bool EditMode = false;

TSheetCanvas::TSheetCanvas(TSheet* Sheet, const TSheetBckgnd* Bckgnd)
    : QWidget(nullptr), sheet_(Sheet), bckgnd_(Bckgnd) {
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

void TSheetCanvas::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // In edit mode the sheet shows its edit colour.
    bckgnd_->Paint(p, rect(), EditMode ? bckgnd_->EditColor : bckgnd_->BckColor);
}
