/*
 * Shows the ports as a column of boxes and edits the settings of the selected one on a serial or a
 * UDP page. A port announced as added gets a box; clicking the box selects it and fills the fields
 * from its port, and a finished edit writes the fields back and redraws the box. SelectedBox ties
 * these steps together: while it is null, edits go nowhere. While fields are being filled,
 * filling_ keeps their change signals from writing to the port. PreparePage should run whenever
 * the page is entered, as it drops the selection and looks for devices again.
 */
#include "uInterfaceSheet.h"

#include "uWidgetColor.h"
#include "uColor.h"
#include "uComPort.h"
#include "uConvert.h"
#include "uPortBox.h"
#include "uPorts.h"
#include "uUDPPort.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>

#include <algorithm>

namespace {

constexpr TColor SheetColour = 0xD2EAEC;
constexpr TColor PanelColour = 0xE1DEC4;
constexpr TColor BackdropColour = 0xA0A0A0;
// Heights of the settings panels with the channel filter on and off. The second range row starts
// at y 266, so a panel of 270 hides nearly all of it, while 344 shows it whole.
constexpr int FilterOnHeight = 344;
constexpr int FilterOffHeight = 270;

QLabel* Caption(QWidget* Parent, const QString& Text, int X, int Y, bool Bold = false,
                bool Italic = false) {
    auto* l = new QLabel(Text, Parent);
    QFont f = l->font();
    f.setBold(Bold);
    f.setItalic(Italic);
    l->setFont(f);
    l->move(X, Y);
    // Sized after the font is set, because bold text needs more room than the default font.
    l->adjustSize();
    return l;
}

// An editable box has a line edit whose signals the callers connect; for a fixed one lineEdit() is
// null, so it must not be used that way.
QComboBox* Combo(QWidget* Parent, const QStringList& Items, bool Editable, int X, int Y) {
    auto* c = new QComboBox(Parent);
    c->addItems(Items);
    c->setEditable(Editable);
    c->setGeometry(X, Y, 120, 24);
    return c;
}

QLineEdit* BoundEdit(QWidget* Parent, int X, int Y, bool Enabled, const QString& Text = {}) {
    auto* e = new QLineEdit(Text, Parent);
    e->setGeometry(X, Y, 50, 22);
    e->setAlignment(Qt::AlignRight);
    e->setEnabled(Enabled);
    return e;
}

// The filter rows shared by both pages: check box, broadcast range, bounds.
void FilterRows(QWidget* Panel, int Top, QCheckBox*& Box, QLineEdit*& A, QLineEdit*& B) {
    Caption(Panel, QStringLiteral("Kanalfilter"), 10, Top, true);
    Box = new QCheckBox(QStringLiteral("aktiv"), Panel);
    Box->setGeometry(110, Top - 2, 80, 22);
    Caption(Panel, QStringLiteral("Bereich 1"), 10, Top + 32);
    // The first range is for display: its two fields are disabled and their pointers are not kept.
    // The caller gets back just the check box and the two bounds of the second range.
    BoundEdit(Panel, 80, Top + 30, false, QStringLiteral("#0"));
    Caption(Panel, QStringLiteral("bis"), 136, Top + 32);
    BoundEdit(Panel, 162, Top + 30, false, QStringLiteral("#49"));
    Caption(Panel, QStringLiteral("Bereich 2"), 10, Top + 62);
    A = BoundEdit(Panel, 80, Top + 60, true);
    Caption(Panel, QStringLiteral("bis"), 136, Top + 62);
    B = BoundEdit(Panel, 162, Top + 60, true);
}

// The parity choices in the order of the box, by their letters.
constexpr char ParityLetters[] = "NEOMS";
// sizeof also counts the closing zero, so the five letters give 6 - 1 = 5.
constexpr int ParityCount = static_cast<int>(sizeof(ParityLetters)) - 1;

} // namespace

