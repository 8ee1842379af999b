#include "UdpPortRows.h"

#include "PortBox.h"
#include "UdpPort.h"

#include <QComboBox>
#include <QLineEdit>

TUdpPortRows::TUdpPortRows(QWidget* Parent) : TPortSettingsRows(QStringLiteral("UDP Socket"), Parent) {
    Caption(Panel, QStringLiteral("Eigene Adresse"), 10, 34, false, true);
    Caption(Panel, QStringLiteral("IP-Adresse"), 10, 58);
    ComboBoxUDPLocalIP = Combo(Panel, {}, true, 110, 54);
    Caption(Panel, QStringLiteral("Port"), 10, 90);
    EditUDPLocalPort = new QLineEdit(Panel);
    EditUDPLocalPort->setGeometry(110, 86, 120, 22);
    Caption(Panel, QStringLiteral("Gegenstelle"), 10, 120, false, true);
    Caption(Panel, QStringLiteral("IP-Adresse"), 10, 144);
    ComboBoxUDPClientIP = Combo(Panel, {}, true, 110, 140);
    Caption(Panel, QStringLiteral("Port"), 10, 176);
    EditUDPClientPort = new QLineEdit(Panel);
    EditUDPClientPort->setGeometry(110, 172, 120, 22);
    AddFilterRows();

    for (QLineEdit* e : {ComboBoxUDPLocalIP->lineEdit(), EditUDPLocalPort,
                         ComboBoxUDPClientIP->lineEdit(), EditUDPClientPort})
        connect(e, &QLineEdit::editingFinished, this, &TUdpPortRows::EditingDone);
}

void TUdpPortRows::Fill(TPort* Port) {
    const TUdpPortSettings s = static_cast<TUdpPort*>(Port)->Settings();
    ComboBoxUDPLocalIP->setEditText(s.LocalIP());
    EditUDPLocalPort->setText(s.LocalPort());
    ComboBoxUDPClientIP->setEditText(s.ClientIP());
    EditUDPClientPort->setText(s.ClientPort());
}

void TUdpPortRows::EditingDone() {
    if (!TakesEdit())
        return;
    auto* udp = static_cast<TUdpPort*>(Box()->Port);
    TUdpPortSettings s = udp->Settings();
    s.SetLocalIP(ComboBoxUDPLocalIP->currentText());
    s.SetLocalPort(EditUDPLocalPort->text());
    s.SetClientIP(ComboBoxUDPClientIP->currentText());
    s.SetClientPort(EditUDPClientPort->text());
    udp->SetSettings(s);
    Edited();
}
