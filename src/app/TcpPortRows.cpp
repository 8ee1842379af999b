/*
 * Shows the settings of a TCP port and writes edits back to it. fill copies the port's settings
 * into the fields, and editingDone takes every field back in one go, whichever was edited. Both
 * end in showMode, so only the address and port of the chosen mode can be edited.
 */
#include "TcpPortRows.h"

#include "PortBox.h"
#include "TcpPort.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

QLineEdit* rowEdit(QWidget* parent, int Y) {
    auto* e = new QLineEdit(parent);
    e->setGeometry(110, Y, 120, 22);
    return e;
}

} // namespace

TcpPortRows::TcpPortRows(QWidget* parent)
    : PortSettingsRows(tr("TCP-Verbindung"), parent) {
    caption(panel, tr("Betriebsart"), 10, 38);
    // The order counts: fill and editingDone take index 1 as Server and anything else as Client.
    comboBoxMode = combo(panel, {QStringLiteral("Client"), QStringLiteral("Server")}, false, 110, 34);
    comboBoxMode->setToolTip(tr("Client: verbindet sich mit dem Gerät\n"
                                "Server: wartet, bis sich das Gerät verbindet"));
    caption(panel, tr("Gerät (Client)"), 10, 62, false, true);
    caption(panel, tr("Adresse"), 10, 86);
    editHost = rowEdit(panel, 82);
    editHost->setToolTip(tr("IP-Adresse oder Name des Geräts"));
    caption(panel, tr("Port"), 10, 112);
    editPort = rowEdit(panel, 108);
    caption(panel, tr("Eigene Adresse (Server)"), 10, 134, false, true);
    caption(panel, tr("Adresse"), 10, 158);
    editListenIP = rowEdit(panel, 154);
    editListenIP->setToolTip(tr("Die Adresse dieses Rechners, auf der gewartet wird (0.0.0.0: alle)"));
    caption(panel, tr("Port"), 10, 184);
    editListenPort = rowEdit(panel, 180);
    addFilterRows();

    // editingFinished and activated come from the user's input, not from setText or
    // setCurrentIndex, so fill does not set off editingDone.
    for (QLineEdit* e : {editHost, editPort, editListenIP, editListenPort})
        connect(e, &QLineEdit::editingFinished, this, &TcpPortRows::editingDone);
    connect(comboBoxMode, &QComboBox::activated, this, &TcpPortRows::editingDone);
}

// The cast is unchecked: the port passed in must be a TcpPort.
void TcpPortRows::fill(Port* port) {
    const TcpPortSettings& s = static_cast<TcpPort*>(port)->settings();
    comboBoxMode->setCurrentIndex(s.server() ? 1 : 0);
    editHost->setText(s.host());
    editPort->setText(s.port());
    editListenIP->setText(s.listenIP());
    editListenPort->setText(s.listenPort());
    showMode(s.server());
}

// Disabled fields keep their text, and editingDone still stores it, so switching to Server and
// back does not lose the device's address.
void TcpPortRows::showMode(bool server) {
    editHost->setEnabled(!server);
    editPort->setEnabled(!server);
    editListenIP->setEnabled(server);
    editListenPort->setEnabled(server);
}

void TcpPortRows::editingDone() {
    if (!takesEdit())
        return;
    auto* tcp = static_cast<TcpPort*>(box()->port);
    // Starts from a copy of the present settings, so whatever these fields do not cover stays as
    // it was, and the port gets the result in a single setSettings call.
    TcpPortSettings s = tcp->settings();
    s.setMode(comboBoxMode->currentIndex() == 1 ? TcpPortSettings::Mode::Server
                                                : TcpPortSettings::Mode::Client);
    s.setHost(editHost->text().trimmed());
    s.setPort(editPort->text().trimmed());
    s.setListenIP(editListenIP->text().trimmed());
    s.setListenPort(editListenPort->text().trimmed());
    tcp->setSettings(s);
    showMode(s.server());
    edited();
}
