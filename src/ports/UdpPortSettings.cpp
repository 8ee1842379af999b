#include "UdpPortSettings.h"

QString TUdpPortSettings::Summary() const {
    return localIP_ + QStringLiteral(" /") + localPort_ + QStringLiteral(" | ") + clientIP_ +
           QStringLiteral(" /") + clientPort_ + QStringLiteral(" |");
}
