// The in/out channel and the file recorder in the running program, with the
// test playing the devices over UDP on 127.0.0.1.
#include "DeviceFixture.h"

#include "ComPort.h"

#include <QElapsedTimer>

#include <pty.h>

namespace {

// --- in/out channel ---

TEST_F(DeviceTest, InOutAnswersWithTheComputedValue) {
    Device& d = newDevice();
    addInOut("#5*2", "#7");
    connectDevice();
    // Numbers use a decimal comma in both directions: 1,5 * 2 goes out as "3" without decimals,
    // 1,25 * 2 as "2,5".
    send(d, "#5F1,5;");
    EXPECT_EQ(receive(d, 1), std::vector<std::string>{"#7F3;"});
    send(d, "#5F1,25;");
    EXPECT_EQ(receive(d, 1), std::vector<std::string>{"#7F2,5;"});
}

TEST_F(DeviceTest, InOutForwardsOncePerReceivedCommand) {
    Device& d = newDevice();
    addInOut("#5+#6", "#7");
    connectDevice();
    send(d, "#5F1;");
    send(d, "#6F2;#6F2;"); // two commands in one datagram, equal values
    // The first command gives 1 + 0, as nothing has arrived on #6 yet. Each of the two #6 commands
    // then gives 1 + 2. The second 3 must be sent although the result did not change, because
    // receiving triggers the forwarding and not a new value.
    EXPECT_EQ(receive(d, 3), (std::vector<std::string>{"#7F1;", "#7F3;", "#7F3;"}));
    EXPECT_TRUE(quiet(d));
}

TEST_F(DeviceTest, EmptyOrInvalidOutputSendsNothing) {
    Device& d = newDevice();
    addInOut("#5", "");
    addInOut("#5", "#7+1");
    addInOut("#5", "x");
    addInOut("#6", "#8"); // tells when the device's commands were handled
    connectDevice();
    send(d, "#5F1;");
    send(d, "#6F4;");
    // The answer for #6 is the first thing to arrive. Had one of the three outputs for #5 sent
    // anything, it would have come before this, because #5 was received earlier.
    EXPECT_EQ(receive(d, 1), std::vector<std::string>{"#8F4;"});
    EXPECT_TRUE(quiet(d));
}

TEST_F(DeviceTest, OutputChannelLeavesOnlyThroughPortsThatAdmitIt) {
    Device& open = newDevice();
    Device& filtered = newDevice();
    filtered.panel->setFilterLow(100);
    filtered.panel->setFilterHigh(200);
    filtered.panel->setFilterActive(true);
    addInOut("#5", "#70");  // outside the filter
    addInOut("#5", "#7");   // broadcast: every port
    addInOut("#5", "#150"); // inside the filter
    connectDevice();
    send(open, "#5F2;");
    // The answers come in the order in which the channels were added. Channel 7 also reaches the
    // filtered device below, although it lies outside 100 to 200.
    EXPECT_EQ(receive(open, 3), (std::vector<std::string>{"#70F2;", "#7F2;", "#150F2;"}));
    // #70 went out first: had it passed the filter it would be here by now.
    EXPECT_EQ(receive(filtered, 2), (std::vector<std::string>{"#7F2;", "#150F2;"}));
    EXPECT_TRUE(quiet(filtered));
}

// --- file recorder ---

TEST_F(DeviceTest, RecorderWritesBesideTheProjectAndAppendsWithoutThePause) {
    Device& d = newDevice();
    FileRecorder* r = addRecorder("#5");
    r->setRecFileName(QString()); // empty: "record.dat"
    // The file name is not a full path, so the saved project supplies the folder in which the
    // recording is expected.
    saveProjectIn(QStringLiteral("anlage.tlrx"));
    const QString file = dir.filePath(QStringLiteral("record.dat"));

    // The clock also covers connecting and disconnecting, so firstRun is slightly longer than the
    // time the recorder itself counts. The tolerance below allows for that.
    QElapsedTimer run;
    run.start();
    recordRun(d, r, {"#5F1;", "#5F2;", "#5F3;"});
    const double firstRun = run.elapsed() / 1000.0;
    QStringList lines = fileLines(file);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(isHeader(lines[0])) << lines[0].toStdString();
    EXPECT_EQ(lines.mid(1), (QStringList{"1 1", "2 2", "3 3"}));

    QTest::qWait(1500); // disconnected: this time does not count
    // The time becomes a middle column: number, time, value. The second run appends its own
    // header, so the four old lines grow to six, and the numbering goes on with 4.
    r->setTimestamp(true);
    recordRun(d, r, {"#5F4;"});
    lines = fileLines(file);
    ASSERT_EQ(lines.size(), 6);
    EXPECT_TRUE(isHeader(lines[4]));
    const QStringList cols = lines[5].split(QLatin1Char(' '));
    ASSERT_EQ(cols.size(), 3) << lines[5].toStdString();
    EXPECT_EQ(cols[0], QStringLiteral("4"));
    EXPECT_EQ(cols[2], QStringLiteral("4"));
    const double t = QString(cols[1]).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    // The recorder's time must go on from the first run. If that took 0.4 s, values from 0.2 up to
    // 1.4 pass, while counting the pause as well would give at least 1.9.
    EXPECT_GE(t, firstRun - 0.2);
    EXPECT_LT(t, firstRun + 1.0);
}

TEST_F(DeviceTest, RecorderStartsAgainAfterValueResetAndCountsHiddenNumbers) {
    Device& d = newDevice();
    FileRecorder* r = addRecorder("#5/2");
    const QString file = dir.filePath(QStringLiteral("werte.csv"));
    r->setRecFileName(file);
    recordRun(d, r, {"#5F1;", "#5F2;"});
    ASSERT_EQ(fileLines(file).size(), 3);

    form->mainTabs->selectTab(PageSwitch::PageRun);
    // After the reset the next run starts the file afresh and numbers from 1, so the two values
    // recorded before are gone from it.
    QTest::mouseClick(form->buttonValReset, Qt::LeftButton); // "Werte löschen"
    r->setCsvFile(true);
    recordRun(d, r, {"#5F9;"});
    // The number is only hidden, not stopped: 10/2 is written as "5;" but still counts as the
    // second value, so the next line carries number 3.
    r->setOrdinal(false);
    recordRun(d, r, {"#5F10;"});
    r->setOrdinal(true);
    recordRun(d, r, {"#5F11;"});

    const QStringList lines = fileLines(file);
    // One "sep=;" at the top of the file, then a header and a value for each of the three runs: 1
    // + 3 * 2 = 7. The separator line is not repeated when a run appends.
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[0], QStringLiteral("sep=;"));
    EXPECT_TRUE(isHeader(lines[1]));
    EXPECT_EQ(lines[2], QStringLiteral("1;4,5;"));
    EXPECT_TRUE(isHeader(lines[3]));
    EXPECT_EQ(lines[4], QStringLiteral("5;"));
    EXPECT_TRUE(isHeader(lines[5]));
    EXPECT_EQ(lines[6], QStringLiteral("3;5,5;"));
}

