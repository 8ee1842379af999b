// Start-up to a shown main window, and opening a project of 500
// instruments on 5 sheets.
#include "uFileHandling.h"
#include "uFileLoader.h"
#include "uMain.h"
#include "uPXNumericDisp.h"
#include "uTabLeiste.h"
#include "uSheets.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void BM_StartupToShownWindow(benchmark::State& state) {
    for (auto _ : state) {
        TMainForm form;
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
    TMainForm form;
    form.InitProgram();
    form.show();
    form.FileHandling->AskSaveChanges = [] { return TFileHandling::Answer::Discard; };
    for (int s = 0; s < 5; ++s) {
        if (s > 0) {
            SheetTabs->AddTab();
            SheetTabs->SelectTab(s);
        }
        for (int i = 0; i < 100; ++i) {
            auto* d = static_cast<TPXNumericDisp*>(TPXElement::Make<TPXNumericDisp>());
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

} // namespace
