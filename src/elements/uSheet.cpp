#include "uSheet.h"

#include "uPXControls.h"

#include <algorithm>

std::vector<TSheet*> SheetList;
TSheet* CurrentSheet = nullptr;
bool FirstSheetPending = false;
bool EditMode = false;

TSheet::TSheet(QWidget* Parent) : QWidget(Parent) { SheetList.push_back(this); }

TSheet::~TSheet() {
    ClearElements();
    std::erase(SheetList, this);
    if (CurrentSheet == this)
        CurrentSheet = SheetList.empty() ? nullptr : SheetList.front();
}

void TSheet::ClearElements() {
    // Work on the live list: every destructor takes itself (and a parent its
    // sub-elements) out of it, so no pointer is used after its delete.
    for (;;) {
        auto it = std::find_if(ElementList.rbegin(), ElementList.rend(),
                               [](TPXElement* e) { return !e->IsSubElement; });
        if (it == ElementList.rend())
            break;
        delete *it;
    }
    ElementList.clear();
}
