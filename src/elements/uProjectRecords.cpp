#include "uProjectRecords.h"

#include "uFileLoader.h"
#include "uPXControls.h"
#include "uPropertyEditor.h"
#include "uTrace.h"

std::function<void()> WriteHeadRecords;
TFLSet* SheetRecord = nullptr;

void WriteAllRecords() {
    if (WriteHeadRecords)
        WriteHeadRecords();
    for (TSheet* sheet : SheetList) {
        if (SheetRecord) {
            CurrentObject = sheet;
            TFileLoad::WriteRecord(SheetRecord);
        }
        for (TPXElement* e : sheet->ElementList) {
            if (e->IsSubElement)
                continue;
            if (!e->FileRecord) {
                Trace("PXFileLoadSet not assigned");
                if (TPropertyEditor::MessageHook)
                    TPropertyEditor::MessageHook(
                        QStringLiteral("PXFileLoadSet not assigned in Unit uInit!"));
                continue;
            }
            CurrentObject = e;
            TFileLoad::WriteRecord(e->FileRecord);
        }
    }
}

bool SaveProjectFile() { return TFileLoad::SaveProject(&WriteAllRecords); }
