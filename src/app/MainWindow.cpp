#include "MainWindow.h"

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

constexpr TColor WindowColour = 0xC0C0C0;
constexpr TColor OverlayColour = 0xD2EAEC;
constexpr int TopHeight = 30;
constexpr int ToolbarHeight = 90;
constexpr int WorkTop = TopHeight + ToolbarHeight;

TIconButton* FileButton(QWidget* Parent, const QString& Picture, const QString& Tip) {
    auto* b = new TIconButton(Parent);
    b->SetPicture(::Picture(Picture));
    b->setToolTip(Tip);
    return b;
}


} // namespace

void PrepareToolkit() {
    if (qEnvironmentVariableIsEmpty("QT_NO_SUBTRACTOPAQUESIBLINGS"))
        qputenv("QT_NO_SUBTRACTOPAQUESIBLINGS", "1");
}

std::vector<TAddButton> TMainWindow::InstrumentKinds() {
    std::vector<TAddButton> buttons;
    for (const TInstrumentKind* k : AddButtonKinds())
        buttons.push_back({k->Caption, k->Create});
    return buttons;
}

TMainWindow::TMainWindow(std::unique_ptr<TDialogs> Dialogs)
    : EditSession(std::make_unique<TEditSession>(Sheets, Records)),
      Ports(std::make_unique<TPortManager>()),
      dialogs_(Dialogs ? std::move(Dialogs) : std::make_unique<TWidgetDialogs>()) {
    setWindowTitle(QStringLiteral("Telorix"));
    // The layout's fixed sizes were made for a sans of Arial's metrics;
    // Liberation Sans has them on every machine the setup script prepared.
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(15);
    QApplication::setFont(f);
    setFont(f);
    FillWidget(this, WindowColour);
    resize(ClientWidth, ClientHeight);
    // The layout's fixed sizes need at least the start size.
    setMinimumSize(ClientWidth, ClientHeight);

    BuildTopRow();
    Notebook1 = new QStackedWidget(this);
    BuildPages();

    Panel1 = new QWidget(this);
    PanelProperties = new QWidget(this);
    PanelProperties->hide();
    PanelChannelArea = new QWidget(this);
    PanelChannelArea->hide();
    for (QWidget* area : {PanelProperties, PanelChannelArea})
        area->installEventFilter(this);

    LoadingOverlay = new QLabel(QStringLiteral("..."), Panel1);
    LoadingOverlay->setAlignment(Qt::AlignCenter);
    FillWidget(LoadingOverlay, OverlayColour);
    LoadingOverlay->hide();
    NoticeBar = new QLabel(this);
    NoticeBar->setWordWrap(true);
    NoticeBar->setMargin(5);
    NoticeBar->setIndent(6);
    NoticeBar->setTextInteractionFlags(Qt::TextSelectableByMouse);
    NoticeBar->hide();

    RunCycle = new TRunCycle(Sheets, this);
    SheetSelect = new TPageSwitch(Sheets, *EditSession);
    FileHandling = new TFileHandling(Sheets, Records, *dialogs_, this);
    // What the file commands need of edit mode.
    connect(FileHandling, &TFileHandling::EditsEnding, EditSession.get(),
            &TEditSession::PropertiesCloseWanted);
    connect(FileHandling, &TFileHandling::Emptying, EditSession.get(), &TEditSession::UnmarkAll);
    connect(FileHandling, &TFileHandling::SheetRestored, EditSession.get(),
            &TEditSession::RefreshAllImages);
    Settings = new TSettings(this);
    WirePages();
    LayoutAreas();
}

