#pragma once

#include "uPortThread.h"
#include "uPorts.h"

#include <QString>

#include <memory>
#include <mutex>

// A UDP socket bound to LocalIP:LocalPort and fixed on one peer,
// ClientIP:ClientPort: everything is sent there, and only its datagrams are
// received. Ports are held as texts, as the user typed them.
class TUDPPort : public TPXPort {
    Q_OBJECT
public:
    TUDPPort();
    ~TUDPPort() override;

    void Connect() override;
    void Disconnect() override;
    void StartReceiving() override;
    // Every send goes to the peer now in ClientIP:ClientPort, as resolved
    // when the run connected or when the peer was last set.
    void Send(std::string_view Command) override;

    // Any thread (a send reads the peer fields while the page may edit them).
    void GetLocalIP(QString& V) const;
    void SetLocalIP(const QString& V);
    void GetLocalPort(QString& V) const;
    void SetLocalPort(const QString& V);
    void GetClientIP(QString& V) const;
    void SetClientIP(const QString& V);
    void GetClientPort(QString& V) const;
    void SetClientPort(const QString& V);

    // The error number of the last Connect (0 after success), for tracing.
    int LastError() const { return lastError_; }

    struct TAddress;

private:
    // Looks the peer up again after the page changed it during a run; a peer
    // that cannot be resolved gets nothing until it is corrected.
    void ResolvePeer();

    class TUDPThread;
    friend class TUDPThread;

    mutable std::mutex fieldLock_;
    QString localIP_ = QStringLiteral("192.168.2.8");
    QString localPort_ = QStringLiteral("15005");
    QString clientIP_ = QStringLiteral("192.168.2.7");
    QString clientPort_ = QStringLiteral("15005");
    int lastError_ = 0;
    std::shared_ptr<const TAddress> peer_; // resolved, under fieldLock_

    TLineShare share_;
    std::unique_ptr<TUDPThread> thread_;
};
