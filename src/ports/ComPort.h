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
class TComPort : public TPort {
    Q_OBJECT
public:
    using TSettings = TComPortSettings;

    TComPort();
    ~TComPort() override;

    const char* TypeKey() const override { return TSettings::RecordKey; }
    QString SettingsSummary() const override { return settings_.Summary(); }
    // Main thread; they take effect at the next Connect.
    const TComPortSettings& Settings() const { return settings_; }
    void SetSettings(const TComPortSettings& S) { settings_ = S; }

    void Connect() override;
    void Disconnect() override;
    void StartReceiving() override;
    // True during a run once the device has gone (unplugged, hung up).
    bool ConnectionLost() override;
    void Send(std::string_view Command) override;

private:
    class TComThread;
    friend class TComThread;

    TComPortSettings settings_;

    TLineShare share_;
    std::unique_ptr<TComThread> thread_;
    std::atomic<bool> lost_{false};
};

// Device names of the serial ports present, e.g. "/dev/ttyUSB0".
QStringList AvailableSerialPorts();
