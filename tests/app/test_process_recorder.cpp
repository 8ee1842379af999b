// The recording program as users meet it: ended by a signal or killed,
// a full disk, a second program on the same file, the project opened again,
// files that are no regular files.
#include "ProgramRun.h"
#include "SmallDisk.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <thread>

namespace {

// One call makes one datagram. Address and port go in network byte order, hence htonl and htons;
// Port must fit in 16 bits.
void sendTo(int fd, int port, const std::string& text) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(port));
    ::sendto(fd, text.data(), text.size(), 0, reinterpret_cast<sockaddr*>(&a), sizeof a);
}

// A project whose UDP port (Local, talking to Peer) feeds a recorder of
// #9 into File, and optionally more records.
QString recorderProject(int local, int peer, const QString& file, const QString& more = {}) {
    // Each arg() fills the lowest place marker still open, so Local becomes %1, Peer %2 and File
    // %3. File goes in last and More is appended after that, so a percent sign in either is not
    // taken for a marker.
    return QStringLiteral("PXUDPPORT\r\nip \"127.0.0.1\"\r\nport \"%1\"\r\n"
                          "clientIp \"127.0.0.1\"\r\nclientPort \"%2\"\r\n"
                          "PXSHEET\r\nname \"Blatt 1\"\r\n"
                          "PXFILEREC\r\nsource \"#9\"\r\nfile \"%3\"\r\n")
               .arg(local)
               .arg(peer)
               .arg(file) +
           more;
}

// The program with a recording project, and the device that feeds it.
struct Panel {
    // Local must be known before the program starts, because it is written into the project. The
    // device socket is bound with port 0, so the system picks its number and start() reads it back
    // with boundPort(). Two Panels in one test therefore get along side by side.
    QProcess app;
    int local = freeUdpPort();
    int device = bindLoopback(0);
    QString err;

    // A test left early by a failed ASSERT may still have its program running. The tests declare
    // their directory or disk before the Panel, so this runs first and the program is gone before
    // its files are removed.
    ~Panel() {
        ::close(device);
        if (app.state() != QProcess::NotRunning) {
            app.kill();
            app.waitForFinished(5000);
        }
    }
    // The project is written first, and the program starts only if that worked. The same two port
    // numbers go into the project and into the sending, so the program listens where send() aims.
    bool start(const QString& project, const QString& file, const QString& more = {}) {
        return writeProjectFile(project, recorderProject(local, boundPort(device), file, more)) &&
               startConnected(app, project, local);
    }
    // send(3) puts "#9F3;" on the wire: channel 9, value 3, closed by the semicolon.
    void send(int value) const { sendTo(device, local, "#9F" + std::to_string(value) + ";"); }
    // Values From..to at Rate a second, each at its time.
    void sendAt(int from, int to, double rate) const {
        // Due times are counted from one start, so a late wake-up does not add to the next: from 1
        // at 5000 a second, value 5001 is due after exactly 1 s. A loop that fell behind sends in
        // a burst until it has caught up. No Qt events run meanwhile; output of the program is
        // picked up later by says() or end().
        const auto start = std::chrono::steady_clock::now();
        for (int v = from; v <= to; ++v) {
            std::this_thread::sleep_until(start + std::chrono::duration<double>((v - from) / rate));
            send(v);
        }
    }
    // Waits until the program said Text on stderr.
    bool says(const QString& text, int ms = 10000) {
        // The wait runs the event loop, which lets QProcess take in new output. The text is
        // gathered in err and searched as a whole, so a message that arrives in two pieces is
        // found, and one said before the call counts too.
        return QTest::qWaitFor(
            [&] {
                err += QString::fromLocal8Bit(app.readAllStandardError());
                return err.contains(text);
            },
            ms);
    }
    // Gives the exit code, or -1 if the program is still there after 15 s or died of the signal
    // instead of handling it. Call it only while the program runs: without a process processId()
    // is 0, and kill() with 0 signals the test's own process group.
    int end(int signal = SIGTERM) {
        ::kill(static_cast<pid_t>(app.processId()), signal);
        if (!app.waitForFinished(15000) || app.exitStatus() != QProcess::NormalExit)
            return -1;
        // Read after the end, so that last words said while shutting down are in err as well.
        err += QString::fromLocal8Bit(app.readAllStandardError());
        return app.exitCode();
    }
};

