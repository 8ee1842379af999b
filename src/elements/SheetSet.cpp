#include "SheetSet.h"

#include "ChannelStore.h"
#include "Element.h"
#include "Sheet.h"

#include <algorithm>

TSheetSet::~TSheetSet() {
    // Sheets the window's widgets still hold outlive the set; their Leaving
    // connections go with members_.
    if (SheetSelector() == &Selector)
        SetSheetSelector(nullptr);
}

TSheet* TSheetSet::Make(QWidget* Parent) {
    auto* sheet = new TSheet(Parent);
    list_.push_back(sheet);
    QObject::connect(sheet, &TSheet::Leaving, &members_, [this](TSheet* Gone) { Leave(Gone); });
    return sheet;
}

void TSheetSet::Leave(TSheet* Sheet) {
    std::erase(list_, Sheet);
    if (current_ == Sheet)
        current_ = list_.empty() ? nullptr : list_.front();
}

bool TSheetSet::Swap(int A, int B) {
    const int n = static_cast<int>(list_.size());
    if (A < 0 || B < 0 || A >= n || B >= n)
        return false;
    std::swap(list_[A], list_[B]);
    return true;
}

int TSheetSet::IndexOf(const TSheet* Sheet) const {
    const auto it = std::find(list_.begin(), list_.end(), Sheet);
    return it == list_.end() ? -1 : static_cast<int>(it - list_.begin());
}

void TSheetSet::DeleteAll() {
    while (!list_.empty())
        delete list_.back();
}

void TSheetSet::BuildRefreshList() {
    for (TSheet* sheet : list_) {
        sheet->RefreshList.clear();
        for (TElement* e : sheet->ElementList)
            if (e->CycleRefresh)
                sheet->RefreshList.push_back(e);
    }
}

void TSheetSet::RefreshChangedElements() {
    for (TSheet* sheet : list_)
        for (TElement* e : sheet->RefreshList)
            if (e->ValueChanged())
                e->UpdateDisplay();
}

void TSheetSet::SetCompileStateVisible(bool Visible) {
    // Every instrument, not only the HideInRun ones: one created while its
    // sheet was on screen stays hidden until someone shows it.
    ForAllElements([Visible](TElement* e) {
        if (!e->IsSubElement)
            e->setVisible(Visible || !e->HideInRun);
    });
}

void TSheetSet::ShowAllCompileStates() {
    if (!CompileStateEnabled || ChannelStore().Connected.load() || EditMode)
        return;
    CompileStateShown = true;
    ForAllElements([](TElement* e) { e->ShowCompileState(); });
    SetCompileStateVisible(true);
}

void TSheetSet::HideAllCompileStates() {
    if (!CompileStateShown)
        return;
    CompileStateShown = false;
    ForAllElements([](TElement* e) { e->HideCompileState(); });
    SetCompileStateVisible(false);
}
