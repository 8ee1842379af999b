// Start-up: every part is created and registered in this order.
#include "MainWindow.h"

#include "PortErrorWords.h"
#include "PortManager.h"
#include "ChannelTable.h"
#include "IconButton.h"
#include "AboutDialog.h"
#include "EditSession.h"
#include "ConsolePage.h"
#include "DependencyRecalc.h"
#include "InterfacePage.h"
#include "MessageBox.h"
#include "PortRecords.h"
#include "ProjectRecordTable.h"
#include "TerminalPage.h"
#include "WidgetColor.h"
#include "FileHandling.h"
#include "ProjectReader.h"
#include "Element.h"
#include "InstrumentKinds.h"
#include "PropertyEditor.h"
#include "RunCycle.h"
#include "Sheet.h"
#include "SheetSet.h"
#include "WriteConsent.h"
#include "RunPage.h"
#include "Settings.h"
#include "PageSwitch.h"
#include "Sheets.h"
#include "PageTabBar.h"
#include "SheetTabBar.h"
#include "ChannelStore.h"
#include "UndoHistory.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>
#include <QPushButton>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QStackedWidget>
#include <QTimer>

void TMainWindow::InitProgram() {
    InitWindow();
    BuildSheets();
    BuildPageTabs();
    BuildPropertyArea();
    BuildViews();
    InitFiles();
    WireRunCycle();
    WireInterfaceButtons();
    ShowFirstState(BuildUndo());
}

void TMainWindow::InitWindow() {
    connect(FileHandling, &TFileHandling::TitleChanged, this, &QWidget::setWindowTitle);
    FileHandling->UpdateTitle(false);
    // Every rendered size, so the window manager never scales a big one down;
    // dialogs with this window as parent show it too.
    QIcon icon;
    for (const QFileInfo& f : QDir(QStringLiteral(":/programicon")).entryInfoList(QDir::Files))
        icon.addFile(f.filePath());
    setWindowIcon(icon);
}

void TMainWindow::BuildSheets() {
    // The run sheet with the first sheet and the sheet tab bar.
    RunSheetForm = new TRunPage(Sheets, *EditSession, Panel1);
    RunSheetForm->setGeometry(0, 0, Panel1->width(), Panel1->height());
    Sheets.RunSheet = RunSheetForm;
    RunSheetForm->show();
    EditMode = false;
    EditSession->AddSheet(CreateFirstSheet(Sheets));
    Sheets.Tabs = new TSheetTabBar(RunSheetForm);
    Sheets.Tabs->setGeometry(0, RunSheetForm->height() - 21, RunSheetForm->width(), 20);
    Sheets.Tabs->show();
    connect(Sheets.Tabs, &TSheetTabBar::Change, this, [this] {
        emit EditSession->PropertiesCloseWanted();
        EditSession->UnmarkAll();
        SheetChange(Sheets);
        if (Sheets.Current())
            EditSession->RefreshAllImages(Sheets.Current());
    });
    // Before any instrument joins it, so that each gets its handle.
    connect(Sheets.Tabs, &TSheetTabBar::New, this,
            [this] { EditSession->AddSheet(AddSheet(Sheets)); });
    connect(Sheets.Tabs, &TSheetTabBar::Delete, this, [this](int I) { SheetDelete(Sheets, I); });
    connect(Sheets.Tabs, &TSheetTabBar::Exchange, this,
            [this](int A, int B) { ExchangeSheets(Sheets, A, B); });
    SyncSheetSelector(Sheets);
    TCopyPaste* clipboard = &EditSession->Clipboard();
    connect(EditSession.get(), &TEditSession::CopyWanted, clipboard, &TCopyPaste::CopyElement);
    connect(EditSession.get(), &TEditSession::PasteWanted, clipboard, &TCopyPaste::Paste);
}

void TMainWindow::BuildPageTabs() {
    // The page tab bar; the handler comes after the first selection.
    MainTabs = new TPageTabBar(this, 5);
    MainTabs->Captions = {QStringLiteral("Ausführen"), QStringLiteral("Bearbeiten"),
                          QStringLiteral("Konsole"), QStringLiteral("Terminal"),
                          QStringLiteral("Schnittstelle")};
    MainTabs->Widths = {100, 100, 100, 100, 100};
    MainTabs->SetColor(0xC0C0C0);
    MainTabs->setGeometry(120, 0, std::max(width() - 255, 0), 30);
    MainTabs->Arrange();
    MainTabs->SelectTab(0);
    SheetSelect->Notebook = Notebook1;
    connect(MainTabs, &TPageTabBar::Change, this,
            [this] { SheetSelect->PageChange(MainTabs->ActiveIndex()); });
    MainTabs->show();
}

void TMainWindow::BuildPropertyArea() {
    // Property editor in its area, hidden until an object is chosen.
    PropertyEditor = new TPropertyEditor(PanelProperties, *dialogs_, this);
    EditSession->ConnectPropertyEditor(*PropertyEditor);
    SheetPropertiesInit(Sheets, this);
    ChannelList = new TChannelTable(PanelChannelArea, *EditSession);
    connect(EditSession.get(), &TEditSession::ChannelListHideWanted, ChannelList,
            &TChannelTable::HideChannelList);
}

