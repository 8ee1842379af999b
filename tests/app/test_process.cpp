// The program as a user starts it: a project with a UDP port on the
// loopback address, --connect, then SIGTERM or SIGINT.
#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

TEST(Program, ConnectAtStartAndEndOnSignal) {
    for (const int sig : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(sig);
        QTemporaryDir dir;
        const int local = freeUdpPort(), peer = freeUdpPort();
        const QString project = dir.filePath(QStringLiteral("udp.tlrx"));
        ASSERT_TRUE(writeProjectFile(
            project, QStringLiteral("PXGENERAL\r\nshowCompileState true\r\n"
                                    "PXUDPPORT\r\nip \"127.0.0.1\"\r\nport \"%1\"\r\n"
                                    "clientIp \"127.0.0.1\"\r\nclientPort \"%2\"\r\n"
                                    "PXSHEET\r\nname \"Blatt 1\"\r\n")
                         .arg(local)
                         .arg(peer)));

        // Connected: the program holds the project's local port.
        QProcess app;
        EXPECT_TRUE(startConnected(app, project, local));
        ::kill(static_cast<pid_t>(app.processId()), sig);
        ASSERT_TRUE(app.waitForFinished(15000));
        EXPECT_EQ(app.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(app.exitCode(), 0);
        const int fd = bindLoopback(local); // released on the way out
        EXPECT_GE(fd, 0);
        if (fd >= 0)
            ::close(fd);
    }
}

} // namespace

namespace {

// Run as root from a plain shell (no runtime folder), --check prints its
// findings and nothing of the toolkit's.
TEST(Program, CheckWithoutRuntimeFolderWarnsNothing) {
    QTemporaryDir dir;
    const QString project = dir.filePath(QStringLiteral("gut.tlrx"));
    ASSERT_TRUE(writeProjectFile(
        project, QStringLiteral("PXSHEET\r\nname \"Blatt 1\"\r\nPXNUMERICDISP\r\nsource \"#1\"\r\n")));
    QProcess check;
    QProcessEnvironment env = programEnvironment();
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    check.setProcessEnvironment(env);
    check.start(QStringLiteral(TELORIX_BIN), {QStringLiteral("--check"), project});
    ASSERT_TRUE(check.waitForFinished(30000));
    EXPECT_EQ(check.exitCode(), 0);
    EXPECT_EQ(QString::fromUtf8(check.readAllStandardError()), QString());
    EXPECT_TRUE(check.readAllStandardOutput().contains("OK"));
}

} // namespace