// A file that cannot be opened and an empty one both give an empty array. recordedValues() accepts
// that as no lines, so its callers also check the number of headers or values.
QByteArray content(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The value of each line "n v" after the header lines; false at a line of
// any other shape (a cut or a joined line).
bool recordedValues(const QString& path, std::vector<int>& values, int& headers) {
    values.clear();
    headers = 0;
    static const QRegularExpression valueLine(QStringLiteral("^(\\d+) (\\d+)$"));
    const QByteArray text = content(path);
    // A last line without its line end was cut while being written. An empty file passes.
    if (!text.isEmpty() && !text.endsWith("\r\n"))
        return false;
    for (const QByteArray& raw : text.split('\n')) {
        // The text ends with a line break, so split() leaves an empty piece behind it, which is no
        // line.
        if (raw.isEmpty())
            continue;
        // The split took the '\n', this takes the '\r': "12 7\r" becomes "12 7" and yields the
        // value 7. Two lines run together, such as "12 713 8", have too many blanks for the
        // pattern and fail.
        const QString line = QString::fromUtf8(raw).chopped(1);
        if (line.startsWith(QStringLiteral("--- "))) {
            ++headers;
            continue;
        }
        const QRegularExpressionMatch m = valueLine.match(line);
        if (!m.hasMatch())
            return false;
        // The first number of the line is required by the pattern but not compared with anything.
        values.push_back(m.captured(2).toInt());
    }
    return true;
}

// The echo of the last value tells that the recorder has read all three, which UDP itself would
// not. The signal follows at once, without waiting for a refresh, so values not yet written have
// to reach the file on the way out.
TEST(Program, SignalLeavesTheRecordingOnDisk) {
    for (const int sig : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(sig);
        QTemporaryDir dir;
        Panel panel;
        // The in/out channel echoes #9 on #10 after the recorder read it.
        ASSERT_TRUE(panel.start(dir.filePath(QStringLiteral("rec.tlrx")), QStringLiteral("werte.dat"),
                                QStringLiteral("PXINOUT\r\ninSource \"#9\"\r\noutSource \"#10\"\r\n")));
        for (int v = 1; v <= 3; ++v)
            panel.send(v);
        std::string echoed;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                char buf[256];
                ssize_t n;
                // MSG_DONTWAIT makes recv() return -1 when nothing is queued, which ends this loop
                // and lets qWaitFor go on. The pieces are joined because the echoes may come in
                // several datagrams.
                while ((n = ::recv(panel.device, buf, sizeof buf, MSG_DONTWAIT)) > 0)
                    echoed.append(buf, static_cast<std::size_t>(n));
                return echoed.find("#10F3;") != std::string::npos;
            },
            10000));
        EXPECT_EQ(panel.end(sig), 0);
        const QList<QByteArray> lines = content(dir.filePath(QStringLiteral("werte.dat"))).split('\n');
        // One header and three values are four lines; the fifth piece is the empty rest behind the
        // last line break.
        ASSERT_EQ(lines.size(), 5);
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^--- \\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d ---\r$"))
                        .match(QString::fromUtf8(lines[0]))
                        .hasMatch())
            << lines[0].toStdString();
        EXPECT_EQ(lines[1], "1 1\r");
        EXPECT_EQ(lines[2], "2 2\r");
        EXPECT_EQ(lines[3], "3 3\r");
        EXPECT_TRUE(lines[4].isEmpty());
    }
}

