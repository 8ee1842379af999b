#include "Trace.h"
#include "PortErrorWords.h"

#include "SystemError.h"

#include <cstring>

QString PortErrorReason(TPortError Error, int SysCode) {
    switch (Error) {
    case TPortError::None: return QString();
    case TPortError::NotFound: return QStringLiteral("existiert nicht");
    case TPortError::PermissionDenied:
        return QStringLiteral("Zugriff verweigert (fehlende Berechtigung)");
    case TPortError::Busy: return QStringLiteral("wird gerade von einem anderen Programm benutzt");
    case TPortError::DeviceMissing: return QStringLiteral("das Gerät ist nicht vorhanden");
    case TPortError::NotASerialLine: return QStringLiteral("ist keine serielle Schnittstelle");
    case TPortError::UnsupportedSettings: return QStringLiteral("ungültige Einstellung");
    case TPortError::AddressInUse:
        return QStringLiteral("die Adresse oder der Port wird schon benutzt");
    case TPortError::AddressNotLocal:
        return QStringLiteral("die Adresse gehört nicht zu diesem Rechner");
    case TPortError::CannotResolve:
        return QStringLiteral("Adresse oder Portnummer ungültig oder unbekannt");
    case TPortError::NetworkUnreachable: return QStringLiteral("das Netz ist nicht erreichbar");
    case TPortError::ConnectionRefused:
        return QStringLiteral("die Gegenstelle hat die Verbindung abgelehnt");
    case TPortError::IoError: return QStringLiteral("Ein-/Ausgabefehler am Gerät");
    case TPortError::ConnectionLost: {
        // What the line said when it went.
        const TPortError why = PortErrorOf(SysCode);
        return why == TPortError::None ? SystemErrorText(SysCode) : PortErrorReason(why, SysCode);
    }
    case TPortError::Other: break;
    }
    // Errors a port has no words of its own for, as the system names them.
    return SystemErrorText(SysCode);
}

QString PortErrorText(const TPortFault& Fault) {
    if (!Fault)
        return QString();
    QString where;
    switch (Fault.End) {
    case TPortEnd::Device: where = Fault.Host + QStringLiteral(": "); break;
    case TPortEnd::UdpLocal:
        where = QStringLiteral("UDP-Port %2 auf %1: ").arg(Fault.Host, Fault.Port);
        break;
    case TPortEnd::Peer:
        where = QStringLiteral("Gegenstelle %1 Port %2: ").arg(Fault.Host, Fault.Port);
        break;
    }
    return where + PortErrorReason(Fault.Error, Fault.SysCode);
}

QString PortMessageText(const TPortFault& Fault) {
    return QStringLiteral("LastError:") + QString::number(Fault.ShownCode()) +
           QStringLiteral("\n\n") + PortErrorText(Fault);
}

void LogPortFault(const TPortFault& Fault) {
    qCWarning(lcPorts).noquote() << QStringLiteral("LastError:%1 (%2) %3")
                                        .arg(Fault.SysCode)
                                        .arg(QString::fromLocal8Bit(std::strerror(Fault.SysCode)),
                                             PortErrorText(Fault));
}
