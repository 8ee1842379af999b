#pragma once

#include "PortSettingsRows.h"

// The TCP port's settings: client or server, the device's address and
// port (client), the own address and port to listen on (server).
class TcpPortRows : public PortSettingsRows {
    Q_OBJECT
public:
    explicit TcpPortRows(QWidget* parent = nullptr);

    // The box of a TCP port.
    static QString boxTitle() { return tr("TCP-Verbindung"); }
    static QString boxIcon() { return QStringLiteral("44x12_TCP"); }

    // "Client", "Server"
    QComboBox* comboBoxMode;
    QLineEdit* editHost;
    QLineEdit* editPort;
    QLineEdit* editListenIP;
    QLineEdit* editListenPort;

protected:
    void fill(Port* port) override;

private:
    void editingDone();
    // The rows of the other mode are not used and say so.
    void showMode(bool server);
};