TInterfaceSheet::TInterfaceSheet(QWidget* Parent) : QWidget(Parent) {
    FillWidget(this, SheetColour);
    ScrollBoxPB = new QScrollArea(this);
    ScrollBoxPB->setFrameShape(QFrame::NoFrame);
    ScrollBoxPB->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ScrollBoxPB->setWidgetResizable(false);
    FillWidget(ScrollBoxPB->viewport(), SheetColour);
    // Created without a parent because setWidget makes the scroll area its owner. The boxes become
    // children of this frame, which starts one pixel high as there are none yet.
    Frame = new QWidget;
    FillWidget(Frame, BackdropColour);
    Frame->resize(352, 1);
    ScrollBoxPB->setWidget(Frame);
    // Presses in the empty part of the list go to the viewport, so they are caught there.
    ScrollBoxPB->viewport()->installEventFilter(this);

    Notebook1 = new QStackedWidget(this);
    Notebook1->setGeometry(376, 16, 514, 352);
    // The order is fixed: SelectBox takes the page index from the kind of the box, with the serial
    // page at 0 and the UDP page at 1.
    Notebook1->addWidget(BuildComPage());
    Notebook1->addWidget(BuildUDPPage());
    Notebook1->hide();

    // The page hears of ports added from now on. A port that already has a box is left alone, so a
    // repeated signal does not make a second one.
    connect(&PortListEvents(), &TPortListEvents::PortAdded, this, [this](TPXPort* Port) {
        if (!Port->PortBox)
            Port->PortBox = CreateBox(Port);
    });
}

// The boxes are destroyed along with the page's child widgets, while the ports stay in PortList.
// Without the reset they would keep pointers to deleted boxes.
TInterfaceSheet::~TInterfaceSheet() {
    // Ports outlive this page only without boxes.
    for (TPXPort* p : PortList)
        p->PortBox = nullptr;
}

QWidget* TInterfaceSheet::BuildComPage() {
    auto* page = new QWidget;
    PanelCOM = new QWidget(page);
    FillWidget(PanelCOM, PanelColour);
    PanelCOM->setGeometry(0, 0, 240, FilterOffHeight);
    Caption(PanelCOM, QStringLiteral("Serielle Schnittstelle"), 10, 8, true);
    const char* captions[] = {"Port", "Baudrate", "Datenbit", "Parität", "Stoppbit"};
    for (int i = 0; i < 5; ++i)
        Caption(PanelCOM, QString::fromUtf8(captions[i]), 10, 42 + i * 32);
    // Filled when the page is entered: looking for devices takes a while.
    ComboBoxPort = Combo(PanelCOM, {}, true, 110, 38);
    ComboBoxBaudrate = Combo(PanelCOM,
                             {"300", "600", "1200", "2400", "4800", "7200", "9600", "14400",
                              "19200", "38400", "57600", "115200", "230400", "460800", "921600"},
                             true, 110, 70);
    // The index carries the value here: ComPortSettingUpdate and ComboBoxEditingDone take index 0
    // as 7 and index 1 as 8, so the entries must keep this order.
    ComboBoxDatenbit = Combo(PanelCOM, {"7", "8"}, false, 110, 102);
    // Entry i belongs to letter i of ParityLetters, for example the second entry, "Gerade", to
    // 'E'. Both must be changed together.
    ComboBoxParity = Combo(PanelCOM,
                           {QStringLiteral("Keine"), QStringLiteral("Gerade"),
                            QStringLiteral("Ungerade"), QStringLiteral("Markierung"),
                            QStringLiteral("Leerzeichen")},
                           false, 110, 134);
    // The port's value is not the number shown: entry "1" stands for 0 and entry "2" for 2.
    ComboBoxStoppbit = Combo(PanelCOM, {"1", "2"}, false, 110, 166);
    FilterRows(PanelCOM, 206, CheckBoxComFilter, EditComA, EditComB);

    auto* list = new QWidget(page);
    FillWidget(list, PanelColour);
    list->setGeometry(250, 0, 250, FilterOffHeight);
    Caption(list, QStringLiteral("Verfügbare Schnittstellen"), 10, 8, true);
    PortsList = new QListWidget(list);
    PortsList->setGeometry(10, 34, 230, 150);
    PortsList->setSelectionMode(QAbstractItemView::NoSelection);
    ButtonRefresh = new QPushButton(QStringLiteral("Aktualisieren"), list);
    ButtonRefresh->setGeometry(10, 192, 120, 26);
    connect(ButtonRefresh, &QPushButton::clicked, this, &TInterfaceSheet::UpdatePorts);
    PanelCOM->installEventFilter(this); // its height is the list panel's height
    // The event filter finds this panel by its name, so the name must be the same in both places.
    list->setObjectName(QStringLiteral("PanelPorts"));

    // Typed text is taken over when the field is left or Enter is pressed, not at every key.
    // Picking from the list is reported by activated below, which does not fire when the program
    // sets a value.
    for (QComboBox* c : {ComboBoxPort, ComboBoxBaudrate}) {
        connect(c->lineEdit(), &QLineEdit::editingFinished, this,
                &TInterfaceSheet::ComboBoxEditingDone);
    }
    for (QComboBox* c : {ComboBoxDatenbit, ComboBoxParity, ComboBoxStoppbit, ComboBoxPort,
                         ComboBoxBaudrate})
        connect(c, &QComboBox::activated, this, &TInterfaceSheet::ComboBoxEditingDone);
    // Unlike activated, toggled also fires when the program sets the box, so the handler has to
    // check filling_.
    connect(CheckBoxComFilter, &QCheckBox::toggled, this,
            [this] { CheckBoxFilterChange(CheckBoxComFilter); });
    return page;
}