// Killed without a chance to clean up: every value that arrived more than
// one refresh cycle (400 ms) before is in the file, whole and in order.
TEST(Program, KilledRunKeepsEveryValueOlderThanOneRefresh) {
    // Both cases send for about 3 s, once slowly and once with thousands of values between two
    // refreshes.
    const struct {
        double rate;
        int count;
    } cases[] = {{10, 30}, {5000, 15000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rate);
        QTemporaryDir dir;
        Panel panel;
        ASSERT_TRUE(panel.start(dir.filePath(QStringLiteral("rec.tlrx")), QStringLiteral("werte.dat")));
        const QString file = dir.filePath(QStringLiteral("werte.dat"));
        // The run's header is on disk at once.
        EXPECT_TRUE(QTest::qWaitFor([&] { return content(file).startsWith("--- "); }, 5000));
        // SIGKILL cannot be caught, so no code of the program runs after it: the file holds just
        // what was handed to the system before.
        panel.sendAt(1, c.count, c.rate);
        ::kill(static_cast<pid_t>(panel.app.processId()), SIGKILL);
        ASSERT_TRUE(panel.app.waitForFinished(10000));

        std::vector<int> values;
        int headers = 0;
        ASSERT_TRUE(recordedValues(file, values, headers)) << content(file).right(200).toStdString();
        EXPECT_EQ(headers, 1);
        // Values may be missing at the end, but not at the start or in between: the one at index 0
        // must be 1, at index 1 it must be 2.
        for (std::size_t i = 0; i < values.size(); ++i)
            ASSERT_EQ(values[i], static_cast<int>(i) + 1);
        // Sent more than a cycle before the kill, with 200 ms for a busy machine.
        const int older = c.count - static_cast<int>(c.rate * 0.6);
        // Of 30 values at 10 a second, 30 - 6 = 24 must be there; of 15000 at 5000 a second, 15000
        // - 3000 = 12000.
        EXPECT_GE(static_cast<int>(values.size()), older);
        std::printf("[ measured ] %g values/s: %zu of %d values kept after kill -9\n", c.rate,
                    values.size(), c.count);
    }
}

// A full disk: the program goes on, says so, keeps the values and writes
// them once there is room again; no line is cut or joined.
TEST(Program, FullDiskIsToldAndNothingIsLost) {
    SmallDisk disk(256);
    // Without the rights to mount, the test is skipped rather than failed.
    if (!disk.mounted())
        GTEST_SKIP() << "needs root to mount a small file system";
    Panel panel;
    ASSERT_TRUE(panel.start(disk.path(QStringLiteral("rec.tlrx")), QStringLiteral("werte.dat")));
    const QString file = disk.path(QStringLiteral("werte.dat"));
    // The filler comes after the start because the project lies on the same disk and needs room to
    // be written.
    ASSERT_TRUE(disk.fill(QStringLiteral("fueller"), 16 * 1024));

    panel.sendAt(1, 10000, 5000);
    ASSERT_TRUE(panel.says(QDir::toNativeSeparators(file) +
                           QStringLiteral(": Schreiben fehlgeschlagen: der Datenträger ist voll")))
        << panel.err.toStdString();
    EXPECT_EQ(panel.app.state(), QProcess::Running);

    // Room is made before more values are sent, so the next writes have both the kept values and
    // new ones to bring out.
    ASSERT_TRUE(QFile::remove(disk.path(QStringLiteral("fueller"))));
    panel.sendAt(10001, 12000, 5000);
    EXPECT_TRUE(panel.says(QDir::toNativeSeparators(file) + QStringLiteral(": wird wieder beschrieben")))
        << panel.err.toStdString();
    EXPECT_EQ(panel.end(), 0);

    std::vector<int> values;
    int headers = 0;
    ASSERT_TRUE(recordedValues(file, values, headers));
    // Going on after the full disk adds no second header; the run stays one recording.
    EXPECT_EQ(headers, 1);
    // 10000 sent before the room came back and 2000 after it. The loop below finds a gap, a repeat
    // or a wrong order, as each value must be its index plus one.
    ASSERT_EQ(values.size(), 12000u);
    for (int i = 0; i < 12000; ++i)
        ASSERT_EQ(values[static_cast<std::size_t>(i)], i + 1);
}

