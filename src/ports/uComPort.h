#pragma once

#include "uPortThread.h"
#include "uPorts.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>

// A serial line: opened raw, without flow control, by its device name; a
// receive thread frames the characters into commands.
class TComPort : public TPXPort {
    Q_OBJECT
public:
    // A USB serial adapter is what a device is usually plugged in through
    // on Linux. We do not pick the first port present instead: a default
    // that changes with whatever happens to be plugged in would make saved
    // projects and tests depend on the machine.
    static constexpr const char* DefaultPortName = "/dev/ttyUSB0";

    TComPort();
    ~TComPort() override;

    void Connect() override;
    void Disconnect() override;
    void StartReceiving() override;
    // True during a run once the device has gone (unplugged, hung up).
    bool ConnectionLost() override;
    void Send(std::string_view Command) override;

    // The line settings; they take effect at the next Connect. Values the
    // line cannot take (data bits other than 5..8, stop-bit codes other than
    // 0, 1, 2, parity letters other than N, E, O, M, S, rates of 0 or less)
    // leave the setting as it was.
    void GetPortName(QString& V) const { V = portName_; }
    void SetPortName(const QString& V) { portName_ = V; }
    void GetBaudRate(int& V) const { V = baudRate_; }
    void SetBaudRate(int V);
    void GetDataBits(int& V) const { V = dataBits_; }
    void SetDataBits(int V);
    // One letter; setting takes the first character of V.
    void GetParity(QString& V) const { V = QString(QChar(parity_)); }
    void SetParity(const QString& V);
    // 0 one stop bit, 1 one and a half, 2 two.
    void GetStopBits(int& V) const { V = stopBits_; }
    void SetStopBits(int V);

    // The error number of the last Connect (0 after success), for tracing.
    int LastError() const { return lastError_; }

private:
    class TComThread;
    friend class TComThread;

    QString portName_ = QString::fromLatin1(DefaultPortName);
    int baudRate_ = 115200;
    int dataBits_ = 8;
    char parity_ = 'N';
    int stopBits_ = 0;
    int lastError_ = 0;

    TLineShare share_;
    std::unique_ptr<TComThread> thread_;
    std::atomic<bool> lost_{false};
};

// Device names of the serial ports present, e.g. "/dev/ttyUSB0".
QStringList AvailableSerialPorts();
