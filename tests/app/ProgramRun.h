#pragma once

// Running the real program: a project file and "telorix --connect" on it.

#include "LoopbackUdp.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

// Writes Text as the project file Path.
inline bool writeProjectFile(const QString& path, const QString& text) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    return f.write(text.toUtf8()) >= 0;
}

// The program's environment: offscreen, German whatever the machine speaks,
// the user's settings in a folder of the tests' own.
inline QProcessEnvironment programEnvironment() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("LANGUAGE"), QStringLiteral("de"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"),
               QDir::temp().filePath(QStringLiteral("telorix-test-settings")));
    return env;
}

// Starts the program offscreen with --connect Project; true once it holds
// the project's local UDP port, that is once it is connected.
inline bool startConnected(QProcess& app, const QString& project, int localPort) {
    app.setProcessEnvironment(programEnvironment());
    app.start(QStringLiteral(TELORIX_BIN), {QStringLiteral("--connect"), project});
    if (!app.waitForStarted(10000))
        return false;
    return QTest::qWaitFor(
        [localPort] {
            const int fd = bindLoopback(localPort);
            if (fd >= 0)
                ::close(fd);
            return fd < 0;
        },
        15000);
}
