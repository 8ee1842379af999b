#pragma once

#include "ComPortSettings.h"
#include "PortThread.h"
#include "Port.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>

// A serial line: opened raw, without flow control, by its device name; a
// receive thread frames the characters into commands.
class ComPort : public Port {
    Q_OBJECT
public:
    using Settings = ComPortSettings;

    ComPort();
    ~ComPort() override;

    const char* typeKey() const override { return Settings::recordKey; }
    QString settingsSummary() const override { return settings_.summary(); }
    QString deviceName() const override { return settings_.portName(); }
    // The device is looked for again under the same name (an adapter
    // plugged in again).
    bool canReconnect() const override { return true; }
    // Main thread; they take effect at the next Connect.
    const ComPortSettings& settings() const { return settings_; }
    void setSettings(const ComPortSettings& S) { settings_ = S; }

    void connectDevice() override;
    void disconnectDevice() override;
    void startReceiving() override;
    // True during a run once the device has gone (unplugged, hung up).
    bool connectionLost() override;
    void send(std::string_view command) override;

private:
    class ComThread;
    friend class ComThread;

    ComPortSettings settings_;

    LineShare share_;
    std::unique_ptr<ComThread> thread_;
    std::atomic<bool> lost_{false};
};

// Device names of the serial ports present, e.g. "/dev/ttyUSB0".
QStringList availableSerialPorts();