// Must run after BuildComPage: the loop at its end also connects the serial page's filter fields,
// which are created there.
QWidget* TInterfaceSheet::BuildUDPPage() {
    auto* page = new QWidget;
    UDPPanel = new QWidget(page);
    FillWidget(UDPPanel, PanelColour);
    UDPPanel->setGeometry(0, 0, 240, FilterOffHeight);
    Caption(UDPPanel, QStringLiteral("UDP Socket"), 10, 8, true);
    Caption(UDPPanel, QStringLiteral("Eigene Adresse"), 10, 34, false, true);
    Caption(UDPPanel, QStringLiteral("IP-Adresse"), 10, 58);
    ComboBoxUDPLocalIP = Combo(UDPPanel, {}, true, 110, 54);
    Caption(UDPPanel, QStringLiteral("Port"), 10, 90);
    EditUDPLocalPort = new QLineEdit(UDPPanel);
    EditUDPLocalPort->setGeometry(110, 86, 120, 22);
    Caption(UDPPanel, QStringLiteral("Gegenstelle"), 10, 120, false, true);
    Caption(UDPPanel, QStringLiteral("IP-Adresse"), 10, 144);
    ComboBoxUDPClientIP = Combo(UDPPanel, {}, true, 110, 140);
    Caption(UDPPanel, QStringLiteral("Port"), 10, 176);
    EditUDPClientPort = new QLineEdit(UDPPanel);
    EditUDPClientPort->setGeometry(110, 172, 120, 22);
    FilterRows(UDPPanel, 206, CheckBoxUDPFilter, EditUDPA, EditUDPB);

    for (QLineEdit* e : {ComboBoxUDPLocalIP->lineEdit(), EditUDPLocalPort,
                         ComboBoxUDPClientIP->lineEdit(), EditUDPClientPort})
        connect(e, &QLineEdit::editingFinished, this,
                &TInterfaceSheet::ParamsUDPPortEditingDone);
    connect(CheckBoxUDPFilter, &QCheckBox::toggled, this,
            [this] { CheckBoxFilterChange(CheckBoxUDPFilter); });
    for (QLineEdit* e : {EditComA, EditComB, EditUDPA, EditUDPB}) {
        e->installEventFilter(this);
        // Enter takes the bound while the cursor stays in the field, so the text is left without
        // its '#'.
        connect(e, &QLineEdit::returnPressed, this, [this, e] { TakeFilterBound(e, false); });
    }
    return page;
}

TPortBox* TInterfaceSheet::CreateBox(TPXPort* Port) {
    auto* box = new TPortBox(Port, Frame);
    PortBoxList.push_back(box);
    connect(box, &TPortBox::Clicked, this, &TInterfaceSheet::SelectBox);
    connect(box, &TPortBox::DeletePressed, this, [this](TPortBox*) { RemoveSelectedPort(); });
    // The box is on its way out, so its pointer is compared but not used. It has to leave the list
    // before LayoutBoxes runs, which would otherwise move a dead box.
    connect(box, &TPortBox::Destroyed, this, [this](TPortBox* b) {
        std::erase(PortBoxList, b);
        if (SelectedBox == b) {
            SelectedBox = nullptr;
            Notebook1->hide();
        }
        LayoutBoxes();
    });
    box->show();
    LayoutBoxes();
    return box;
}

void TInterfaceSheet::ShowPortStates() {
    // The time is read once, so all boxes judge their state by the same moment.
    const int64_t now = TPXPort::NowMs();
    for (TPortBox* box : PortBoxList)
        box->ShowState(now);
}

// Stacks the boxes with one row of backdrop between them. If BoxHeight were 50, the first would
// cover rows 1 to 50, bottom would become 51 and the next box would start at 52. With no boxes the
// frame shrinks to a height of 1.
void TInterfaceSheet::LayoutBoxes() {
    int bottom = 0;
    for (TPortBox* box : PortBoxList) {
        box->setGeometry(0, bottom + 1, 352, TPortBox::BoxHeight);
        bottom = box->geometry().bottom() + 1;
    }
    Frame->resize(352, bottom + 1);
    // The extra 16 pixels of width leave room for the vertical scroll bar beside the boxes.
    ScrollBoxPB->setGeometry(16, 16, 352 + 16, std::max(height() - 16, 0));
}

// Box must not be null. SelectedBox is set before the fields are filled, because both update
// methods read the port from it.
void TInterfaceSheet::SelectBox(TPortBox* Box) {
    if (SelectedBox && SelectedBox != Box)
        SelectedBox->SetSelected(false);
    SelectedBox = Box;
    Box->SetSelected(true);
    // Kinds count from 1 and pages from 0.
    Notebook1->setCurrentIndex(Box->Kind - 1);
    if (Box->Kind == TPortBox::KindCom)
        ComPortSettingUpdate();
    else
        UDPSettingUpdate();
    Notebook1->show();
}

void TInterfaceSheet::Deselect() {
    if (SelectedBox)
        SelectedBox->SetSelected(false);
    // Cleared before the page is hidden: hiding a field that has the focus can end its edit, and
    // the handlers then find no box and write nothing.
    SelectedBox = nullptr;
    Notebook1->hide();
}

// The ports may have changed while another page was shown, so each box reads its settings again
// and the devices are searched for anew.
void TInterfaceSheet::PreparePage() {
    Deselect();
    for (TPortBox* box : PortBoxList)
        box->ShowSettings();
    UpdatePorts();
    LayoutBoxes();
}

// Devices that are present come first, followed by four numbers for each of three name families,
// so a device that is not plugged in can be chosen too. Names already listed are skipped: if just
// /dev/ttyUSB0 is present, 11 of the 12 fixed names are added.
QStringList TInterfaceSheet::OfferedPortNames(const QStringList& Present) {
    QStringList names = Present;
    for (const char* base : {"/dev/ttyUSB", "/dev/ttyACM", "/dev/ttyS"})
        for (int i = 0; i < 4; ++i) {
            const QString n = QString::fromLatin1(base) + QString::number(i);
            if (!names.contains(n))
                names << n;
        }
    return names;
}

void TInterfaceSheet::UpdatePorts() {
    const QStringList present = AvailableSerialPorts();
    ListPorts(present);
    // Clearing and refilling the box replaces the text in its field, so the text is saved here and
    // put back at the end. The port itself is not touched.
    const QString typed = ComboBoxPort->currentText();
    ComboBoxPort->clear();
    ComboBoxPort->addItems(OfferedPortNames(present));
    ComboBoxPort->setEditText(typed);
}

void TInterfaceSheet::ListPorts(const QStringList& Names) {
    PortsList->clear();
    if (Names.isEmpty()) {
        PortsList->addItem(QStringLiteral("Keine Schnittstellen verfügbar"));
        return;
    }
    // At most 100 names are listed.
    for (qsizetype i = 0; i < Names.size() && i < 100; ++i)
        PortsList->addItem(Names[i]);
}

void TInterfaceSheet::RemoveSelectedPort() {
    if (!SelectedBox)
        return;
    // Hidden while the port is still alive, so an edit that ends through the loss of focus still
    // has a valid port to write to.
    Notebook1->hide();
    TPXPort* port = SelectedBox->Port;
    // Reset before the delete, so the handler for the destroyed box has no selection left to undo.
    SelectedBox = nullptr;
    delete port; // disconnects first and takes its box with it
    LayoutBoxes();
}

// Both panels are resized whichever is visible. The resize of PanelCOM also reaches the event
// filter, which gives the list panel beside it the same height.
void TInterfaceSheet::SetFilterHeight(bool FilterOn) {
    const int h = FilterOn ? FilterOnHeight : FilterOffHeight;
    PanelCOM->resize(PanelCOM->width(), h);
    UDPPanel->resize(UDPPanel->width(), h);
}

void TInterfaceSheet::ComPortSettingUpdate() {
    auto* com = dynamic_cast<TComPort*>(SelectedBox->Port);
    if (!com)
        return;
    // Setting the filter box below sends toggled; without this flag its handler would write to the
    // port while the other fields still show the previous one.
    filling_ = true;
    QString name, parity;
    int baud = 0, dataBits = 8, stopBits = 0;
    com->GetPortName(name);
    com->GetBaudRate(baud);
    com->GetDataBits(dataBits);
    com->GetParity(parity);
    com->GetStopBits(stopBits);
    ComboBoxPort->setEditText(name);
    ComboBoxBaudrate->setEditText(QString::number(baud));
    // A value without an entry leaves the box at its former choice.
    if (dataBits == 7 || dataBits == 8)
        ComboBoxDatenbit->setCurrentIndex(dataBits - 7);
    // The first letter gives the index: "E" is found at 1 and selects "Gerade". Empty or unknown
    // text gives -1, and the choice stays as it was.
    const qsizetype p =
        parity.isEmpty() ? -1 : QLatin1StringView(ParityLetters).indexOf(parity.at(0));
    if (p >= 0)
        ComboBoxParity->setCurrentIndex(static_cast<int>(p));
    // Halving turns the port's value into the index: 0 becomes 0, shown as "1", and 2 becomes 1,
    // shown as "2".
    if (stopBits == 0 || stopBits == 2)
        ComboBoxStoppbit->setCurrentIndex(stopBits / 2);
    CheckBoxComFilter->setChecked(com->FilterActive.load());
    // Needed besides setChecked, which sends no signal if the box already had this state.
    SetFilterHeight(com->FilterActive.load());
    EditComA->setText(QStringLiteral("#%1").arg(com->FilterLow.load()));
    EditComB->setText(QStringLiteral("#%1").arg(com->FilterHigh.load()));
    filling_ = false;
}

// Counterpart of ComPortSettingUpdate for UDP ports, with the same guard by filling_. A port of
// another type leaves the fields unchanged.
void TInterfaceSheet::UDPSettingUpdate() {
    auto* udp = dynamic_cast<TUDPPort*>(SelectedBox->Port);
    if (!udp)
        return;
    filling_ = true;
    QString ip, port, clientIp, clientPort;
    udp->GetLocalIP(ip);
    udp->GetLocalPort(port);
    udp->GetClientIP(clientIp);
    udp->GetClientPort(clientPort);
    ComboBoxUDPLocalIP->setEditText(ip);
    EditUDPLocalPort->setText(port);
    ComboBoxUDPClientIP->setEditText(clientIp);
    EditUDPClientPort->setText(clientPort);
    CheckBoxUDPFilter->setChecked(udp->FilterActive.load());
    SetFilterHeight(udp->FilterActive.load());
    EditUDPA->setText(QStringLiteral("#%1").arg(udp->FilterLow.load()));
    EditUDPB->setText(QStringLiteral("#%1").arg(udp->FilterHigh.load()));
    filling_ = false;
}

// Writes all serial settings to the port, whichever field was edited, then lets the box show them.
// It does nothing while the fields are being filled, without a selection or for a port that is not
// serial.
void TInterfaceSheet::ComboBoxEditingDone() {
    if (filling_ || !SelectedBox)
        return;
    auto* com = dynamic_cast<TComPort*>(SelectedBox->Port);
    if (!com)
        return;
    // The indicator belongs to the settings as they were before this edit.
    SelectedBox->HideIndicator();
    com->SetPortName(ComboBoxPort->currentText());
    bool ok = false;
    const int baud = DigitsToInt(ComboBoxBaudrate->currentText().toStdString(), ok);
    // Text that is not a number leaves the port's baud rate as it was.
    if (ok)
        com->SetBaudRate(baud);
    com->SetDataBits(ComboBoxDatenbit->currentIndex() == 0 ? 7 : 8);
    // With nothing chosen the index is -1; the clamp turns it into 0, which means 'N', and keeps
    // the array access in range.
    const int parity = std::clamp(ComboBoxParity->currentIndex(), 0, ParityCount - 1);
    com->SetParity(QString(QLatin1Char(ParityLetters[parity])));
    com->SetStopBits(ComboBoxStoppbit->currentIndex() == 1 ? 2 : 0);
    SelectedBox->ShowSettings();
}

void TInterfaceSheet::ParamsUDPPortEditingDone() {
    if (filling_ || !SelectedBox)
        return;
    auto* udp = dynamic_cast<TUDPPort*>(SelectedBox->Port);
    if (!udp)
        return;
    // As with the serial settings, the indicator is dropped first; the four texts then go to the
    // port as typed, port numbers included.
    SelectedBox->HideIndicator();
    udp->SetLocalIP(ComboBoxUDPLocalIP->currentText());
    udp->SetLocalPort(EditUDPLocalPort->text());
    udp->SetClientIP(ComboBoxUDPClientIP->currentText());
    udp->SetClientPort(EditUDPClientPort->text());
    SelectedBox->ShowSettings();
}

void TInterfaceSheet::CheckBoxFilterChange(QCheckBox* Box) {
    // Comes before the guard because the panel has to follow the box even while the fields are
    // being filled; just the write to the port is held back then.
    SetFilterHeight(Box->isChecked());
    if (filling_ || !SelectedBox)
        return;
    SelectedBox->Port->SetFilterActive(Box->isChecked());
    SelectedBox->ShowSettings();
}

// Brings the typed bound into the range 1 to 999 and gives it to the selected port, whatever its
// type. "#250" gives 250, 0 or text without a number gives 1, and 1500 gives 999. The field is
// rewritten too, so it shows the value really taken.
void TInterfaceSheet::TakeFilterBound(QLineEdit* Edit, bool Leaving) {
    if (!SelectedBox)
        return;
    QString text = Edit->text();
    if (text.startsWith(QLatin1Char('#')))
        text.remove(0, 1);
    bool ok = false;
    int n = DigitsToInt(text.toStdString(), ok);
    if (!ok || n == 0)
        n = 1;
    if (n >= 1000)
        n = 999;
    // A field that is being left gets its '#' back; after Enter it keeps the bare digits, ready
    // for more typing.
    Edit->setText(Leaving ? QStringLiteral("#%1").arg(n) : QString::number(n));
    if (Edit == EditComA || Edit == EditUDPA)
        SelectedBox->Port->SetFilterLow(n);
    else
        SelectedBox->Port->SetFilterHigh(n);
    SelectedBox->ShowSettings();
}

// Presses that no child widget accepts travel up to here and end the selection.
void TInterfaceSheet::mousePressEvent(QMouseEvent* Event) {
    Deselect();
    QWidget::mousePressEvent(Event);
}

// Handles presses beside the boxes, the height of the list panel, and the keys and focus of the
// four filter fields. Returning true swallows an event; in the other cases the watched widget
// still gets it.
bool TInterfaceSheet::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == ScrollBoxPB->viewport() && Event->type() == QEvent::MouseButtonPress) {
        Deselect(); // a click beside the boxes
        return false;
    }
    if (Watched == PanelCOM && Event->type() == QEvent::Resize) {
        if (auto* list = PanelCOM->parentWidget()->findChild<QWidget*>(QStringLiteral("PanelPorts")))
            list->resize(list->width(), PanelCOM->height());
        return false;
    }
    auto* edit = qobject_cast<QLineEdit*>(Watched);
    if (edit && (edit == EditComA || edit == EditComB || edit == EditUDPA || edit == EditUDPB)) {
        switch (Event->type()) {
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(Event);
            // Judged by the text the key produces, so a key that would put anything but a digit
            // into the field is stopped before it gets there.
            const QString t = key->text();
            // Digits and backspace; keys without text (Tab, arrows, Enter) pass.
            if (!t.isEmpty() && key->key() != Qt::Key_Backspace && key->key() != Qt::Key_Return &&
                key->key() != Qt::Key_Enter && !(t.size() == 1 && t[0] >= QLatin1Char('0') && t[0] <= QLatin1Char('9')))
                return true;
            break;
        }
        case QEvent::FocusIn:
            // The '#' is for display and cannot be typed, so it is removed while the field is
            // being edited; leaving the field puts it back.
            if (edit->text().startsWith(QLatin1Char('#')))
                edit->setText(edit->text().mid(1));
            break;
        case QEvent::FocusOut:
            // Leaving the field takes the bound just as Enter does, so a typed value is not lost
            // when the user clicks elsewhere.
            TakeFilterBound(edit, true);
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(Watched, Event);
}
