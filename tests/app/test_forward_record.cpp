// The in/out channel and the file recorder in the running program, with the
// test playing the devices over UDP on 127.0.0.1.
#include "DeviceFixture.h"

#include "ComPort.h"

#include <QElapsedTimer>

#include <pty.h>

namespace {

// --- in/out channel ---

TEST_F(DeviceTest, InOutAnswersWithTheComputedValue) {
    TDevice& d = NewDevice();
    AddInOut("#5*2", "#7");
    Connect();
    Send(d, "#5F1,5;");
    EXPECT_EQ(Receive(d, 1), std::vector<std::string>{"#7F3;"});
    Send(d, "#5F1,25;");
    EXPECT_EQ(Receive(d, 1), std::vector<std::string>{"#7F2,5;"});
}

TEST_F(DeviceTest, InOutForwardsOncePerReceivedCommand) {
    TDevice& d = NewDevice();
    AddInOut("#5+#6", "#7");
    Connect();
    Send(d, "#5F1;");
    Send(d, "#6F2;#6F2;"); // two commands in one datagram, equal values
    EXPECT_EQ(Receive(d, 3), (std::vector<std::string>{"#7F1;", "#7F3;", "#7F3;"}));
    EXPECT_TRUE(Quiet(d));
}

TEST_F(DeviceTest, EmptyOrInvalidOutputSendsNothing) {
    TDevice& d = NewDevice();
    AddInOut("#5", "");
    AddInOut("#5", "#7+1");
    AddInOut("#5", "x");
    AddInOut("#6", "#8"); // tells when the device's commands were handled
    Connect();
    Send(d, "#5F1;");
    Send(d, "#6F4;");
    EXPECT_EQ(Receive(d, 1), std::vector<std::string>{"#8F4;"});
    EXPECT_TRUE(Quiet(d));
}

TEST_F(DeviceTest, OutputChannelLeavesOnlyThroughPortsThatAdmitIt) {
    TDevice& open = NewDevice();
    TDevice& filtered = NewDevice();
    filtered.panel->SetFilterLow(100);
    filtered.panel->SetFilterHigh(200);
    filtered.panel->SetFilterActive(true);
    AddInOut("#5", "#70");  // outside the filter
    AddInOut("#5", "#7");   // broadcast: every port
    AddInOut("#5", "#150"); // inside the filter
    Connect();
    Send(open, "#5F2;");
    EXPECT_EQ(Receive(open, 3), (std::vector<std::string>{"#70F2;", "#7F2;", "#150F2;"}));
    // #70 went out first: had it passed the filter it would be here by now.
    EXPECT_EQ(Receive(filtered, 2), (std::vector<std::string>{"#7F2;", "#150F2;"}));
    EXPECT_TRUE(Quiet(filtered));
}

// --- file recorder ---

TEST_F(DeviceTest, RecorderWritesBesideTheProjectAndAppendsWithoutThePause) {
    TDevice& d = NewDevice();
    TFileRecorder* r = AddRecorder("#5");
    r->SetRecFileName(QString()); // empty: "record.dat"
    SaveProjectIn(QStringLiteral("anlage.tlrx"));
    const QString file = dir.filePath(QStringLiteral("record.dat"));

    QElapsedTimer run;
    run.start();
    RecordRun(d, r, {"#5F1;", "#5F2;", "#5F3;"});
    const double firstRun = run.elapsed() / 1000.0;
    QStringList lines = Lines(file);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(IsHeader(lines[0])) << lines[0].toStdString();
    EXPECT_EQ(lines.mid(1), (QStringList{"1 1", "2 2", "3 3"}));

    QTest::qWait(1500); // disconnected: this time does not count
    r->SetTimestamp(true);
    RecordRun(d, r, {"#5F4;"});
    lines = Lines(file);
    ASSERT_EQ(lines.size(), 6);
    EXPECT_TRUE(IsHeader(lines[4]));
    const QStringList cols = lines[5].split(QLatin1Char(' '));
    ASSERT_EQ(cols.size(), 3) << lines[5].toStdString();
    EXPECT_EQ(cols[0], QStringLiteral("4"));
    EXPECT_EQ(cols[2], QStringLiteral("4"));
    const double t = QString(cols[1]).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    EXPECT_GE(t, firstRun - 0.2);
    EXPECT_LT(t, firstRun + 1.0);
}

TEST_F(DeviceTest, RecorderStartsAgainAfterValueResetAndCountsHiddenNumbers) {
    TDevice& d = NewDevice();
    TFileRecorder* r = AddRecorder("#5/2");
    const QString file = dir.filePath(QStringLiteral("werte.csv"));
    r->SetRecFileName(file);
    RecordRun(d, r, {"#5F1;", "#5F2;"});
    ASSERT_EQ(Lines(file).size(), 3);

    form->MainTabs->SelectTab(TPageSwitch::PageRun);
    QTest::mouseClick(form->ButtonValReset, Qt::LeftButton); // "Werte löschen"
    r->SetCsvFile(true);
    RecordRun(d, r, {"#5F9;"});
    r->SetOrdinal(false);
    RecordRun(d, r, {"#5F10;"});
    r->SetOrdinal(true);
    RecordRun(d, r, {"#5F11;"});

    const QStringList lines = Lines(file);
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[0], QStringLiteral("sep=;"));
    EXPECT_TRUE(IsHeader(lines[1]));
    EXPECT_EQ(lines[2], QStringLiteral("1;4,5;"));
    EXPECT_TRUE(IsHeader(lines[3]));
    EXPECT_EQ(lines[4], QStringLiteral("5;"));
    EXPECT_TRUE(IsHeader(lines[5]));
    EXPECT_EQ(lines[6], QStringLiteral("3;5,5;"));
}