// A device far faster than the refresh: nothing may be dropped between two
// refresh cycles. The sender keeps at most a few dozen datagrams in flight
// so that the kernel drops none of them.
TEST_F(DeviceTest, RecorderKeepsEveryValueOfAFastDevice) {
    Device& d = newDevice();
    FileRecorder* r = addRecorder("#5");
    const QString file = dir.filePath(QStringLiteral("schnell.dat"));
    r->setRecFileName(file);
    connectDevice();

    // At about 20 values a millisecond the whole series needs roughly one second; the limit of 20
    // seconds in the loop only ends a run that is stuck.
    constexpr int N = 20000;
    constexpr int window = 32;
    QElapsedTimer clock;
    clock.start();
    int sent = 0;
    while (sent < N && clock.elapsed() < 20000) {
        // About 20 values a millisecond, never far ahead of the recorder.
        const int64_t due = std::min<int64_t>(N, (clock.elapsed() + 1) * 20);
        // Two limits apply: the pace, and at most 32 values sent but not yet taken. If the
        // recorder falls behind, the loop stops here and the event loop gets its turn.
        while (sent < due && sent - r->samplesTaken() < window) {
            ++sent;
            send(d, "#5F" + std::to_string(sent) + ";");
        }
        QCoreApplication::processEvents(); // the refresh tick writes meanwhile
    }
    ASSERT_EQ(sent, N);
    // The last values may still be on their way when sending ends, so disconnecting at once could
    // cut them off.
    EXPECT_TRUE(QTest::qWaitFor([r] { return r->samplesTaken() == N; }, 5000));
    disconnectDevice();

    const QStringList lines = fileLines(file);
    ASSERT_EQ(lines.size(), N + 1);
    // Both placeholders take the same i, so number and value must agree in each line. One lost
    // value would shift all the following lines, and a swapped pair would show as well.
    for (int i = 1; i <= N; ++i)
        ASSERT_EQ(lines[i], QStringLiteral("%1 %1").arg(i));
}

