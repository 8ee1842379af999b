#pragma once

#include "Port.h"
#include "PortThread.h"
#include "TcpPortSettings.h"

#include <QString>

#include <memory>
#include <mutex>

// A TCP connection to one device, the byte stream framed like a serial
// line. As a client it connects to the device; as a server it listens and
// takes one device at a time (a second one is turned away and logged).
class TcpPort : public Port {
    Q_OBJECT
public:
    using Settings = TcpPortSettings;

    TcpPort();
    ~TcpPort() override;

    const char* typeKey() const override { return Settings::recordKey; }
    QString settingsSummary() const override { return settings_.summary(); }
    QString deviceName() const override { return settings_.deviceName(); }
    // A client connects again, a server waits for its device again.
    bool canReconnect() const override { return true; }
    // Main thread; they take effect at the next Connect.
    const TcpPortSettings& settings() const { return settings_; }
    void setSettings(const TcpPortSettings& S) { settings_ = S; }

    // How long a client waits for the device to answer its connect.
    static constexpr int connectTimeoutMs = 3000;

    void connectDevice() override;
    void disconnectDevice() override;
    void startReceiving() override;
    bool connectionLost() override;
    // Whole, or the rest dropped after a second without progress (a device
    // that stopped reading must not hold up the panel).
    void send(std::string_view command) override;
    // A server: whether its device is connected now.
    bool deviceConnected() const;

private:
    class TcpThread;
    friend class TcpThread;

    TcpPortSettings settings_;
    // Held by a sender for its whole text, and by the receive thread when
    // it changes the connection; guards thread_ for senders.
    mutable std::mutex sendLock_;
    std::unique_ptr<TcpThread> thread_;
    std::atomic<bool> lost_{false};
};
