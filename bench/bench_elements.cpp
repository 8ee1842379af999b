// A sheet of 1000 numeric displays reading one channel: the cost of one
// decode with its 1000 recalculations, and of the refresh tick that then
// redraws all of them.
#include "DependencyRecalc.h"
#include "NumericDisplay.h"
#include "Sheet.h"
#include "SheetSet.h"
#include "ChannelStore.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct Panel {
    Panel() {
        sheet.reset(sheets.make());
        sheets.setCurrent(sheet.get());
        for (int i = 0; i < 1000; ++i) {
            auto* d = static_cast<NumericDisplay*>(
                Element::make<NumericDisplay>(sheets.current()->canvas()));
            d->setSource(QStringLiteral("#5*2+%1").arg(i));
            // All visible side by side, as small as a number allows.
            d->setSizeW(40);
            d->setSizeH(25);
            d->setFrameWidth(1);
            d->setPosX((i % 25) * 40);
            d->setPosY((i / 25) * 25);
        }
        sheet->resize(1000, 1000);
        sheet->show();
        buildChannelDependencies(sheets);
    }
    ~Panel() {
        sheet.reset();
        sheets.setCurrent(nullptr);
        channelStore().clearReaders();
    }
    SheetSet sheets;
    std::unique_ptr<Sheet> sheet;
};

void BM_Decode1000Readers(benchmark::State& state) {
    Panel panel;
    double v = 0;
    for (auto _ : state) {
        // A new value each time, as a device would send.
        char cmd[32];
        std::snprintf(cmd, sizeof cmd, "#5F%d;", static_cast<int>(v) & 1023);
        v += 1;
        benchmark::DoNotOptimize(channelStore().decodeLocked(cmd));
    }
    state.SetItemsProcessed(state.iterations() * 1000);
    state.SetLabel("items = recalculations");
}
BENCHMARK(BM_Decode1000Readers)->Unit(benchmark::kMicrosecond);

// One refresh tick after a new value for the displays' channel; with
// Paint the labels are drawn too, as the event loop would after a tick.
void refreshTick(benchmark::State& state, bool paint) {
    Panel panel;
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        char cmd[32];
        std::snprintf(cmd, sizeof cmd, "#5F%d,5;", ++n);
        channelStore().decodeLocked(cmd);
        state.ResumeTiming();
        panel.sheets.refreshChangedElements();
        if (paint)
            QApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
    state.SetLabel("items = displays updated");
}

void BM_RefreshTick1000Displays(benchmark::State& state) { refreshTick(state, true); }
BENCHMARK(BM_RefreshTick1000Displays)->Unit(benchmark::kMillisecond);

// The values and texts alone.
void BM_RefreshTickWithoutPainting(benchmark::State& state) { refreshTick(state, false); }
BENCHMARK(BM_RefreshTickWithoutPainting)->Unit(benchmark::kMillisecond);

} // namespace
