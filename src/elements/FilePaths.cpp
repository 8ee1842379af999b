/*
 * Works on the path text alone and does not look at the disk. extractFolder decides whether a path
 * counts as a file in a folder, and makeRelative and makeAbsolute both rest on its answer. In the
 * same way withFilterSuffix relies on filterSuffix.
 */
#include "FilePaths.h"

#include <algorithm>

QString extractFolder(const QString& path) {
    // The dot that counts is the file name's own: folders such as
    // "~/.config" or "/tmp/proj.v2" must not hide the folder part.
    const qsizetype lastSep =
        std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    if (lastSep < 0)
        return QString();
    const qsizetype firstDot = path.indexOf(QLatin1Char('.'), lastSep + 1);
    if (firstDot < 0 || firstDot == path.size() - 1)
        return QString();
    return path.left(lastSep + 1);
}

QString makeRelative(const QString& name, const QString& projectFolder) {
    // The folders must match character for character, trailing separator included, so a file in a
    // subfolder of the project keeps its full name.
    if (extractFolder(name) == projectFolder)
        return name.mid(projectFolder.size());
    return name;
}

QString makeAbsolute(const QString& name, const QString& projectFolder) {
    if (name.isEmpty() || !extractFolder(name).isEmpty())
        return name;
    return projectFolder + name;
}

QString filterSuffix(const QString& filter) {
    const qsizetype start = filter.indexOf(QStringLiteral("*."));
    if (start < 0) return QString();
    qsizetype end = start + 2;
    while (end < filter.size() && !filter[end].isSpace() &&
           !QStringLiteral(");*?").contains(filter[end]))
        ++end;
    // For "*.csv" start is 0 and end 5, so mid(1, 4) gives ".csv"; for "*.*" end stays at 2 and
    // the result is empty.
    return end > start + 2 ? filter.mid(start + 1, end - start - 1) : QString();
}

QString withFilterSuffix(const QString& name, const QString& filter) {
    const qsizetype lastSep =
        std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    const QString file = name.mid(lastSep + 1);
    const QString suffix = filterSuffix(filter);
    // A leading dot marks a hidden file, not an extension.
    if (file.isEmpty() || suffix.isEmpty() || file.indexOf(QLatin1Char('.'), 1) >= 0) return name;
    return name + suffix;
}
