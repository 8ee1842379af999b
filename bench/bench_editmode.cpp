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

constexpr int instruments = 500;
constexpr int dragged = 100;

struct Panel {
    Panel() {
        window.resize(1100, 900);
        sheet = sheets.make(&window);
        sheet->setGeometry(0, 0, 1100, 900);
        session.addSheet(sheet);
        sheets.setCurrent(sheet);
        for (int i = 0; i < instruments; ++i) {
            auto* d = static_cast<NumericDisplay*>(
                Element::make<NumericDisplay>(sheets.current()->canvas()));
            d->setSource(QStringLiteral("#%1").arg(i % 50 + 1));
            d->setSizeW(40);
            d->setSizeH(25);
            d->setFrameWidth(1);
            d->setPosX((i % 25) * 42);
            d->setPosY((i / 25) * 27);
        }
        window.show();
        QApplication::processEvents();
    }
    ~Panel() {
        session.setEditMode(false);
        delete sheet;
        sheets.setCurrent(nullptr);
    }
    SheetSet sheets;
    ProjectRecords records;
    EditSession session{sheets, records};
    QWidget window;
    Sheet* sheet;
};

// Handles take their pictures when they are painted: the time runs until
// the sheet is on screen in edit mode.
void BM_EnterEditMode500(benchmark::State& state) {
    Panel panel;
    for (auto _ : state) {
        state.PauseTiming();
        leaveEditMode(panel.session);
        panel.sheet->repaint();
        state.ResumeTiming();
        enterEditMode(panel.session);
        panel.sheet->repaint();
    }
    state.SetItemsProcessed(state.iterations() * instruments);
    state.SetLabel("items = handle pictures");
}
BENCHMARK(BM_EnterEditMode500)->Unit(benchmark::kMillisecond);

// One drag: press on a marked handle (Ctrl keeps the others marked), ten
// mouse moves of a few pixels, release, paint. Back and forth, so nothing
// drifts.
void BM_Drag100Marked(benchmark::State& state) {
    Panel panel;
    enterEditMode(panel.session);
    EditPanel* edit = panel.session.panelOf(panel.sheet);
    for (int i = 0; i < dragged; ++i)
        panel.session.mark(edit->editComponentsList[i]);
    EditComp* grip = edit->editComponentsList[0];
    QWidget* canvas = panel.sheet->canvas();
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
    if (panel.session.qtyMarked() != dragged)
        state.SkipWithError("marks lost");
    state.SetItemsProcessed(state.iterations() * dragged);
    state.SetLabel("items = instruments moved");
}
BENCHMARK(BM_Drag100Marked)->Unit(benchmark::kMillisecond);

} // namespace
