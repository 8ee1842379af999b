// Start-up: every part is created and registered in this order.
#include "MainWindow.h"

#include "Language.h"
#include "MainMenu.h"

#include "PortErrorWords.h"
#include "PortManager.h"
#include "MqttPort.h"
#include "PasswordStore.h"
#include "ChannelTable.h"
#include "ClickSignal.h"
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
#include "PortWatch.h"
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
#include <QPushButton>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QStackedWidget>
#include <QTimer>

// The order carries dependencies. The sheets must exist before the property area takes their
// shared state, and the interface, terminal and console views before wireRunCycle hands them to
// the page switch. wireStatusBox follows wireRunCycle because its status handler has to run after
// setStatus. buildUndo runs as the argument of showFirstState, so the history is there before the
// first state is marked as saved.
void MainWindow::initProgram() {
    initWindow();
    buildSheets();
    buildPageTabs();
    buildPropertyArea();
    buildHelp();
    buildViews();
    initFiles();
    wireRunCycle();
    wireStatusBox();
    wireInterfaceButtons();
    showFirstState(buildUndo());
    wireMenu();
}

void MainWindow::initWindow() {
    // Connected before updateTitle, so that a title announced by that call already reaches the
    // window.
    connect(fileHandling, &FileHandling::titleChanged, this, &QWidget::setWindowTitle);
    fileHandling->updateTitle(false);
    // Every rendered size, so the window manager never scales a big one down;
    // dialogs with this window as parent show it too.
    QIcon icon;
    // The icon takes whatever files the resource folder holds, so another size needs only a file
    // there and no change here.
    for (const QFileInfo& f : QDir(QStringLiteral(":/programicon")).entryInfoList(QDir::Files))
        icon.addFile(f.filePath());
    setWindowIcon(icon);
}

void MainWindow::buildSheets() {
    // The run sheet with the first sheet and the sheet tab bar.
    runSheetForm = new RunPage(sheets, *editSession, panel1);
    // Fills the work area. The views made in buildViews get the same rectangle, and which of them
    // is seen depends on show and hide.
    runSheetForm->setGeometry(0, 0, panel1->width(), panel1->height());
    sheets.runSheet = runSheetForm;
    runSheetForm->show();
    sheets.state().editMode = false;
    editSession->addSheet(createFirstSheet(sheets));
    sheets.tabs = new SheetTabBar(runSheetForm);
    // The bar is 20 high and starts 21 above the lower edge, which leaves one pixel row free: in a
    // page 600 high it covers rows 579 to 598.
    sheets.tabs->setGeometry(0, runSheetForm->height() - 21, runSheetForm->width(), 20);
    sheets.tabs->show();
    // Open properties and marks belong to the sheet being left, so both are dropped before
    // sheetChange makes another sheet the current one. The images are refreshed afterwards, and
    // only if there is a current sheet at all.
    connect(sheets.tabs, &SheetTabBar::change, this, [this] {
        emit editSession->propertiesCloseWanted();
        editSession->unmarkAll();
        sheetChange(sheets);
        if (sheets.current())
            editSession->refreshAllImages(sheets.current());
    });
    // Before any instrument joins it, so that each gets its handle.
    connect(sheets.tabs, &SheetTabBar::newRequested, this,
            [this] { editSession->addSheet(addSheet(sheets)); });
    connect(sheets.tabs, &SheetTabBar::deleteRequested, this, [this](int I) { sheetDelete(sheets, I); });
    connect(sheets.tabs, &SheetTabBar::exchange, this,
            [this](int A, int B) { exchangeSheets(sheets, A, B); });
    // Comes after the first sheet and the tab bar have been made, since it brings the selector in
    // line with what sheets holds.
    syncSheetSelector(sheets);
    // The clipboard is part of the edit session and is used by reference. Copy and paste go out as
    // signals of the session and come back to its own clipboard.
    CopyPaste* clipboard = &editSession->clipboard();
    connect(editSession.get(), &EditSession::copyWanted, clipboard, &CopyPaste::copyElement);
    connect(editSession.get(), &EditSession::pasteWanted, clipboard, &CopyPaste::paste);
}

