/*
 * Converts file names between the stored form and the full path by cutting off or prepending the
 * project folder.
 */
#include "uFilePaths.h"

#include <algorithm>

QString ExtractFolder(const QString& Path) {
    // In "C:\proj\a.txt" the first dot is at 9 and the last separator at 7, so left(8) gives
    // "C:\proj\".
    const qsizetype firstDot = Path.indexOf(QLatin1Char('.'));
    if (firstDot < 0 || firstDot == Path.size() - 1)
        return QString();
    const qsizetype lastSep =
        std::max(Path.lastIndexOf(QLatin1Char('/')), Path.lastIndexOf(QLatin1Char('\\')));
    if (lastSep < 0 || firstDot < lastSep)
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
