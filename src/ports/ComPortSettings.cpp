#include "ComPortSettings.h"

void TComPortSettings::SetBaudRate(int V) {
    if (V > 0)
        baudRate_ = V;
}

void TComPortSettings::SetDataBits(int V) {
    if (V >= 5 && V <= 8)
        dataBits_ = V;
}

void TComPortSettings::SetParity(const QString& V) {
    if (V.isEmpty())
        return;
    const char c = V.at(0).toUpper().toLatin1();
    if (c == 'N' || c == 'E' || c == 'O' || c == 'M' || c == 'S')
        parity_ = c;
}

void TComPortSettings::SetStopBits(int V) {
    if (V >= 0 && V <= 2)
        stopBits_ = V;
}

QString TComPortSettings::Summary() const {
    return portName_ + QStringLiteral(" | ") + QString::number(baudRate_) + QStringLiteral(" |");
}
