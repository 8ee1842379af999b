#include "uEditMode.h"

#include "uSheet.h"

// Handles and marks arrive with the edit panel; until then edit mode is
// the flag the rest of the program reads.

void SetEditMode(bool On) {
    if (On == EditMode)
        return;
    EditMode = On;
    for (TSheet* sheet : SheetList)
        sheet->Canvas()->update();
    if (!On)
        UnmarkAll();
}

void UnmarkAll() {}

void RefreshAllImages(TSheet*) {}
