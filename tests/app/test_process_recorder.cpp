// A recording panel ended by a signal: what it recorded is in the file.
#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <string>

namespace {

void SendTo(int Fd, int Port, const std::string& Text) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(Port));
    ::sendto(Fd, Text.data(), Text.size(), 0, reinterpret_cast<sockaddr*>(&a), sizeof a);
}

TEST(Program, SignalLeavesTheRecordingOnDisk) {
    for (const int sig : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(sig);
        QTemporaryDir dir;
        const int local = FreeUdpPort();
        const int device = BindLoopback(0);
        const int peer = BoundPort(device);

        // The recorder reads #5 before the in/out channel echoes it on #9,
        // so an echo means the recorder has the value.
        const QString project = dir.filePath(QStringLiteral("rec.tlrx"));
        ASSERT_TRUE(WriteProjectFile(
            project, QStringLiteral("PXUDPPORT\r\nip \"127.0.0.1\"\r\nport \"%1\"\r\n"
                                    "clientIp \"127.0.0.1\"\r\nclientPort \"%2\"\r\n"
                                    "PXSHEET\r\nname \"Blatt 1\"\r\n"
                                    "PXFILEREC\r\nsource \"#5\"\r\nfile \"werte.dat\"\r\n"
                                    "PXINOUT\r\ninSource \"#5\"\r\noutSource \"#9\"\r\n")
                         .arg(local)
                         .arg(peer)));

        QProcess app;
        ASSERT_TRUE(StartConnected(app, project, local));

        for (const char* c : {"#5F1;", "#5F2;", "#5F3;"})
            SendTo(device, local, c);
        std::string echoed;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                char buf[256];
                ssize_t n;
                while ((n = ::recv(device, buf, sizeof buf, MSG_DONTWAIT)) > 0)
                    echoed.append(buf, static_cast<std::size_t>(n));
                return echoed.find("#9F3;") != std::string::npos;
            },
            10000));

        ::kill(static_cast<pid_t>(app.processId()), sig);
        ASSERT_TRUE(app.waitForFinished(15000));
        EXPECT_EQ(app.exitCode(), 0);
        ::close(device);

        QFile rec(dir.filePath(QStringLiteral("werte.dat")));
        ASSERT_TRUE(rec.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = rec.readAll().split('\n');
        ASSERT_EQ(lines.size(), 5);
        EXPECT_TRUE(lines[0].startsWith("--- "));
        EXPECT_EQ(lines[1], "1 1\r");
        EXPECT_EQ(lines[2], "2 2\r");
        EXPECT_EQ(lines[3], "3 3\r");
        EXPECT_TRUE(lines[4].isEmpty());
    }
}

} // namespace
