// Edit mode on a sheet of 500 numeric displays: entering it, when every
// handle takes a new picture of its instrument, and dragging 100 marked
// handles with the mouse, after which 100 instruments move and their
// handles take new pictures.
#include "EditSession.h"
#include "NumericDisplay.h"
#include "Sheet.h"
#include "SheetSet.h"
#include "PageSwitch.h"

#include <QApplication>
#include <QTest>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int Instruments = 500;
constexpr int Dragged = 100;

struct Panel {
    Panel() {
        window.resize(1100, 900);
        sheet = Sheets.Make(&window);
        sheet->setGeometry(0, 0, 1100, 900);
        session.AddSheet(sheet);
        Sheets.SetCurrent(sheet);
        for (int i = 0; i < Instruments; ++i) {
            auto* d = static_cast<TNumericDisplay*>(
                TElement::Make<TNumericDisplay>(Sheets.Current()->Canvas()));
            d->SetSource(QStringLiteral("#%1").arg(i % 50 + 1));
            d->SetSizeW(40);
            d->SetSizeH(25);
            d->SetFrameWidth(1);
            d->SetPosX((i % 25) * 42);
            d->SetPosY((i / 25) * 27);
        }
        window.show();
        QApplication::processEvents();
    }
    ~Panel() {
        session.SetEditMode(false);
        delete sheet;
        Sheets.SetCurrent(nullptr);
    }
    TSheetSet Sheets;
    TProjectRecords records;
    TEditSession session{Sheets, records};
    QWidget window;
    TSheet* sheet;
};

// Handles take their pictures when they are painted: the time runs until
// the sheet is on screen in edit mode.
void BM_EnterEditMode500(benchmark::State& state) {
    Panel panel;
    for (auto _ : state) {
        state.PauseTiming();
        LeaveEditMode(panel.session);
        panel.sheet->repaint();
        state.ResumeTiming();
        EnterEditMode(panel.session);
        panel.sheet->repaint();
    }
    state.SetItemsProcessed(state.iterations() * Instruments);
    state.SetLabel("items = handle pictures");
}
BENCHMARK(BM_EnterEditMode500)->Unit(benchmark::kMillisecond);

// One drag: press on a marked handle (Ctrl keeps the others marked), ten
// mouse moves of a few pixels, release, paint. Back and forth, so nothing
// drifts.
void BM_Drag100Marked(benchmark::State& state) {
    Panel panel;
    EnterEditMode(panel.session);
    TEditPanel* edit = panel.session.PanelOf(panel.sheet);
    for (int i = 0; i < Dragged; ++i)
        panel.session.Mark(edit->EditComponentsList[i]);
    TEditComp* grip = edit->EditComponentsList[0];
    QWidget* canvas = panel.sheet->Canvas();
    int direction = 1;
    for (auto _ : state) {
        const QPoint start = grip->geometry().center();
        QTest::mousePress(grip, Qt::LeftButton, Qt::ControlModifier, grip->mapFrom(canvas, start));
        QPoint p = start;
        for (int step = 0; step < 10; ++step) {
            p += QPoint(3 * direction, 2 * direction);
            QTest::mouseMove(grip, grip->mapFrom(canvas, p));
        }
        QTest::mouseRelease(grip, Qt::LeftButton, Qt::ControlModifier, grip->mapFrom(canvas, p));
        panel.sheet->repaint(); // the moved handles take new pictures
        direction = -direction;
    }
    if (panel.session.QtyMarked() != Dragged)
        state.SkipWithError("marks lost");
    state.SetItemsProcessed(state.iterations() * Dragged);
    state.SetLabel("items = instruments moved");
}
BENCHMARK(BM_Drag100Marked)->Unit(benchmark::kMillisecond);

} // namespace
