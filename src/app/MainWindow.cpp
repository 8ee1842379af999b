/*
 * Builds the main window, places its areas by hand and turns button clicks into calls on the parts
 * that do the work. All placing goes through layoutAreas, which runs at the end of construction,
 * on a resize, when an area on the right is shown or hidden and when the notice changes. The
 * handlers for terminal, console, channel list and property editor use pointers that start as
 * null, so those parts must be created before the handlers run. The destructor takes the parts
 * down in a fixed order, because they refer to one another.
 */
#include "MainWindow.h"

#include "PasswordStore.h"

#include "UserSettings.h"
#include "WidgetColor.h"
#include "IconButton.h"
#include "AboutDialog.h"
#include "ConsolePage.h"
#include "PortManager.h"
#include "PortRecords.h"
#include "TerminalPage.h"
#include "ChannelTable.h"
#include "Convert.h"
#include "EditSession.h"
#include "FileHandling.h"
#include "HelpWindow.h"
#include "ProjectReader.h"
#include "Element.h"
#include "InstrumentKinds.h"
#include "Pictures.h"
#include "PropertyEditor.h"
#include "WidgetDialogs.h"
#include "Sheet.h"
#include "SheetSet.h"
#include "Sheets.h"
#include "RunCycle.h"
#include "RunPage.h"
#include "SendAnimation.h"
#include "Settings.h"
#include "SheetBackground.h"
#include "PageSwitch.h"
#include "PageTabBar.h"
#include "Placement.h"
#include "MainMenu.h"
#include "ChannelStore.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>

#include <algorithm>


namespace {

constexpr Color windowColour = 0xC0C0C0;
constexpr Color overlayColour = 0xD2EAEC;
constexpr int topHeight = 30;
constexpr int toolbarHeight = 90;

IconButton* fileButton(QWidget* parent, const QString& picture, const QString& tip) {
    auto* b = new IconButton(parent);
    b->setPicture(::picture(picture));
    b->setToolTip(tip);
    return b;
}


} // namespace

// A value already set from outside is left alone; only an unset or empty variable is filled.
void prepareToolkit() {
    if (qEnvironmentVariableIsEmpty("QT_NO_SUBTRACTOPAQUESIBLINGS"))
        qputenv("QT_NO_SUBTRACTOPAQUESIBLINGS", "1");
}

// Each entry gets its two captions and its factory; the button pointer stays null here.
std::vector<AddButton> MainWindow::instrumentKinds() {
    std::vector<AddButton> buttons;
    for (const InstrumentKind* k : addButtonKinds())
        buttons.push_back({k->caption, k->shownCaption(), k->create});
    return buttons;
}