void TMainWindow::BuildViews() {
    // The views of the work area, hidden until their pages are chosen.
    InterfaceSheet = new TInterfacePage(*Ports, PortTypeList, Panel1);
    TerminalSheet = new TTerminalPage(Panel1);
    ConsoleSheet = new TConsolePage(Panel1);
    Term = new TTerminalBuffer(TerminalSheet);
    Cons = new TConsoleBuffer(ConsoleSheet);
    Term->ClearView();
    Cons->ClearView();
    for (QWidget* view : {static_cast<QWidget*>(InterfaceSheet),
                          static_cast<QWidget*>(TerminalSheet),
                          static_cast<QWidget*>(ConsoleSheet)}) {
        view->setGeometry(0, 0, Panel1->width(), Panel1->height());
        view->hide();
    }
    ChannelStore().SetTermSink(Term);
    ChannelStore().SetConsole(Cons);
}

void TMainWindow::InitFiles() {
    // The project file's records: sheet, general settings, ports and every
    // instrument kind; the file begins with the settings and the ports.
    PortRecords = BuildProjectRecords(Records, Sheets, *Settings, *Ports);

    // One port of the first type (serial) to start with.
    Ports->Add(PortTypeList.front().MakePort());
    RunCycle->Ports = Ports.get();
    ChannelStore().SetPortSender(Ports.get());
    ShowPortMessage = [this](const QString& Text) {
        ShowMessageBox(this, QMessageBox::Warning, Text);
    };
    connect(Ports.get(), &TPortManager::PortError, this,
            [this](TPort*, const TPortFault& Fault) { PortFailed(Fault); });
}

void TMainWindow::WireRunCycle() {
    InstallRecalcTarget();
    connect(FileHandling, &TFileHandling::Clearing, RunCycle, &TRunCycle::Disconnect);
    connect(FileHandling, &TFileHandling::ProjectShown, this,
            [this] { MainTabs->SelectTab(TPageSwitch::PageEdit); });
    connect(FileHandling, &TFileHandling::Loading, this, [this](bool On) {
        LoadingOverlay->setGeometry(0, 0, Panel1->width(), Panel1->height());
        LoadingOverlay->setVisible(On);
        LoadingOverlay->raise();
        if (On)
            LoadingOverlay->repaint();
    });

    connect(RunCycle, &TRunCycle::StatusChanged, this, &TMainWindow::SetStatus);
    connect(RunCycle, &TRunCycle::NoticeChanged, this, &TMainWindow::SetNotice);
    RunCycle->Consent = new TWriteConsent(RunCycle);
    RunCycle->Files = FileHandling;
    connect(RunCycle, &TRunCycle::AliveShown, Alive, &QWidget::setVisible);
    connect(RunCycle, &TRunCycle::AliveBlink, this, [this](TColor C) { FillWidget(Alive, C); });
    connect(RunCycle, &TRunCycle::ConnectFailed, this,
            [this] { MainTabs->SelectTab(TPageSwitch::PageInterface); });
    connect(SheetSelect, &TPageSwitch::EnteringEditMode, RunCycle, &TRunCycle::Disconnect);
    SheetSelect->InterfaceSheet = InterfaceSheet;
    SheetSelect->TerminalView = TerminalSheet;
    SheetSelect->ConsoleView = ConsoleSheet;
    SheetSelect->ChannelListView = PanelChannelArea;
    connect(SheetSelect, &TPageSwitch::IndicatorsStale, Ports.get(),
            &TPortManager::HideIndicators);
    connect(SheetSelect, &TPageSwitch::ConsoleShown, this, [this] { Cons->ScrollToEnd(); });
    connect(SheetSelect, &TPageSwitch::PreparingInterfacePage, InterfaceSheet,
            &TInterfacePage::PreparePage);
    connect(FileHandling, &TFileHandling::RemovingPorts, Ports.get(), &TPortManager::RemoveAll);
    // A connection test's indicators show while it goes on.
    connect(Ports.get(), &TPortManager::TestProgress, this, [] { QApplication::processEvents(); });
    connect(RunCycle, &TRunCycle::Pass, this, [this] {
        Term->Flush();
        Cons->ProcessPending();
    });
    connect(RunCycle, &TRunCycle::PortStatesChanged, this, &TMainWindow::UpdateStatusFrames);
    connect(RunCycle, &TRunCycle::Refreshed, InterfaceSheet, &TInterfacePage::ShowPortStates);
    connect(RunCycle, &TRunCycle::RunEnded, InterfaceSheet, &TInterfacePage::ShowPortStates);
    UpdateStatusFrames();
}

