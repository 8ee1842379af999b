// A sheet of 1000 numeric displays reading one channel: the cost of one
// decode with its 1000 recalculations, and of the refresh tick that then
// redraws all of them. A second sheet mixes every kind that shows a value.
#include "AnalogDisplay.h"
#include "DependencyRecalc.h"
#include "LedInstrument.h"
#include "NumericDisplay.h"
#include "PictureDisplay.h"
#include "RemoteLabel.h"
#include "Sheet.h"
#include "SheetSet.h"
#include "ChannelStore.h"

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace {

constexpr int panelSize = 1000;

// A sheet of panelSize instruments, all visible side by side, as small as
// a number allows; Make gives the I-th.
struct Panel {
    explicit Panel(const std::function<Element*(SheetCanvas*, int)>& make) {
        sheet.reset(sheets.make());
        sheets.setCurrent(sheet.get());
        for (int i = 0; i < panelSize; ++i) {
            Element* e = make(sheets.current()->canvas(), i);
            e->setSizeW(40);
            e->setSizeH(25);
            e->setFrameWidth(1);
            e->setPosX((i % 25) * 40);
            e->setPosY((i / 25) * 25);
        }
        sheet->resize(1000, 1000);
        sheet->show();
        buildChannelDependencies(sheets);
        QApplication::processEvents();
    }
    ~Panel() {
        sheet.reset();
        sheets.setCurrent(nullptr);
        channelStore().clearReaders();
    }
    SheetSet sheets;
    std::unique_ptr<Sheet> sheet;
};

Element* numeric(SheetCanvas* canvas, int i) {
    Element* d = Element::make<NumericDisplay>(canvas);
    d->setSource(QStringLiteral("#5*2+%1").arg(i));
    return d;
}

// Two small pictures for the picture displays to switch between.
struct Pictures {
    Pictures() {
        for (int i = 0; i < 2; ++i) {
            QImage image(38, 23, QImage::Format_RGB32);
            image.fill(i == 0 ? Qt::darkGreen : Qt::darkRed);
            files[i] = dir.filePath(QStringLiteral("bild%1.png").arg(i + 1));
            image.save(files[i]);
        }
    }
    QTemporaryDir dir;
    QString files[2];
};

// Numeric displays on channel 5, remote labels on channel 6 (a text),
// gauges, lamps and pictures on channel 7 (1 or 2).
Element* mixed(SheetCanvas* canvas, int i, const Pictures& pictures) {
    switch (i % 5) {
    case 0:
        return numeric(canvas, i);
    case 1: {
        Element* g = Element::make<AnalogDisplay>(canvas);
        g->setSource(QStringLiteral("#7*40"));
        return g;
    }
    case 2: {
        auto* l = static_cast<LedInstrument*>(Element::make<LedInstrument>(canvas));
        l->setColorQty(2);
        l->setSource(QStringLiteral("#7"));
        return l;
    }
    case 3: {
        Element* r = Element::make<RemoteLabel>(canvas);
        r->setSource(QStringLiteral("#6"));
        return r;
    }
    default: {
        auto* p = static_cast<PictureDisplay*>(Element::make<PictureDisplay>(canvas));
        p->setViewMode(PictureDisplay::ModeStretch);
        p->setPicQty(2);
        p->setPicFile(1, pictures.files[0]);
        p->setPicFile(2, pictures.files[1]);
        p->setSource(QStringLiteral("#7"));
        return p;
    }
    }
}

void BM_Decode1000Readers(benchmark::State& state) {
    Panel panel(numeric);
    double v = 0;
    for (auto _ : state) {
        // A new value each time, as a device would send.
        char cmd[32];
        std::snprintf(cmd, sizeof cmd, "#5F%d;", static_cast<int>(v) & 1023);
        v += 1;
        benchmark::DoNotOptimize(channelStore().decodeLocked(cmd));
    }
    state.SetItemsProcessed(state.iterations() * panelSize);
    state.SetLabel("items = recalculations");
}
BENCHMARK(BM_Decode1000Readers)->Unit(benchmark::kMicrosecond);

// One refresh tick after new values for the instruments' channels; with
// Paint the instruments are drawn too, as the event loop would after a
// tick. Channel 7 alternates between 1 and 2 so every kind changes.
void refreshTick(benchmark::State& state, Panel& panel, bool paint) {
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        char cmd[32];
        ++n;
        for (const char* format : {"#5F%d,5;", "#6Sw%d;"}) {
            std::snprintf(cmd, sizeof cmd, format, n);
            channelStore().decodeLocked(cmd);
        }
        std::snprintf(cmd, sizeof cmd, "#7F%d;", 1 + (n & 1));
        channelStore().decodeLocked(cmd);
        state.ResumeTiming();
        panel.sheets.refreshChangedElements();
        if (paint)
            QApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * panelSize);
    state.SetLabel("items = instruments updated");
}

void BM_RefreshTick1000Displays(benchmark::State& state) {
    Panel panel(numeric);
    refreshTick(state, panel, true);
}
BENCHMARK(BM_RefreshTick1000Displays)->Unit(benchmark::kMillisecond);

// The values and texts alone.
void BM_RefreshTickWithoutPainting(benchmark::State& state) {
    Panel panel(numeric);
    refreshTick(state, panel, false);
}
BENCHMARK(BM_RefreshTickWithoutPainting)->Unit(benchmark::kMillisecond);

// 200 each of numeric displays, gauges, lamps, remote labels and pictures.
void BM_RefreshTick1000Mixed(benchmark::State& state) {
    Pictures pictures;
    Panel panel([&](SheetCanvas* c, int i) { return mixed(c, i, pictures); });
    refreshTick(state, panel, true);
}
BENCHMARK(BM_RefreshTick1000Mixed)->Unit(benchmark::kMillisecond);

} // namespace
