#pragma once

#include <QSettings>

// The user's own settings (the projects used last, the window's place, the
// language, consents): one file per user, never in a project.
inline QSettings userSettings() {
    return QSettings(QStringLiteral("Telorix"), QStringLiteral("Telorix"));
}
