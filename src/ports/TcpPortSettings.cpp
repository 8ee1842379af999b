/*
 * Turns the mode into record text and back, and words the settings for display, showing only the
 * active mode's address pair.
 */
#include "TcpPortSettings.h"

#include <QCoreApplication>

QString TcpPortSettings::getMode() const {
    return server() ? QStringLiteral("server") : QStringLiteral("client");
}

void TcpPortSettings::setMode(const QString& V) {
    // Case and outer blanks don't count: " Server " selects the server.
    const QString v = V.trimmed().toLower();
    if (v == QLatin1String("client"))
        mode_ = Mode::Client;
    else if (v == QLatin1String("server"))
        mode_ = Mode::Server;
}

QString TcpPortSettings::summary() const {
    return server() ? QStringLiteral("Server | ") + listenIP_ + QStringLiteral(" /") + listenPort_
                    : QStringLiteral("Client | ") + host_ + QStringLiteral(" /") + port_;
}

// One two-value arg call, so "%2" within an address stays literal.
QString TcpPortSettings::deviceName() const {
    return server() ? QCoreApplication::translate("TcpPortSettings", "TCP-Server %1:%2")
                          .arg(listenIP_, listenPort_)
                    : QStringLiteral("TCP %1:%2").arg(host_, port_);
}
