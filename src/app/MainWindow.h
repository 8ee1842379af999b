#pragma once

#include "Dialogs.h"
#include "PortTypes.h"
#include "Color.h"
#include "ProjectReader.h"
#include "SheetSet.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;
class AboutDialog;
class MainMenu;
class ConsoleBuffer;
class ConsolePage;
class EditSession;
class HelpWindow;
class InterfacePage;
class TerminalBuffer;
class UndoHistory;
class TerminalPage;
class FileHandling;
class IconButton;
class Element;
struct PortFault;
class PortManager;
class PortRecords;
class PropertyEditor;
class ChannelTable;
class RunCycle;
class RunPage;
class Settings;
class PageSwitch;
class SheetCanvas;
class PageTabBar;

// One add button of the "Bearbeiten" page: its caption and the kind's
// factory (none until the kind exists).
struct AddButton {
    QString caption; // German, the kind's name everywhere (tests find it by it)
    QString shown;   // on the button, in the interface language
    Element* (*create)(SheetCanvas*) = nullptr;
    QPushButton* button = nullptr;
};

// The main window: file buttons, the page tab bar with its toolbar pages,
// the status box, the work area with the run sheet and the views, and the
// property area.
class PasswordStore;

class MainWindow : public QWidget, public DialogsOwner {
    Q_OBJECT
public:
    // Dialogs: what the window and its parts ask the user through (null:
    // the real dialogs).
    explicit MainWindow(std::unique_ptr<Dialogs> dialogs = nullptr);
    ~MainWindow() override;

    static constexpr int clientWidth = 954;
    static constexpr int clientHeight = 509;
    static constexpr int propertyWidth = 400;

    // The menu bar above the top row.
    MainMenu* menu;
    // Top row.
    IconButton* newButton;
    IconButton* openButton;
    IconButton* saveAsButton;
    IconButton* saveButton;
    IconButton* aboutButton;
    PageTabBar* mainTabs = nullptr;
    QFrame* connectStatus3;
    QLabel* statusLabel;
    QFrame* alive;
    QStackedWidget* notebook1;

    // Areas.
    QWidget* panel1;
    QWidget* panelProperties;
    QWidget* panelChannelArea;
    RunPage* runSheetForm = nullptr;
    QLabel* loadingOverlay;
    // Below the work area while a run has something to tell (a recorder
    // file that refuses writes): each message whole, one a line.
    QLabel* noticeBar;

    // "Ausführen" page.
    QPushButton* buttonConnect;
    QPushButton* buttonDisconnect;
    QPushButton* buttonValReset;
    QLineEdit* editSimulateReceive;
    QToolButton* receiveButton;
    QWidget* receiveStrip;
    QLineEdit* editSimulateSend;
    QToolButton* bitBtnSendSimu;
    QWidget* panelSendSimu;
    QCheckBox* checkBoxCompileState;
    // "Bearbeiten" page.
    QPushButton* buttonDelete;
    std::vector<AddButton> addButtons;
    QPushButton* button6;
    QPushButton* button7;
    // "Konsole" page.
    QFrame* statusFrame1;
    QCheckBox* checkBox2;
    QPushButton* buttonClear1;
    QPushButton* buttonConnect2;
    QPushButton* buttonDisconnect2;
    // "Terminal" page.
    QFrame* statusFrame;
    QCheckBox* checkBox1;
    QPushButton* buttonClear;
    QPushButton* buttonConnect1;
    QPushButton* buttonDisconnect1;
    // "Schnittstelle" page; an add button for each port type.
    QPushButton* bitBtnEntf;
    std::vector<QPushButton*> addPortButtons;
    QPushButton* ButtonTest;

    // The port types of the add buttons and settings pages, in their order.
    const std::vector<PortType> portTypeList = portTypes();
    // The project's sheets, their tab bar and the form they live on; the
    // parts below work on them.
    SheetSet sheets;
    // Every record of the project file, built by initProgram; the file
    // handling and copy/paste work with it. It outlives the port records.
    ProjectRecords records;
    // Edit mode of this window: marks, clipboard, undo history. It outlives
    // the sheets (the destructor deletes them first).
    std::unique_ptr<EditSession> editSession;
    // The ports of the project, with their file records.
    // The passwords of this user's brokers (kept outside the projects);
    // the ports that use it go first.
    std::unique_ptr<PasswordStore> passwords;
    std::unique_ptr<PortManager> ports;
    std::unique_ptr<PortRecords> portRecords;
    // Shows a port's message during a run (a message box; tests answer it).
    std::function<void(const QString&)> showPortMessage;

    // The program's parts, created by initProgram.
    RunCycle* runCycle;
    PageSwitch* sheetSelect;
    FileHandling* fileHandling;
    Settings* settings;
    AboutDialog* about = nullptr;
    InterfacePage* interfaceSheet = nullptr;
    TerminalPage* terminalSheet = nullptr;
    ConsolePage* consoleSheet = nullptr;
    TerminalBuffer* term = nullptr;
    ConsoleBuffer* cons = nullptr;
    // In the property area; open on the instrument or background chosen.
    PropertyEditor* propertyEditor = nullptr;
    // Beside the property area; which instruments use which channels.
    ChannelTable* channelList = nullptr;

    const Dialogs& dialogs() const override { return *dialogs_; }

    // Builds everything in start-up order; the window opens in edit mode.
    void initProgram();
    // Size and place as the user left them at the last close.
    void restoreWindowState();

    // Status box and alive blinker.
    void setStatus(const QString& text, Color brush);
    void setNotice(const QString& text, bool trouble);
    Color statusColor() const { return statusColor_; }
    Color aliveColor() const { return aliveColor_; }

    // Button handlers.
    void buttonValResetClick();
    void simulateReceive();
    void simulateSend();
    void checkBoxCompileStateChange();
    void buttonAddClick(const AddButton& kind);
    void buttonDeleteClick();
    void button6Click();
    void button7Click();
    void checkBox1Change();
    void checkBox2Change();
    void updateStatusFrames();

    // Opens the help window on Page (empty: the contents), making it on
    // first use and raising it when it is open already.
    void showHelp(const QString& page = {});
    HelpWindow* helpWindow() const { return helpWindow_; }

    // The kinds of the add buttons, in the order of the page.
    static std::vector<AddButton> instrumentKinds();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The pieces of initProgram, in the order it runs them.
    void initWindow();
    void buildSheets();
    void buildPageTabs();
    void buildPropertyArea();
    void buildHelp();
    void buildViews();
    void initFiles();
    void wireRunCycle();
    void wireStatusBox();
    void wireInterfaceButtons();
    void portFailed(const PortFault& fault);
    UndoHistory* buildUndo();
    void showFirstState(UndoHistory* undo);
    void buildTopRow();
    void buildPages();
    void buildRunPage();
    void buildEditPage();
    void buildInterfacePage();
    void layoutAreas();
    void placeStatus();
    void wirePages();
    void wireMenu();
    void openRecent(const QString& name);
    void showAbout();

    std::unique_ptr<Dialogs> dialogs_;
    int menuHeight_ = 0;
    Color statusColor_ = 0xC0C0C0;
    Color aliveColor_ = 0;
    HelpWindow* helpWindow_ = nullptr;
};

// Settings of the toolkit the program runs with; before the QApplication.
// A sheet of thousands of instruments: Qt weighs every widget that asked for
// a repaint against all its siblings above it (to skip what opaque ones
// hide), which turns showing or scrolling such a sheet quadratic. Painting
// those few hidden pixels costs less, so that weighing is switched off.
void prepareToolkit();
