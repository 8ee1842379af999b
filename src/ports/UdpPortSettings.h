#pragma once

#include <QString>

#include <utility>

// A UDP port's two ends, as the user typed them: the own address and port
// the socket is bound to, and the peer everything goes to and only whose
// datagrams are taken.
class TUdpPortSettings {
public:
    // The port's project-file record.
    static constexpr const char* RecordKey = "PXUDPPORT";

    TUdpPortSettings() = default;
    TUdpPortSettings(QString LocalIP, QString LocalPort, QString ClientIP, QString ClientPort)
        : localIP_(std::move(LocalIP)), localPort_(std::move(LocalPort)),
          clientIP_(std::move(ClientIP)), clientPort_(std::move(ClientPort)) {}

    QString GetLocalIP() const { return localIP_; }
    void SetLocalIP(const QString& V) { localIP_ = V; }
    QString GetLocalPort() const { return localPort_; }
    void SetLocalPort(const QString& V) { localPort_ = V; }
    QString GetClientIP() const { return clientIP_; }
    void SetClientIP(const QString& V) { clientIP_ = V; }
    QString GetClientPort() const { return clientPort_; }
    void SetClientPort(const QString& V) { clientPort_ = V; }

    const QString& LocalIP() const { return localIP_; }
    const QString& LocalPort() const { return localPort_; }
    const QString& ClientIP() const { return clientIP_; }
    const QString& ClientPort() const { return clientPort_; }

    // "192.168.2.8 /15005 | 192.168.2.7 /15005 |"
    QString Summary() const;
    // Whether Other names another peer.
    bool SamePeer(const TUdpPortSettings& Other) const {
        return clientIP_ == Other.clientIP_ && clientPort_ == Other.clientPort_;
    }

    // The record's entries in file order (see TComPortSettings::Describe).
    template <class R>
    static void Describe(R& Record) {
        using S = TUdpPortSettings;
        Record.String("ip", &S::GetLocalIP, &S::SetLocalIP);
        Record.String("port", &S::GetLocalPort, &S::SetLocalPort);
        Record.String("clientIp", &S::GetClientIP, &S::SetClientIP);
        Record.String("clientPort", &S::GetClientPort, &S::SetClientPort);
    }

    bool operator==(const TUdpPortSettings&) const = default;

private:
    QString localIP_ = QStringLiteral("192.168.2.8");
    QString localPort_ = QStringLiteral("15005");
    QString clientIP_ = QStringLiteral("192.168.2.7");
    QString clientPort_ = QStringLiteral("15005");
};
