/*
 * Setters that keep the old value when the new one is out of range, and a one-line summary.
 */
#include "ComPortSettings.h"

void ComPortSettings::setBaudRate(int V) {
    if (V > 0)
        baudRate_ = V;
}

void ComPortSettings::setDataBits(int V) {
    if (V >= 5 && V <= 8)
        dataBits_ = V;
}

void ComPortSettings::setParity(const QString& V) {
    if (V.isEmpty())
        return;
    // "even" gives 'E'; a character outside Latin-1 gives 0, which the test below refuses.
    const char c = V.at(0).toUpper().toLatin1();
    if (c == 'N' || c == 'E' || c == 'O' || c == 'M' || c == 'S')
        parity_ = c;
}

void ComPortSettings::setStopBits(int V) {
    if (V >= 0 && V <= 2)
        stopBits_ = V;
}

QString ComPortSettings::summary() const {
    return portName_ + QStringLiteral(" | ") + QString::number(baudRate_);
}
