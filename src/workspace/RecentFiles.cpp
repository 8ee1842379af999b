/*
 * Stores the recent project paths and the last folder in the user settings. No copy is held in
 * memory: files() reads the stored list, and add and remove write it back.
 */
#include "RecentFiles.h"

#include "UserSettings.h"

#include <QFileInfo>

namespace {

const QString filesKey = QStringLiteral("recentFiles");
const QString folderKey = QStringLiteral("lastFolder");

} // namespace

QStringList RecentFiles::files() const {
    QStringList list = userSettings().value(filesKey).toStringList();
    // Removed before the cut, so that empty entries use up none of the places.
    list.removeAll(QString());
    return list.mid(0, maxFiles);
}

void RecentFiles::add(const QString& name) {
    const QString path = QFileInfo(name).absoluteFilePath();
    QStringList list = files();
    // A path already listed moves to the front instead of appearing twice.
    list.removeAll(path);
    list.prepend(path);
    QSettings settings = userSettings();
    settings.setValue(filesKey, list.mid(0, maxFiles));
    settings.setValue(folderKey, QFileInfo(path).absolutePath());
}

void RecentFiles::remove(const QString& name) {
    QStringList list = files();
    if (list.removeAll(QFileInfo(name).absoluteFilePath()) > 0)
        userSettings().setValue(filesKey, list);
}

QString RecentFiles::lastFolder() const { return userSettings().value(folderKey).toString(); }
