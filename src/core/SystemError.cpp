#include "SystemError.h"

#include <cerrno>
#include <cstring>

QString systemErrorText(int errorNumber) {
    switch (errorNumber) {
    case ENOENT:
        return QStringLiteral("existiert nicht");
    case EACCES:
    case EPERM:
        return QStringLiteral("Zugriff verweigert (fehlende Berechtigung)");
    case EISDIR:
        return QStringLiteral("ist ein Ordner, keine Datei");
    case ENOTDIR:
        return QStringLiteral("ein Teil des Pfades ist kein Ordner");
    case EROFS:
        return QStringLiteral("der Datenträger ist schreibgeschützt");
    case ENOSPC:
        return QStringLiteral("der Datenträger ist voll");
    case EFBIG:
        return QStringLiteral("die Datei wird zu groß");
    case EBUSY:
        return QStringLiteral("wird gerade von einem anderen Programm benutzt");
    case EADDRINUSE:
        return QStringLiteral("die Adresse oder der Port wird schon benutzt");
    case EADDRNOTAVAIL:
        return QStringLiteral("die Adresse gehört nicht zu diesem Rechner");
    case ENODEV:
    case ENXIO:
        return QStringLiteral("das Gerät ist nicht vorhanden");
    case EIO:
        return QStringLiteral("Ein-/Ausgabefehler am Gerät");
    case ENOTTY:
        return QStringLiteral("ist keine serielle Schnittstelle");
    case EINVAL:
        return QStringLiteral("ungültige Einstellung");
    case ENETUNREACH:
        return QStringLiteral("das Netz ist nicht erreichbar");
    case ECONNREFUSED:
        return QStringLiteral("die Gegenstelle hat die Verbindung abgelehnt");
    case ETIMEDOUT:
        return QStringLiteral("die Gegenstelle antwortet nicht (Zeitüberschreitung)");
    case EHOSTUNREACH:
        return QStringLiteral("die Gegenstelle ist nicht erreichbar");
    case ECONNRESET:
        return QStringLiteral("die Gegenstelle hat die Verbindung abgebrochen");
    case 0:
        return QStringLiteral("unbekannter Fehler");
    default:
        return QStringLiteral("Systemfehler %1 (%2)")
            .arg(errorNumber)
            .arg(QString::fromLocal8Bit(std::strerror(errorNumber)));
    }
}

QString notRegularText(bool isFolder) {
    return isFolder ? systemErrorText(EISDIR)
                    : QStringLiteral("ist keine gewöhnliche Datei (eine Pipe oder ein Gerät)");
}
