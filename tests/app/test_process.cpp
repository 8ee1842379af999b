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
