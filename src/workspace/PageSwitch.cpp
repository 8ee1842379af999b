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

constexpr TColor RunSheetEditColour = 0xD2EAEC;
constexpr TColor RunSheetRunColour = 0xE9DCD1;

void SetRunSheetColour(const TSheetSet& Sheets, TColor C) {
    if (Sheets.RunSheet)
        FillWidget(Sheets.RunSheet, C);
}

void SetVisible(QWidget* W, bool Visible) {
    if (W)
        W->setVisible(Visible);
}

} // namespace

void EnterEditMode(TEditSession& Session) {
    const TSheetSet& sheets = Session.Sheets();
    Session.SetEditMode(true);
    for (TSheet* sheet : sheets.List())
        Session.RefreshAllImages(sheet);
    TSheet* current = sheets.Current();
    if (current)
        current->setFocus();
    SetRunSheetColour(sheets, RunSheetEditColour);
    if (sheets.Tabs && current)
        sheets.Tabs->SetTabColour(current->Background->EditColor);
}

void LeaveEditMode(TEditSession& Session) {
    const TSheetSet& sheets = Session.Sheets();
    Session.SetEditMode(false);
    SetRunSheetColour(sheets, RunSheetRunColour);
    if (sheets.Tabs && sheets.Current())
        sheets.Tabs->SetTabColour(sheets.Current()->Background->BckColor);
}

TPageSwitch::TPageSwitch(TSheetSet& Sheets, TEditSession& Session, QObject* Parent)
    : QObject(Parent), sheets_(Sheets), session_(Session) {}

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
        SetVisible(sheets_.RunSheet, true);
        LeaveEditMode(session_);
        sheets_.SetCompileStateVisible(false);
        BuildChannelDependencies(sheets_);
        sheets_.ShowAllCompileStates();
        emit IndicatorsStale();
        break;
    case PageEdit:
        emit EnteringEditMode();
        sheets_.HideAllCompileStates();
        SetVisible(InterfaceSheet, false);
        SetVisible(TerminalView, false);
        SetVisible(ConsoleView, false);
        SetVisible(sheets_.RunSheet, true);
        sheets_.SetCompileStateVisible(true);
        EnterEditMode(session_);
        emit IndicatorsStale();
        break;
    case PageConsole:
    case PageTerminal:
        emit session_.PropertiesCloseWanted();
        SetVisible(ChannelListView, false);
        SetVisible(InterfaceSheet, false);
        SetVisible(sheets_.RunSheet, false);
        SetVisible(Index == PageConsole ? TerminalView : ConsoleView, false);
        SetVisible(Index == PageConsole ? ConsoleView : TerminalView, true);
        if (Index == PageConsole)
            emit ConsoleShown();
        BuildChannelDependencies(sheets_);
        emit IndicatorsStale();
        break;
    case PageInterface:
        emit session_.PropertiesCloseWanted();
        SetVisible(ChannelListView, false);
        SetVisible(sheets_.RunSheet, false);
        SetVisible(TerminalView, false);
        SetVisible(ConsoleView, false);
        emit PreparingInterfacePage();
        SetVisible(InterfaceSheet, true);
        break;
    default:
        break;
    }
}