// The order of the two starts matters: the first must hold the file before the second asks for it.
// Each has its own project and ports, so the recording is the one thing they share.
TEST(Program, SecondProgramOnTheSameFileIsRefusedAndChangesNothing) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("gemeinsam.dat"));
    Panel first, second;
    ASSERT_TRUE(first.start(dir.filePath(QStringLiteral("a.tlrx")), QStringLiteral("gemeinsam.dat")));
    first.sendAt(1, 100, 1000);
    ASSERT_TRUE(second.start(dir.filePath(QStringLiteral("b.tlrx")), QStringLiteral("gemeinsam.dat")));
    // The process number in the message must be that of the first program, so the holder is really
    // looked up.
    EXPECT_TRUE(second.says(QDir::toNativeSeparators(file) +
                            QStringLiteral(": wird schon von einem anderen Programm beschrieben (telorix, "
                                           "Prozess %1)")
                                .arg(first.app.processId())))
        << second.err.toStdString();
    // These numbers lie far outside 1 to 200, so one that got into the file would break the
    // sequence checked below.
    second.sendAt(1001, 1100, 1000);
    first.sendAt(101, 200, 1000);
    // Longer than one refresh of 400 ms, so the values are taken in before the programs are told
    // to end.
    QTest::qWait(600);
    // The refused program ends while the first still holds the file, so its shutdown is tested
    // against a file in use.
    EXPECT_EQ(second.end(), 0);
    EXPECT_EQ(first.end(), 0);

    std::vector<int> values;
    int headers = 0;
    ASSERT_TRUE(recordedValues(file, values, headers));
    EXPECT_EQ(headers, 1);
    ASSERT_EQ(values.size(), 200u);
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ(values[static_cast<std::size_t>(i)], i + 1);
    // Neither a renamed recording nor a helper file beginning with the same name may be left.
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("gemeinsam*")}), QStringList{"gemeinsam.dat"});
}

TEST(Program, OpeningTheProjectAgainKeepsTheLastRecording) {
    QTemporaryDir dir;
    const QString project = dir.filePath(QStringLiteral("rec.tlrx"));
    {
        // The block ends the first Panel before the second is made. The second start() writes the
        // project anew with its own ports, but with the same path and recording name.
        Panel panel;
        ASSERT_TRUE(panel.start(project, QStringLiteral("werte.dat")));
        panel.sendAt(1, 5, 100);
        QTest::qWait(600);
        EXPECT_EQ(panel.end(), 0);
    }
    Panel panel;
    ASSERT_TRUE(panel.start(project, QStringLiteral("werte.dat")));
    // The new name goes on with a time, so the message is checked up to there.
    EXPECT_TRUE(panel.says(QStringLiteral("werte.dat: die frühere Aufzeichnung heißt jetzt werte ")))
        << panel.err.toStdString();
    panel.sendAt(6, 7, 100);
    QTest::qWait(600);
    EXPECT_EQ(panel.end(), 0);

    std::vector<int> values;
    int headers = 0;
    ASSERT_TRUE(recordedValues(dir.filePath(QStringLiteral("werte.dat")), values, headers));
    EXPECT_EQ(values, (std::vector<int>{6, 7}));
    // The blank in the pattern keeps werte.dat itself out of the list; the one match must be the
    // renamed first run.
    const QStringList kept = QDir(dir.path()).entryList({QStringLiteral("werte *.dat")});
    ASSERT_EQ(kept.size(), 1);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^werte \\d{4}-\\d\\d-\\d\\d \\d\\d-\\d\\d-\\d\\d\\.dat$"))
                    .match(kept[0])
                    .hasMatch());
    ASSERT_TRUE(recordedValues(dir.filePath(kept[0]), values, headers));
    EXPECT_EQ(values, (std::vector<int>{1, 2, 3, 4, 5}));
}

