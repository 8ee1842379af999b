#pragma once

#include "PortSettingsRows.h"

// The UDP port's settings: its own address and port, and the peer's.
class UdpPortRows : public PortSettingsRows {
    Q_OBJECT
public:
    explicit UdpPortRows(QWidget* parent = nullptr);

    // The box of a UDP port.
    static QString boxTitle() { return tr("UDP-Verbindung"); }
    static QString boxIcon() { return QStringLiteral("44x12_UDP"); }

    QComboBox* comboBoxUDPLocalIP;
    QLineEdit* editUDPLocalPort;
    QComboBox* comboBoxUDPClientIP;
    QLineEdit* editUDPClientPort;

protected:
    void fill(Port* port) override;

private:
    void editingDone();
};