// editSession is given sheets and records, which are declared before it and are therefore already
// built. dialogs_ is never null after the initialiser list, so it can be dereferenced for
// FileHandling in the body.
MainWindow::MainWindow(std::unique_ptr<Dialogs> dialogs)
    : editSession(std::make_unique<EditSession>(sheets, records)),
      ports(std::make_unique<PortManager>()),
      dialogs_(dialogs ? std::move(dialogs) : std::make_unique<WidgetDialogs>()) {
    setWindowTitle(QStringLiteral("Telorix"));
    // The layout's fixed sizes were made for a sans of Arial's metrics;
    // Liberation Sans has them on every machine the setup script prepared.
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(15);
    QApplication::setFont(f);
    setFont(f);
    fillWidget(this, windowColour);

    panel1 = new QWidget(this);
    menu = new MainMenu(this, panel1);
    // Every vertical position below the menu is counted from this height, so it is taken before
    // the first widget is placed. With a hint of 22 the window starts at 954 by 531.
    menuHeight_ = menu->sizeHint().height();
    resize(clientWidth, clientHeight + menuHeight_);
    // The layout's fixed sizes need at least the start size.
    setMinimumSize(clientWidth, clientHeight + menuHeight_);

    buildTopRow();
    notebook1 = new QStackedWidget(this);
    buildPages();

    panelProperties = new QWidget(this);
    panelProperties->hide();
    panelChannelArea = new QWidget(this);
    panelChannelArea->hide();
    // The filter is installed after the hiding, so no event from it can reach layoutAreas while
    // noticeBar does not exist yet.
    for (QWidget* area : {panelProperties, panelChannelArea})
        area->installEventFilter(this);

    loadingOverlay = new QLabel(QStringLiteral("..."), panel1);
    loadingOverlay->setAlignment(Qt::AlignCenter);
    fillWidget(loadingOverlay, overlayColour);
    loadingOverlay->hide();
    noticeBar = new QLabel(this);
    noticeBar->setWordWrap(true);
    noticeBar->setMargin(5);
    noticeBar->setIndent(6);
    noticeBar->setTextInteractionFlags(Qt::TextSelectableByMouse);
    noticeBar->hide();

    runCycle = new RunCycle(sheets, this);
    sheetSelect = new PageSwitch(sheets, *editSession);
    fileHandling = new FileHandling(sheets, records, *dialogs_, this);
    // What the file commands need of edit mode.
    connect(fileHandling, &FileHandling::editsEnding, editSession.get(),
            &EditSession::propertiesCloseWanted);
    connect(fileHandling, &FileHandling::emptying, editSession.get(), &EditSession::unmarkAll);
    connect(fileHandling, &FileHandling::sheetRestored, editSession.get(),
            &EditSession::refreshAllImages);
    settings = new Settings(sheets.sharedState(), this);
    wirePages();
    // A window not yet shown gets its resize event only when it is about to be shown, so the first
    // placing is done here, after the widgets it touches have been made.
    layoutAreas();
}

MainWindow::~MainWindow() {
    // The run ends first, while the ports, buffers and sheets are still there.
    runCycle->disconnectDevice();
    // Every port goes before the page that shows them.
    records.setHeadWriter({});
    portRecords.reset();
    ports->removeAll();
    // runCycle is not deleted in this body, so it must not keep pointing at the ports, which go
    // with the window's members.
    runCycle->ports = nullptr;
    // The channel store is not a member of the window. It has to drop the port sender, console and
    // terminal before the objects behind them are deleted.
    channelStore().setPortSender(nullptr);
    channelStore().setConsole(nullptr);
    channelStore().setTermSink(nullptr);
    delete term;
    delete cons;
    delete propertyEditor;
    propertyEditor = nullptr;
    // Sheets go with the run sheet; nothing may point at them afterwards.
    sheets.deleteAll();
    sheets.tabs = nullptr;
    sheets.runSheet = nullptr;
    // Built on sheets and editSession, it must go before those members are destroyed.
    delete sheetSelect;
}

void MainWindow::buildTopRow() {
    newButton = fileButton(this, QStringLiteral("neu"), tr("Neu"));
    openButton = fileButton(this, QStringLiteral("oeffnen"), tr("Öffnen"));
    saveAsButton = fileButton(this, QStringLiteral("speichernunter"), tr("Speichern unter"));
    saveButton = fileButton(this, QStringLiteral("speichern"), tr("Speichern"));
    int x = 0;
    // The buttons stand at 0, 30, 60 and 90 and are 29 wide, which leaves one free pixel for the
    // separator at 29, 59 and 89.
    for (IconButton* b : {newButton, openButton, saveAsButton, saveButton}) {
        b->setGeometry(x, menuHeight_, 29, 29);
        if (x > 0) {
            auto* sep = new QFrame(this);
            sep->setFrameShape(QFrame::VLine);
            sep->setGeometry(x - 1, menuHeight_ + 3, 1, 23);
        }
        x += 30;
    }
    aboutButton = fileButton(this, QStringLiteral("info"), tr("Über Telorix"));

    connectStatus3 = new QFrame(this);
    connectStatus3->setFrameShape(QFrame::Box);
    statusLabel = new QLabel(tr("Getrennt"), connectStatus3);
    statusLabel->setAlignment(Qt::AlignCenter);
    statusLabel->setGeometry(1, 1, 98, 20);
    fillWidget(connectStatus3, statusColor_);
    alive = new QFrame(this);
    alive->hide();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutAreas();
}

