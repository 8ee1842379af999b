#include "Trace.h"
#include "PortErrorWords.h"

#include "Port.h"
#include "SystemError.h"

#include <QCoreApplication>

#include <cstring>

namespace {

// The context of this file's translations.
class PortErrorWords {
    Q_DECLARE_TR_FUNCTIONS(PortErrorWords)
};

} // namespace

QString portErrorReason(PortError error, int sysCode) {
    switch (error) {
    case PortError::None: return QString();
    case PortError::NotFound: return PortErrorWords::tr("existiert nicht");
    case PortError::PermissionDenied:
        return PortErrorWords::tr("Zugriff verweigert (fehlende Berechtigung)");
    case PortError::Busy:
        return PortErrorWords::tr("wird gerade von einem anderen Programm benutzt");
    case PortError::DeviceMissing: return PortErrorWords::tr("das Gerät ist nicht vorhanden");
    case PortError::NotASerialLine: return PortErrorWords::tr("ist keine serielle Schnittstelle");
    case PortError::UnsupportedSettings: return PortErrorWords::tr("ungültige Einstellung");
    case PortError::AddressInUse:
        return PortErrorWords::tr("die Adresse oder der Port wird schon benutzt");
    case PortError::AddressNotLocal:
        return PortErrorWords::tr("die Adresse gehört nicht zu diesem Rechner");
    case PortError::CannotResolve:
        return PortErrorWords::tr("Adresse oder Portnummer ungültig oder unbekannt");
    case PortError::NetworkUnreachable: return PortErrorWords::tr("das Netz ist nicht erreichbar");
    case PortError::ConnectionRefused:
        return PortErrorWords::tr("die Gegenstelle hat die Verbindung abgelehnt");
    // Words the system has for any socket too.
    case PortError::TimedOut:
    case PortError::HostUnreachable: return systemErrorText(sysCode);
    case PortError::IoError: return PortErrorWords::tr("Ein-/Ausgabefehler am Gerät");
    case PortError::ConnectionLost: {
        // What the line said when it went.
        const PortError why = portErrorOf(sysCode);
        return why == PortError::None ? systemErrorText(sysCode) : portErrorReason(why, sysCode);
    }
    case PortError::ClosedByPeer:
        return PortErrorWords::tr("die Gegenstelle hat die Verbindung beendet");
    case PortError::Other: break;
    }
    // Errors a port has no words of its own for, as the system names them.
    return systemErrorText(sysCode);
}

QString portErrorText(const PortFault& fault) {
    if (!fault)
        return QString();
    QString where;
    switch (fault.end) {
    case PortEnd::Device: where = fault.host + QStringLiteral(": "); break;
    case PortEnd::UdpLocal:
        where = PortErrorWords::tr("UDP-Port %2 auf %1: ").arg(fault.host, fault.port);
        break;
    case PortEnd::TcpLocal:
        where = PortErrorWords::tr("TCP-Port %2 auf %1: ").arg(fault.host, fault.port);
        break;
    case PortEnd::Peer:
        where = PortErrorWords::tr("Gegenstelle %1 Port %2: ").arg(fault.host, fault.port);
        break;
    }
    return where + portErrorReason(fault.error, fault.sysCode);
}

QString portMessageText(const PortFault& fault) {
    return QStringLiteral("LastError:") + QString::number(fault.shownCode()) +
           QStringLiteral("\n\n") + portErrorText(fault);
}

QString portSilenceText(const Port& port, int64_t nowMs) {
    const int64_t silent = port.silentMs(nowMs);
    if (silent <= 0)
        return {};
    return PortErrorWords::tr("keine Daten von %1 seit %2 s")
        .arg(port.deviceName())
        .arg(silent / 1000);
}

void logPortFault(const PortFault& fault) {
    qCWarning(lcPorts).noquote() << QStringLiteral("LastError:%1 (%2) %3")
                                        .arg(fault.sysCode)
                                        .arg(QString::fromLocal8Bit(std::strerror(fault.sysCode)),
                                             portErrorText(fault));
}
