// Start-up to a shown main window, and opening a project of 500
// instruments on 5 sheets.
#include "FileHandling.h"
#include "ProjectReader.h"
#include "MainWindow.h"
#include "NumericDisplay.h"
#include "Sheet.h"
#include "SheetSet.h"
#include "SheetTabBar.h"
#include "Sheets.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// As the program starts: before anything is painted.
const bool toolkitPrepared = (prepareToolkit(), true);

void BM_StartupToShownWindow(benchmark::State& state) {
    for (auto _ : state) {
        MainWindow form;
        form.initProgram();
        form.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(form.isVisible());
    }
}
BENCHMARK(BM_StartupToShownWindow)->Unit(benchmark::kMillisecond);

void BM_Open500InstrumentsOn5Sheets(benchmark::State& state) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("gross.tlrx"));
    MainWindow form;
    form.initProgram();
    form.show();
    form.fileHandling->askSaveChanges = [] { return FileHandling::Answer::Discard; };
    for (int s = 0; s < 5; ++s) {
        if (s > 0) {
            form.sheets.tabs->addTab();
            form.sheets.tabs->selectTab(s);
        }
        for (int i = 0; i < 100; ++i) {
            auto* d = static_cast<NumericDisplay*>(
                Element::make<NumericDisplay>(form.sheets.current()->canvas()));
            d->setDenom(QStringLiteral("Anzeige %1").arg(i));
            d->setSource(QStringLiteral("#%1*2+1").arg(i + 1));
            d->setPosX((i % 4) * 210);
            d->setPosY((i / 4) * 55);
            d->setShowName(true);
        }
    }
    form.fileHandling->saveDialog = [&file](QString& name) {
        name = file;
        return true;
    };
    form.fileHandling->saveProjectAs();
    for (auto _ : state) {
        form.fileHandling->openFile(file);
        QApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * 500);
    state.SetLabel("items = instruments loaded");
}
BENCHMARK(BM_Open500InstrumentsOn5Sheets)->Unit(benchmark::kMillisecond);

// Opening a project of N numeric displays on one sheet through the file
// handling, until the window has drawn it: the time must grow with N, not
// faster (10,000 against 500: a ratio near 20). Second argument: the
// displays in a grid inside the sheet's 9000 x 9000 (1), or all on the same
// spot, as in a project written without positions (0). From the second
// iteration on, opening also clears the project opened before.
void BM_OpenInstrumentsOnOneSheet(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const bool grid = state.range(1) != 0;
    const int columns = 100;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("gross.tlrx"));
    {
        QFile f(file);
        f.open(QIODevice::WriteOnly);
        f.write("PXSHEET\r\nname \"Blatt 1\"\r\n");
        for (int i = 0; i < n; ++i) {
            f.write(QStringLiteral("PXNUMERICDISP\r\ndenom \"D%1\"\r\nsource \"#%2\"\r\n"
                                   "size x=80 y=30\r\n")
                        .arg(i)
                        .arg(5 + i % 900)
                        .toUtf8());
            if (grid)
                f.write(QStringLiteral("position x=%1 y=%2\r\n")
                            .arg((i % columns) * 88)
                            .arg((i / columns) * 36)
                            .toUtf8());
        }
    }
    MainWindow form;
    form.initProgram();
    form.show();
    form.fileHandling->askSaveChanges = [] { return FileHandling::Answer::Discard; };
    for (auto _ : state) {
        form.fileHandling->openFile(file);
        QApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.SetLabel("items = instruments loaded");
}
BENCHMARK(BM_OpenInstrumentsOnOneSheet)
    ->ArgsProduct({{500, 10000}, {1, 0}})
    ->ArgNames({"n", "grid"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace
