#include "ComPortRows.h"

#include "Color.h"
#include "ComPort.h"
#include "Convert.h"
#include "PortBox.h"
#include "WidgetColor.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>

namespace {

constexpr TColor PanelColour = 0xE1DEC4;
// The parity choices in the order of the box, by their letters.
constexpr char ParityLetters[] = "NEOMS";
constexpr int ParityCount = static_cast<int>(sizeof(ParityLetters)) - 1;

} // namespace

TComPortRows::TComPortRows(QWidget* Parent)
    : TPortSettingsRows(QStringLiteral("Serielle Schnittstelle"), Parent) {
    const char* captions[] = {"Port", "Baudrate", "Datenbit", "Parität", "Stoppbit"};
    for (int i = 0; i < 5; ++i)
        Caption(Panel, QString::fromUtf8(captions[i]), 10, 42 + i * 32);
    // Filled when the page is entered: looking for devices takes a while.
    ComboBoxPort = Combo(Panel, {}, true, 110, 38);
    ComboBoxBaudrate = Combo(Panel,
                             {"300", "600", "1200", "2400", "4800", "7200", "9600", "14400",
                              "19200", "38400", "57600", "115200", "230400", "460800", "921600"},
                             true, 110, 70);
    ComboBoxDatenbit = Combo(Panel, {"7", "8"}, false, 110, 102);
    ComboBoxParity = Combo(Panel,
                           {QStringLiteral("Keine"), QStringLiteral("Gerade"),
                            QStringLiteral("Ungerade"), QStringLiteral("Markierung"),
                            QStringLiteral("Leerzeichen")},
                           false, 110, 134);
    ComboBoxStoppbit = Combo(Panel, {"1", "2"}, false, 110, 166);
    AddFilterRows();

    PanelPorts = new QWidget(this);
    FillWidget(PanelPorts, PanelColour);
    PanelPorts->setGeometry(250, 0, 250, FilterOffHeight);
    Caption(PanelPorts, QStringLiteral("Verfügbare Schnittstellen"), 10, 8, true);
    PortsList = new QListWidget(PanelPorts);
    PortsList->setGeometry(10, 34, 230, 150);
    PortsList->setSelectionMode(QAbstractItemView::NoSelection);
    ButtonRefresh = new QPushButton(QStringLiteral("Aktualisieren"), PanelPorts);
    ButtonRefresh->setGeometry(10, 192, 120, 26);
    connect(ButtonRefresh, &QPushButton::clicked, this, &TComPortRows::UpdatePorts);

    for (QComboBox* c : {ComboBoxPort, ComboBoxBaudrate})
        connect(c->lineEdit(), &QLineEdit::editingFinished, this, &TComPortRows::EditingDone);
    for (QComboBox* c : {ComboBoxDatenbit, ComboBoxParity, ComboBoxStoppbit, ComboBoxPort,
                         ComboBoxBaudrate})
        connect(c, &QComboBox::activated, this, &TComPortRows::EditingDone);
}

void TComPortRows::PanelHeightChanged(int H) { PanelPorts->resize(PanelPorts->width(), H); }

QStringList TComPortRows::OfferedPortNames(const QStringList& Present) {
    QStringList names = Present;
    for (const char* base : {"/dev/ttyUSB", "/dev/ttyACM", "/dev/ttyS"})
        for (int i = 0; i < 4; ++i) {
            const QString n = QString::fromLatin1(base) + QString::number(i);
            if (!names.contains(n))
                names << n;
        }
    return names;
}

void TComPortRows::UpdatePorts() {
    const QStringList present = AvailableSerialPorts();
    ListPorts(present);
    const QString typed = ComboBoxPort->currentText();
    ComboBoxPort->clear();
    ComboBoxPort->addItems(OfferedPortNames(present));
    ComboBoxPort->setEditText(typed);
}

void TComPortRows::ListPorts(const QStringList& Names) {
    PortsList->clear();
    if (Names.isEmpty()) {
        PortsList->addItem(QStringLiteral("Keine Schnittstellen verfügbar"));
        return;
    }
    for (qsizetype i = 0; i < Names.size() && i < 100; ++i)
        PortsList->addItem(Names[i]);
}

void TComPortRows::Fill(TPort* Port) {
    const TComPortSettings& s = static_cast<TComPort*>(Port)->Settings();
    ComboBoxPort->setEditText(s.PortName());
    ComboBoxBaudrate->setEditText(QString::number(s.BaudRate()));
    if (s.DataBits() == 7 || s.DataBits() == 8)
        ComboBoxDatenbit->setCurrentIndex(s.DataBits() - 7);
    const qsizetype p = QLatin1StringView(ParityLetters).indexOf(QLatin1Char(s.Parity()));
    if (p >= 0)
        ComboBoxParity->setCurrentIndex(static_cast<int>(p));
    if (s.StopBits() == 0 || s.StopBits() == 2)
        ComboBoxStoppbit->setCurrentIndex(s.StopBits() / 2);
}

void TComPortRows::EditingDone() {
    if (!TakesEdit())
        return;
    auto* com = static_cast<TComPort*>(Box()->Port);
    TComPortSettings s = com->Settings();
    s.SetPortName(ComboBoxPort->currentText());
    bool ok = false;
    const int baud = DigitsToInt(ComboBoxBaudrate->currentText().toStdString(), ok);
    if (ok)
        s.SetBaudRate(baud);
    s.SetDataBits(ComboBoxDatenbit->currentIndex() == 0 ? 7 : 8);
    const int parity = std::clamp(ComboBoxParity->currentIndex(), 0, ParityCount - 1);
    s.SetParity(QString(QLatin1Char(ParityLetters[parity])));
    s.SetStopBits(ComboBoxStoppbit->currentIndex() == 1 ? 2 : 0);
    com->SetSettings(s);
    Edited();
}
