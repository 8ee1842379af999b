// The program against the simulator as a user tries reconnecting by hand:
// a TCP device that goes away and comes back during a recorded run.
#include "LoopbackTcp.h"
#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace {

// Plays a TCP device that drops its connection and returns, and checks the recording the program
// makes meanwhile. The simulator's printed messages set the pace: awaitOutput collects them in a
// string that is kept between calls, since reading takes the output out of the process and one
// read may bring several messages or half of one. After the device is back, the test waits for the
// note in the recording, ends the program and inspects the file.
bool awaitOutput(QProcess& P, QString& seen, const QString& text, int ms) {
    return QTest::qWaitFor(
        [&] {
            seen += QString::fromUtf8(P.readAllStandardOutput());
            return seen.contains(text);
        },
        ms);
}

// The steps must keep their order: the simulator listens before the program connects, and the file
// is examined only after the program has ended, when nothing more is added to it.
TEST(Program, ATcpDeviceThatGoesAwayIsReconnectedAndTheRecordingShowsTheGap) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const int port = tcptest::freeTcpPort();
    const QString scenario = dir.filePath(QStringLiteral("geraet.sim"));
    ASSERT_TRUE(writeProjectFile(scenario, QStringLiteral("zahl 9 rampe amplitude=1000 periode=1000 rate=20 stellen=0\n")));
    QProcess sim;
    sim.start(QStringLiteral(TELORIX_SIM_BIN),
              {QStringLiteral("--tcp-server"), QString::number(port), QStringLiteral("--drop-after"),
               QStringLiteral("3"), QStringLiteral("--back-after"), QStringLiteral("1,5"), scenario});
    QString simSaid;
    // This message serves as the sign that the simulator is ready, so that the program's first
    // attempt finds a listener.
    ASSERT_TRUE(awaitOutput(sim, simSaid, QStringLiteral("Ende mit Strg+C"), 10000));

    const QString project = dir.filePath(QStringLiteral("anlage.tlrx"));
    ASSERT_TRUE(writeProjectFile(
        project, QStringLiteral("PXTCPPORT\r\nmode \"client\"\r\nhost \"127.0.0.1\"\r\nport \"%1\"\r\n"
                                "reconnect true\r\nPXSHEET\r\nname \"Blatt 1\"\r\n"
                                "PXFILEREC\r\nsource \"#9\"\r\nfile \"werte.dat\"\r\n")
                     .arg(port)));
    QProcess app;
    app.setProcessEnvironment(programEnvironment());
    app.start(QStringLiteral(TELORIX_BIN), {QStringLiteral("--connect"), project});
    ASSERT_TRUE(app.waitForStarted(10000));

    ASSERT_TRUE(awaitOutput(sim, simSaid, QStringLiteral("Gerät getrennt"), 10000));
    ASSERT_TRUE(awaitOutput(sim, simSaid, QStringLiteral("Gerät wieder da"), 10000));
    // The port's next attempt comes up to its backoff's wait later; then
    // values for a while.
    const QString file = dir.filePath(QStringLiteral("werte.dat"));
    // The simulator's message only says that the device is back, not that the program has reached
    // it. The file is therefore opened afresh on each try until the program has written its own
    // note.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            QFile f(file);
            return f.open(QIODevice::ReadOnly) && f.readAll().contains("wieder da");
        },
        15000));
    // Gives the program time to record the more than 10 lines after the gap that the last check
    // asks for.
    QTest::qWait(1000);
    ::kill(static_cast<pid_t>(app.processId()), SIGTERM);
    ASSERT_TRUE(app.waitForFinished(10000));
    EXPECT_EQ(app.exitCode(), 0);
    const QString err = QString::fromLocal8Bit(app.readAllStandardError());
    // With reconnect on, a lost connection is part of the run and must not be logged as a port
    // failure.
    EXPECT_FALSE(err.contains(QStringLiteral("LastError"))) << err.toStdString();
    sim.terminate();
    sim.waitForFinished(5000);

    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    const QString device = QStringLiteral("TCP 127.0.0.1:%1").arg(port);
    // Gives the index of the first matching line or -1. Only the start and the end are compared,
    // whatever stands between them.
    const auto find = [&](const QString& end) {
        for (int i = 0; i < lines.size(); ++i)
            if (lines[i].startsWith(QStringLiteral("--- ")) && lines[i].endsWith(end))
                return i;
        return -1;
    };
    const int lost = find(QStringLiteral(" Verbindung zu %1 verloren ---").arg(device));
    const int back = find(QStringLiteral(" Verbindung zu %1 wieder da ---").arg(device));
    // Index 0 is the header, so a value above 1 means at least one recorded line before the loss.
    // A missing note gives -1 and fails here as well.
    ASSERT_GT(lost, 1) << lines.join(QLatin1Char('|')).toStdString();
    ASSERT_GT(back, lost);
    // Values before the gap, none in it, values after it.
    EXPECT_EQ(back, lost + 1);
    // Counts the lines behind the note: with 60 lines and the note at index 41, 60 - 41 - 1 = 18
    // are left, which is enough.
    EXPECT_GT(lines.size() - back - 1, 10);
}

} // namespace
