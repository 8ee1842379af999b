#pragma once

#include <QString>

// The line settings of a serial port; they take effect at the next Connect.
// Values the line cannot take (data bits other than 5..8, stop-bit codes
// other than 0, 1, 2, parity letters other than N, E, O, M, S, rates of 0 or
// less) leave the setting as it was.
class ComPortSettings {
public:
    // The port's project-file record.
    static constexpr const char* recordKey = "PXCOMPORT";
    // A USB serial adapter is what a device is usually plugged in through
    // on Linux. We do not pick the first port present instead: a default
    // that changes with whatever happens to be plugged in would make saved
    // projects and tests depend on the machine.
    static constexpr const char* defaultPortName = "/dev/ttyUSB0";

    QString getPortName() const { return portName_; }
    void setPortName(const QString& V) { portName_ = V; }
    int getBaudRate() const { return baudRate_; }
    void setBaudRate(int V);
    int getDataBits() const { return dataBits_; }
    void setDataBits(int V);
    // One letter; setting takes the first character of V.
    QString getParity() const { return QString(QChar(parity_)); }
    void setParity(const QString& V);
    // 0 one stop bit, 1 one and a half, 2 two.
    int getStopBits() const { return stopBits_; }
    void setStopBits(int V);

    const QString& portName() const { return portName_; }
    int baudRate() const { return baudRate_; }
    int dataBits() const { return dataBits_; }
    char parity() const { return parity_; }
    int stopBits() const { return stopBits_; }

    // "COM5 | 115200 |"
    QString summary() const;

    // The record's entries in file order, for a builder R with
    // string(key, getter, setter) and integer(key, getter, setter).
    template <class R>
    static void describe(R& record) {
        using S = ComPortSettings;
        record.string("port", &S::getPortName, &S::setPortName);
        record.integer("baudrate", &S::getBaudRate, &S::setBaudRate);
        record.integer("databit", &S::getDataBits, &S::setDataBits);
        record.string("parity", &S::getParity, &S::setParity);
        record.integer("stopbit", &S::getStopBits, &S::setStopBits);
    }

    bool operator==(const ComPortSettings&) const = default;

private:
    QString portName_ = QString::fromLatin1(defaultPortName);
    int baudRate_ = 115200;
    int dataBits_ = 8;
    char parity_ = 'N';
    int stopBits_ = 0;
};
