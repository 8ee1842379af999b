#pragma once

#include "PortSettingsRows.h"

// The UDP port's settings: its own address and port, and the peer's.
class TUdpPortRows : public TPortSettingsRows {
    Q_OBJECT
public:
    explicit TUdpPortRows(QWidget* Parent = nullptr);

    // The box of a UDP port.
    static QString BoxTitle() { return QStringLiteral("IP/UDP Socket"); }
    static QString BoxIcon() { return QStringLiteral("44x12_UDP"); }

    QComboBox* ComboBoxUDPLocalIP;
    QLineEdit* EditUDPLocalPort;
    QComboBox* ComboBoxUDPClientIP;
    QLineEdit* EditUDPClientPort;

protected:
    void Fill(TPort* Port) override;

private:
    void EditingDone();
};
