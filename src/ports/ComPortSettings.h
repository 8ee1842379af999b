#pragma once

#include <QString>

// The line settings of a serial port; they take effect at the next Connect.
// Values the line cannot take (data bits other than 5..8, stop-bit codes
// other than 0, 1, 2, parity letters other than N, E, O, M, S, rates of 0 or
// less) leave the setting as it was.
class TComPortSettings {
public:
    // The port's project-file record.
    static constexpr const char* RecordKey = "PXCOMPORT";
    // A USB serial adapter is what a device is usually plugged in through
    // on Linux. We do not pick the first port present instead: a default
    // that changes with whatever happens to be plugged in would make saved
    // projects and tests depend on the machine.
    static constexpr const char* DefaultPortName = "/dev/ttyUSB0";

    QString GetPortName() const { return portName_; }
    void SetPortName(const QString& V) { portName_ = V; }
    int GetBaudRate() const { return baudRate_; }
    void SetBaudRate(int V);
    int GetDataBits() const { return dataBits_; }
    void SetDataBits(int V);
    // One letter; setting takes the first character of V.
    QString GetParity() const { return QString(QChar(parity_)); }
    void SetParity(const QString& V);
    // 0 one stop bit, 1 one and a half, 2 two.
    int GetStopBits() const { return stopBits_; }
    void SetStopBits(int V);

    const QString& PortName() const { return portName_; }
    int BaudRate() const { return baudRate_; }
    int DataBits() const { return dataBits_; }
    char Parity() const { return parity_; }
    int StopBits() const { return stopBits_; }

    // "COM5 | 115200 |"
    QString Summary() const;

    // The record's entries in file order, for a builder R with
    // String(key, getter, setter) and Integer(key, getter, setter).
    template <class R>
    static void Describe(R& Record) {
        using S = TComPortSettings;
        Record.String("port", &S::GetPortName, &S::SetPortName);
        Record.Integer("baudrate", &S::GetBaudRate, &S::SetBaudRate);
        Record.Integer("databit", &S::GetDataBits, &S::SetDataBits);
        Record.String("parity", &S::GetParity, &S::SetParity);
        Record.Integer("stopbit", &S::GetStopBits, &S::SetStopBits);
    }

    bool operator==(const TComPortSettings&) const = default;

private:
    QString portName_ = QString::fromLatin1(DefaultPortName);
    int baudRate_ = 115200;
    int dataBits_ = 8;
    char parity_ = 'N';
    int stopBits_ = 0;
};
