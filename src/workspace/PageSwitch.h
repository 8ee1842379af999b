#pragma once

#include <QObject>

class QStackedWidget;
class QWidget;
class TEditSession;
class TSheetSet;

// Switches the main window between its five pages, and with them between
// run mode and edit mode. The main window fills in what it has.
class TPageSwitch : public QObject {
    Q_OBJECT
public:
    enum Page : int { PageRun = 0, PageEdit = 1, PageConsole = 2, PageTerminal = 3, PageInterface = 4 };

    // Session: the window's edit mode, switched with the pages.
    TPageSwitch(TSheetSet& Sheets, TEditSession& Session, QObject* Parent = nullptr);

    // The toolbar notebook, one page per tab.
    QStackedWidget* Notebook = nullptr;
    // The views of the work area; any may be missing.
    QWidget* InterfaceSheet = nullptr;
    QWidget* TerminalView = nullptr;
    QWidget* ConsoleView = nullptr;
    QWidget* ChannelListView = nullptr;

    // The main tab bar's change handler.
    void PageChange(int Index);

signals:
    // The edit page is coming: a run must end first.
    void EnteringEditMode();
    // The send indicators of the ports are out of date.
    void IndicatorsStale();
    // The console page is shown (it scrolls to its end).
    void ConsoleShown();
    // The ports' page is about to show: boxes deselected, settings hidden.
    void PreparingInterfacePage();

private:
    TSheetSet& sheets_;
    TEditSession& session_;
};

// Edit mode on for every sheet, focus to the current one, edit colours.
void EnterEditMode(TEditSession& Session);
// Edit mode off, run colours.
void LeaveEditMode(TEditSession& Session);
