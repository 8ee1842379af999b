#pragma once

#include <functional>

class QStackedWidget;
class QWidget;

// Switches the main window between its five pages, and with them between
// run mode and edit mode. The main window fills in what it has.
class TSheetSelect {
public:
    enum Page : int { PageRun = 0, PageEdit = 1, PageConsole = 2, PageTerminal = 3, PageInterface = 4 };

    // The toolbar notebook, one page per tab.
    QStackedWidget* Notebook = nullptr;
    // The views of the work area; any may be missing.
    QWidget* InterfaceSheet = nullptr;
    QWidget* TerminalView = nullptr;
    QWidget* ConsoleView = nullptr;
    QWidget* ChannelListView = nullptr;

    // What other parts do on a page switch.
    std::function<void()> Disconnect;
    std::function<void()> HideIndicators;
    std::function<void()> ConsoleToEnd;
    std::function<void()> PrepareInterfacePage; // deselect boxes, settings, ports

    // The main tab bar's change handler.
    void PageChange(int Index);
};

// Edit mode on for every sheet, focus to the current one, edit colours.
void EnterEditMode();
// Edit mode off, run colours.
void LeaveEditMode();
