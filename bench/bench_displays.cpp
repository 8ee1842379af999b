// The display kinds under load: 100 LEDs fed a million values in one second
// from another thread while the main thread runs its event loop; one gauge
// repaint; opening a project of 500 instruments of every kind.
#include "DependencyRecalc.h"
#include "FileHandling.h"
#include "InstrumentKinds.h"
#include "MainWindow.h"
#include "AnalogDisplay.h"
#include "PictureDisplay.h"
#include "LedInstrument.h"
#include "Sheet.h"
#include "SheetSet.h"
#include "Sheets.h"
#include "SheetTabBar.h"
#include "ChannelStore.h"

#include <QApplication>
#include <QEventLoop>
#include <QImage>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <time.h>
#include <vector>

namespace {

// CPU time of the calling thread in milliseconds: 2 s and 500,000,000 ns give 2500. Only the
// difference of two readings taken on the same thread means anything.
double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// 100 LEDs on channels 5..104, all on screen. A thread in the place of a
// port's receive thread decodes up to 1,000,000 commands spread over the
// channels within one second; the main thread runs its event loop
// meanwhile. Counted: values decoded, lamp paints done, main-thread CPU.
void BM_LedFlood100(benchmark::State& state) {
    SheetSet sheets;
    std::unique_ptr<Sheet> sheet(sheets.make());
    sheets.setCurrent(sheet.get());
    std::vector<LedInstrument*> leds;
    for (int i = 0; i < 100; ++i) {
        auto* l = static_cast<LedInstrument*>(
            Element::make<LedInstrument>(sheets.current()->canvas()));
        l->setSource(QStringLiteral("#%1").arg(5 + i));
        l->setColorQty(10);
        l->setPosX((i % 10) * 52);
        l->setPosY((i / 10) * 52);
        leds.push_back(l);
    }
    sheet->resize(540, 540);
    sheet->show();
    buildChannelDependencies(sheets);
    QApplication::processEvents();

    // 1100 is the least common multiple of 100 channels and 11 values, so each pairing occurs
    // exactly once. The same channel returns after 100 commands, and 100 % 11 is 1, so its value
    // differs each time: channel 5 gets 0, 1, 2 up to 10, then 0 again.
    std::vector<std::string> commands;
    for (int i = 0; i < 1100; ++i)
        commands.push_back("#" + std::to_string(5 + i % 100) + "F" + std::to_string(i % 11) + ";");

    constexpr int64_t target = 1'000'000;
    int64_t values = 0;
    int64_t paints = 0;
    double mainMs = 0;
    double seconds = 0;
    for (auto _ : state) {
        // The paint counts run on from earlier iterations and from the first showing, so the
        // difference counts this iteration alone.
        int64_t paintsBefore = 0;
        for (LedInstrument* l : leds)
            paintsBefore += l->paintCount();
        std::atomic<int64_t> sent{0};
        std::atomic<bool> done{false};
        const auto start = std::chrono::steady_clock::now();
        std::thread receiver([&] {
            int64_t n = 0;
            // Command n is due n microseconds after the start, so 250,000 is due at 250 ms. Time
            // is checked once per batch of 1000: within a batch the thread runs unpaced, and a
            // batch begun before the second is over is finished. A slow decoder ends below the
            // target, which is why the real count is stored.
            while (n < target) {
                // Never ahead of a million a second.
                const auto due = start + std::chrono::microseconds(n);
                if (std::chrono::steady_clock::now() < due)
                    std::this_thread::sleep_until(due);
                if (std::chrono::steady_clock::now() - start >= std::chrono::seconds(1))
                    break;
                for (int k = 0; k < 1000 && n < target; ++k, ++n)
                    channelStore().decodeLocked(commands[static_cast<std::size_t>(n % 1100)]);
            }
            sent.store(n);
            done.store(true);
        });
        // This clock belongs to the main thread, so the receiver's decoding does not count towards
        // it.
        const double cpu0 = threadCpuMs();
        QEventLoop loop;
        QTimer poll;
        // The receiver only sets a flag and the main thread ends its own loop, up to about 10 ms
        // after the last command.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (done.load())
                loop.quit();
        });
        poll.start(10);
        loop.exec();
        // The thread uses this iteration's locals by reference, so it must end before they go out
        // of scope.
        receiver.join();
        QApplication::processEvents(); // the last colours
        mainMs += threadCpuMs() - cpu0;
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        values += sent.load();
        int64_t paintsAfter = 0;
        for (LedInstrument* l : leds)
            paintsAfter += l->paintCount();
        paints += paintsAfter - paintsBefore;
    }
    // Divided by the measured time, which includes the wait for the poll and the last paints:
    // three iterations of 1.02 s with a million values each give about 980,000 per second.
    state.counters["values_per_s"] = static_cast<double>(values) / seconds;
    state.counters["paints_per_s"] = static_cast<double>(paints) / seconds;
    state.counters["main_cpu_ms_per_s"] = mainMs / seconds;
    // No thread decodes any more at this point. The channel store is shared by the whole process,
    // so its readers are cleared before another benchmark uses it.
    sheet.reset();
    sheets.setCurrent(nullptr);
    channelStore().clearReaders();
}
// Real time, because the main thread may spend much of each second waiting in its event loop.
BENCHMARK(BM_LedFlood100)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// One gauge as added, with the scale numbers on: the off-screen scale
// alone, and the whole instrument with its labels.
void gaugeRepaint(benchmark::State& state, bool whole) {
    SheetSet sheets;
    std::unique_ptr<Sheet> sheet(sheets.make());
    sheets.setCurrent(sheet.get());
    auto* g =
        static_cast<AnalogDisplay*>(Element::make<AnalogDisplay>(sheets.current()->canvas()));
    // The height is a fifth of the width: 200 x 40 or 800 x 160.
    g->setSizeW(static_cast<int>(state.range(0)));
    g->setSizeH(static_cast<int>(state.range(0)) / 5);
    g->setScaleLabeling(true);
    sheet->resize(g->width() + 50, g->height() + 50);
    sheet->show();
    QApplication::processEvents();
    double v = 0;
    for (auto _ : state) {
        g->setValue(v);
        g->updateDisplay();
        // Runs 0, 1.5 and so on to 99 and 100.5, then back to 0, so every pass shows a value
        // different from the one before.
        v = v >= 100 ? 0 : v + 1.5;
        if (whole)
            g->repaint();
        else
            benchmark::DoNotOptimize(g->display().renderImage());
    }
    sheet.reset();
    sheets.setCurrent(nullptr);
}
void BM_GaugeScaleRender(benchmark::State& state) { gaugeRepaint(state, false); }
BENCHMARK(BM_GaugeScaleRender)->Arg(200)->Arg(800)->Unit(benchmark::kMicrosecond);
void BM_GaugeRepaint(benchmark::State& state) { gaugeRepaint(state, true); }
BENCHMARK(BM_GaugeRepaint)->Arg(200)->Arg(800)->Unit(benchmark::kMicrosecond);