void TMainWindow::WireInterfaceButtons() {
    for (std::size_t i = 0; i < AddPortButtons.size(); ++i)
        connect(AddPortButtons[i], &QPushButton::clicked, this,
                [this, i] { Ports->Add(PortTypeList[i].MakePort()); });
    connect(BitBtnEntf, &QPushButton::clicked, this,
            [this] { InterfaceSheet->RemoveSelectedPort(); });
    connect(ButtonTest, &QPushButton::clicked, Ports.get(), &TPortManager::ConnectionTest);
    connect(CheckBox1, &QCheckBox::toggled, this, &TMainWindow::CheckBox1Change);
    connect(CheckBox2, &QCheckBox::toggled, this, &TMainWindow::CheckBox2Change);
    connect(ButtonClear, &QPushButton::clicked, this, [this] { Term->ClearView(); });
    connect(ButtonClear1, &QPushButton::clicked, this, [this] { Cons->ClearView(); });
}

// A failed connect is logged, its box says why; a port that fails during a
// run is told in a message box as well.
void TMainWindow::PortFailed(const TPortFault& Fault) {
    if (Fault.Stage == TPortStage::Connect)
        LogPortFault(Fault);
    else if (ShowPortMessage)
        ShowPortMessage(PortMessageText(Fault));
}

TUndoHistory* TMainWindow::BuildUndo() {
    // Undo and redo of edit mode; the title shows unsaved changes.
    TUndoHistory* undo = &EditSession->StartHistory(*FileHandling);
    connect(EditSession.get(), &TEditSession::UndoWanted, undo, &TUndoHistory::Undo);
    connect(EditSession.get(), &TEditSession::RedoWanted, undo, &TUndoHistory::Redo);
    connect(undo, &TUndoHistory::Changed, this, &QWidget::setWindowModified);
    connect(FileHandling, &TFileHandling::Saved, this, [this] { setWindowModified(false); });
    connect(FileHandling, &TFileHandling::Replaced, undo, &TUndoHistory::Reset);
    return undo;
}

void TMainWindow::ShowFirstState(TUndoHistory* Undo) {
    CompileStateEnabled = true;
    CheckBoxCompileState->setChecked(true);
    MainTabs->SelectTab(TPageSwitch::PageEdit);
    FileHandling->MarkSaved();
    Undo->Reset();
    LayoutAreas();

    // Once the window is on screen the handles take the instruments' final look.
    EditSession->RefreshAllImages(Sheets.Current());
    QTimer::singleShot(0, this, [this] {
        if (Sheets.Current()) {
            EditSession->RefreshAllImages(Sheets.Current());
            Sheets.Current()->update();
        }
    });
}

void TMainWindow::WirePages() {
    connect(NewButton, &TIconButton::Click, this, [this] { FileHandling->NewProject(); });
    connect(OpenButton, &TIconButton::Click, this, [this] { FileHandling->OpenProject(); });
    connect(SaveAsButton, &TIconButton::Click, this, [this] { FileHandling->SaveProjectAs(); });
    connect(SaveButton, &TIconButton::Click, this, [this] { FileHandling->SaveCurrent(); });
    connect(AboutButton, &TIconButton::Click, this, [this] {
        if (!About)
            About = new TAboutDialog(this);
        About->show();
        About->raise();
    });
    for (QPushButton* b : {ButtonConnect, ButtonConnect1, ButtonConnect2})
        connect(b, &QPushButton::clicked, this, [this] { RunCycle->Connect(); });
    for (QPushButton* b : {ButtonDisconnect, ButtonDisconnect1, ButtonDisconnect2})
        connect(b, &QPushButton::clicked, this, [this] { RunCycle->Disconnect(); });
    connect(ButtonValReset, &QPushButton::clicked, this, &TMainWindow::ButtonValResetClick);
    connect(ReceiveButton, &QToolButton::clicked, this, &TMainWindow::SimulateReceive);
    connect(EditSimulateReceive, &QLineEdit::returnPressed, this, &TMainWindow::SimulateReceive);
    connect(BitBtnSendSimu, &QToolButton::clicked, this, &TMainWindow::SimulateSend);
    connect(EditSimulateSend, &QLineEdit::returnPressed, this, &TMainWindow::SimulateSend);
    connect(CheckBoxCompileState, &QCheckBox::toggled, this,
            &TMainWindow::CheckBoxCompileStateChange);
    for (const TAddButton& kind : AddButtons)
        connect(kind.Button, &QPushButton::clicked, this, [this, kind] { ButtonAddClick(kind); });
    connect(ButtonDelete, &QPushButton::clicked, this, &TMainWindow::ButtonDeleteClick);
    connect(Button6, &QPushButton::clicked, this, &TMainWindow::Button6Click);
    connect(Button7, &QPushButton::clicked, this, &TMainWindow::Button7Click);

    connect(Settings, &TSettings::ShowCompileStateRead, this, [this](bool On) {
        if (CheckBoxCompileState->isChecked() == On)
            CheckBoxCompileStateChange(); // applies it as a toggle would
        else
            CheckBoxCompileState->setChecked(On);
    });
}