// A device far faster than the refresh: nothing may be dropped between two
// refresh cycles. The sender keeps at most a few dozen datagrams in flight
// so that the kernel drops none of them.
TEST_F(DeviceTest, RecorderKeepsEveryValueOfAFastDevice) {
    TDevice& d = NewDevice();
    TFileRecorder* r = AddRecorder("#5");
    const QString file = dir.filePath(QStringLiteral("schnell.dat"));
    r->SetRecFileName(file);
    Connect();

    constexpr int N = 20000;
    constexpr int Window = 32;
    QElapsedTimer clock;
    clock.start();
    int sent = 0;
    while (sent < N && clock.elapsed() < 20000) {
        // About 20 values a millisecond, never far ahead of the recorder.
        const int64_t due = std::min<int64_t>(N, (clock.elapsed() + 1) * 20);
        while (sent < due && sent - r->SamplesTaken() < Window) {
            ++sent;
            Send(d, "#5F" + std::to_string(sent) + ";");
        }
        QCoreApplication::processEvents(); // the refresh tick writes meanwhile
    }
    ASSERT_EQ(sent, N);
    EXPECT_TRUE(QTest::qWaitFor([r] { return r->SamplesTaken() == N; }, 5000));
    Disconnect();

    const QStringList lines = Lines(file);
    ASSERT_EQ(lines.size(), N + 1);
    for (int i = 1; i <= N; ++i)
        ASSERT_EQ(lines[i], QStringLiteral("%1 %1").arg(i));
}

// Every way a run ends leaves what was recorded on disk.
enum class TEnd { Disconnect, EditPage, NewProject, OpenProject, CloseWindow, LostPort };

class RunEndTest : public DeviceTest, public ::testing::WithParamInterface<TEnd> {};

TEST_P(RunEndTest, RecordedValuesAreOnDisk) {
    const QString file = dir.filePath(QStringLiteral("ende.dat"));
    TFileRecorder* r = AddRecorder("#5");
    r->SetRecFileName(file);
    int master = -1;
    if (GetParam() == TEnd::LostPort) {
        int slave = -1;
        char name[256];
        ASSERT_EQ(::openpty(&master, &slave, name, nullptr, nullptr), 0);
        ::close(slave);
        Apply(form->Ports->Add<TComPort>(), &TComPortSettings::SetPortName,
              QString::fromLocal8Bit(name));
        Connect();
        const char data[] = "#5F1;#5F2;";
        ASSERT_EQ(::write(master, data, sizeof data - 1), static_cast<ssize_t>(sizeof data - 1));
    } else {
        TDevice& d = NewDevice();
        Connect();
        Send(d, "#5F1;#5F2;");
    }
    ASSERT_TRUE(QTest::qWaitFor([r] { return r->SamplesTaken() == 2; }, 5000));

    switch (GetParam()) {
    case TEnd::Disconnect:
        QTest::mouseClick(form->ButtonDisconnect, Qt::LeftButton);
        break;
    case TEnd::EditPage:
        form->MainTabs->SelectTab(TPageSwitch::PageEdit);
        break;
    case TEnd::NewProject:
        form->FileHandling->NewProject();
        break;
    case TEnd::OpenProject: {
        const QString other = dir.filePath(QStringLiteral("leer.tlrx"));
        QFile f(other);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("PXSHEET\r\nname \"Blatt 1\"\r\n");
        f.close();
        openName = other;
        form->FileHandling->OpenProject();
        break;
    }
    case TEnd::CloseWindow:
        form->close();
        break;
    case TEnd::LostPort:
        ::close(master);
        EXPECT_TRUE(QTest::qWaitFor([] { return !ChannelStore().Connected.load(); }, 5000));
        break;
    }
    EXPECT_FALSE(ChannelStore().Connected.load());
    EXPECT_EQ(Lines(file).mid(1), (QStringList{"1 1", "2 2"}));
}

INSTANTIATE_TEST_SUITE_P(Ends, RunEndTest,
                         ::testing::Values(TEnd::Disconnect, TEnd::EditPage, TEnd::NewProject,
                                           TEnd::OpenProject, TEnd::CloseWindow, TEnd::LostPort));

} // namespace
