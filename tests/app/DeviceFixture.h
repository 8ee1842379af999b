#pragma once

// The running program with devices the test plays over UDP on 127.0.0.1:
// instruments added through the "Bearbeiten" page, runs through the run
// cycle, recorded files read back.
#include "AppFixture.h"
#include "LoopbackUdp.h"

#include "FilePaths.h"
#include "FileRecorder.h"
#include "InOutChannel.h"
#include "RunCycle.h"
#include "PageSwitch.h"
#include "PageTabBar.h"
#include "ChannelStore.h"
#include "UdpPort.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

// A device: its own socket, and the panel's UDP port that talks to it.
struct TDevice {
    int fd = -1;
    int port = 0;      // the device's address
    int panelPort = 0; // the panel's local port
    TUdpPort* panel = nullptr;
};

class DeviceTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        form->Ports->RemoveAll(); // the default serial port has no device here
        answer = TFileHandling::Answer::Discard;
        for (TChannel& k : ChannelStore().Channels)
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
        d.panel = NewLoopbackPort(*form->Ports, d.panelPort, d.port);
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

    TInOutChannel* AddInOut(const char* In, const char* Out) {
        auto* e = Add<TInOutChannel>("+E/A-Kanal");
        EXPECT_NE(e, nullptr);
        e->SetSource(QString::fromUtf8(In));
        e->SetOutSource(QString::fromUtf8(Out));
        return e;
    }
    TFileRecorder* AddRecorder(const char* Source) {
        auto* r = Add<TFileRecorder>("+ Dateischreiber");
        EXPECT_NE(r, nullptr);
        r->SetSource(QString::fromUtf8(Source));
        return r;
    }
    void Connect() {
        form->MainTabs->SelectTab(TPageSwitch::PageRun); // compiles the sources
        form->RunCycle->Connect();
        ASSERT_TRUE(ChannelStore().Connected.load());
    }
    void Disconnect() { QTest::mouseClick(form->ButtonDisconnect, Qt::LeftButton); }
    // One run: the device sends each command as a datagram; the run ends
    // once the recorder has taken them all.
    void RecordRun(TDevice& D, TFileRecorder* R, const std::vector<std::string>& Commands) {
        Connect();
        const int64_t before = R->SamplesTaken();
        for (const std::string& c : Commands)
            Send(D, c);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return R->SamplesTaken() == before + static_cast<int64_t>(Commands.size()); },
            5000));
        Disconnect();
        EXPECT_FALSE(ChannelStore().Connected.load());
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