TMainWindow::~TMainWindow() {
    RunCycle->Disconnect();
    // Every port goes before the page that shows them.
    Records.SetHeadWriter({});
    PortRecords.reset();
    Ports->RemoveAll();
    RunCycle->Ports = nullptr;
    ChannelStore().SetPortSender(nullptr);
    ChannelStore().SetConsole(nullptr);
    ChannelStore().SetTermSink(nullptr);
    delete Term;
    delete Cons;
    delete PropertyEditor;
    PropertyEditor = nullptr;
    // Sheets go with the run sheet; nothing may point at them afterwards.
    Sheets.DeleteAll();
    Sheets.Tabs = nullptr;
    Sheets.RunSheet = nullptr;
    delete SheetSelect;
}

void TMainWindow::BuildTopRow() {
    NewButton = FileButton(this, QStringLiteral("neu"), QStringLiteral("Neu"));
    OpenButton = FileButton(this, QStringLiteral("oeffnen"), QStringLiteral("Öffnen"));
    SaveAsButton =
        FileButton(this, QStringLiteral("speichernunter"), QStringLiteral("Speichern unter"));
    SaveButton = FileButton(this, QStringLiteral("speichern"), QStringLiteral("Speichern"));
    int x = 0;
    for (TIconButton* b : {NewButton, OpenButton, SaveAsButton, SaveButton}) {
        b->setGeometry(x, 0, 29, 29);
        if (x > 0) {
            auto* sep = new QFrame(this);
            sep->setFrameShape(QFrame::VLine);
            sep->setGeometry(x - 1, 3, 1, 23);
        }
        x += 30;
    }
    AboutButton = FileButton(this, QStringLiteral("info"), QStringLiteral("Über Telorix"));

    ConnectStatus3 = new QFrame(this);
    ConnectStatus3->setFrameShape(QFrame::Box);
    StatusLabel = new QLabel(QStringLiteral("Getrennt"), ConnectStatus3);
    StatusLabel->setAlignment(Qt::AlignCenter);
    StatusLabel->setGeometry(1, 1, 98, 20);
    FillWidget(ConnectStatus3, statusColor_);
    Alive = new QFrame(this);
    Alive->hide();
}

void TMainWindow::resizeEvent(QResizeEvent* Event) {
    QWidget::resizeEvent(Event);
    LayoutAreas();
}

// The status box grows to the left for a longer text.
void TMainWindow::PlaceStatus() {
    const int w =
        std::max(100, StatusLabel->fontMetrics().horizontalAdvance(StatusLabel->text()) + 12);
    ConnectStatus3->setGeometry(width() - 30 - w, 4, w, 22);
    StatusLabel->setGeometry(1, 1, w - 2, 20);
    // A long text widens the box over the end of the page tabs.
    ConnectStatus3->raise();
}

// Positions that follow the window's size; the property and channel list
// areas take the right 400 pixels of the work area while they are shown.
void TMainWindow::LayoutAreas() {
    const int w = width(), h = height();
    if (MainTabs)
        MainTabs->setGeometry(120, 0, std::max(w - 255, 0), TopHeight);
    PlaceStatus();
    Alive->setGeometry(w - 36, 6, 5, 5);
    AboutButton->setGeometry(w - 29, 0, 29, 29);
    Notebook1->setGeometry(0, TopHeight, w, ToolbarHeight);
    const int noticeHeight =
        NoticeBar->isHidden() ? 0 : std::min(NoticeBar->heightForWidth(w), h / 3);
    NoticeBar->setGeometry(0, h - noticeHeight, w, noticeHeight);
    const int workHeight = std::max(h - WorkTop - noticeHeight, 0);
    int right = w;
    for (QWidget* area : {PanelProperties, PanelChannelArea}) {
        area->setGeometry(w - PropertyWidth, WorkTop, PropertyWidth, workHeight);
        if (!area->isHidden())
            right = w - PropertyWidth;
    }
    Panel1->setGeometry(0, WorkTop, right, workHeight);
    for (QObject* child : Panel1->children())
        if (auto* view = qobject_cast<QWidget*>(child))
            view->setGeometry(0, 0, Panel1->width(), Panel1->height());
}

