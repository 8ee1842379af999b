#pragma once

// A sheet record just rich enough to give every sheet of a file its own
// sheet, as the workspace's record does; for tests of single kinds.

#include "uFileLoader.h"
#include "uProjectRecords.h"
#include "uSheet.h"

inline QObject* CreateSheetForRecord() {
    if (FirstSheetPending) {
        FirstSheetPending = false;
        return CurrentSheet;
    }
    CurrentSheet = new TSheet();
    return CurrentSheet;
}

inline void RegisterTestSheetRecord() { SheetRecord = NewSet("PXSHEET", &CreateSheetForRecord); }

inline void UnregisterTestSheetRecord() {
    RemoveSet(SheetRecord);
    SheetRecord = nullptr;
}
