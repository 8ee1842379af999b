/*
 * Keeps the project's sheets in tab order and runs the passes over their elements: building
 * refresh lists, redrawing changed values, showing and hiding compile states. A sheet enters list_
 * in make and is taken out by its own leaving signal, so the list and current_ follow a sheet's
 * destruction without further calls. buildRefreshList has to run before refreshChangedElements,
 * which walks the lists it made. Two flags in state_ tell hideAllCompileStates whether there is
 * anything to undo.
 */
#include "SheetSet.h"

#include "ChannelStore.h"
#include "Element.h"
#include "Sheet.h"
#include "SheetBackground.h"

#include <algorithm>

SheetSet::~SheetSet() {
    // Sheets the window's widgets still hold outlive the set; their Leaving
    // connections go with members_.
    if (sheetSelector() == &selector)
        setSheetSelector(nullptr);
}

Sheet* SheetSet::make(QWidget* parent) {
    auto* sheet = new Sheet(state_, parent);
    list_.push_back(sheet);
    QObject::connect(sheet, &Sheet::leaving, &members_, [this](Sheet* gone) { leave(gone); });
    QObject::connect(sheet->background, &SheetBackground::tabColourWanted, &members_,
                     [this](Color colour) { emit tabColourWanted(colour); });
    QObject::connect(sheet->background, &SheetBackground::editColorChanged, &members_,
                     [this] { emit currentTabColourWanted(); });
    return sheet;
}

void SheetSet::leave(Sheet* sheet) {
    std::erase(list_, sheet);
    // The first sheet takes over, not a neighbour: with A, B, C and C current, C's leaving makes A
    // current.
    if (current_ == sheet)
        current_ = list_.empty() ? nullptr : list_.front();
}

bool SheetSet::swap(int A, int B) {
    const int n = static_cast<int>(list_.size());
    if (A < 0 || B < 0 || A >= n || B >= n)
        return false;
    // current_ is a pointer, so the same sheet stays current although its index changes.
    std::swap(list_[A], list_[B]);
    return true;
}

int SheetSet::indexOf(const Sheet* sheet) const {
    const auto it = std::find(list_.begin(), list_.end(), sheet);
    return it == list_.end() ? -1 : static_cast<int>(it - list_.begin());
}

void SheetSet::deleteAll() {
    // The loop ends because each deleted sheet signals leaving and leave() shortens list_; an
    // iterator over list_ would be invalidated by that.
    while (!list_.empty())
        delete list_.back();
}

void SheetSet::buildRefreshList() {
    for (Sheet* sheet : list_) {
        sheet->refreshList.clear();
        for (Element* e : sheet->elementList)
            if (e->cycleRefresh)
                sheet->refreshList.push_back(e);
    }
}

void SheetSet::refreshChangedElements() {
    for (Sheet* sheet : list_) {
        // Lives for one pass of the outer loop, so a sheet's updates share one batch.
        SheetCanvas::RepaintBatch batch(sheet->canvas());
        for (Element* e : sheet->refreshList)
            if (e->valueChanged())
                e->updateDisplay();
    }
}

void SheetSet::setCompileStateVisible(bool visible) {
    // Every instrument, not only the hideInRun ones: one created while its
    // sheet was on screen stays hidden until someone shows it.
    forAllElements([visible](Element* e) {
        if (!e->isSubElement)
            e->setVisible(visible || !e->hideInRun);
    });
}

void SheetSet::showAllCompileStates() {
    if (!state_->compileStateEnabled || state_->editMode)
        return;
    if (channelStore().connected.load()) {
        showBrokenCompileStates();
        return;
    }
    state_->compileStateShown = true;
    forAllElements([](Element* e) { e->showCompileState(); });
    setCompileStateVisible(true);
}

void SheetSet::showBrokenCompileStates() {
    // Instruments hidden in a run stay hidden: the channel list names them.
    state_->brokenStateShown = true;
    forAllElements([](Element* e) {
        if (!e->isSubElement && e->anyFormulaBroken())
            e->showCompileState();
    });
}

void SheetSet::hideAllCompileStates() {
    // Without this return, a call with nothing shown would still change visibility, since
    // setCompileStateVisible(false) shows instruments without hideInRun.
    if (!state_->compileStateShown && !state_->brokenStateShown)
        return;
    state_->compileStateShown = false;
    state_->brokenStateShown = false;
    forAllElements([](Element* e) { e->hideCompileState(); });
    setCompileStateVisible(false);
}
