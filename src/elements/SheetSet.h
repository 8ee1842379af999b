#pragma once

#include "Color.h"
#include "ProjectState.h"
#include "Sheet.h"
#include "SheetFunction.h"

#include <QObject>

#include <atomic>
#include <memory>
#include <vector>

class QWidget;
class SheetTabBar;

// sheet(n) in a formula: the count and the selection are mirrored in
// atomics, a request waits for the main thread.
class SheetTabSelector final : public SheetFunction {
public:
    int sheetCount() const override { return count.load(); }
    int selectedSheet() const override {
        const int p = pending.load();
        return p >= 0 ? p : selected.load();
    }
    void requestSheet(int index) override { pending.store(index); }

    std::atomic<int> count{1};
    std::atomic<int> selected{0};
    std::atomic<int> pending{-1};
};

// The sheets of a project: all of them in tab order, the visible one, and
// the widgets they live on. Sheets made by the set leave it when destroyed.
class SheetSet : public QObject {
    Q_OBJECT
public:
    SheetSet() = default;
    ~SheetSet();
    SheetSet(const SheetSet&) = delete;
    SheetSet& operator=(const SheetSet&) = delete;

    // A new sheet on Parent, last in the tab order.
    Sheet* make(QWidget* parent = nullptr);
    const std::vector<Sheet*>& list() const { return list_; }
    Sheet* current() const { return current_; }
    void setCurrent(Sheet* sheet) { current_ = sheet; }
    // Exchanges two places of the tab order; false when one is out of range.
    bool swap(int A, int B);
    // Position in the tab order, -1 when not a member.
    int indexOf(const Sheet* sheet) const;
    // Destroys every sheet, last first.
    void deleteAll();

    // The next sheet record read from a file fills the first sheet.
    bool firstPending = false;
    // The form that carries the sheets and the tab bar; none without a window.
    QWidget* runSheet = nullptr;
    SheetTabBar* tabs = nullptr;
    // What sheet(n) reads; installed by whoever creates the first sheet.
    SheetTabSelector selector;

    // Calls Fn for every element of every sheet, sheets in order, elements
    // in stacking order.
    template <class F>
    void forAllElements(F&& fn) const;

    // Each sheet's refresh list anew, after every compile.
    void buildRefreshList();
    // The drawing half of a refresh tick: updateDisplay for every member of
    // the sheets' refresh lists holding a new value, sheets in order. Main
    // thread.
    void refreshChangedElements();

    // What the sheets share and their instruments read (see ProjectState).
    ProjectState& state() { return *state_; }
    const ProjectState& state() const { return *state_; }
    // The same for an owner that may outlive the set.
    std::shared_ptr<const ProjectState> sharedState() const { return state_; }
    std::shared_ptr<ProjectState> sharedState() { return state_; }

    // Showing and hiding the compile states of every instrument; the user's
    // choice is state().compileStateEnabled. In a run only the instruments
    // whose formula (or a part's) does not compile show theirs.
    void showAllCompileStates();
    void hideAllCompileStates();
    void setCompileStateVisible(bool visible);

signals:
    // A sheet's background was reset: the sheet tab bar should take Colour.
    void tabColourWanted(Color colour);
    // A sheet's edit colour changed: the tab bar should take the current
    // sheet's.
    void currentTabColourWanted();

private:
    void leave(Sheet* sheet);
    void showBrokenCompileStates();

    std::vector<Sheet*> list_;
    Sheet* current_ = nullptr;
    // Shared with the sheets, which may outlive the set.
    std::shared_ptr<ProjectState> state_ = std::make_shared<ProjectState>();
    // Context of the connections to the sheets: they end with the set.
    QObject members_;
};

template <class F>
void SheetSet::forAllElements(F&& fn) const {
    for (Sheet* sheet : list_)
        for (Element* e : sheet->elementList)
            fn(e);
}
