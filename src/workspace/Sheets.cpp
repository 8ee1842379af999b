#include "Sheets.h"

#include "ProjectReader.h"
#include "Element.h"
#include "ProjectRecords.h"
#include "Sheet.h"
#include "SheetBackground.h"
#include "SheetFunction.h"
#include "SheetTabBar.h"

#include <atomic>

QWidget* RunSheet = nullptr;
TSheetTabBar* SheetTabs = nullptr;

namespace {

constexpr int TabBarHeight = 21;

// sheet(n) in a formula: the count and the selection are mirrored in
// atomics, a request waits for the main thread.
class TSheetTabSelector final : public TSheetFunction {
public:
    int SheetCount() const override { return count.load(); }
    int SelectedSheet() const override {
        const int p = pending.load();
        return p >= 0 ? p : selected.load();
    }
    void RequestSheet(int Index) override { pending.store(Index); }

    std::atomic<int> count{1};
    std::atomic<int> selected{0};
    std::atomic<int> pending{-1};
};

TSheetTabSelector sheetSelector;

TSheet* NewSheet() {
    auto* sheet = new TSheet(RunSheet);
    if (RunSheet)
        sheet->setGeometry(0, 0, RunSheet->width(), RunSheet->height() - TabBarHeight);
    return sheet;
}

// The sheet record's object is the sheet's canvas.
TSheet* SheetOf(QObject* Obj) { return static_cast<TSheetCanvas*>(Obj)->Sheet(); }

int IndexOf(const TSheet* Sheet) {
    for (std::size_t i = 0; i < SheetList.size(); ++i)
        if (SheetList[i] == Sheet)
            return static_cast<int>(i);
    return -1;
}

void ApplyTabColour() {
    if (SheetTabs && CurrentSheet)
        SheetTabs->SetTabColour(EditMode ? CurrentSheet->Background->EditColor
                                         : CurrentSheet->Background->BckColor);
}

} // namespace

void SyncSheetSelector() {
    sheetSelector.count.store(static_cast<int>(SheetList.size()));
    sheetSelector.selected.store(SheetTabs ? SheetTabs->ActiveIndex() : 0);
}

void ApplyPendingSheet() {
    const int p = sheetSelector.pending.exchange(-1);
    if (p >= 0 && SheetTabs)
        SheetTabs->SelectTab(p);
}

TSheet* CreateFirstSheet() {
    TSheet* sheet = NewSheet();
    sheet->show();
    CurrentSheet = sheet;
    FirstSheetPending = true;
    SetSheetSelector(&sheetSelector);
    SyncSheetSelector();
    return sheet;
}

TSheet* AddSheet() {
    TSheet* sheet = NewSheet();
    sheet->hide();
    SyncSheetSelector();
    return sheet;
}

void SheetChange() {
    const int i = SheetTabs ? SheetTabs->ActiveIndex() : 0;
    if (i >= 0 && i < static_cast<int>(SheetList.size())) {
        if (CurrentSheet)
            CurrentSheet->hide();
        CurrentSheet = SheetList[i];
        CurrentSheet->show();
    }
    ApplyTabColour();
    SyncSheetSelector();
}

void SheetDelete(int DelIndex) {
    if (DelIndex < 0 || DelIndex >= static_cast<int>(SheetList.size()))
        return;
    TSheet* sheet = SheetList[DelIndex];
    if (sheet == CurrentSheet) // the tab bar selects another first; be safe anyway
        CurrentSheet = nullptr;
    sheet->ClearElements();
    delete sheet;
    if (!CurrentSheet && !SheetList.empty())
        CurrentSheet = SheetList.front();
    SyncSheetSelector();
}

void ExchangeSheets(int A, int B) {
    const int n = static_cast<int>(SheetList.size());
    if (A < 0 || B < 0 || A >= n || B >= n)
        return;
    std::swap(SheetList[A], SheetList[B]);
    SyncSheetSelector();
}

QObject* GetSheetTarget(QObject*) {
    if (FirstSheetPending) {
        FirstSheetPending = false;
        return CurrentSheet->Canvas();
    }
    if (SheetTabs) {
        SheetTabs->AddTab(); // creates the sheet through AddSheet
        SheetTabs->SelectTab(SheetTabs->TabCount() - 1);
    } else {
        AddSheet();
    }
    CurrentSheet = SheetList.back();
    return CurrentSheet->Canvas();
}

void BackToOneSheet() {
    for (int i = static_cast<int>(SheetList.size()) - 1; i >= 1; --i)
        SheetDelete(i);
    TSheet* first = SheetList.front();
    first->ClearElements();
    if (SheetTabs)
        SheetTabs->Reset();
    CurrentSheet = first;
    first->Background->ResetBackground();
    first->show();
    FirstSheetPending = true;
    SyncSheetSelector();
}

void LayoutSheets() {
    if (!RunSheet)
        return;
    for (TSheet* sheet : SheetList)
        sheet->setGeometry(0, 0, RunSheet->width(), RunSheet->height() - TabBarHeight);
}

std::unique_ptr<TFileRecord> BuildSheetRecord() {
    TPropertyList P("PXSHEET", &GetSheetTarget);
    P.StoredText({"name", 0}, TAccessor<QString>{
                                  [](QObject* Obj, QString& V) {
                                      V = SheetTabs ? SheetTabs->GetCaption(IndexOf(SheetOf(Obj)))
                                                    : QStringLiteral("-");
                                  },
                                  [](QObject* Obj, const QString& V) {
                                      if (SheetTabs)
                                          SheetTabs->SetCaption(IndexOf(SheetOf(Obj)), V);
                                  }});
    P.IncludeEntries(TSheetBackground::Properties(),
                     [](QObject* Obj) -> QObject* { return SheetOf(Obj)->Background; });
    return P.BuildRecord();
}

void SheetPropertiesInit(QObject* Context) {
    QObject::connect(&BackgroundEvents(), &TBackgroundEvents::TabColourWanted, Context, [](TColor C) {
        if (SheetTabs)
            SheetTabs->SetTabColour(C);
    });
    QObject::connect(&BackgroundEvents(), &TBackgroundEvents::CurrentTabColourWanted, Context, [] {
        if (SheetTabs && CurrentSheet)
            SheetTabs->SetTabColour(CurrentSheet->Background->EditColor);
    });
}
