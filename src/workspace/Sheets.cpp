/*
 * Keeps the sheets in step with the tab bar and with the sheet records of a project. A tab's index
 * is also its sheet's index in the list, so adding, deleting and swapping must happen on both
 * sides. Changes to the set or the selection end in syncSheetSelector, which publishes count and
 * selection; applyPendingSheet takes requests the other way. While a project loads, getSheetTarget
 * supplies the canvas each sheet record fills.
 */
#include "Sheets.h"

#include "ProjectReader.h"
#include "Element.h"
#include "ProjectRecords.h"
#include "Sheet.h"
#include "SheetBackground.h"
#include "SheetSet.h"
#include "SheetTabBar.h"

namespace {

constexpr int tabBarHeight = 21;

Sheet* newSheet(SheetSet& sheets) {
    Sheet* sheet = sheets.make(sheets.runSheet);
    // Leaves room for the tab bar at the bottom of the form.
    if (QWidget* form = sheets.runSheet)
        sheet->setGeometry(0, 0, form->width(), form->height() - tabBarHeight);
    return sheet;
}

// The sheet record's object is the sheet's canvas.
Sheet* sheetOf(QObject* obj) { return static_cast<SheetCanvas*>(obj)->sheet(); }

void applyTabColour(SheetSet& sheets) {
    Sheet* current = sheets.current();
    if (sheets.tabs && current)
        sheets.tabs->setTabColour(sheets.state().editMode ? current->background->editColor
                                                          : current->background->bckColor);
}

} // namespace

void syncSheetSelector(SheetSet& sheets) {
    sheets.selector.count.store(static_cast<int>(sheets.list().size()));
    sheets.selector.selected.store(sheets.tabs ? sheets.tabs->activeIndex() : 0);
}

void applyPendingSheet(SheetSet& sheets) {
    // Takes the request and clears it in one step, so it is carried out once; -1 stands for none.
    const int p = sheets.selector.pending.exchange(-1);
    if (p >= 0 && sheets.tabs)
        sheets.tabs->selectTab(p);
}

Sheet* createFirstSheet(SheetSet& sheets) {
    Sheet* sheet = newSheet(sheets);
    sheet->show();
    sheets.setCurrent(sheet);
    // The first sheet record loaded fills this sheet instead of adding another.
    sheets.firstPending = true;
    setSheetSelector(&sheets.selector);
    syncSheetSelector(sheets);
    return sheet;
}

Sheet* addSheet(SheetSet& sheets) {
    Sheet* sheet = newSheet(sheets);
    sheet->hide();
    syncSheetSelector(sheets);
    return sheet;
}

void sheetChange(SheetSet& sheets) {
    // Without a tab bar the first sheet is the one shown.
    const int i = sheets.tabs ? sheets.tabs->activeIndex() : 0;
    if (i >= 0 && i < static_cast<int>(sheets.list().size())) {
        if (Sheet* old = sheets.current())
            old->hide();
        sheets.setCurrent(sheets.list()[i]);
        sheets.current()->show();
    }
    applyTabColour(sheets);
    syncSheetSelector(sheets);
}

void sheetDelete(SheetSet& sheets, int delIndex) {
    if (delIndex < 0 || delIndex >= static_cast<int>(sheets.list().size()))
        return;
    Sheet* sheet = sheets.list()[delIndex];
    // The tab bar selects another first; leaving the set picks one anyway.
    sheet->clearElements();
    delete sheet;
    syncSheetSelector(sheets);
}

void exchangeSheets(SheetSet& sheets, int A, int B) {
    if (sheets.swap(A, B))
        syncSheetSelector(sheets);
}

// Of three sheet records, the first reuses the existing sheet and the other two each add one.
QObject* getSheetTarget(SheetSet& sheets) {
    if (sheets.firstPending) {
        sheets.firstPending = false;
        return sheets.current()->canvas();
    }
    if (sheets.tabs) {
        sheets.tabs->addTab(); // creates the sheet through addSheet
        sheets.tabs->selectTab(sheets.tabs->tabCount() - 1);
    } else {
        addSheet(sheets);
    }
    // Set here as well, so that the case without a tab bar also ends on the new sheet.
    sheets.setCurrent(sheets.list().back());
    return sheets.current()->canvas();
}

void backToOneSheet(SheetSet& sheets) {
    // From the back, so the remaining indices stay valid and sheet 0 survives.
    for (int i = static_cast<int>(sheets.list().size()) - 1; i >= 1; --i)
        sheetDelete(sheets, i);
    Sheet* first = sheets.list().front();
    first->clearElements();
    if (sheets.tabs)
        sheets.tabs->reset();
    // The bar's reset emits no change, so the current sheet is set by hand.
    sheets.setCurrent(first);
    first->background->resetBackground();
    first->show();
    sheets.firstPending = true;
    syncSheetSelector(sheets);
}

void layoutSheets(SheetSet& sheets) {
    QWidget* form = sheets.runSheet;
    if (!form)
        return;
    for (Sheet* sheet : sheets.list())
        sheet->setGeometry(0, 0, form->width(), form->height() - tabBarHeight);
}

// The accessors keep a pointer to the set, which therefore has to outlive the record.
std::unique_ptr<FileRecord> buildSheetRecord(SheetSet& sheets) {
    SheetSet* set = &sheets;
    PropertyList P("PXSHEET", [set](QObject*) { return getSheetTarget(*set); });
    P.storedText({"name", 0},
                 Accessor<QString>{[set](QObject* obj, QString& V) {
                                        // The caption lives in the tab bar, so the sheet's index
                                        // is looked up at each access. Without a bar "-" is
                                        // written and a loaded name is dropped.
                                        V = set->tabs
                                                ? set->tabs->getCaption(set->indexOf(sheetOf(obj)))
                                                : QStringLiteral("-");
                                    },
                                    [set](QObject* obj, const QString& V) {
                                        if (set->tabs)
                                            set->tabs->setCaption(set->indexOf(sheetOf(obj)), V);
                                    }});
    // The background's own entries join this record, redirected from the canvas to its sheet's
    // background.
    P.includeEntries(SheetBackground::properties(),
                     [](QObject* obj) -> QObject* { return sheetOf(obj)->background; });
    return P.buildRecord();
}

// The bar is looked up when a signal arrives, so it may be missing or set later. The connections
// end with the context.
void sheetPropertiesInit(SheetSet& sheets, QObject* context) {
    SheetSet* set = &sheets;
    QObject::connect(&sheets, &SheetSet::tabColourWanted, context,
                     [set](Color C) {
                         if (set->tabs) set->tabs->setTabColour(C);
                     });
    QObject::connect(&sheets, &SheetSet::currentTabColourWanted, context,
                     [set] {
                         if (set->tabs && set->current())
                             set->tabs->setTabColour(set->current()->background->editColor);
                     });
}