bool TMainWindow::eventFilter(QObject* Watched, QEvent* Event) {
    if ((Watched == PanelProperties || Watched == PanelChannelArea) &&
        (Event->type() == QEvent::Show || Event->type() == QEvent::Hide))
        LayoutAreas();
    return QWidget::eventFilter(Watched, Event);
}

void TMainWindow::SetStatus(const QString& Text, TColor Brush) {
    statusColor_ = Brush;
    StatusLabel->setText(Text);
    StatusLabel->setToolTip(Text == TRunCycle::NoPortStatus()
                                ? QStringLiteral("Verbunden, aber es ist keine Schnittstelle "
                                                 "eingerichtet: auf der Seite \"Schnittstelle\" "
                                                 "eine hinzufügen.")
                                : QString());
    FillWidget(ConnectStatus3, Brush);
    PlaceStatus();
    // Shown at once, also while a slow port is being opened.
    ConnectStatus3->repaint();
}

void TMainWindow::SetNotice(const QString& Text, bool Trouble) {
    NoticeBar->setText(Text);
    FillWidget(NoticeBar, Trouble ? 0x80C0FF : 0xC0F0FF);
    NoticeBar->setVisible(!Text.isEmpty());
    LayoutAreas();
}

void TMainWindow::ButtonValResetClick() {
    Sheets.ForAllElements([](TElement* e) { e->ResetValue(); });
}

void TMainWindow::SimulateReceive() {
    const std::string bytes = ToDeviceText(EditSimulateReceive->text());
    const std::string_view command = std::string_view(bytes).substr(0, MaxCommandLength);
    const bool forwarded = ChannelStore().DecodeLocked(command);
    TSendAnimation::Create(ReceiveStrip, ReceiveStrip->width(), 6, forwarded ? 1 : 3);
    RunCycle->RefreshTick();
}

void TMainWindow::SimulateSend() {
    int state = 2;
    if (ChannelStore().Connected.load()) {
        bool sent = false;
        ChannelStore().Send(1, ToDeviceText(EditSimulateSend->text()), sent);
        state = sent ? 1 : 2;
    }
    TSendAnimation::Create(PanelSendSimu, PanelSendSimu->width(), 6, state);
}

void TMainWindow::CheckBoxCompileStateChange() {
    CompileStateEnabled = CheckBoxCompileState->isChecked();
    if (CompileStateEnabled)
        Sheets.ShowAllCompileStates();
    else
        Sheets.HideAllCompileStates();
}

void TMainWindow::ButtonAddClick(const TAddButton& Kind) {
    if (!Kind.Create || !Sheets.Current())
        return;
    EditSession->SelectElement(Kind.Create(Sheets.Current()->Canvas()));
}

void TMainWindow::ButtonDeleteClick() { EditSession->DeleteMarkedElements(); }

void TMainWindow::Button6Click() { ChannelList->ShowChannelList(); }

void TMainWindow::Button7Click() {
    if (Sheets.Current())
        PropertyEditor->Show(Sheets.Current()->Background, TSheetBackground::Properties());
}

void TMainWindow::CheckBox1Change() {
    Term->SetActive(CheckBox1->isChecked());
    UpdateStatusFrames();
    Ports->SetTerminalPort(CheckBox1->isChecked() ? 1 : 0);
}

void TMainWindow::CheckBox2Change() {
    Cons->SetActive(CheckBox2->isChecked());
    UpdateStatusFrames();
}

void TMainWindow::UpdateStatusFrames() {
    const bool connected = ChannelStore().Connected.load();
    Term->UpdateStatusFrame(StatusFrame, connected);
    Cons->UpdateStatusFrame(StatusFrame1, connected);
}

void TMainWindow::closeEvent(QCloseEvent* Event) {
    if (!FileHandling->MaybeSave()) {
        Event->ignore();
        return;
    }
    RunCycle->Disconnect();
    if (About)
        About->close();
    Event->accept();
}
