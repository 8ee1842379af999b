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
class TAboutDialog;
class TConsoleBuffer;
class TConsolePage;
class TEditSession;
class TInterfacePage;
class TTerminalBuffer;
class TUndoHistory;
class TTerminalPage;
class TFileHandling;
class TIconButton;
class TElement;
struct TPortFault;
class TPortManager;
class TPortRecords;
class TPropertyEditor;
class TChannelTable;
class TRunCycle;
class TRunPage;
class TSettings;
class TPageSwitch;
class TSheetCanvas;
class TPageTabBar;

// One add button of the "Bearbeiten" page: its caption and the kind's
// factory (none until the kind exists).
struct TAddButton {
    QString Caption;
    TElement* (*Create)(TSheetCanvas*) = nullptr;
    QPushButton* Button = nullptr;
};

// The main window: file buttons, the page tab bar with its toolbar pages,
// the status box, the work area with the run sheet and the views, and the
// property area.
class TMainWindow : public QWidget, public TDialogsOwner {
    Q_OBJECT
public:
    // Dialogs: what the window and its parts ask the user through (null:
    // the real dialogs).
    explicit TMainWindow(std::unique_ptr<TDialogs> Dialogs = nullptr);
    ~TMainWindow() override;

    static constexpr int ClientWidth = 954;
    static constexpr int ClientHeight = 509;
    static constexpr int PropertyWidth = 400;

    // Top row.
    TIconButton* NewButton;
    TIconButton* OpenButton;
    TIconButton* SaveAsButton;
    TIconButton* SaveButton;
    TIconButton* AboutButton;
    TPageTabBar* MainTabs = nullptr;
    QFrame* ConnectStatus3;
    QLabel* StatusLabel;
    QFrame* Alive;
    QStackedWidget* Notebook1;

    // Areas.
    QWidget* Panel1;
    QWidget* PanelProperties;
    QWidget* PanelChannelArea;
    TRunPage* RunSheetForm = nullptr;
    QLabel* LoadingOverlay;
    // Below the work area while a run has something to tell (a recorder
    // file that refuses writes): each message whole, one a line.
    QLabel* NoticeBar;

    // "Ausführen" page.
    QPushButton* ButtonConnect;
    QPushButton* ButtonDisconnect;
    QPushButton* ButtonValReset;
    QLineEdit* EditSimulateReceive;
    QToolButton* ReceiveButton;
    QWidget* ReceiveStrip;
    QLineEdit* EditSimulateSend;
    QToolButton* BitBtnSendSimu;
    QWidget* PanelSendSimu;
    QCheckBox* CheckBoxCompileState;
    // "Bearbeiten" page.
    QPushButton* ButtonDelete;
    std::vector<TAddButton> AddButtons;
    QPushButton* Button6;
    QPushButton* Button7;
    // "Konsole" page.
    QFrame* StatusFrame1;
    QCheckBox* CheckBox2;
    QPushButton* ButtonClear1;
    QPushButton* ButtonConnect2;
    QPushButton* ButtonDisconnect2;
    // "ChannelStore" page.
    QFrame* StatusFrame;
    QCheckBox* CheckBox1;
    QPushButton* ButtonClear;
    QPushButton* ButtonConnect1;
    QPushButton* ButtonDisconnect1;
    // "Schnittstelle" page; an add button for each port type.
    QPushButton* BitBtnEntf;
    std::vector<QPushButton*> AddPortButtons;
    QPushButton* ButtonTest;

    // The port types of the add buttons and settings pages, in their order.
    const std::vector<TPortType> PortTypeList = PortTypes();
    // The project's sheets, their tab bar and the form they live on; the
    // parts below work on them.
    TSheetSet Sheets;
    // Every record of the project file, built by InitProgram; the file
    // handling and copy/paste work with it. It outlives the port records.
    TProjectRecords Records;
    // Edit mode of this window: marks, clipboard, undo history. It outlives
    // the sheets (the destructor deletes them first).
    std::unique_ptr<TEditSession> EditSession;
    // The ports of the project, with their file records.
    std::unique_ptr<TPortManager> Ports;
    std::unique_ptr<TPortRecords> PortRecords;
    // Shows a port's message during a run (a message box; tests answer it).
    std::function<void(const QString&)> ShowPortMessage;

    // The program's parts, created by InitProgram.
    TRunCycle* RunCycle;
    TPageSwitch* SheetSelect;
    TFileHandling* FileHandling;
    TSettings* Settings;
    TAboutDialog* About = nullptr;
    TInterfacePage* InterfaceSheet = nullptr;
    TTerminalPage* TerminalSheet = nullptr;
    TConsolePage* ConsoleSheet = nullptr;
    TTerminalBuffer* Term = nullptr;
    TConsoleBuffer* Cons = nullptr;
    // In the property area; open on the instrument or background chosen.
    TPropertyEditor* PropertyEditor = nullptr;
    // Beside the property area; which instruments use which channels.
    TChannelTable* ChannelList = nullptr;

    const TDialogs& Dialogs() const override { return *dialogs_; }

    // Builds everything in start-up order; the window opens in edit mode.
    void InitProgram();

    // Status box and alive blinker.
    void SetStatus(const QString& Text, TColor Brush);
    void SetNotice(const QString& Text, bool Trouble);
    TColor StatusColor() const { return statusColor_; }
    TColor AliveColor() const { return aliveColor_; }

    // Button handlers.
    void ButtonValResetClick();
    void SimulateReceive();
    void SimulateSend();
    void CheckBoxCompileStateChange();
    void ButtonAddClick(const TAddButton& Kind);
    void ButtonDeleteClick();
    void Button6Click();
    void Button7Click();
    void CheckBox1Change();
    void CheckBox2Change();
    void UpdateStatusFrames();

    // The kinds of the add buttons, in the order of the page.
    static std::vector<TAddButton> InstrumentKinds();

protected:
    void resizeEvent(QResizeEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    // The pieces of InitProgram, in the order it runs them.
    void InitWindow();
    void BuildSheets();
    void BuildPageTabs();
    void BuildPropertyArea();
    void BuildViews();
    void InitFiles();
    void WireRunCycle();
    void WireInterfaceButtons();
    void PortFailed(const TPortFault& Fault);
    TUndoHistory* BuildUndo();
    void ShowFirstState(TUndoHistory* Undo);
    void BuildTopRow();
    void BuildPages();
    void BuildRunPage();
    void BuildEditPage();
    void BuildInterfacePage();
    void LayoutAreas();
    void PlaceStatus();
    void WirePages();

    std::unique_ptr<TDialogs> dialogs_;
    TColor statusColor_ = 0xC0C0C0;
    TColor aliveColor_ = 0;
};

// Settings of the toolkit the program runs with; before the QApplication.
// A sheet of thousands of instruments: Qt weighs every widget that asked for
// a repaint against all its siblings above it (to skip what opaque ones
// hide), which turns showing or scrolling such a sheet quadratic. Painting
// those few hidden pixels costs less, so that weighing is switched off.
void PrepareToolkit();