void MainWindow::buildPageTabs() {
    // The page tab bar; the handler comes after the first selection.
    mainTabs = new PageTabBar(this, 5);
    // The position of a caption is its page number: the active index goes straight to
    // PageSwitch::pageChange, and selectTab is called with the PageSwitch constants. A changed
    // order here has to be matched there and in the menu's page actions.
    mainTabs->captions = {tr("Ausführen"), tr("Bearbeiten"), tr("Konsole"), tr("Terminal"),
                          tr("Schnittstelle")};
    // One width for each caption, in the same order.
    mainTabs->widths = {100, 100, 100, 100, 100};
    mainTabs->setColor(0xC0C0C0);
    // Keeps 120 pixels free on the left and 135 on the right: a window 1000 wide gives a bar 745
    // wide that ends at 865. Below a window width of 255 the difference would be negative, so it
    // is held at 0.
    mainTabs->setGeometry(120, menuHeight_, std::max(width() - 255, 0), 30);
    mainTabs->arrange();
    // The page switch has no views yet; wireRunCycle sets them. With the handler connected first,
    // this selection could start a page change without them.
    mainTabs->selectTab(0);
    sheetSelect->notebook = notebook1;
    connect(mainTabs, &PageTabBar::change, this,
            [this] { sheetSelect->pageChange(mainTabs->activeIndex()); });
    mainTabs->show();
}

void MainWindow::buildPropertyArea() {
    // Property editor in its area, hidden until an object is chosen.
    propertyEditor = new PropertyEditor(panelProperties, *dialogs_, sheets.sharedState(), this);
    editSession->connectPropertyEditor(*propertyEditor);
    sheetPropertiesInit(sheets, this);
    // The edit session can close this list without knowing it: it only emits
    // channelListHideWanted, which the connection below turns into a call.
    channelList = new ChannelTable(panelChannelArea, *editSession);
    connect(editSession.get(), &EditSession::channelListHideWanted, channelList,
            &ChannelTable::hideChannelList);
}

void MainWindow::buildHelp() {
    // The help window is made when it is first asked for.
    connect(propertyEditor, &PropertyEditor::helpWanted, this, &MainWindow::showHelp);
}

void MainWindow::buildViews() {
    // The views of the work area, hidden until their pages are chosen.
    interfaceSheet = new InterfacePage(*ports, portTypeList, panel1);
    terminalSheet = new TerminalPage(panel1);
    consoleSheet = new ConsolePage(panel1);
    // Each buffer works on its page, so the pages are made first. Both buffers are cleared before
    // the channel store gets them at the end, and so nothing written through the store is lost to
    // the clearing.
    term = new TerminalBuffer(terminalSheet);
    cons = new ConsoleBuffer(consoleSheet);
    term->clearView();
    cons->clearView();
    // The casts give the braced list one common element type; three different pointer types would
    // not compile in this loop.
    for (QWidget* view : {static_cast<QWidget*>(interfaceSheet),
                          static_cast<QWidget*>(terminalSheet),
                          static_cast<QWidget*>(consoleSheet)}) {
        view->setGeometry(0, 0, panel1->width(), panel1->height());
        view->hide();
    }
    channelStore().setTermSink(term);
    channelStore().setConsole(cons);
}

