#pragma once

#include <QString>
#include <QStringList>

// The projects the user opened or saved last, newest first, and the folder
// of the last one: kept in the user's settings, never in a project.
class RecentFiles {
public:
    static constexpr int maxFiles = 8;

    QStringList files() const;
    // Puts Name first (once), keeps at most maxFiles, remembers its folder.
    void add(const QString& name);
    void remove(const QString& name);
    // Empty until a project was opened or saved.
    QString lastFolder() const;
};
