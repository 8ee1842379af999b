#include "uSheet.h"

#include "uPXControls.h"
#include "uSheetBckgnd.h"

#include <QPainter>
#include <QPalette>

#include <algorithm>

std::vector<TSheet*> SheetList;
TSheet* CurrentSheet = nullptr;
bool FirstSheetPending = false;
bool EditMode = false;

namespace {

// Paints the sheet's run colour and picture under the instruments.
class TSheetCanvas : public QWidget {
public:
    TSheetCanvas(TSheet* Sheet) : QWidget(nullptr), sheet_(Sheet) {
        // Instruments and handles draw in their own colours, the same in an
        // active and an inactive window. Said so in the palette they
        // inherit, a window (de)activation asks none of them for a repaint:
        // with thousands on a sheet, each such repaint costs Qt a walk over
        // all its siblings.
        QPalette same = palette();
        for (int r = 0; r < QPalette::NColorRoles; ++r) {
            const auto role = static_cast<QPalette::ColorRole>(r);
            same.setBrush(QPalette::Inactive, role, same.brush(QPalette::Active, role));
        }
        setPalette(same);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // In edit mode the sheet shows its edit colour.
        const TSheetBckgnd* b = sheet_->Bckgnd;
        b->Paint(p, rect(), EditMode ? b->EditColor : b->BckColor);
    }

private:
    TSheet* sheet_;
};

} // namespace

TSheet::TSheet(QWidget* Parent)
    : QScrollArea(Parent), Bckgnd(new TSheetBckgnd), canvas_(new TSheetCanvas(this)) {
    connect(Bckgnd, &TSheetBckgnd::Changed, this, [this] {
        canvas_->update();
        if (EditPanel)
            EditPanel->update();
    });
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
    // What is left has no instrument here to take it along: it forgets this
    // sheet, which may be gone before Qt deletes it.
    for (TPXElement* e : ElementList)
        e->sheet_ = nullptr;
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
