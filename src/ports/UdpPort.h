#pragma once

#include "NetAddress.h"
#include "UdpPortSettings.h"
#include "PortThread.h"
#include "Port.h"

#include <QString>

#include <memory>
#include <mutex>

// A UDP socket bound to the settings' local address and port and fixed on
// one peer: everything is sent there, and only its datagrams are received.
class UdpPort : public Port {
    Q_OBJECT
public:
    using Settings = UdpPortSettings;

    UdpPort();
    ~UdpPort() override;

    const char* typeKey() const override { return Settings::recordKey; }
    QString settingsSummary() const override { return settings().summary(); }
    // "UDP 192.168.2.7 /15005": the peer, which is the device.
    QString deviceName() const override;
    // Any thread (a send reads the peer while the page may edit it). New
    // peer fields during a run take effect at once: every send goes to the
    // peer as resolved when the run connected or the peer was last set.
    UdpPortSettings settings() const;
    void setSettings(const UdpPortSettings& S);

    void connectDevice() override;
    void disconnectDevice() override;
    void startReceiving() override;
    void send(std::string_view command) override;

private:
    // Looks the peer up again after the page changed it during a run; a peer
    // that cannot be resolved gets nothing until it is corrected.
    void resolvePeer();

    class UDPThread;
    friend class UDPThread;

    mutable std::mutex fieldLock_;
    UdpPortSettings settings_;           // under fieldLock_
    std::shared_ptr<const NetAddress> peer_; // resolved, under fieldLock_

    LineShare share_;
    std::unique_ptr<UDPThread> thread_;
};