// The status box grows to the left for a longer text.
void MainWindow::placeStatus() {
    // A text 150 pixels wide gives 162, so the box starts 192 pixels from the window's right edge.
    // Its own right edge stays 30 pixels from there, just left of the about button.
    const int w =
        std::max(100, statusLabel->fontMetrics().horizontalAdvance(statusLabel->text()) + 12);
    connectStatus3->setGeometry(width() - 30 - w, menuHeight_ + 4, w, 22);
    statusLabel->setGeometry(1, 1, w - 2, 20);
    // A long text widens the box over the end of the page tabs.
    connectStatus3->raise();
}

// Positions that follow the window's size; the property and channel list
// areas take the right 400 pixels of the work area while they are shown.
void MainWindow::layoutAreas() {
    const int w = width(), h = height();
    const int top = menuHeight_, workTop = top + topHeight + toolbarHeight;
    menu->setGeometry(0, 0, w, menuHeight_);
    // The first layout may run before the tabs exist. They start right of the four file buttons;
    // in a window 954 wide they end at 819, and a status box of the minimum width starts at 824.
    if (mainTabs)
        mainTabs->setGeometry(120, top, std::max(w - 255, 0), topHeight);
    placeStatus();
    alive->setGeometry(w - 36, top + 6, 5, 5);
    aboutButton->setGeometry(w - 29, top, 29, 29);
    notebook1->setGeometry(0, top + topHeight, w, toolbarHeight);
    // isHidden tells whether the bar itself was hidden. isVisible would also be false while the
    // window has not been shown, and the bar would get no height. A long notice takes at most a
    // third of the window.
    const int noticeHeight =
        noticeBar->isHidden() ? 0 : std::min(noticeBar->heightForWidth(w), h / 3);
    noticeBar->setGeometry(0, h - noticeHeight, w, noticeHeight);
    const int workHeight = std::max(h - workTop - noticeHeight, 0);
    int right = w;
    for (QWidget* area : {panelProperties, panelChannelArea}) {
        // Both areas get the same rectangle even while hidden, so they are in place when shown.
        // One or both shown, the work area gives up the width once: 954 becomes 554.
        area->setGeometry(w - propertyWidth, workTop, propertyWidth, workHeight);
        if (!area->isHidden())
            right = w - propertyWidth;
    }
    panel1->setGeometry(0, workTop, right, workHeight);
    // Every widget on the work area fills it, hidden ones and the loading overlay included, so
    // whichever is shown next already has the right size.
    for (QObject* child : panel1->children())
        if (auto* view = qobject_cast<QWidget*>(child))
            view->setGeometry(0, 0, panel1->width(), panel1->height());
}

// isHidden already has its new value when these events arrive, so the layout can rely on it. The
// event is only observed and still reaches the area.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == panelProperties || watched == panelChannelArea) &&
        (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        layoutAreas();
    return QWidget::eventFilter(watched, event);
}

void MainWindow::setStatus(const QString& text, Color brush) {
    statusColor_ = brush;
    statusLabel->setText(text);
    // The text itself selects the tooltip: the status for a missing port gets instructions, any
    // other text the run cycle's detail on port trouble.
    statusLabel->setToolTip(text == RunCycle::noPortStatus()
                                ? tr("Verbunden, aber es ist keine Schnittstelle "
                                     "eingerichtet: auf der Seite \"Schnittstelle\" "
                                     "eine hinzufügen.")
                                : runCycle ? runCycle->portTroubleDetail() : QString());
    fillWidget(connectStatus3, brush);
    placeStatus();
    // Shown at once, also while a slow port is being opened.
    connectStatus3->repaint();
}

void MainWindow::setNotice(const QString& text, bool trouble) {
    noticeBar->setText(text);
    fillWidget(noticeBar, trouble ? 0x80C0FF : 0xC0F0FF);
    // The visibility must be set before the layout, which reads it to reserve or give back the
    // bar's height. An empty text hides the bar.
    noticeBar->setVisible(!text.isEmpty());
    layoutAreas();
}