// Every way a run ends leaves what was recorded on disk.
enum class End { Disconnect, EditPage, NewProject, OpenProject, CloseWindow, LostPort };

class RunEndTest : public DeviceTest, public ::testing::WithParamInterface<End> {};

TEST_P(RunEndTest, RecordedValuesAreOnDisk) {
    const QString file = dir.filePath(QStringLiteral("ende.dat"));
    FileRecorder* r = addRecorder("#5");
    r->setRecFileName(file);
    int master = -1;
    // A lost port is played with a pseudo terminal: the program opens the slave side by name like
    // a serial port, and closing the master side later breaks the line.
    if (GetParam() == End::LostPort) {
        int slave = -1;
        char name[256];
        ASSERT_EQ(::openpty(&master, &slave, name, nullptr, nullptr), 0);
        ::close(slave);
        apply(form->ports->add<ComPort>(), &ComPortSettings::setPortName,
              QString::fromLocal8Bit(name));
        connectDevice();
        const char data[] = "#5F1;#5F2;";
        ASSERT_EQ(::write(master, data, sizeof data - 1), static_cast<ssize_t>(sizeof data - 1));
    } else {
        Device& d = newDevice();
        connectDevice();
        send(d, "#5F1;#5F2;");
    }
    // The run may end only after both values have been taken, otherwise a missing line could just
    // mean that the data had not arrived yet.
    ASSERT_TRUE(QTest::qWaitFor([r] { return r->samplesTaken() == 2; }, 5000));

    switch (GetParam()) {
    case End::Disconnect:
        QTest::mouseClick(form->buttonDisconnect, Qt::LeftButton);
        break;
    case End::EditPage:
        form->mainTabs->selectTab(PageSwitch::PageEdit);
        break;
    case End::NewProject:
        form->fileHandling->newProject();
        break;
    case End::OpenProject: {
        const QString other = dir.filePath(QStringLiteral("leer.tlrx"));
        QFile f(other);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The smallest project this test needs: one sheet with a name. The file is closed before
        // it is opened as a project, so that its content is written out.
        f.write("PXSHEET\r\nname \"Blatt 1\"\r\n");
        f.close();
        openName = other;
        form->fileHandling->openProject();
        break;
    }
    case End::CloseWindow:
        form->close();
        break;
    case End::LostPort:
        ::close(master);
        // Nobody clicks anything here; the program has to notice the loss itself, which takes a
        // moment. In the other cases the run is over as soon as the call returns.
        EXPECT_TRUE(QTest::qWaitFor([] { return !channelStore().connected.load(); }, 5000));
        break;
    }
    EXPECT_FALSE(channelStore().connected.load());
    // Only the file is looked at, not the recorder, which may have gone with its project by now.
    EXPECT_EQ(fileLines(file).mid(1), (QStringList{"1 1", "2 2"}));
}

// A new way to end a run has to be added to this list as well as to the enum and the switch,
// otherwise it is not tested.
INSTANTIATE_TEST_SUITE_P(Ends, RunEndTest,
                         ::testing::Values(End::Disconnect, End::EditPage, End::NewProject,
                                           End::OpenProject, End::CloseWindow, End::LostPort));

} // namespace
