#pragma once

#include <QString>

#include <utility>

// A UDP port's two ends, as the user typed them: the own address and port
// the socket is bound to, and the peer everything goes to and only whose
// datagrams are taken.
class UdpPortSettings {
public:
    // The port's project-file record.
    static constexpr const char* recordKey = "PXUDPPORT";

    UdpPortSettings() = default;
    UdpPortSettings(QString localIP, QString localPort, QString clientIP, QString clientPort)
        : localIP_(std::move(localIP)), localPort_(std::move(localPort)),
          clientIP_(std::move(clientIP)), clientPort_(std::move(clientPort)) {}

    QString getLocalIP() const { return localIP_; }
    void setLocalIP(const QString& V) { localIP_ = V; }
    QString getLocalPort() const { return localPort_; }
    void setLocalPort(const QString& V) { localPort_ = V; }
    QString getClientIP() const { return clientIP_; }
    void setClientIP(const QString& V) { clientIP_ = V; }
    QString getClientPort() const { return clientPort_; }
    void setClientPort(const QString& V) { clientPort_ = V; }

    const QString& localIP() const { return localIP_; }
    const QString& localPort() const { return localPort_; }
    const QString& clientIP() const { return clientIP_; }
    const QString& clientPort() const { return clientPort_; }

    // "192.168.2.8 /15005 | 192.168.2.7 /15005 |"
    QString summary() const;
    // Whether Other names another peer.
    bool samePeer(const UdpPortSettings& other) const {
        return clientIP_ == other.clientIP_ && clientPort_ == other.clientPort_;
    }

    // The record's entries in file order (see ComPortSettings::describe).
    template <class R>
    static void describe(R& record) {
        using S = UdpPortSettings;
        record.string("ip", &S::getLocalIP, &S::setLocalIP);
        record.string("port", &S::getLocalPort, &S::setLocalPort);
        record.string("clientIp", &S::getClientIP, &S::setClientIP);
        record.string("clientPort", &S::getClientPort, &S::setClientPort);
    }

    bool operator==(const UdpPortSettings&) const = default;

private:
    QString localIP_ = QStringLiteral("192.168.2.8");
    QString localPort_ = QStringLiteral("15005");
    QString clientIP_ = QStringLiteral("192.168.2.7");
    QString clientPort_ = QStringLiteral("15005");
};
