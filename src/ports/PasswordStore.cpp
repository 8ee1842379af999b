/*
 * Keeps passwords in a small text file, one line per key with a tab before the password. Nothing
 * is cached: each lookup reads the file again and checks its permissions, and each change reads
 * all entries, alters one and writes the whole file back. The reason text is shared by reading and
 * writing and is cleared whenever a read begins.
 */
#include "PasswordStore.h"

#include "SafeFile.h"
#include "SystemError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <cerrno>
#include <sys/stat.h>

namespace {

// Gives the free-standing text below a tr() under the context "PasswordStore", as the store is no
// QObject.
class PasswordStoreText {
    Q_DECLARE_TR_FUNCTIONS(PasswordStore)
};

// Tabs and line breaks could be in a password: each field is
// percent-encoded, one entry a line.
QByteArray encoded(const QString& s) { return QUrl::toPercentEncoding(s); }
QString decoded(const QByteArray& s) { return QUrl::fromPercentEncoding(s); }

} // namespace

// The port goes in as typed text, so changing user, host or port in the settings leads to another
// entry.
QString PasswordStore::key(const QString& user, const QString& host, const QString& port) {
    return user + QLatin1Char('@') + host + QLatin1Char(':') + port;
}

bool PasswordStore::read(std::map<QString, QString>& entries, bool evenIfOpen) const {
    reason_.clear();
    const QByteArray name = QFile::encodeName(fileName_);
    struct stat st {};
    if (::stat(name.constData(), &st) != 0) {
        // No file yet counts as an empty store, so the first setPassword() can create it.
        if (errno == ENOENT)
            return true;
        reason_ = QStringLiteral("%1: %2").arg(fileName_, systemErrorText(errno));
        return false;
    }
    // Any right for group or others counts: 0640 & 077 leaves 040 and is refused, 0600 leaves 0.
    if ((st.st_mode & 077) != 0 && !evenIfOpen) {
        reason_ = PasswordStoreText::tr("%1 ist auch für andere lesbar und wird nicht benutzt "
                                        "(chmod 600 %1)")
                      .arg(fileName_);
        return false;
    }
    QFile f(fileName_);
    if (!f.open(QIODevice::ReadOnly)) {
        reason_ = QStringLiteral("%1: %2").arg(fileName_, f.errorString());
        return false;
    }
    for (const QByteArray& line : f.readAll().split('\n')) {
        const int tab = line.indexOf('\t');
        // Skips the empty piece after the last line break and lines without a key. Trimming cannot
        // cut a password's own spaces, which are stored as %20.
        if (tab > 0)
            entries[decoded(line.left(tab))] = decoded(line.mid(tab + 1).trimmed());
    }
    return true;
}

QString PasswordStore::password(const QString& key) const {
    std::map<QString, QString> entries;
    if (!read(entries, false))
        return {};
    // A missing key also gives an empty string, but reason() stays empty then, unlike after a
    // failed read.
    const auto it = entries.find(key);
    return it == entries.end() ? QString() : it->second;
}

bool PasswordStore::setPassword(const QString& key, const QString& password) {
    std::map<QString, QString> entries;
    // A file others may read is replaced by one they cannot, with what it
    // held; a file that cannot be read is not written over.
    if (!read(entries, true))
        return false;
    if (password.isEmpty())
        entries.erase(key);
    else
        entries[key] = password;
    QByteArray text;
    for (const auto& [k, v] : entries)
        text += encoded(k) + '\t' + encoded(v) + '\n';
    QDir().mkpath(QFileInfo(fileName_).absolutePath());
    SafeFile file;
    if (!file.open(fileName_, true) || !file.commit(text)) {
        reason_ = QStringLiteral("%1: %2").arg(fileName_, file.reason());
        return false;
    }
    reason_.clear();
    return true;
}
