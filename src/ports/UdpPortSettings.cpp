/*
 * Joins both ends into one line, own address before peer.
 */
#include "UdpPortSettings.h"

QString UdpPortSettings::summary() const {
    return localIP_ + QStringLiteral(" /") + localPort_ + QStringLiteral(" | ") + clientIP_ +
           QStringLiteral(" /") + clientPort_;
}