void MainWindow::initFiles() {
    // Passwords stay with the user, not in the project: every MQTT port,
    // new or loaded, finds its own there.
    passwords = std::make_unique<PasswordStore>(
        QFileInfo(userSettingsFile()).absolutePath() + QStringLiteral("/mqtt-kennwoerter"));
    // Connected before the first port is added below, so that port goes through the handler too.
    // For a port of another kind the cast gives null and nothing is done. The port gets a plain
    // pointer, while the window keeps the ownership of the store.
    connect(ports.get(), &PortManager::portAdded, this, [this](Port* port) {
        if (auto* mqtt = qobject_cast<MqttPort*>(port))
            mqtt->setPasswordStore(passwords.get());
    });
    // The project file's records: sheet, general settings, ports and every
    // instrument kind; the file begins with the settings and the ports.
    portRecords = buildProjectRecords(records, sheets, *settings, *ports);

    // One port of the first type (serial) to start with.
    ports->add(portTypeList.front().makePort());
    // The run cycle and the channel store share the one port manager, which stays owned by the
    // window.
    runCycle->ports = ports.get();
    channelStore().setPortSender(ports.get());
    // Held as a replaceable callable, so portFailed doesn't depend on how the message is shown. It
    // is set before portError is connected, and portFailed shows nothing while it is empty.
    showPortMessage = [this](const QString& text) {
        showMessageBox(this, MessageKind::Error, text);
    };
    connect(ports.get(), &PortManager::portError, this,
            [this](Port*, const PortFault& fault) { portFailed(fault); });
}

void MainWindow::wireRunCycle() {
    installRecalcTarget();
    // A project being cleared ends the connection first, as a run works on the ports and sheets
    // that are about to go.
    connect(fileHandling, &FileHandling::clearing, runCycle, &RunCycle::disconnectDevice);
    connect(fileHandling, &FileHandling::projectShown, this,
            [this] { mainTabs->selectTab(PageSwitch::PageEdit); });
    // The size is taken anew each time because the work area may have been resized since the last
    // load. Raising puts the overlay above its sibling views. The repaint is immediate: an
    // ordinary update would wait for the event loop, which gets no turn while loading keeps the
    // thread busy.
    connect(fileHandling, &FileHandling::loading, this, [this](bool on) {
        loadingOverlay->setGeometry(0, 0, panel1->width(), panel1->height());
        loadingOverlay->setVisible(on);
        loadingOverlay->raise();
        if (on)
            loadingOverlay->repaint();
    });

    connect(runCycle, &RunCycle::statusChanged, this, &MainWindow::setStatus);
    connect(runCycle, &RunCycle::noticeChanged, this, &MainWindow::setNotice);
    runCycle->consent = new WriteConsent(runCycle);
    runCycle->files = fileHandling;
    runCycle->watch = new PortWatch(*ports, sheets, runCycle);
    connect(runCycle, &RunCycle::aliveShown, alive, &QWidget::setVisible);
    connect(runCycle, &RunCycle::aliveBlink, this, [this](Color C) { fillWidget(alive, C); });
    // A failed connect leads to the interface page, where the box of the port tells the reason.
    connect(runCycle, &RunCycle::connectFailed, this,
            [this] { mainTabs->selectTab(PageSwitch::PageInterface); });
    // Editing and a running connection exclude each other: entering edit mode ends the run,
    // whichever way the page was chosen.
    connect(sheetSelect, &PageSwitch::enteringEditMode, runCycle, &RunCycle::disconnectDevice);
    // The views exist since buildViews. They have to be set before showFirstState selects the edit
    // page, as that selection goes through the page switch.
    sheetSelect->interfaceSheet = interfaceSheet;
    sheetSelect->terminalView = terminalSheet;
    sheetSelect->consoleView = consoleSheet;
    sheetSelect->channelListView = panelChannelArea;
    connect(sheetSelect, &PageSwitch::indicatorsStale, ports.get(),
            &PortManager::hideIndicators);
    connect(sheetSelect, &PageSwitch::consoleShown, this, [this] { cons->scrollToEnd(); });
    connect(sheetSelect, &PageSwitch::preparingInterfacePage, interfaceSheet,
            &InterfacePage::preparePage);
    connect(fileHandling, &FileHandling::removingPorts, ports.get(), &PortManager::removeAll);
    // A connection test's indicators show while it goes on.
    connect(ports.get(), &PortManager::testProgress, this, [] { QApplication::processEvents(); });
    // Terminal and console are brought up to date once in each pass of the run cycle, not by a
    // timer of their own.
    connect(runCycle, &RunCycle::pass, this, [this] {
        term->flush();
        cons->processPending();
    });
    connect(runCycle, &RunCycle::portStatesChanged, this, &MainWindow::updateStatusFrames);
    // The same slot serves a refresh during the run and the end of the run, so the page doesn't go
    // on showing the states of a run that is over.
    connect(runCycle, &RunCycle::refreshed, interfaceSheet, &InterfacePage::showPortStates);
    connect(runCycle, &RunCycle::runEnded, interfaceSheet, &InterfacePage::showPortStates);
    // Called once by hand, so that the frames are right before the first change of a port state is
    // announced.
    updateStatusFrames();
}

