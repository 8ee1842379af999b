/*
 * Decides whether a file may be written for a project, working on resolved paths so that a link
 * cannot hide the real target. mayWrite first accepts files in the project's folder, then looks
 * for a stored yes, then for a no from this session, and asks only when none of these settles it.
 * A yes goes to the user's settings, a no just to refused_.
 */
#include "WriteConsent.h"

#include "MessageBox.h"
#include "UserSettings.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QSettings>

namespace {

QString group() { return QStringLiteral("Schreibfreigaben"); }

// The real place of Path: its links resolved, or those of its folder when
// the file does not exist yet.
QString resolved(const QString& path) {
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    if (!canonical.isEmpty())
        return canonical;
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    if (folder.isEmpty())
        return QDir::cleanPath(info.absoluteFilePath());
    return QDir(folder).filePath(info.fileName());
}

} // namespace

WriteConsent::WriteConsent(QObject* parent) : QObject(parent), ask(&runAskDialog) {}

bool WriteConsent::inside(const QString& path, const QString& folder) {
    if (folder.isEmpty())
        return false;
    const QString inFolder = resolved(folder);
    const QString resolvedPath = resolved(path);
    // The added slash keeps out neighbours with the same beginning: for "/a/proj" the path
    // "/a/proj/x" matches, "/a/project/x" does not.
    return resolvedPath == inFolder || resolvedPath.startsWith(inFolder + QLatin1Char('/'));
}

QString WriteConsent::key(const QString& path, const QString& project) {
    // Settings keys must not hold "/"; the hash stands for the pair.
    const QByteArray pair = (resolved(project) + QLatin1Char('\n') + resolved(path)).toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(pair, QCryptographicHash::Sha256).toHex());
}

bool WriteConsent::mayWrite(const QString& path, const QString& project, bool mayAsk, QString& why) {
    why.clear();
    // A project never saved holds only names the user typed.
    if (project.isEmpty() || inside(path, QFileInfo(project).absolutePath()))
        return true;
    const QString consentKey = key(path, project);
    QSettings settings = userSettings();
    settings.beginGroup(group());
    // The entry must hold the resolved path itself; any other value does not count as consent.
    if (settings.value(consentKey).toString() == resolved(path))
        return true;
    const QString shown = QDir::toNativeSeparators(resolved(path));
    if (refused_.contains(consentKey)) {
        why = tr("%1: liegt außerhalb des Projektordners, Schreiben nicht erlaubt").arg(shown);
        return false;
    }
    // Nothing is recorded here, so a later call with mayAsk set can still put the question.
    if (!mayAsk || !ask) {
        why = tr("%1: liegt außerhalb des Projektordners; der Rekorder bleibt aus, "
                 "bis Sie beim nächsten „Verbinden“ zustimmen")
                  .arg(shown);
        return false;
    }
    if (ask(resolved(path))) {
        settings.setValue(consentKey, resolved(path));
        // Writes the answer out now instead of at some later point.
        settings.sync();
        return true;
    }
    refused_.insert(consentKey);
    why = tr("%1: liegt außerhalb des Projektordners, Schreiben nicht erlaubt").arg(shown);
    return false;
}

bool WriteConsent::runAskDialog(const QString& path) {
    MessageDialog box(MessageKind::Question,
                    tr("Ein Rekorder dieses Projekts will in eine Datei außerhalb des "
                       "Projektordners schreiben:\n\n%1\n\nEine Projektdatei kann von "
                       "jemand anderem stammen. Soll Telorix in diese Datei schreiben? "
                       "Die Antwort gilt für dieses Projekt und diese Datei.")
                        .arg(QDir::toNativeSeparators(path)),
                    QApplication::activeWindow());
    QPushButton* yes = box.addButton(tr("Schreiben erlauben"), QDialogButtonBox::AcceptRole);
    QPushButton* no = box.addButton(tr("Nicht schreiben"), QDialogButtonBox::RejectRole);
    // Enter on the untouched dialog therefore declines, and any result other than the yes button
    // counts as a no.
    box.setDefaultButton(no);
    return box.ask() == yes;
}
