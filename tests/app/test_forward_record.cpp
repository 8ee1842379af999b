// The in/out channel and the file recorder in the running program, with the
// test playing the devices over UDP on 127.0.0.1.
#include "AppFixture.h"
#include "LoopbackUdp.h"

#include "uComPort.h"
#include "uFilePaths.h"
#include "uPXFileRec.h"
#include "uPXInOut.h"
#include "uRunCycle.h"
#include "uSheetSelect.h"
#include "uTabBar.h"
#include "uTerminal.h"
#include "uUDPPort.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <pty.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

namespace {

// A device: its own socket, and the panel's UDP port that talks to it.
struct TDevice {
    int fd = -1;
    int port = 0;      // the device's address
    int panelPort = 0; // the panel's local port
    TUDPPort* panel = nullptr;
};

class DeviceTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        RemoveAllPorts(); // the default serial port has no device here
        answer = TFileHandling::Answer::Discard;
        for (TKanal& k : Terminal().Kanal)
            k.Value = 0.0;
    }
    void TearDown() override {
        form->RunCycle->Disconnect();
        for (const TDevice& d : devices)
            ::close(d.fd);
        SetProjectFolder(QString());
        AppTest::TearDown();
    }

    TDevice& NewDevice() {
        TDevice d;
        d.fd = BindLoopback(0);
        d.port = BoundPort(d.fd);
        d.panelPort = FreeUdpPort();
        d.panel = NewLoopbackPort(d.panelPort, d.port);
        devices.push_back(d);
        return devices.back();
    }
    static void Send(const TDevice& D, const std::string& Text) {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(static_cast<uint16_t>(D.panelPort));
        ::sendto(D.fd, Text.data(), Text.size(), 0, reinterpret_cast<sockaddr*>(&a), sizeof a);
    }
    // Datagrams from the panel until Count have come (or 5 s passed).
    static std::vector<std::string> Receive(const TDevice& D, std::size_t Count) {
        std::vector<std::string> got;
        (void)QTest::qWaitFor(
            [&] {
                char buf[512];
                ssize_t n;
                while ((n = ::recv(D.fd, buf, sizeof buf, MSG_DONTWAIT)) > 0)
                    got.emplace_back(buf, static_cast<std::size_t>(n));
                return got.size() >= Count;
            },
            5000);
        return got;
    }
    static bool Quiet(const TDevice& D) {
        QTest::qWait(100);
        char buf[512];
        return ::recv(D.fd, buf, sizeof buf, MSG_DONTWAIT) < 0;
    }

    template <class K>
    K* Add(const char* Caption) {
        for (const TAddButton& b : form->AddButtons)
            if (b.Caption == QString::fromUtf8(Caption))
                b.Button->click();
        const auto& list = CurrentSheet->ElementList;
        const auto it = std::find_if(list.rbegin(), list.rend(),
                                     [](TPXElement* e) { return !e->IsSubElement; });
        return it == list.rend() ? nullptr : dynamic_cast<K*>(*it);
    }
    TPXInOut* AddInOut(const char* In, const char* Out) {
        auto* e = Add<TPXInOut>("+E/A-Kanal");
        EXPECT_NE(e, nullptr);
        e->SetSource(QString::fromUtf8(In));
        e->SetOutSource(QString::fromUtf8(Out));
        return e;
    }
    TPXFileRec* AddRecorder(const char* Source) {
        auto* r = Add<TPXFileRec>("+ Dateischreiber");
        EXPECT_NE(r, nullptr);
        r->SetSource(QString::fromUtf8(Source));
        return r;
    }
    void Connect() {
        form->MainTabs->SelectTab(TSheetSelect::PageRun); // compiles the sources
        form->RunCycle->Connect();
        ASSERT_TRUE(Terminal().Connected.load());
    }
    void Disconnect() { QTest::mouseClick(form->ButtonDisconnect, Qt::LeftButton); }
    // One run: the device sends each command as a datagram; the run ends
    // once the recorder has taken them all.
    void RecordRun(TDevice& D, TPXFileRec* R, const std::vector<std::string>& Commands) {
        Connect();
        const int64_t before = R->SamplesTaken();
        for (const std::string& c : Commands)
            Send(D, c);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return R->SamplesTaken() == before + static_cast<int64_t>(Commands.size()); },
            5000));
        Disconnect();
        EXPECT_FALSE(Terminal().Connected.load());
    }
    static QStringList Lines(const QString& Path) {
        QFile f(Path);
        if (!f.open(QIODevice::ReadOnly))
            return {QStringLiteral("<missing>")};
        QStringList lines = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"));
        EXPECT_TRUE(lines.last().isEmpty()) << "last line without CR LF";
        lines.removeLast();
        return lines;
    }
    static bool IsHeader(const QString& Line) {
        return Line.startsWith(QStringLiteral("--- ")) && Line.endsWith(QStringLiteral(" ---"));
    }
    void SaveProjectIn(const QString& Name) {
        saveName = dir.filePath(Name);
        form->FileHandling->SaveProjectAs();
        ASSERT_EQ(ProjectFolder(), dir.path() + QLatin1Char('/'));
    }

    QTemporaryDir dir;
    std::deque<TDevice> devices; // references to devices stay valid
};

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
    TPXFileRec* r = AddRecorder("#5");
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
    TPXFileRec* r = AddRecorder("#5/2");
    const QString file = dir.filePath(QStringLiteral("werte.csv"));
    r->SetRecFileName(file);
    RecordRun(d, r, {"#5F1;", "#5F2;"});
    ASSERT_EQ(Lines(file).size(), 3);

    form->MainTabs->SelectTab(TSheetSelect::PageRun);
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
    TPXFileRec* r = AddRecorder("#5");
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
    TPXFileRec* r = AddRecorder("#5");
    r->SetRecFileName(file);
    int master = -1;
    if (GetParam() == TEnd::LostPort) {
        int slave = -1;
        char name[256];
        ASSERT_EQ(::openpty(&master, &slave, name, nullptr, nullptr), 0);
        ::close(slave);
        (new TComPort())->SetPortName(QString::fromLocal8Bit(name));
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
        form->MainTabs->SelectTab(TSheetSelect::PageEdit);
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
        EXPECT_TRUE(QTest::qWaitFor([] { return !Terminal().Connected.load(); }, 5000));
        break;
    }
    EXPECT_FALSE(Terminal().Connected.load());
    EXPECT_EQ(Lines(file).mid(1), (QStringList{"1 1", "2 2"}));
}

INSTANTIATE_TEST_SUITE_P(Ends, RunEndTest,
                         ::testing::Values(TEnd::Disconnect, TEnd::EditPage, TEnd::NewProject,
                                           TEnd::OpenProject, TEnd::CloseWindow, TEnd::LostPort));

} // namespace