void MainWindow::buttonValResetClick() {
    sheets.forAllElements([](Element* e) { e->resetValue(); });
}

void MainWindow::simulateReceive() {
    const std::string bytes = toDeviceText(editSimulateReceive->text());
    // command is a view into bytes, so bytes must live until decoding is done. Longer input is cut
    // at maxCommandLength; shorter or empty input passes whole.
    const std::string_view command = std::string_view(bytes).substr(0, maxCommandLength);
    const bool forwarded = channelStore().decodeLocked(command);
    SendAnimation::create(receiveStrip, receiveStrip->width(), 6, forwarded ? 1 : 3);
    runCycle->refreshTick();
}

void MainWindow::simulateSend() {
    // State 2 stands both for no connection and for a send that did not report success; only sent
    // being true gives 1.
    int state = 2;
    if (channelStore().connected.load()) {
        bool sent = false;
        channelStore().send(1, toDeviceText(editSimulateSend->text()), sent);
        state = sent ? 1 : 2;
    }
    SendAnimation::create(panelSendSimu, panelSendSimu->width(), 6, state);
}

void MainWindow::checkBoxCompileStateChange() {
    sheets.state().compileStateEnabled = checkBoxCompileState->isChecked();
    if (sheets.state().compileStateEnabled)
        sheets.showAllCompileStates();
    else
        sheets.hideAllCompileStates();
}

void MainWindow::buttonAddClick(const AddButton& kind) {
    // Without a factory or a current sheet the click does nothing.
    if (!kind.create || !sheets.current())
        return;
    Element* e = kind.create(sheets.current()->canvas());
    // The element is moved into view before it is selected, so the selection meets it at its new
    // place.
    placeInView(e, *sheets.current());
    editSession->selectElement(e);
}

void MainWindow::buttonDeleteClick() { editSession->deleteMarkedElements(); }

void MainWindow::button6Click() { channelList->showChannelList(); }

void MainWindow::button7Click() {
    if (sheets.current())
        propertyEditor->showFor(sheets.current()->background, SheetBackground::properties());
}

// The terminal is switched first, because the frames are updated from it. The ports then get 1 as
// terminal port while the box is ticked and 0 otherwise.
void MainWindow::checkBox1Change() {
    term->setActive(checkBox1->isChecked());
    updateStatusFrames();
    ports->setTerminalPort(checkBox1->isChecked() ? 1 : 0);
}

void MainWindow::checkBox2Change() {
    cons->setActive(checkBox2->isChecked());
    updateStatusFrames();
}

void MainWindow::updateStatusFrames() {
    // Read once, so both frames show the same connection state even if it changes in between.
    const bool connected = channelStore().connected.load();
    term->updateStatusFrame(statusFrame, connected);
    cons->updateStatusFrame(statusFrame1, connected);
}

// The question about saving comes before anything is ended: when maybeSave returns false, the
// window stays open and a run goes on untouched. Only afterwards are the device disconnected, the
// other windows closed and the geometry stored.
void MainWindow::closeEvent(QCloseEvent* event) {
    if (!fileHandling->maybeSave()) {
        event->ignore();
        return;
    }
    runCycle->disconnectDevice();
    if (about)
        about->close();
    if (helpWindow_)
        helpWindow_->close();
    userSettings().setValue(QStringLiteral("windowGeometry"), saveGeometry());
    event->accept();
}

void MainWindow::restoreWindowState() {
    const QByteArray geometry = userSettings().value(QStringLiteral("windowGeometry")).toByteArray();
    // Qt moves a window that would be off every screen back onto one.
    if (!geometry.isEmpty())
        restoreGeometry(geometry);
}

void MainWindow::showHelp(const QString& page) {
    if (!helpWindow_)
        helpWindow_ = new HelpWindow(this);
    helpWindow_->showPage(page);
    helpWindow_->show();
    // show alone does not bring an already open window to the front or give it the keyboard.
    helpWindow_->raise();
    helpWindow_->activateWindow();
}
