/*
 * Lays out the address and port rows of a UDP port and carries values both ways: fill shows the
 * port's settings, and editingDone writes the four fields back when one of them is finished.
 */
#include "UdpPortRows.h"

#include "PortBox.h"
#include "UdpPort.h"

#include <QComboBox>
#include <QLineEdit>

UdpPortRows::UdpPortRows(QWidget* parent) : PortSettingsRows(tr("UDP-Verbindung"), parent) {
    caption(panel, tr("Eigene Adresse"), 10, 34, false, true);
    caption(panel, tr("IP-Adresse"), 10, 58);
    comboBoxUDPLocalIP = combo(panel, {}, true, 110, 54);
    caption(panel, tr("Port"), 10, 90);
    editUDPLocalPort = new QLineEdit(panel);
    editUDPLocalPort->setGeometry(110, 86, 120, 22);
    caption(panel, tr("Gegenstelle"), 10, 120, false, true);
    caption(panel, tr("IP-Adresse"), 10, 144);
    comboBoxUDPClientIP = combo(panel, {}, true, 110, 140);
    caption(panel, tr("Port"), 10, 176);
    editUDPClientPort = new QLineEdit(panel);
    editUDPClientPort->setGeometry(110, 172, 120, 22);
    addFilterRows();

    // The addresses are editable combo boxes, so it is their inner line edits that report the end
    // of typing.
    for (QLineEdit* e : {comboBoxUDPLocalIP->lineEdit(), editUDPLocalPort,
                         comboBoxUDPClientIP->lineEdit(), editUDPClientPort})
        connect(e, &QLineEdit::editingFinished, this, &UdpPortRows::editingDone);
}

// The cast is unchecked: port must be a UdpPort and not null.
void UdpPortRows::fill(Port* port) {
    const UdpPortSettings s = static_cast<UdpPort*>(port)->settings();
    comboBoxUDPLocalIP->setEditText(s.localIP());
    editUDPLocalPort->setText(s.localPort());
    comboBoxUDPClientIP->setEditText(s.clientIP());
    editUDPClientPort->setText(s.clientPort());
}

void UdpPortRows::editingDone() {
    if (!takesEdit())
        return;
    auto* udp = static_cast<UdpPort*>(box()->port);
    // Starts from the port's current settings, so whatever has no row here keeps its value when
    // the whole set is written back.
    UdpPortSettings s = udp->settings();
    s.setLocalIP(comboBoxUDPLocalIP->currentText());
    s.setLocalPort(editUDPLocalPort->text());
    s.setClientIP(comboBoxUDPClientIP->currentText());
    s.setClientPort(editUDPClientPort->text());
    udp->setSettings(s);
    edited();
}