// The recording is given as an absolute path beside the folder "projekt", still inside the
// temporary directory. The run itself must start and end normally.
TEST(Program, RecorderOutsideTheProjectFolderStaysOffWhenConnectingAtStart) {
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("projekt"));
    const QString outside = dir.filePath(QStringLiteral("bashrc"));
    Panel panel;
    ASSERT_TRUE(panel.start(dir.filePath(QStringLiteral("projekt/fremd.tlrx")), outside));
    EXPECT_TRUE(panel.says(QDir::toNativeSeparators(outside) +
                           QStringLiteral(": liegt außerhalb des Projektordners; der Rekorder bleibt aus")))
        << panel.err.toStdString();
    // Values are sent so that a recorder wrongly switched on would have something to write.
    panel.sendAt(1, 5, 100);
    QTest::qWait(600);
    EXPECT_EQ(panel.end(), 0);
    EXPECT_FALSE(QFile::exists(outside));
}

// Whether the process catches Signal yet (its handler is installed).
bool catches(const QProcess& app, int signal) {
    // Linux shows the signal state of a process here. A file that cannot be opened or has no such
    // line counts as not catching.
    QFile status(QStringLiteral("/proc/%1/status").arg(app.processId()));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    // SigCgt is a hexadecimal mask in which signal n has bit n - 1. SIGTERM is 15, so bit 14 is
    // looked at, and a mask of 4000 gives true.
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (signal - 1)) & 1;
    return false;
}

// A pipe named as a picture never holds up --check or the start; a signal
// at any moment of the start ends the program with 0.
TEST(Program, PipeAsPictureAndSignalsDuringStartUp) {
    // Opening a pipe for reading waits until someone opens it for writing, and nobody does here. A
    // program that tried would hang in both halves of the test.
    QTemporaryDir dir;
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("rohr.png"))).constData(), 0600), 0);
    QString big = QStringLiteral("PXSHEET\r\nname \"Blatt 1\"\r\nPXPICTURE\r\npicFile1 \"rohr.png\"\r\n");
    // The displays stand in 50 columns and 60 rows: number 51 gets x=90 y=40, the last one x=4410
    // y=2360. Building them keeps the start busy while the signals come.
    for (int i = 0; i < 3000; ++i)
        big += QStringLiteral("PXNUMERICDISP\r\nsource \"#5\"\r\nposition x=%1 y=%2\r\n").arg(i % 50 * 90).arg(i / 50 * 40);
    const QString project = dir.filePath(QStringLiteral("bild.tlrx"));
    ASSERT_TRUE(writeProjectFile(project, big));

    QProcess check;
    check.setProcessEnvironment(programEnvironment());
    check.start(QStringLiteral(TELORIX_BIN), {QStringLiteral("--check"), project});
    ASSERT_TRUE(check.waitForFinished(30000)) << "--check waits on the pipe";
    EXPECT_EQ(check.exitCode(), 0);

    // Each delay gets a fresh process and is counted from the moment the handler is in place.
    // Before that, SIGTERM would end the program by its default action, which is no normal exit.
    for (const int delayMs : {0, 30, 100, 300, 1000}) {
        SCOPED_TRACE(delayMs);
        QProcess app;
        app.setProcessEnvironment(programEnvironment());
        app.start(QStringLiteral(TELORIX_BIN), {project});
        ASSERT_TRUE(app.waitForStarted(10000));
        // From the moment the program can catch it (before that the system
        // loads its libraries).
        ASSERT_TRUE(QTest::qWaitFor([&] { return catches(app, SIGTERM); }, 10000));
        QTest::qWait(delayMs);
        ::kill(static_cast<pid_t>(app.processId()), SIGTERM);
        ASSERT_TRUE(app.waitForFinished(30000));
        EXPECT_EQ(app.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(app.exitCode(), 0);
    }
}

} // namespace
