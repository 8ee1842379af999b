#include "FilePaths.h"

#include <algorithm>

QString ExtractFolder(const QString& Path) {
    // The dot that counts is the file name's own: folders such as
    // "~/.config" or "/tmp/proj.v2" must not hide the folder part.
    const qsizetype lastSep =
        std::max(Path.lastIndexOf(QLatin1Char('/')), Path.lastIndexOf(QLatin1Char('\\')));
    if (lastSep < 0)
        return QString();
    const qsizetype firstDot = Path.indexOf(QLatin1Char('.'), lastSep + 1);
    if (firstDot < 0 || firstDot == Path.size() - 1)
        return QString();
    return Path.left(lastSep + 1);
}

QString MakeRelative(const QString& Name, const QString& ProjectFolder) {
    if (ExtractFolder(Name) == ProjectFolder)
        return Name.mid(ProjectFolder.size());
    return Name;
}

QString MakeAbsolute(const QString& Name, const QString& ProjectFolder) {
    if (Name.isEmpty() || !ExtractFolder(Name).isEmpty())
        return Name;
    return ProjectFolder + Name;
}

namespace {
QString projectFolder;
}

const QString& ProjectFolder() { return projectFolder; }
void SetProjectFolder(const QString& Folder) { projectFolder = Folder; }
