#pragma once

#include <QObject>

class QStackedWidget;
class QWidget;
class EditSession;
class SheetSet;

// Switches the main window between its five pages, and with them between
// run mode and edit mode. The main window fills in what it has.
class PageSwitch : public QObject {
    Q_OBJECT
public:
    enum Page : int { PageRun = 0, PageEdit = 1, PageConsole = 2, PageTerminal = 3, PageInterface = 4 };

    // Session: the window's edit mode, switched with the pages.
    PageSwitch(SheetSet& sheets, EditSession& session, QObject* parent = nullptr);

    // The toolbar notebook, one page per tab.
    QStackedWidget* notebook = nullptr;
    // The views of the work area; any may be missing.
    QWidget* interfaceSheet = nullptr;
    QWidget* terminalView = nullptr;
    QWidget* consoleView = nullptr;
    QWidget* channelListView = nullptr;

    // The main tab bar's change handler.
    void pageChange(int index);

signals:
    // The edit page is coming: a run must end first.
    void enteringEditMode();
    // The send indicators of the ports are out of date.
    void indicatorsStale();
    // The console page is shown (it scrolls to its end).
    void consoleShown();
    // The ports' page is about to show: boxes deselected, settings hidden.
    void preparingInterfacePage();

private:
    SheetSet& sheets_;
    EditSession& session_;
};

// Edit mode on for every sheet, focus to the current one, edit colours.
void enterEditMode(EditSession& session);
// Edit mode off, run colours.
void leaveEditMode(EditSession& session);
