// Start-up: every part is created and registered in this order.
#include "uMain.h"

#include "PortErrorWords.h"
#include "PortManager.h"
#include "uChannelTable.h"
#include "IconButton.h"
#include "uAbout.h"
#include "EditSession.h"
#include "uConsoleSheet.h"
#include "uDependencies.h"
#include "uInterfaceSheet.h"
#include "uMessageBox.h"
#include "uPortRecords.h"
#include "uProjectFile.h"
#include "uTermSheet.h"
#include "uWidgetColor.h"
#include "uFileHandling.h"
#include "uFileLoader.h"
#include "uPXControls.h"
#include "uKinds.h"
#include "uPropertyEditor.h"
#include "uRunCycle.h"
#include "uSheet.h"
#include "uWriteConsent.h"
#include "uRunSheet.h"
#include "uSettings.h"
#include "uSheetSelect.h"
#include "uSheets.h"
#include "uTabBar.h"
#include "uTabLeiste.h"
#include "uTerminal.h"
#include "uUndo.h"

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

// The order matters: BuildViews makes the interface sheet before InitFiles adds the first port, so
// the sheet can hear of that port and give it a box. WireRunCycle hands those views to
// SheetSelect, so it follows BuildViews. BuildUndo runs before the body of ShowFirstState, which
// needs the history to clear it.
void TMainForm::InitProgram() {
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

void TMainForm::InitWindow() {
    // Connected before UpdateTitle runs, or the first title would not reach the window.
    connect(FileHandling, &TFileHandling::TitleChanged, this, &QWidget::setWindowTitle);
    FileHandling->UpdateTitle(false);
    // Every rendered size, so the window manager never scales a big one down;
    // dialogs with this window as parent show it too.
    QIcon icon;
    for (const QFileInfo& f : QDir(QStringLiteral(":/programicon")).entryInfoList(QDir::Files))
        icon.addFile(f.filePath());
    setWindowIcon(icon);
}

// The first sheet joins the session directly, before the tab bar's signals are connected, so the
// New handler has no part in it. Later sheets come through that handler.
void TMainForm::BuildSheets() {
    // The run sheet with the first sheet and the sheet tab bar.
    RunSheetForm = new TRunSheet(*EditSession, Panel1);
    RunSheetForm->setGeometry(0, 0, Panel1->width(), Panel1->height());
    ::RunSheet = RunSheetForm;
    RunSheetForm->show();
    EditMode = false;
    EditSession->AddSheet(CreateFirstSheet());
    SheetTabs = new TTabLeiste(RunSheetForm);
    // The bar is 20 pixels high but starts 21 above the bottom, which leaves one row free: at a
    // height of 600 it covers rows 579 to 598.
    SheetTabs->setGeometry(0, RunSheetForm->height() - 21, RunSheetForm->width(), 20);
    SheetTabs->show();
    // The property editor is closed and the marks are dropped before SheetChange runs, while the
    // sheet being left is still the one in use. CurrentSheet is tested afterwards because there
    // may be no sheet to redraw.
    connect(SheetTabs, &TTabLeiste::Change, this, [this] {
        emit EditSession->PropertiesCloseWanted();
        EditSession->UnmarkAll();
        SheetChange();
        if (CurrentSheet)
            EditSession->RefreshAllImages(CurrentSheet);
    });
    // Before any instrument joins it, so that each gets its handle.
    connect(SheetTabs, &TTabLeiste::New, this, [this] { EditSession->AddSheet(AddSheet()); });
    connect(SheetTabs, &TTabLeiste::Delete, this, [](int I) { SheetDelete(I); });
    connect(SheetTabs, &TTabLeiste::Exchange, this, [](int A, int B) { ExchangeSheets(A, B); });
    SyncSheetSelector();
    // The clipboard belongs to the session, which also sends the signals; the pointer merely
    // serves as the receiver here.
    TCopyPaste* clipboard = &EditSession->Clipboard();
    connect(EditSession.get(), &TEditSession::CopyWanted, clipboard, &TCopyPaste::CopyElement);
    connect(EditSession.get(), &TEditSession::PasteWanted, clipboard, &TCopyPaste::Paste);
}

void TMainForm::BuildPageTabs() {
    // The page tab bar; the handler comes after the first selection.
    MainTabs = new TTabBar(this, 5);
    // Captions and Widths hold five entries in page order, matching the 5 given to the
    // constructor. The position of an entry is the index that SelectTab takes and ActiveIndex
    // hands to PageChange.
    MainTabs->Captions = {QStringLiteral("Ausführen"), QStringLiteral("Bearbeiten"),
                          QStringLiteral("Konsole"), QStringLiteral("Terminal"),
                          QStringLiteral("Schnittstelle")};
    MainTabs->Widths = {100, 100, 100, 100, 100};
    MainTabs->SetColor(0xC0C0C0);
    // 255 pixels of the window's width stay free of tabs: a width of 1000 gives a bar of 745.
    // Below 255 the width stops at 0 instead of turning negative.
    MainTabs->setGeometry(120, 0, std::max(width() - 255, 0), 30);
    MainTabs->Arrange();
    // At this point SheetSelect has neither its notebook nor its views, so this selection must not
    // reach PageChange. ShowFirstState makes the first selection of the start-up that does.
    MainTabs->SelectTab(0);
    SheetSelect->Notebook = Notebook1;
    connect(MainTabs, &TTabBar::Change, this,
            [this] { SheetSelect->PageChange(MainTabs->ActiveIndex()); });
    MainTabs->show();
}

void TMainForm::BuildPropertyArea() {
    // Property editor in its area, hidden until an object is chosen.
    PropertyEditor = new TPropertyEditor(PanelProperties, *dialogs_, this);
    EditSession->ConnectPropertyEditor(*PropertyEditor);
    SheetEEInit(this);
    ChannelList = new TChannelTable(PanelChannelArea, *EditSession);
    // The session merely announces that the list should go, and the table hides itself, so the
    // session needs no pointer to it.
    connect(EditSession.get(), &TEditSession::ChannelListHideWanted, ChannelList,
            &TChannelTable::HideChannelList);
}

// Must run after Panel1 has its size, since the views copy it, and before InitFiles and
// WireRunCycle, which rely on the views being there.
void TMainForm::BuildViews() {
    // The views of the work area, hidden until their pages are chosen.
    InterfaceSheet = new TInterfaceSheet(*Ports, PortTypeList, Panel1);
    TerminalSheet = new TTerminalSheet(Panel1);
    ConsoleSheet = new TConsoleSheet(Panel1);
    Term = new TTerm(TerminalSheet);
    Cons = new TCons(ConsoleSheet);
    Term->ClearView();
    Cons->ClearView();
    // All three views lie on top of each other and fill Panel1, so at most one of them should be
    // visible at a time.
    for (QWidget* view : {static_cast<QWidget*>(InterfaceSheet),
                          static_cast<QWidget*>(TerminalSheet),
                          static_cast<QWidget*>(ConsoleSheet)}) {
        view->setGeometry(0, 0, Panel1->width(), Panel1->height());
        view->hide();
    }
    // Registered after both views have been cleared, so nothing that arrives through Terminal() is
    // wiped by the set-up.
    Terminal().SetTermSink(Term);
    Terminal().SetConsole(Cons);
}

void TMainForm::InitFiles() {
    // The project file's records: sheet, general settings, ports and every
    // instrument kind; the file begins with the settings and the ports.
    PortRecords = BuildProjectRecords(Records, *Settings, *Ports);

    // One port of the first type (serial) to start with.
    Ports->Add(PortTypeList.front().MakePort());
    // The run cycle and the terminal share this one port manager, so text sent from the terminal
    // goes out through the ports that the run cycle connects.
    RunCycle->Ports = Ports.get();
    Terminal().SetPortSender(Ports.get());
    // Kept as a replaceable function; PortFailed tests it before the call, and while it is empty
    // the message is dropped.
    ShowPortMessage = [this](const QString& Text) {
        ShowMessageBox(this, QMessageBox::Warning, Text);
    };
    connect(Ports.get(), &TPortManager::PortError, this,
            [this](TPXPort*, const TPortFault& Fault) { PortFailed(Fault); });
}

// Connects the run cycle, the file commands and the page change to each other. It needs the ports,
// the views and the tab bar from the earlier steps, because their pointers are passed on here.
void TMainForm::WireRunCycle() {
    InstallRecalcTarget();
    // A running project is disconnected before its contents are cleared, so the cycle does not go
    // on working with parts that are being removed.
    connect(FileHandling, &TFileHandling::Clearing, RunCycle, &TRunCycle::Disconnect);
    connect(FileHandling, &TFileHandling::ProjectShown, this,
            [this] { MainTabs->SelectTab(TSheetSelect::PageEdit); });
    // The size is taken anew at each load because Panel1 may have been resized since. The overlay
    // is raised above the other children of the panel, and repaint draws it at once; update would
    // wait for the event loop, which may not get a turn while the file is loading.
    connect(FileHandling, &TFileHandling::Loading, this, [this](bool On) {
        LoadingOverlay->setGeometry(0, 0, Panel1->width(), Panel1->height());
        LoadingOverlay->setVisible(On);
        LoadingOverlay->raise();
        if (On)
            LoadingOverlay->repaint();
    });

    connect(RunCycle, &TRunCycle::StatusChanged, this, &TMainForm::SetStatus);
    connect(RunCycle, &TRunCycle::NoticeChanged, this, &TMainForm::SetNotice);
    RunCycle->Consent = new TWriteConsent(RunCycle);
    RunCycle->Files = FileHandling;
    connect(RunCycle, &TRunCycle::AliveShown, Alive, &QWidget::setVisible);
    connect(RunCycle, &TRunCycle::AliveBlink, this, [this](TColor C) { FillWidget(Alive, C); });
    // After a failed connect the user lands on the page where the port settings can be corrected.
    connect(RunCycle, &TRunCycle::ConnectFailed, this,
            [this] { MainTabs->SelectTab(TSheetSelect::PageInterface); });
    // Edit mode and a live connection exclude each other, so entering the one ends the other.
    connect(SheetSelect, &TSheetSelect::EnteringEditMode, RunCycle, &TRunCycle::Disconnect);
    // SheetSelect must have these pointers before a page change reaches it, which in start-up
    // first happens in ShowFirstState.
    SheetSelect->InterfaceSheet = InterfaceSheet;
    SheetSelect->TerminalView = TerminalSheet;
    SheetSelect->ConsoleView = ConsoleSheet;
    SheetSelect->ChannelListView = PanelChannelArea;
    connect(SheetSelect, &TSheetSelect::IndicatorsStale, Ports.get(),
            &TPortManager::HideIndicators);
    connect(SheetSelect, &TSheetSelect::ConsoleShown, this, [this] { Cons->ScrollToEnd(); });
    connect(SheetSelect, &TSheetSelect::PreparingInterfacePage, InterfaceSheet,
            &TInterfaceSheet::PreparePage);
    connect(FileHandling, &TFileHandling::RemovingPorts, Ports.get(), &TPortManager::RemoveAll);
    // A connection test's indicators show while it goes on.
    connect(Ports.get(), &TPortManager::TestProgress, this, [] { QApplication::processEvents(); });
    // Terminal and console output is brought to the screen once per pass of the cycle, not at the
    // moment a piece of text arrives.
    connect(RunCycle, &TRunCycle::Pass, this, [this] {
        Term->Flush();
        Cons->ProcessPending();
    });
    connect(RunCycle, &TRunCycle::PortStatesChanged, this, &TMainForm::UpdateStatusFrames);
    connect(RunCycle, &TRunCycle::Refreshed, InterfaceSheet, &TInterfaceSheet::ShowPortStates);
    // The states are drawn once more when the run ends, so the boxes do not keep the look of the
    // last refresh.
    connect(RunCycle, &TRunCycle::RunEnded, InterfaceSheet, &TInterfaceSheet::ShowPortStates);
    // No state change has been signalled yet, so the frames get their first look by a direct call.
    UpdateStatusFrames();
}

void TMainForm::WireInterfaceButtons() {
    // Button i makes a port of type i, so the buttons must be in the order of PortTypeList, and
    // that list must be at least as long. The index is captured by value because the loop variable
    // is gone when the click comes.
    for (std::size_t i = 0; i < AddPortButtons.size(); ++i)
        connect(AddPortButtons[i], &QPushButton::clicked, this,
                [this, i] { Ports->Add(PortTypeList[i].MakePort()); });
    connect(BitBtnEntf, &QPushButton::clicked, this,
            [this] { InterfaceSheet->RemoveSelectedPort(); });
    connect(ButtonTest, &QPushButton::clicked, Ports.get(), &TPortManager::ConnectionTest);
    connect(CheckBox1, &QCheckBox::toggled, this, &TMainForm::CheckBox1Change);
    connect(CheckBox2, &QCheckBox::toggled, this, &TMainForm::CheckBox2Change);
    connect(ButtonClear, &QPushButton::clicked, this, [this] { Term->ClearView(); });
    connect(ButtonClear1, &QPushButton::clicked, this, [this] { Cons->ClearView(); });
}

// A failed connect is logged, its box says why; a port that fails during a
// run is told in a message box as well.
void TMainForm::PortFailed(const TPortFault& Fault) {
    if (Fault.Stage == TPortStage::Connect)
        LogPortFault(Fault);
    else if (ShowPortMessage)
        ShowPortMessage(PortMessageText(Fault));
}

// The history stays with the session; the caller gets a pointer just to reset it once start-up is
// finished. FileHandling is passed in as the history's link to the project.
TUndoHistory* TMainForm::BuildUndo() {
    // Undo and redo of edit mode; the title shows unsaved changes.
    TUndoHistory* undo = &EditSession->StartHistory(*FileHandling);
    connect(EditSession.get(), &TEditSession::UndoWanted, undo, &TUndoHistory::Undo);
    connect(EditSession.get(), &TEditSession::RedoWanted, undo, &TUndoHistory::Redo);
    connect(undo, &TUndoHistory::Changed, this, &QWidget::setWindowModified);
    // Saving clears the mark in the title but leaves the history alone, so steps made before the
    // save can still be undone.
    connect(FileHandling, &TFileHandling::Saved, this, [this] { setWindowModified(false); });
    // Steps recorded for the former project make no sense in the new one, so the history starts
    // empty.
    connect(FileHandling, &TFileHandling::Replaced, undo, &TUndoHistory::Reset);
    return undo;
}

void TMainForm::ShowFirstState(TUndoHistory* Undo) {
    // Set directly as well, because setChecked sends toggled only when the box really changes.
    CompileStateEnabled = true;
    CheckBoxCompileState->setChecked(true);
    MainTabs->SelectTab(TSheetSelect::PageEdit);
    // Set-up may itself have counted as a change, so the project is marked saved and the history
    // emptied after it. The program then starts with nothing to save or undo.
    FileHandling->MarkSaved();
    Undo->Reset();
    LayoutAreas();

    // Once the window is on screen the handles take the instruments' final look.
    EditSession->RefreshAllImages(CurrentSheet);
    // A delay of 0 runs this on the next turn of the event loop. By then the sheet may be another
    // one or none, hence the second test; with this window as context the call lapses if the
    // window is destroyed first.
    QTimer::singleShot(0, this, [this] {
        if (CurrentSheet) {
            EditSession->RefreshAllImages(CurrentSheet);
            CurrentSheet->update();
        }
    });
}

void TMainForm::WirePages() {
    connect(NewButton, &TIconButton::Click, this, [this] { FileHandling->NewProject(); });
    connect(OpenButton, &TIconButton::Click, this, [this] { FileHandling->OpenProject(); });
    connect(SaveAsButton, &TIconButton::Click, this, [this] { FileHandling->SaveProjectAs(); });
    connect(SaveButton, &TIconButton::Click, this, [this] { FileHandling->SaveCurrent(); });
    // The dialog is made at the first click and reused after that. Raising it brings it forward
    // when it is already open behind the main window.
    connect(AboutButton, &TIconButton::Click, this, [this] {
        if (!About)
            About = new TAboutForm(this);
        About->show();
        About->raise();
    });
    for (QPushButton* b : {ButtonConnect, ButtonConnect1, ButtonConnect2})
        connect(b, &QPushButton::clicked, this, [this] { RunCycle->Connect(); });
    for (QPushButton* b : {ButtonDisconnect, ButtonDisconnect1, ButtonDisconnect2})
        connect(b, &QPushButton::clicked, this, [this] { RunCycle->Disconnect(); });
    connect(ButtonValReset, &QPushButton::clicked, this, &TMainForm::ButtonValResetClick);
    connect(ReceiveButton, &QToolButton::clicked, this, &TMainForm::SimulateReceive);
    connect(EditSimulateReceive, &QLineEdit::returnPressed, this, &TMainForm::SimulateReceive);
    connect(BitBtnSendSimu, &QToolButton::clicked, this, &TMainForm::SimulateSend);
    connect(EditSimulateSend, &QLineEdit::returnPressed, this, &TMainForm::SimulateSend);
    connect(CheckBoxCompileState, &QCheckBox::toggled, this,
            &TMainForm::CheckBoxCompileStateChange);
    // Each handler keeps its own copy of the entry, so it does not depend on AddButtons staying in
    // place.
    for (const TAddButton& kind : AddButtons)
        connect(kind.Button, &QPushButton::clicked, this, [this, kind] { ButtonAddClick(kind); });
    connect(ButtonDelete, &QPushButton::clicked, this, &TMainForm::ButtonDeleteClick);
    connect(Button6, &QPushButton::clicked, this, &TMainForm::Button6Click);
    connect(Button7, &QPushButton::clicked, this, &TMainForm::Button7Click);

    // A value read from a project must take effect even if the box already shows it. With the box
    // checked and On true, setChecked would send no signal, so the handler is called directly;
    // with On false, setChecked triggers it through toggled.
    connect(Settings, &TSettings::ShowCompileStateRead, this, [this](bool On) {
        if (CheckBoxCompileState->isChecked() == On)
            CheckBoxCompileStateChange(); // applies it as a toggle would
        else
            CheckBoxCompileState->setChecked(On);
    });
}
