// The time charts with a long history: one refresh tick (40 new samples
// taken over, the window scrolled, the plot repainted) with 1,000 and with
// 1,000,000 points behind it; the memory a point costs; the CPU that 20
// charts cost in a run while nothing arrives, and while they draw.
#include "ChartPlot.h"
#include "Element.h"
#include "MultiTimeChart.h"
#include "TimeChart.h"
#include "Sheet.h"
#include "SheetSet.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <time.h>
#include <vector>

namespace {

double processCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct ChartSheet {
    SheetSet sheets;
    std::unique_ptr<Sheet> sheet;
    ChartSheet() {
        sheet.reset(sheets.make());
        sheets.setCurrent(sheet.get());
        sheet->resize(1400, 1000);
        sheet->show();
    }
    ~ChartSheet() {
        sheet.reset();
        sheets.setCurrent(nullptr);
    }
};

// A chart at the fastest period (0.01 s) holding range(0) points, the
// window at its end; each iteration is one refresh tick: 40 samples, take
// over and scroll, repaint. With range(1) = 1 the time axis spans the whole
// history (the user set it so), so every point lies in the window and the
// plot gets each pixel column's minimum and maximum.
void BM_ChartRefreshTick(benchmark::State& state) {
    const int64_t history = state.range(0);
    ChartSheet s;
    auto* c = static_cast<TimeChart*>(Element::make<TimeChart>(s.sheets.current()->canvas()));
    if (state.range(1) != 0)
        c->setScaleTMax(static_cast<double>(history) / 100.0 * 2.0);
    c->setPeriod(0.01);
    c->streamStart(); // fixes the period the ticks count with
    c->streamStop();
    int64_t ms = 0;
    auto sample = [&] {
        ms += 10;
        // A wave, so the plot has to draw lines up and down.
        c->setValue(5.0 + static_cast<double>((ms / 10) % 200) / 40.0);
        c->sample(ms);
    };
    for (int64_t i = 0; i < history; ++i)
        sample();
    c->updateDisplay();
    // The window follows the end of the history, one jump per tick.
    while (c->windowEnd() < c->sampleTime()) {
        sample();
        c->updateDisplay();
    }
    QApplication::processEvents();
    for (auto _ : state) {
        for (int i = 0; i < 40; ++i)
            sample();
        c->updateDisplay();
        c->plot().replot(QCustomPlot::rpImmediateRefresh);
        c->repaint();
    }
    state.counters["points"] = static_cast<double>(c->history().size());
    state.counters["shown"] = c->plot().curvePointCount(0);
}
BENCHMARK(BM_ChartRefreshTick)
    ->Args({1000, 0})
    ->Args({1000000, 0})
    ->Args({1000000, 1})
    ->Iterations(500)
    ->Unit(benchmark::kMillisecond);

// Bytes the history holds per point, for one curve and for four.
void BM_ChartMemoryPerPoint(benchmark::State& state) {
    const int curves = static_cast<int>(state.range(0));
    ChartSheet s;
    SheetCanvas* const on = s.sheet->canvas();
    ChartBase* c = curves == 1
                          ? static_cast<ChartBase*>(Element::make<TimeChart>(on))
                          : static_cast<ChartBase*>(Element::make<MultiTimeChart>(on));
    constexpr int64_t points = 1000000;
    for (auto _ : state) {
        c->resetValue();
        for (int64_t i = 1; i <= points; ++i)
            c->sample(i * 10);
        c->updateDisplay();
    }
    const double perPoint = static_cast<double>(c->history().bytesUsed()) / points;
    state.counters["bytes_per_point"] = perPoint;
    state.counters["bytes_per_point_per_curve_beyond_time"] = (perPoint - 8.0) / curves;
}
BENCHMARK(BM_ChartMemoryPerPoint)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(1);

// 20 charts in a run at the default period for 4 seconds of wall time, the
// main thread running its event loop with the 400 ms refresh tick. With
// range(0) = 0 nothing arrives (the charts only sample); with 1 a value
// arrived, so every tick takes samples over and repaints. Counted: CPU of
// the whole process in percent of one core.
void BM_TwentyChartsInARun(benchmark::State& state) {
    const bool drawing = state.range(0) != 0;
    ChartSheet s;
    std::vector<TimeChart*> charts;
    for (int i = 0; i < 20; ++i) {
        auto* c = static_cast<TimeChart*>(
            Element::make<TimeChart>(s.sheets.current()->canvas()));
        c->move((i % 4) * 310, (i / 4) * 200);
        if (drawing)
            c->setValue(i);
        s.sheets.current()->refreshList.push_back(c);
        charts.push_back(c);
    }
    QApplication::processEvents();
    double cpu = 0;
    for (auto _ : state) {
        for (TimeChart* c : charts)
            c->streamStart();
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, [&s] { s.sheets.refreshChangedElements(); });
        tick.start(400);
        const double cpu0 = processCpuMs();
        QEventLoop loop;
        QTimer::singleShot(4000, &loop, &QEventLoop::quit);
        loop.exec();
        cpu = (processCpuMs() - cpu0) / 4000.0 * 100.0;
        for (TimeChart* c : charts)
            c->streamStop();
    }
    state.counters["cpu_percent"] = cpu;
    state.counters["points_per_chart"] = static_cast<double>(charts[0]->history().size());
}
BENCHMARK(BM_TwentyChartsInARun)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
