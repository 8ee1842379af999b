/*
 * Turns errno values into short translated texts that can be shown alone or built into a longer
 * message. Listed numbers get wording of their own; any other keeps its number beside the C
 * library's text. A second function words the refusal of paths that are not regular files and
 * borrows the folder text from the first.
 */
#include "SystemError.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstring>

namespace {
// The translation context of these texts.
struct SystemError {
    Q_DECLARE_TR_FUNCTIONS(SystemError)
};
} // namespace

QString systemErrorText(int errorNumber) {
    switch (errorNumber) {
    case ENOENT:
        return SystemError::tr("existiert nicht");
    case EACCES:
    case EPERM:
        return SystemError::tr("Zugriff verweigert (fehlende Berechtigung)");
    case EISDIR:
        return SystemError::tr("ist ein Ordner, keine Datei");
    case ENOTDIR:
        return SystemError::tr("ein Teil des Pfades ist kein Ordner");
    case EROFS:
        return SystemError::tr("der Datenträger ist schreibgeschützt");
    case ENOSPC:
        return SystemError::tr("der Datenträger ist voll");
    case EFBIG:
        return SystemError::tr("die Datei wird zu groß");
    case EBUSY:
        return SystemError::tr("wird gerade von einem anderen Programm benutzt");
    case EADDRINUSE:
        return SystemError::tr("die Adresse oder der Port wird schon benutzt");
    case EADDRNOTAVAIL:
        return SystemError::tr("die Adresse gehört nicht zu diesem Rechner");
    case ENODEV:
    case ENXIO:
        return SystemError::tr("das Gerät ist nicht vorhanden");
    case EIO:
        return SystemError::tr("Ein-/Ausgabefehler am Gerät");
    case ENOTTY:
        return SystemError::tr("ist keine serielle Schnittstelle");
    case EINVAL:
        return SystemError::tr("ungültige Einstellung");
    case ENETUNREACH:
        return SystemError::tr("das Netz ist nicht erreichbar");
    case ECONNREFUSED:
        return SystemError::tr("die Gegenstelle hat die Verbindung abgelehnt");
    case ETIMEDOUT:
        return SystemError::tr("die Gegenstelle antwortet nicht (Zeitüberschreitung)");
    case EHOSTUNREACH:
        return SystemError::tr("die Gegenstelle ist nicht erreichbar");
    case ECONNRESET:
        return SystemError::tr("die Gegenstelle hat die Verbindung abgebrochen");
    // No error number was recorded; strerror would describe 0 as success, which misleads in a
    // failure message.
    case 0:
        return SystemError::tr("unbekannter Fehler");
    default:
        // An unlisted number such as EMFILE, 24 on Linux, gives "Systemfehler 24 (Too many open
        // files)" when untranslated and in the C locale. strerror's bytes are in the local
        // encoding, hence fromLocal8Bit.
        return SystemError::tr("Systemfehler %1 (%2)")
            .arg(errorNumber)
            .arg(QString::fromLocal8Bit(std::strerror(errorNumber)));
    }
}

// A folder has a fitting errno value, so its text is shared; a pipe or device has none and gets
// its own.
QString notRegularText(bool isFolder) {
    return isFolder ? systemErrorText(EISDIR)
                    : SystemError::tr("ist keine gewöhnliche Datei (eine Pipe oder ein Gerät)");
}
