#include "PageSwitch.h"

#include "DependencyRecalc.h"
#include "EditSession.h"
#include "Element.h"
#include "Sheet.h"
#include "SheetBackground.h"
#include "Sheets.h"
#include "SheetTabBar.h"
#include "WidgetColor.h"

#include <QStackedWidget>

namespace {

constexpr TColor RunSheetEditColour = 0xD2EAEC;
constexpr TColor RunSheetRunColour = 0xE9DCD1;

void SetRunSheetColour(TColor C) {
    if (RunSheet)
        FillWidget(RunSheet, C);
}

void SetVisible(QWidget* W, bool Visible) {
    if (W)
        W->setVisible(Visible);
}

} // namespace

void EnterEditMode(TEditSession& Session) {
    Session.SetEditMode(true);
    for (TSheet* sheet : SheetList)
        Session.RefreshAllImages(sheet);
    if (CurrentSheet)
        CurrentSheet->setFocus();
    SetRunSheetColour(RunSheetEditColour);
    if (SheetTabs && CurrentSheet)
        SheetTabs->SetTabColour(CurrentSheet->Background->EditColor);
}

void LeaveEditMode(TEditSession& Session) {
    Session.SetEditMode(false);
    SetRunSheetColour(RunSheetRunColour);
    if (SheetTabs && CurrentSheet)
        SheetTabs->SetTabColour(CurrentSheet->Background->BckColor);
}

TPageSwitch::TPageSwitch(TEditSession& Session, QObject* Parent)
    : QObject(Parent), session_(Session) {}

void TPageSwitch::PageChange(int Index) {
    if (Notebook && Index >= 0 && Index < Notebook->count())
        Notebook->setCurrentIndex(Index);
    switch (Index) {
    case PageRun:
        emit session_.PropertiesCloseWanted();
        SetVisible(ChannelListView, false);
        SetVisible(InterfaceSheet, false);
        SetVisible(TerminalView, false);
        SetVisible(ConsoleView, false);
        SetVisible(RunSheet, true);
        LeaveEditMode(session_);
        SetCompileStateVisible(false);
        BuildChannelDependencies();
        ShowAllCompileStates();
        emit IndicatorsStale();
        break;
    case PageEdit:
        emit EnteringEditMode();
        HideAllCompileStates();
        SetVisible(InterfaceSheet, false);
        SetVisible(TerminalView, false);
        SetVisible(ConsoleView, false);
        SetVisible(RunSheet, true);
        SetCompileStateVisible(true);
        EnterEditMode(session_);
        emit IndicatorsStale();
        break;
    case PageConsole:
    case PageTerminal:
        emit session_.PropertiesCloseWanted();
        SetVisible(ChannelListView, false);
        SetVisible(InterfaceSheet, false);
        SetVisible(RunSheet, false);
        SetVisible(Index == PageConsole ? TerminalView : ConsoleView, false);
        SetVisible(Index == PageConsole ? ConsoleView : TerminalView, true);
        if (Index == PageConsole)
            emit ConsoleShown();
        BuildChannelDependencies();
        emit IndicatorsStale();
        break;
    case PageInterface:
        emit session_.PropertiesCloseWanted();
        SetVisible(ChannelListView, false);
        SetVisible(RunSheet, false);
        SetVisible(TerminalView, false);
        SetVisible(ConsoleView, false);
        emit PreparingInterfacePage();
        SetVisible(InterfaceSheet, true);
        break;
    default:
        break;
    }
}
