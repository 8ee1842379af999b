#include "WriteConsent.h"

#include "MessageBox.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QSettings>

namespace {

QString Group() { return QStringLiteral("Schreibfreigaben"); }

// The real place of Path: its links resolved, or those of its folder when
// the file does not exist yet.
QString Resolved(const QString& Path) {
    const QFileInfo info(Path);
    const QString canonical = info.canonicalFilePath();
    if (!canonical.isEmpty())
        return canonical;
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    if (folder.isEmpty())
        return QDir::cleanPath(info.absoluteFilePath());
    return QDir(folder).filePath(info.fileName());
}

} // namespace

TWriteConsent::TWriteConsent(QObject* Parent) : QObject(Parent), Ask(&RunAskDialog) {}

bool TWriteConsent::Inside(const QString& Path, const QString& Folder) {
    if (Folder.isEmpty())
        return false;
    const QString folder = Resolved(Folder);
    const QString path = Resolved(Path);
    return path == folder || path.startsWith(folder + QLatin1Char('/'));
}

QString TWriteConsent::Key(const QString& Path, const QString& Project) {
    // Settings keys must not hold "/"; the hash stands for the pair.
    const QByteArray pair = (Resolved(Project) + QLatin1Char('\n') + Resolved(Path)).toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(pair, QCryptographicHash::Sha256).toHex());
}

bool TWriteConsent::MayWrite(const QString& Path, const QString& Project, bool MayAsk, QString& Why) {
    Why.clear();
    // A project never saved holds only names the user typed.
    if (Project.isEmpty() || Inside(Path, QFileInfo(Project).absolutePath()))
        return true;
    const QString key = Key(Path, Project);
    QSettings settings(QStringLiteral("Telorix"), QStringLiteral("Telorix"));
    settings.beginGroup(Group());
    if (settings.value(key).toString() == Resolved(Path))
        return true;
    const QString shown = QDir::toNativeSeparators(Resolved(Path));
    if (refused_.contains(key)) {
        Why = QStringLiteral("%1: liegt außerhalb des Projektordners, Schreiben nicht erlaubt").arg(shown);
        return false;
    }
    if (!MayAsk || !Ask) {
        Why = QStringLiteral("%1: liegt außerhalb des Projektordners; der Rekorder bleibt aus, "
                             "bis Sie beim nächsten „Verbinden“ zustimmen")
                  .arg(shown);
        return false;
    }
    if (Ask(Resolved(Path))) {
        settings.setValue(key, Resolved(Path));
        settings.sync();
        return true;
    }
    refused_.insert(key);
    Why = QStringLiteral("%1: liegt außerhalb des Projektordners, Schreiben nicht erlaubt").arg(shown);
    return false;
}

bool TWriteConsent::RunAskDialog(const QString& Path) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Telorix"),
                    QStringLiteral("Ein Rekorder dieses Projekts will in eine Datei außerhalb des "
                                   "Projektordners schreiben:\n\n%1\n\nEine Projektdatei kann von "
                                   "jemand anderem stammen. Soll Telorix in diese Datei schreiben? "
                                   "Die Antwort gilt für dieses Projekt und diese Datei.")
                        .arg(QDir::toNativeSeparators(Path)),
                    QMessageBox::NoButton, QApplication::activeWindow());
    QPushButton* yes = box.addButton(QStringLiteral("Schreiben erlauben"), QMessageBox::AcceptRole);
    QPushButton* no = box.addButton(QStringLiteral("Nicht schreiben"), QMessageBox::RejectRole);
    box.setDefaultButton(no);
    WidenMessageBox(box);
    box.exec();
    return box.clickedButton() == yes;
}
