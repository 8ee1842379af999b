#include "uProjectRecords.h"

#include "uFileLoader.h"
#include "uPXControls.h"
#include "uTrace.h"

std::function<void()> WriteHeadRecords;
TFLSet* SheetRecord = nullptr;

void WriteAllRecords() {
    if (WriteHeadRecords)
        WriteHeadRecords();
    for (TSheet* sheet : SheetList) {
        if (SheetRecord) {
            TFileLoad::WriteRecord(SheetRecord, sheet);
        }
        for (TPXElement* e : sheet->ElementList) {
            if (e->IsSubElement)
                continue;
            if (!e->FileRecord) {
                Trace("PXFileLoadSet not assigned");
                continue;
            }
            TFileLoad::WriteRecord(e->FileRecord, e);
        }
    }
}

bool SaveProjectFile() { return TFileLoad::SaveProject(&WriteAllRecords); }
