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

double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct TChartSheet {
    TSheetSet Sheets;
    std::unique_ptr<TSheet> sheet;
    TChartSheet() {
        sheet.reset(Sheets.Make());
        Sheets.SetCurrent(sheet.get());
        sheet->resize(1400, 1000);
        sheet->show();
    }
    ~TChartSheet() {
        sheet.reset();
        Sheets.SetCurrent(nullptr);
    }
};

// A chart at the fastest period (0.01 s) holding range(0) points, the
// window at its end; each iteration is one refresh tick: 40 samples, take
// over and scroll, repaint. With range(1) = 1 the time axis spans the whole
// history (the user set it so), so every point lies in the window and the
// plot gets each pixel column's minimum and maximum.
void BM_ChartRefreshTick(benchmark::State& State) {
    const int64_t history = State.range(0);
    TChartSheet s;
    auto* c = static_cast<TTimeChart*>(TElement::Make<TTimeChart>(s.Sheets.Current()->Canvas()));
    if (State.range(1) != 0)
        c->SetScaleTMax(static_cast<double>(history) / 100.0 * 2.0);
    c->SetPeriod(0.01);
    c->StreamStart(); // fixes the period the ticks count with
    c->StreamStop();
    int64_t ms = 0;
    auto sample = [&] {
        ms += 10;
        // A wave, so the plot has to draw lines up and down.
        c->SetValue(5.0 + static_cast<double>((ms / 10) % 200) / 40.0);
        c->Sample(ms);
    };
    for (int64_t i = 0; i < history; ++i)
        sample();
    c->UpdateDisplay();
    // The window follows the end of the history, one jump per tick.
    while (c->WindowEnd() < c->SampleTime()) {
        sample();
        c->UpdateDisplay();
    }
    QApplication::processEvents();
    for (auto _ : State) {
        for (int i = 0; i < 40; ++i)
            sample();
        c->UpdateDisplay();
        c->Plot().replot(QCustomPlot::rpImmediateRefresh);
        c->repaint();
    }
    State.counters["points"] = static_cast<double>(c->History().Size());
    State.counters["shown"] = c->Plot().CurvePointCount(0);
}
BENCHMARK(BM_ChartRefreshTick)
    ->Args({1000, 0})
    ->Args({1000000, 0})
    ->Args({1000000, 1})
    ->Iterations(500)
    ->Unit(benchmark::kMillisecond);

// Bytes the history holds per point, for one curve and for four.
void BM_ChartMemoryPerPoint(benchmark::State& State) {
    const int curves = static_cast<int>(State.range(0));
    TChartSheet s;
    TSheetCanvas* const on = s.sheet->Canvas();
    TChartBase* c = curves == 1
                          ? static_cast<TChartBase*>(TElement::Make<TTimeChart>(on))
                          : static_cast<TChartBase*>(TElement::Make<TMultiTimeChart>(on));
    constexpr int64_t Points = 1000000;
    for (auto _ : State) {
        c->ResetValue();
        for (int64_t i = 1; i <= Points; ++i)
            c->Sample(i * 10);
        c->UpdateDisplay();
    }
    const double perPoint = static_cast<double>(c->History().BytesUsed()) / Points;
    State.counters["bytes_per_point"] = perPoint;
    State.counters["bytes_per_point_per_curve_beyond_time"] = (perPoint - 8.0) / curves;
}
BENCHMARK(BM_ChartMemoryPerPoint)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(1);

// 20 charts in a run at the default period for 4 seconds of wall time, the
// main thread running its event loop with the 400 ms refresh tick. With
// range(0) = 0 nothing arrives (the charts only sample); with 1 a value
// arrived, so every tick takes samples over and repaints. Counted: CPU of
// the whole process in percent of one core.
void BM_TwentyChartsInARun(benchmark::State& State) {
    const bool drawing = State.range(0) != 0;
    TChartSheet s;
    std::vector<TTimeChart*> charts;
    for (int i = 0; i < 20; ++i) {
        auto* c = static_cast<TTimeChart*>(
            TElement::Make<TTimeChart>(s.Sheets.Current()->Canvas()));
        c->move((i % 4) * 310, (i / 4) * 200);
        if (drawing)
            c->SetValue(i);
        s.Sheets.Current()->RefreshList.push_back(c);
        charts.push_back(c);
    }
    QApplication::processEvents();
    double cpu = 0;
    for (auto _ : State) {
        for (TTimeChart* c : charts)
            c->StreamStart();
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, [&s] { s.Sheets.RefreshChangedElements(); });
        tick.start(400);
        const double cpu0 = ProcessCpuMs();
        QEventLoop loop;
        QTimer::singleShot(4000, &loop, &QEventLoop::quit);
        loop.exec();
        cpu = (ProcessCpuMs() - cpu0) / 4000.0 * 100.0;
        for (TTimeChart* c : charts)
            c->StreamStop();
    }
    State.counters["cpu_percent"] = cpu;
    State.counters["points_per_chart"] = static_cast<double>(charts[0]->History().Size());
}
BENCHMARK(BM_TwentyChartsInARun)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
