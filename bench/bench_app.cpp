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
const bool toolkitPrepared = (PrepareToolkit(), true);

void BM_StartupToShownWindow(benchmark::State& state) {
    for (auto _ : state) {
        TMainWindow form;
        form.InitProgram();
        form.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(form.isVisible());
    }
}
BENCHMARK(BM_StartupToShownWindow)->Unit(benchmark::kMillisecond);

void BM_Open500InstrumentsOn5Sheets(benchmark::State& state) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("gross.tlrx"));
    TMainWindow form;
    form.InitProgram();
    form.show();
    form.FileHandling->AskSaveChanges = [] { return TFileHandling::Answer::Discard; };
    for (int s = 0; s < 5; ++s) {
        if (s > 0) {
            form.Sheets.Tabs->AddTab();
            form.Sheets.Tabs->SelectTab(s);
        }
        for (int i = 0; i < 100; ++i) {
            auto* d = static_cast<TNumericDisplay*>(
                TElement::Make<TNumericDisplay>(form.Sheets.Current()->Canvas()));
            d->SetDenom(QStringLiteral("Anzeige %1").arg(i));
            d->SetSource(QStringLiteral("#%1*2+1").arg(i + 1));
            d->SetPosX((i % 4) * 210);
            d->SetPosY((i / 4) * 55);
            d->SetShowName(true);
        }
    }
    form.FileHandling->SaveDialog = [&file](QString& Name) {
        Name = file;
        return true;
    };
    form.FileHandling->SaveProjectAs();
    for (auto _ : state) {
        form.FileHandling->OpenFile(file);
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
    TMainWindow form;
    form.InitProgram();
    form.show();
    form.FileHandling->AskSaveChanges = [] { return TFileHandling::Answer::Discard; };
    for (auto _ : state) {
        form.FileHandling->OpenFile(file);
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
