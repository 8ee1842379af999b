#pragma once

#include "UdpPortSettings.h"
#include "PortThread.h"
#include "Port.h"

#include <QString>

#include <memory>
#include <mutex>

// A UDP socket bound to the settings' local address and port and fixed on
// one peer: everything is sent there, and only its datagrams are received.
class TUdpPort : public TPort {
    Q_OBJECT
public:
    using TSettings = TUdpPortSettings;

    TUdpPort();
    ~TUdpPort() override;

    const char* TypeKey() const override { return TSettings::RecordKey; }
    QString SettingsSummary() const override { return Settings().Summary(); }
    // Any thread (a send reads the peer while the page may edit it). New
    // peer fields during a run take effect at once: every send goes to the
    // peer as resolved when the run connected or the peer was last set.
    TUdpPortSettings Settings() const;
    void SetSettings(const TUdpPortSettings& S);

    void Connect() override;
    void Disconnect() override;
    void StartReceiving() override;
    void Send(std::string_view Command) override;

    struct TAddress;

private:
    // Looks the peer up again after the page changed it during a run; a peer
    // that cannot be resolved gets nothing until it is corrected.
    void ResolvePeer();

    class TUDPThread;
    friend class TUDPThread;

    mutable std::mutex fieldLock_;
    TUdpPortSettings settings_;           // under fieldLock_
    std::shared_ptr<const TAddress> peer_; // resolved, under fieldLock_

    TLineShare share_;
    std::unique_ptr<TUDPThread> thread_;
};
