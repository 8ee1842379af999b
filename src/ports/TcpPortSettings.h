#pragma once

#include <QString>

// A TCP port's settings: as a client it connects to the device's address
// and port; as a server it listens on its own address and port and takes
// one device at a time. They take effect at the next Connect.
class TcpPortSettings {
public:
    // The port's project-file record.
    static constexpr const char* recordKey = "PXTCPPORT";
    enum class Mode { Client, Server };

    // "client" or "server"; another text leaves the mode as it was.
    QString getMode() const;
    void setMode(const QString& V);
    QString getHost() const { return host_; }
    void setHost(const QString& V) { host_ = V; }
    QString getPort() const { return port_; }
    void setPort(const QString& V) { port_ = V; }
    QString getListenIP() const { return listenIP_; }
    void setListenIP(const QString& V) { listenIP_ = V; }
    QString getListenPort() const { return listenPort_; }
    void setListenPort(const QString& V) { listenPort_ = V; }

    Mode mode() const { return mode_; }
    void setMode(Mode M) { mode_ = M; }
    bool server() const { return mode_ == Mode::Server; }
    const QString& host() const { return host_; }
    const QString& port() const { return port_; }
    const QString& listenIP() const { return listenIP_; }
    const QString& listenPort() const { return listenPort_; }

    // "Client | 192.168.2.7 /15005" or "Server | 192.168.2.8 /15005"
    QString summary() const;
    // "TCP 192.168.2.7:15005", "TCP-Server 192.168.2.8:15005"
    QString deviceName() const;

    // The record's entries in file order (see ComPortSettings::describe).
    template <class R>
    static void describe(R& record) {
        using S = TcpPortSettings;
        record.string("mode", &S::getMode, &S::setMode);
        record.string("host", &S::getHost, &S::setHost);
        record.string("port", &S::getPort, &S::setPort);
        record.string("listenIp", &S::getListenIP, &S::setListenIP);
        record.string("listenPort", &S::getListenPort, &S::setListenPort);
    }

    bool operator==(const TcpPortSettings&) const = default;

private:
    Mode mode_ = Mode::Client;
    QString host_ = QStringLiteral("192.168.2.7");
    QString port_ = QStringLiteral("15005");
    QString listenIP_ = QStringLiteral("192.168.2.8");
    QString listenPort_ = QStringLiteral("15005");
};
