#include "Sheets.h"

#include "ProjectReader.h"
#include "Element.h"
#include "ProjectRecords.h"
#include "Sheet.h"
#include "SheetBackground.h"
#include "SheetSet.h"
#include "SheetTabBar.h"

namespace {

constexpr int TabBarHeight = 21;

TSheet* NewSheet(TSheetSet& Sheets) {
    TSheet* sheet = Sheets.Make(Sheets.RunSheet);
    if (QWidget* form = Sheets.RunSheet)
        sheet->setGeometry(0, 0, form->width(), form->height() - TabBarHeight);
    return sheet;
}

// The sheet record's object is the sheet's canvas.
TSheet* SheetOf(QObject* Obj) { return static_cast<TSheetCanvas*>(Obj)->Sheet(); }

void ApplyTabColour(TSheetSet& Sheets) {
    TSheet* current = Sheets.Current();
    if (Sheets.Tabs && current)
        Sheets.Tabs->SetTabColour(EditMode ? current->Background->EditColor
                                           : current->Background->BckColor);
}

} // namespace

void SyncSheetSelector(TSheetSet& Sheets) {
    Sheets.Selector.Count.store(static_cast<int>(Sheets.List().size()));
    Sheets.Selector.Selected.store(Sheets.Tabs ? Sheets.Tabs->ActiveIndex() : 0);
}

void ApplyPendingSheet(TSheetSet& Sheets) {
    const int p = Sheets.Selector.Pending.exchange(-1);
    if (p >= 0 && Sheets.Tabs)
        Sheets.Tabs->SelectTab(p);
}

TSheet* CreateFirstSheet(TSheetSet& Sheets) {
    TSheet* sheet = NewSheet(Sheets);
    sheet->show();
    Sheets.SetCurrent(sheet);
    Sheets.FirstPending = true;
    SetSheetSelector(&Sheets.Selector);
    SyncSheetSelector(Sheets);
    return sheet;
}

TSheet* AddSheet(TSheetSet& Sheets) {
    TSheet* sheet = NewSheet(Sheets);
    sheet->hide();
    SyncSheetSelector(Sheets);
    return sheet;
}

void SheetChange(TSheetSet& Sheets) {
    const int i = Sheets.Tabs ? Sheets.Tabs->ActiveIndex() : 0;
    if (i >= 0 && i < static_cast<int>(Sheets.List().size())) {
        if (TSheet* old = Sheets.Current())
            old->hide();
        Sheets.SetCurrent(Sheets.List()[i]);
        Sheets.Current()->show();
    }
    ApplyTabColour(Sheets);
    SyncSheetSelector(Sheets);
}

void SheetDelete(TSheetSet& Sheets, int DelIndex) {
    if (DelIndex < 0 || DelIndex >= static_cast<int>(Sheets.List().size()))
        return;
    TSheet* sheet = Sheets.List()[DelIndex];
    // The tab bar selects another first; leaving the set picks one anyway.
    sheet->ClearElements();
    delete sheet;
    SyncSheetSelector(Sheets);
}

void ExchangeSheets(TSheetSet& Sheets, int A, int B) {
    if (Sheets.Swap(A, B))
        SyncSheetSelector(Sheets);
}

QObject* GetSheetTarget(TSheetSet& Sheets) {
    if (Sheets.FirstPending) {
        Sheets.FirstPending = false;
        return Sheets.Current()->Canvas();
    }
    if (Sheets.Tabs) {
        Sheets.Tabs->AddTab(); // creates the sheet through AddSheet
        Sheets.Tabs->SelectTab(Sheets.Tabs->TabCount() - 1);
    } else {
        AddSheet(Sheets);
    }
    Sheets.SetCurrent(Sheets.List().back());
    return Sheets.Current()->Canvas();
}

void BackToOneSheet(TSheetSet& Sheets) {
    for (int i = static_cast<int>(Sheets.List().size()) - 1; i >= 1; --i)
        SheetDelete(Sheets, i);
    TSheet* first = Sheets.List().front();
    first->ClearElements();
    if (Sheets.Tabs)
        Sheets.Tabs->Reset();
    Sheets.SetCurrent(first);
    first->Background->ResetBackground();
    first->show();
    Sheets.FirstPending = true;
    SyncSheetSelector(Sheets);
}

void LayoutSheets(TSheetSet& Sheets) {
    QWidget* form = Sheets.RunSheet;
    if (!form)
        return;
    for (TSheet* sheet : Sheets.List())
        sheet->setGeometry(0, 0, form->width(), form->height() - TabBarHeight);
}

std::unique_ptr<TFileRecord> BuildSheetRecord(TSheetSet& Sheets) {
    TSheetSet* set = &Sheets;
    TPropertyList P("PXSHEET", [set](QObject*) { return GetSheetTarget(*set); });
    P.StoredText({"name", 0},
                 TAccessor<QString>{[set](QObject* Obj, QString& V) {
                                        V = set->Tabs
                                                ? set->Tabs->GetCaption(set->IndexOf(SheetOf(Obj)))
                                                : QStringLiteral("-");
                                    },
                                    [set](QObject* Obj, const QString& V) {
                                        if (set->Tabs)
                                            set->Tabs->SetCaption(set->IndexOf(SheetOf(Obj)), V);
                                    }});
    P.IncludeEntries(TSheetBackground::Properties(),
                     [](QObject* Obj) -> QObject* { return SheetOf(Obj)->Background; });
    return P.BuildRecord();
}

void SheetPropertiesInit(TSheetSet& Sheets, QObject* Context) {
    TSheetSet* set = &Sheets;
    QObject::connect(&BackgroundEvents(), &TBackgroundEvents::TabColourWanted, Context,
                     [set](TColor C) {
                         if (set->Tabs) set->Tabs->SetTabColour(C);
                     });
    QObject::connect(&BackgroundEvents(), &TBackgroundEvents::CurrentTabColourWanted, Context,
                     [set] {
                         if (set->Tabs && set->Current())
                             set->Tabs->SetTabColour(set->Current()->Background->EditColor);
                     });
}
