#pragma once

#include "Sheet.h"
#include "SheetFunction.h"

#include <atomic>
#include <vector>

class QWidget;
class TSheetTabBar;

// sheet(n) in a formula: the count and the selection are mirrored in
// atomics, a request waits for the main thread.
class TSheetTabSelector final : public TSheetFunction {
public:
    int SheetCount() const override { return Count.load(); }
    int SelectedSheet() const override {
        const int p = Pending.load();
        return p >= 0 ? p : Selected.load();
    }
    void RequestSheet(int Index) override { Pending.store(Index); }

    std::atomic<int> Count{1};
    std::atomic<int> Selected{0};
    std::atomic<int> Pending{-1};
};

// The sheets of a project: all of them in tab order, the visible one, and
// the widgets they live on. Sheets made by the set leave it when destroyed.
class TSheetSet {
public:
    TSheetSet() = default;
    ~TSheetSet();
    TSheetSet(const TSheetSet&) = delete;
    TSheetSet& operator=(const TSheetSet&) = delete;

    // A new sheet on Parent, last in the tab order.
    TSheet* Make(QWidget* Parent = nullptr);
    const std::vector<TSheet*>& List() const { return list_; }
    TSheet* Current() const { return current_; }
    void SetCurrent(TSheet* Sheet) { current_ = Sheet; }
    // Exchanges two places of the tab order; false when one is out of range.
    bool Swap(int A, int B);
    // Position in the tab order, -1 when not a member.
    int IndexOf(const TSheet* Sheet) const;
    // Destroys every sheet, last first.
    void DeleteAll();

    // The next sheet record read from a file fills the first sheet.
    bool FirstPending = false;
    // The form that carries the sheets and the tab bar; none without a window.
    QWidget* RunSheet = nullptr;
    TSheetTabBar* Tabs = nullptr;
    // What sheet(n) reads; installed by whoever creates the first sheet.
    TSheetTabSelector Selector;

    // Calls Fn for every element of every sheet, sheets in order, elements
    // in stacking order.
    template <class F>
    void ForAllElements(F&& Fn) const;

    // Each sheet's refresh list anew, after every compile.
    void BuildRefreshList();
    // The drawing half of a refresh tick: UpdateDisplay for every member of
    // the sheets' refresh lists holding a new value, sheets in order. Main
    // thread.
    void RefreshChangedElements();

    // Showing and hiding the compile states of every instrument; the user's
    // choice (CompileStateEnabled) is declared with the element.
    void ShowAllCompileStates();
    void HideAllCompileStates();
    void SetCompileStateVisible(bool Visible);

private:
    void Leave(TSheet* Sheet);

    std::vector<TSheet*> list_;
    TSheet* current_ = nullptr;
    // Context of the sheets' Leaving connections: they end with the set.
    QObject members_;
};

template <class F>
void TSheetSet::ForAllElements(F&& Fn) const {
    for (TSheet* sheet : list_)
        for (TElement* e : sheet->ElementList)
            Fn(e);
}
