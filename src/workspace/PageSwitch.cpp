/*
 * Turns a tab index into a set of visible views, the session's edit mode and signals to the
 * window. Only the run and edit pages switch edit mode, through leaveEditMode() and
 * enterEditMode(); the other pages leave it as it was. The order within each case matters, because
 * directly connected slots finish before the next line runs. Views that are null are skipped.
 */
#include "PageSwitch.h"

#include "DependencyRecalc.h"
#include "EditSession.h"
#include "Element.h"
#include "Sheet.h"
#include "SheetSet.h"
#include "SheetBackground.h"
#include "Sheets.h"
#include "SheetTabBar.h"
#include "WidgetColor.h"

#include <QStackedWidget>

namespace {

constexpr Color runSheetEditColour = 0xD2EAEC;
constexpr Color runSheetRunColour = 0xE9DCD1;

void setRunSheetColour(const SheetSet& sheets, Color C) {
    if (sheets.runSheet)
        fillWidget(sheets.runSheet, C);
}

void setVisible(QWidget* W, bool visible) {
    if (W)
        W->setVisible(visible);
}

} // namespace

void enterEditMode(EditSession& session) {
    const SheetSet& sheets = session.sheets();
    // The mode changes before the images are refreshed, so refreshAllImages() runs with the
    // session already in edit mode.
    session.setEditMode(true);
    for (Sheet* sheet : sheets.list())
        session.refreshAllImages(sheet);
    Sheet* current = sheets.current();
    if (current)
        current->setFocus();
    setRunSheetColour(sheets, runSheetEditColour);
    if (sheets.tabs && current)
        sheets.tabs->setTabColour(current->background->editColor);
}

void leaveEditMode(EditSession& session) {
    const SheetSet& sheets = session.sheets();
    session.setEditMode(false);
    setRunSheetColour(sheets, runSheetRunColour);
    if (sheets.tabs && sheets.current())
        sheets.tabs->setTabColour(sheets.current()->background->bckColor);
}

PageSwitch::PageSwitch(SheetSet& sheets, EditSession& session, QObject* parent)
    : QObject(parent), sheets_(sheets), session_(session) {}

void PageSwitch::pageChange(int index) {
    // An index beyond the notebook's pages leaves the notebook as it is, but the views below still
    // switch: with three pages, index 4 still shows the interface sheet. Index -1 changes nothing
    // at all.
    if (notebook && index >= 0 && index < notebook->count())
        notebook->setCurrentIndex(index);
    switch (index) {
    case PageRun:
        emit session_.propertiesCloseWanted();
        setVisible(channelListView, false);
        setVisible(interfaceSheet, false);
        setVisible(terminalView, false);
        setVisible(consoleView, false);
        setVisible(sheets_.runSheet, true);
        leaveEditMode(session_);
        sheets_.setCompileStateVisible(false);
        buildChannelDependencies(sheets_);
        sheets_.showAllCompileStates();
        emit indicatorsStale();
        break;
    // The signal goes out first, while the session is still in its old mode, so that a run can end
    // before editing starts. The channel list is not touched here, unlike in the other cases.
    case PageEdit:
        emit enteringEditMode();
        sheets_.hideAllCompileStates();
        setVisible(interfaceSheet, false);
        setVisible(terminalView, false);
        setVisible(consoleView, false);
        setVisible(sheets_.runSheet, true);
        sheets_.setCompileStateVisible(true);
        enterEditMode(session_);
        emit indicatorsStale();
        break;
    case PageConsole:
    case PageTerminal:
        emit session_.propertiesCloseWanted();
        setVisible(channelListView, false);
        setVisible(interfaceSheet, false);
        setVisible(sheets_.runSheet, false);
        // The other view is hidden before the wanted one appears: index 2 hides the terminal and
        // shows the console, index 3 does the reverse.
        setVisible(index == PageConsole ? terminalView : consoleView, false);
        setVisible(index == PageConsole ? consoleView : terminalView, true);
        if (index == PageConsole)
            emit consoleShown();
        buildChannelDependencies(sheets_);
        emit indicatorsStale();
        break;
    case PageInterface:
        emit session_.propertiesCloseWanted();
        setVisible(channelListView, false);
        setVisible(sheets_.runSheet, false);
        setVisible(terminalView, false);
        setVisible(consoleView, false);
        // Sent before the sheet is made visible, so the slots' changes are in place when it
        // appears.
        emit preparingInterfacePage();
        setVisible(interfaceSheet, true);
        break;
    default:
        break;
    }
}