// 500 instruments on 5 sheets, every registered kind in turn; pictures and
// LEDs with the arrays they can hold.
void BM_Open500MixedInstruments(benchmark::State& state) {
    // Declared before the window, so the folder and the file name captured by the save dialog
    // outlast it.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("gemischt.tlrx"));
    QImage picture(160, 120, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    picture.save(dir.filePath(QStringLiteral("bild.png")));
    MainWindow form;
    form.initProgram();
    form.show();
    // Both questions are answered in code, so no dialog waits for a user.
    form.fileHandling->askSaveChanges = [] { return FileHandling::Answer::Discard; };
    form.fileHandling->saveDialog = [&file](QString& name) {
        name = file;
        return true;
    };
    form.fileHandling->saveProjectAs(); // pictures are named in its folder
    std::vector<const InstrumentKind*> kinds;
    // A kind without a create function cannot be built and is left out.
    for (const InstrumentKind& k : instrumentKinds())
        if (k.create)
            kinds.push_back(&k);
    // The running number n goes on across the sheets, so the rotation of kinds does not restart:
    // with 7 kinds the second sheet would begin at 100 % 7 = 2, the third kind.
    for (int s = 0, n = 0; s < 5; ++s) {
        if (s > 0) {
            form.sheets.tabs->addTab();
            form.sheets.tabs->selectTab(s);
        }
        for (int i = 0; i < 100; ++i, ++n) {
            const InstrumentKind* kind = kinds[static_cast<std::size_t>(n) % kinds.size()];
            Element* e = kind->create(form.sheets.current()->canvas());
            e->setDenom(QStringLiteral("Element %1").arg(n));
            // Uses i, not n: every sheet reads the same channels 5 to 104.
            e->setSource(QStringLiteral("#%1").arg(5 + i));
            e->setPosX((i % 5) * 210);
            e->setPosY((i / 5) * 70);
            if (auto* l = qobject_cast<LedInstrument*>(e))
                l->setColorQty(4);
            if (auto* p = qobject_cast<PictureDisplay*>(e)) {
                p->setPicQty(2);
                for (int k = 1; k <= 2; ++k)
                    p->setPicFile(k, QStringLiteral("bild.png"));
            }
        }
    }
    // The first save came before any instrument was added; this one writes the 500 that the loop
    // loads.
    form.fileHandling->saveCurrent();
    // Each pass opens the file over a project already loaded, so replacing that one is part of the
    // time, as is the event handling after it.
    for (auto _ : state) {
        form.fileHandling->openFile(file);
        QApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * 500);
    state.SetLabel(QStringLiteral("%1 kinds; items = instruments loaded")
                       .arg(kinds.size())
                       .toStdString());
}
BENCHMARK(BM_Open500MixedInstruments)->Unit(benchmark::kMillisecond);

} // namespace