// While a run has formulas that do not compile, a click on the status box
// lists them in the channel list, and a second one closes it again.
void MainWindow::wireStatusBox() {
    // The label takes no clicks: they reach the box.
    connect(new ClickSignal(connectStatus3), &ClickSignal::clicked, this, [this] {
        // Without broken formulas the box is only a display and a click does nothing.
        if (runCycle->brokenFormulas() == 0)
            return;
        // Both conditions count. A list that is open but shows the ordinary channels is switched
        // to the broken formulas by the first click, and only the next click closes it.
        if (channelList->area->isVisible() && channelList->showingBroken())
            channelList->hideChannelList();
        else
            channelList->showBrokenFormulas();
    });
    // After setStatus, whose tip this replaces.
    connect(runCycle, &RunCycle::statusChanged, this, [this] {
        // Slots run in the order in which they were connected, so setStatus has already written
        // its tip here. It is replaced only while formulas are broken; otherwise the tip from
        // setStatus stays.
        const bool broken = runCycle->brokenFormulas() > 0;
        connectStatus3->setCursor(broken ? Qt::PointingHandCursor : Qt::ArrowCursor);
        if (broken)
            statusLabel->setToolTip(tr("Klicken: die fehlerhaften Formeln in der Kanalliste"));
    });
}

void MainWindow::wireInterfaceButtons() {
    // Button and port type are matched by position, so portTypeList needs an entry for each
    // button, in the same order. The index is captured by value because the loop variable is gone
    // when the click comes.
    for (std::size_t i = 0; i < addPortButtons.size(); ++i)
        connect(addPortButtons[i], &QPushButton::clicked, this,
                [this, i] { ports->add(portTypeList[i].makePort()); });
    connect(bitBtnEntf, &QPushButton::clicked, this,
            [this] { interfaceSheet->removeSelectedPort(); });
    connect(ButtonTest, &QPushButton::clicked, ports.get(), &PortManager::connectionTest);
    connect(checkBox1, &QCheckBox::toggled, this, &MainWindow::checkBox1Change);
    connect(checkBox2, &QCheckBox::toggled, this, &MainWindow::checkBox2Change);
    connect(buttonClear, &QPushButton::clicked, this, [this] { term->clearView(); });
    connect(buttonClear1, &QPushButton::clicked, this, [this] { cons->clearView(); });
}

// A failed connect is logged, its box says why; a port that fails during a
// run is told in a message box as well.
void MainWindow::portFailed(const PortFault& fault) {
    // Only a connect failure goes without a message box. A fault of any other stage is shown,
    // provided showPortMessage has been set.
    if (fault.stage == PortStage::Connect)
        logPortFault(fault);
    else if (showPortMessage)
        showPortMessage(portMessageText(fault));
}

UndoHistory* MainWindow::buildUndo() {
    // Undo and redo of edit mode; the title shows unsaved changes.
    UndoHistory* undo = &editSession->startHistory(*fileHandling);
    connect(editSession.get(), &EditSession::undoWanted, undo, &UndoHistory::undo);
    connect(editSession.get(), &EditSession::redoWanted, undo, &UndoHistory::redo);
    // The flag comes from the history itself. Qt shows the mark for it only where the window title
    // contains the placeholder [*].
    connect(undo, &UndoHistory::changed, this, &QWidget::setWindowModified);
    connect(fileHandling, &FileHandling::saved, this, [this] { setWindowModified(false); });
    // Another project starts with an empty history; older steps would refer to elements of the
    // project that was replaced.
    connect(fileHandling, &FileHandling::replaced, undo, &UndoHistory::reset);
    return undo;
}

