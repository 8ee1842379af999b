/*
 * Lets the user edit a serial port's settings and see which devices are present. fill copies the
 * settings of a port into the boxes, and editingDone carries the boxes back into the port whenever
 * the user finishes an entry. Both translate between box positions and stored values, so a change
 * to one mapping needs the same change in the other. updatePorts renews the device list and the
 * names offered without touching the name entered.
 */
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

constexpr Color panelColour = 0xE1DEC4;
// The parity choices in the order of the box, by their letters.
constexpr char parityLetters[] = "NEOMS";
// sizeof counts the closing zero too, so this is 6 - 1 = 5.
constexpr int parityCount = static_cast<int>(sizeof(parityLetters)) - 1;

} // namespace

ComPortRows::ComPortRows(QWidget* parent) : PortSettingsRows(tr("Serielle Schnittstelle"), parent) {
    const char* captions[] = {QT_TR_NOOP("Port"), QT_TR_NOOP("Baudrate"), QT_TR_NOOP("Datenbit"),
                              QT_TR_NOOP("Parität"), QT_TR_NOOP("Stoppbit")};
    // Rows are 32 pixels apart, and each box stands 4 pixels above its caption: the last caption
    // is at 42 + 4 * 32 = 170, its box at 166.
    for (int i = 0; i < 5; ++i)
        caption(panel, tr(captions[i]), 10, 42 + i * 32);
    // Filled when the page is entered: looking for devices takes a while.
    comboBoxPort = combo(panel, {}, true, 110, 38);
    comboBoxBaudrate = combo(panel,
                             {"300", "600", "1200", "2400", "4800", "7200", "9600", "14400",
                              "19200", "38400", "57600", "115200", "230400", "460800", "921600"},
                             true, 110, 70);
    comboBoxDataBits = combo(panel, {"7", "8"}, false, 110, 102);
    comboBoxParity = combo(
        panel, {tr("Keine"), tr("Gerade"), tr("Ungerade"), tr("Markierung"), tr("Leerzeichen")},
        false, 110, 134);
    comboBoxStopBits = combo(panel, {"1", "2"}, false, 110, 166);
    addFilterRows();

    panelPorts = new QWidget(this);
    fillWidget(panelPorts, panelColour);
    panelPorts->setGeometry(panelWidth + 5, 0, 250, filterOffHeight);
    caption(panelPorts, tr("Verfügbare Schnittstellen"), 10, 8, true);
    portsList = new QListWidget(panelPorts);
    portsList->setGeometry(10, 34, 230, 150);
    portsList->setSelectionMode(QAbstractItemView::NoSelection);
    buttonRefresh = new QPushButton(tr("Aktualisieren"), panelPorts);
    buttonRefresh->setGeometry(10, 192, 120, 26);
    connect(buttonRefresh, &QPushButton::clicked, this, &ComPortRows::updatePorts);

    // Text typed into the two editable boxes is reported by their line edits. A choice from a list
    // comes through activated, which fires for the user only, so fill does not trigger
    // editingDone.
    for (QComboBox* c : {comboBoxPort, comboBoxBaudrate})
        connect(c->lineEdit(), &QLineEdit::editingFinished, this, &ComPortRows::editingDone);
    for (QComboBox* c : {comboBoxDataBits, comboBoxParity, comboBoxStopBits, comboBoxPort,
                         comboBoxBaudrate})
        connect(c, &QComboBox::activated, this, &ComPortRows::editingDone);
}

void ComPortRows::panelHeightChanged(int H) { panelPorts->resize(panelPorts->width(), H); }

// The ports present keep their order at the front, and a usual name is added only if it is not
// there yet. With just /dev/ttyUSB0 present, the result has 1 + 11 = 12 names.
QStringList ComPortRows::offeredPortNames(const QStringList& present) {
    QStringList names = present;
    for (const char* base : {"/dev/ttyUSB", "/dev/ttyACM", "/dev/ttyS"})
        for (int i = 0; i < 4; ++i) {
            const QString n = QString::fromLatin1(base) + QString::number(i);
            if (!names.contains(n))
                names << n;
        }
    return names;
}

void ComPortRows::updatePorts() {
    const QStringList present = availableSerialPorts();
    listPorts(present);
    // clear() and addItems() change the edit text, so it is saved here and put back afterwards,
    // even if no listed device has that name.
    const QString typed = comboBoxPort->currentText();
    comboBoxPort->clear();
    comboBoxPort->addItems(offeredPortNames(present));
    comboBoxPort->setEditText(typed);
}

void ComPortRows::listPorts(const QStringList& names) {
    portsList->clear();
    if (names.isEmpty()) {
        portsList->addItem(tr("Keine Schnittstellen verfügbar"));
        return;
    }
    for (qsizetype i = 0; i < names.size() && i < 100; ++i)
        portsList->addItem(names[i]);
}

// The port must be a ComPort, since the cast is not checked. A value without a matching choice
// leaves its box as it was.
void ComPortRows::fill(Port* port) {
    const ComPortSettings& s = static_cast<ComPort*>(port)->settings();
    comboBoxPort->setEditText(s.portName());
    comboBoxBaudrate->setEditText(QString::number(s.baudRate()));
    if (s.dataBits() == 7 || s.dataBits() == 8)
        comboBoxDataBits->setCurrentIndex(s.dataBits() - 7);
    // The position of the letter is the index in the box: 'O' is at 2, which selects "Ungerade".
    const qsizetype p = QLatin1StringView(parityLetters).indexOf(QLatin1Char(s.parity()));
    if (p >= 0)
        comboBoxParity->setCurrentIndex(static_cast<int>(p));
    // One stop bit is stored as 0 and two as 2, so halving gives the index 0 or 1.
    if (s.stopBits() == 0 || s.stopBits() == 2)
        comboBoxStopBits->setCurrentIndex(s.stopBits() / 2);
}

void ComPortRows::editingDone() {
    if (!takesEdit())
        return;
    auto* com = static_cast<ComPort*>(box()->port);
    // Works on a copy and sets it as a whole, so the port gets all changes in one call. A rate
    // that is not a valid number keeps the old one.
    ComPortSettings s = com->settings();
    s.setPortName(comboBoxPort->currentText());
    bool ok = false;
    const int baud = digitsToInt(comboBoxBaudrate->currentText().toStdString(), ok);
    if (ok)
        s.setBaudRate(baud);
    s.setDataBits(comboBoxDataBits->currentIndex() == 0 ? 7 : 8);
    // A box without a selection has index -1, which the clamp turns into 0, no parity.
    const int parity = std::clamp(comboBoxParity->currentIndex(), 0, parityCount - 1);
    s.setParity(QString(QLatin1Char(parityLetters[parity])));
    s.setStopBits(comboBoxStopBits->currentIndex() == 1 ? 2 : 0);
    com->setSettings(s);
    edited();
}
