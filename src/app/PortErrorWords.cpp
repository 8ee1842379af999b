/*
 * Turns a port's fault into German text in layers. portErrorReason finds the words for the bare
 * error, portFaultReason puts a broker's own wording before them, and portErrorText adds which end
 * failed. The message box and the log both build on portErrorText, so a changed wording reaches
 * them together. Silence is no fault and takes its own way, from the port's silent time straight
 * to a sentence. Apart from the log line nothing here has an effect or keeps state.
 */
#include "Trace.h"
#include "PortErrorWords.h"

#include "Port.h"
#include "SystemError.h"

#include <QCoreApplication>

#include <cstring>

namespace {

// The context of this file's translations.
class PortErrorWords {
    // Gives the free functions below a static tr() without a QObject; the class name is the
    // context under which translations are looked up.
    Q_DECLARE_TR_FUNCTIONS(PortErrorWords)
};

} // namespace

// sysCode matters only to the cases that ask the system for words or look up a cause, detail only
// to those with a %1. The switch has no default, so a compiler that checks enum switches can
// report a new error without words; at run time it would get the system's text.
QString portErrorReason(PortError error, int sysCode, const QString& detail) {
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
    // The loss itself says little, so the system code is turned back into a PortError and its
    // words are used. portErrorOf must not answer ConnectionLost here, or the call would repeat
    // itself without end.
    case PortError::ConnectionLost: {
        // What the line said when it went.
        const PortError why = portErrorOf(sysCode);
        return why == PortError::None ? systemErrorText(sysCode) : portErrorReason(why, sysCode);
    }
    case PortError::ClosedByPeer:
        return PortErrorWords::tr("die Gegenstelle hat die Verbindung beendet");
    case PortError::NotAuthorized:
        return PortErrorWords::tr("der Broker lehnt Benutzername oder Kennwort ab");
    case PortError::BrokerRefused:
        return PortErrorWords::tr("der Broker hat die Verbindung abgelehnt (%1)").arg(detail);
    case PortError::TlsFailed:
        // Goes by the English text in detail, case included; any other wording ends in the general
        // message below.
        if (detail.contains(QLatin1String("certificate verify failed")))
            return PortErrorWords::tr("das Zertifikat des Brokers wird nicht anerkannt (%1)").arg(detail);
        return PortErrorWords::tr("keine verschlüsselte Verbindung (%1)").arg(detail);
    case PortError::FileUnreadable:
        return PortErrorWords::tr("die Datei „%1“ kann nicht gelesen werden").arg(detail);
    case PortError::InvalidTopic:
        return PortErrorWords::tr("das Thema „%1“ ist ungültig").arg(detail);
    case PortError::SubscribeRefused:
        return PortErrorWords::tr("der Broker erlaubt nicht, „%1“ zu abonnieren").arg(detail);
    case PortError::ClientIdTaken:
        return PortErrorWords::tr("eine andere Verbindung hat sich mit derselben Client-ID „%1“ "
                                  "angemeldet").arg(detail);
    case PortError::Other: break;
    }
    // Errors a port has no words of its own for, as the system names them.
    return systemErrorText(sysCode);
}

QString portErrorText(const PortFault& fault) {
    if (!fault)
        return QString();
    QString where;
    // The markers are numbered by argument and not by position: host "localhost" and port "15005"
    // give "UDP-Port 15005 auf localhost: ". Passing both in one arg() call keeps a percent sign
    // in the host from being taken for a marker.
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
    case PortEnd::Broker:
        where = PortErrorWords::tr("Broker %1 Port %2: ").arg(fault.host, fault.port);
        break;
    }
    return where + portFaultReason(fault);
}

QString portFaultReason(const PortFault& fault) {
    // A broker is named as such where the words would say "die Gegenstelle".
    if (fault.end == PortEnd::Broker) {
        if (fault.error == PortError::ConnectionRefused)
            return PortErrorWords::tr("der Broker nimmt keine Verbindung an (läuft er?)");
        if (fault.error == PortError::ClosedByPeer)
            return PortErrorWords::tr("der Broker hat die Verbindung beendet");
    }
    return portErrorReason(fault.error, fault.sysCode, fault.detail);
}

QString portMessageText(const PortFault& fault) {
    // The number is shownCode(), whereas the log writes the raw sysCode.
    return QStringLiteral("LastError:") + QString::number(fault.shownCode()) +
           QStringLiteral("\n\n") + portErrorText(fault);
}

QString portSilenceText(const Port& port, int64_t nowMs) {
    const int64_t silent = port.silentMs(nowMs);
    if (silent <= 0)
        return {};
    // Whole seconds, rounded down: 12900 ms of silence reads as 12 s.
    return PortErrorWords::tr("keine Daten von %1 seit %2 s")
        .arg(port.deviceName())
        .arg(silent / 1000);
}

void logPortFault(const PortFault& fault) {
    // A broker's refusal has no system error: no "(Success)" beside it.
    if (fault.sysCode == 0) {
        qCWarning(lcPorts).noquote() << QStringLiteral("LastError:0 %1").arg(portErrorText(fault));
        return;
    }
    // noquote() keeps Qt from putting quotation marks round the text and escaping those inside.
    // The strerror text is in the locale's encoding, hence fromLocal8Bit, which also copies it
    // before a later strerror call can overwrite it.
    qCWarning(lcPorts).noquote() << QStringLiteral("LastError:%1 (%2) %3")
                                        .arg(fault.sysCode)
                                        .arg(QString::fromLocal8Bit(std::strerror(fault.sysCode)),
                                             portErrorText(fault));
}