void MainWindow::showFirstState(UndoHistory* undo) {
    // Set directly and not only through the check box: setChecked emits no toggled signal if the
    // box is already checked, and the state would then keep its old value.
    sheets.state().compileStateEnabled = true;
    checkBoxCompileState->setChecked(true);
    mainTabs->selectTab(PageSwitch::PageEdit);
    // The first sheet and the first port were made by the program. Marking as saved and then
    // resetting the history keeps them from counting as unsaved changes or as steps that can be
    // undone.
    fileHandling->markSaved();
    undo->reset();
    layoutAreas();

    // Once the window is on screen the handles take the instruments' final look.
    editSession->refreshAllImages(sheets.current());
    // A zero timer runs on a later turn of the event loop, after start-up has returned. The
    // current sheet is looked up again then, since it may be a different one or none.
    QTimer::singleShot(0, this, [this] {
        if (sheets.current()) {
            editSession->refreshAllImages(sheets.current());
            sheets.current()->update();
        }
    });
}

void MainWindow::wireMenu() {
    connect(menu->newAction, &QAction::triggered, fileHandling, &FileHandling::newProject);
    connect(menu->openAction, &QAction::triggered, fileHandling, &FileHandling::openProject);
    connect(menu->saveAction, &QAction::triggered, fileHandling, &FileHandling::saveCurrent);
    connect(menu->saveAsAction, &QAction::triggered, fileHandling, &FileHandling::saveProjectAs);
    connect(menu->quitAction, &QAction::triggered, this, &QWidget::close);
    // The list is read afresh each time the menu opens, so changes to the recent files need no
    // signal to the menu.
    connect(menu->recentMenu, &QMenu::aboutToShow, this,
            [this] { menu->setRecentFiles(fileHandling->recentFiles().files()); });
    connect(menu, &MainMenu::recentFileChosen, this, &MainWindow::openRecent);
    const std::pair<QAction*, EditCommand> commands[] = {
        {menu->undoAction, EditCommand::Undo},   {menu->redoAction, EditCommand::Redo},
        {menu->copyAction, EditCommand::Copy},   {menu->pasteAction, EditCommand::Paste},
        {menu->deleteAction, EditCommand::Delete},
    };
    // The command is copied into the handler, because the table it comes from ends with this
    // function.
    for (const auto& [action, command] : commands)
        connect(action, &QAction::triggered, this,
                [this, command] { editSession->command(command); });
    // The position of an action is the page number, as with the captions of the tab bar.
    for (int i = 0; i < menu->pageActions.size(); ++i)
        connect(menu->pageActions[i], &QAction::triggered, this, [this, i] { mainTabs->selectTab(i); });
    // The page comes first and the list second: the list's area is one of the views the page
    // switch handles, so a page change afterwards could alter what is shown.
    connect(menu->channelListAction, &QAction::triggered, this, [this] {
        mainTabs->selectTab(PageSwitch::PageEdit);
        channelList->showChannelList();
    });
    connect(menu->helpAction, &QAction::triggered, this, [this] { showHelp(); });
    connect(menu->aboutAction, &QAction::triggered, this, &MainWindow::showAbout);
    connect(menu, &MainMenu::languageChosen, this, [this](UiLanguage l) {
        // The choice is only stored here, for the next start. If that fails, the message names the
        // settings file and the command line option with the chosen code. Both values go into one
        // arg call, so a percent sign in the path isn't taken for a placeholder.
        if (!rememberUiLanguage(l))
            dialogs().message(tr("Die gewählte Sprache kann nicht für den nächsten Start "
                                 "gespeichert werden: %1 ist nicht beschreibbar.\n\n"
                                 "Mit \"--lang %2\" beim Start gilt sie trotzdem.")
                                  .arg(QDir::toNativeSeparators(userSettingsFile()),
                                       uiLanguageCode(l)),
                              MessageKind::Warning);
    });
    // Edit mode's commands only where edit mode is.
    auto followPage = [this] {
        // A disabled action ignores its shortcut as well, so undo or delete can't reach the sheet
        // from another page.
        const bool editing = mainTabs->activeIndex() == PageSwitch::PageEdit;
        for (QAction* a : {menu->undoAction, menu->redoAction, menu->copyAction,
                           menu->pasteAction, menu->deleteAction})
            a->setEnabled(editing);
    };
    // The edit page was selected before this connection existed, so the handler is also called
    // once directly to set the actions for it.
    connect(mainTabs, &PageTabBar::change, this, followPage);
    followPage();
}

void MainWindow::openRecent(const QString& name) {
    // False means the user doesn't want to go on, and the open project stays untouched. Further
    // down, a file that exists but can't be opened keeps its place in the list; only a missing one
    // is removed.
    if (!fileHandling->maybeSave())
        return;
    // One that is gone leaves the list once the user was told.
    if (!fileHandling->openFile(name) && !QFileInfo::exists(name))
        fileHandling->recentFiles().remove(name);
}

void MainWindow::showAbout() {
    // Made at the first request and then reused. Raising matters when the dialog is already open
    // behind another window.
    if (!about)
        about = new AboutDialog(this);
    about->show();
    about->raise();
}

void MainWindow::wirePages() {
    connect(newButton, &IconButton::click, this, [this] { fileHandling->newProject(); });
    connect(openButton, &IconButton::click, this, [this] { fileHandling->openProject(); });
    connect(saveAsButton, &IconButton::click, this, [this] { fileHandling->saveProjectAs(); });
    connect(saveButton, &IconButton::click, this, [this] { fileHandling->saveCurrent(); });
    connect(aboutButton, &IconButton::click, this, &MainWindow::showAbout);
    // The same command has a button in three places, and all of them lead to the one run cycle.
    // The disconnect buttons below work alike.
    for (QPushButton* b : {buttonConnect, buttonConnect1, buttonConnect2})
        connect(b, &QPushButton::clicked, this, [this] { runCycle->connectDevice(); });
    for (QPushButton* b : {buttonDisconnect, buttonDisconnect1, buttonDisconnect2})
        connect(b, &QPushButton::clicked, this, [this] { runCycle->disconnectDevice(); });
    connect(buttonValReset, &QPushButton::clicked, this, &MainWindow::buttonValResetClick);
    // The button and the Return key in the edit share one handler, here and for the simulated
    // sending.
    connect(receiveButton, &QToolButton::clicked, this, &MainWindow::simulateReceive);
    connect(editSimulateReceive, &QLineEdit::returnPressed, this, &MainWindow::simulateReceive);
    connect(bitBtnSendSimu, &QToolButton::clicked, this, &MainWindow::simulateSend);
    connect(editSimulateSend, &QLineEdit::returnPressed, this, &MainWindow::simulateSend);
    connect(checkBoxCompileState, &QCheckBox::toggled, this,
            &MainWindow::checkBoxCompileStateChange);
    // The entry is copied into the handler, so a click knows which kind to add without a search
    // for the button.
    for (const AddButton& kind : addButtons)
        connect(kind.button, &QPushButton::clicked, this, [this, kind] { buttonAddClick(kind); });
    connect(buttonDelete, &QPushButton::clicked, this, &MainWindow::buttonDeleteClick);
    connect(button6, &QPushButton::clicked, this, &MainWindow::button6Click);
    connect(button7, &QPushButton::clicked, this, &MainWindow::button7Click);

    // setChecked emits toggled only on a change. If the box is checked and the file says true,
    // nothing would be emitted, so the handler is called directly. If the file says false,
    // setChecked triggers it through the signal. Either way it runs once for each value read.
    connect(settings, &Settings::showCompileStateRead, this, [this](bool on) {
        if (checkBoxCompileState->isChecked() == on)
            checkBoxCompileStateChange(); // applies it as a toggle would
        else
            checkBoxCompileState->setChecked(on);
    });
}
