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
struct Device {
    int fd = -1;
    int port = 0;      // the device's address
    int panelPort = 0; // the panel's local port
    UdpPort* panel = nullptr;
};

class DeviceTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        form->ports->removeAll(); // the default serial port has no device here
        answer = FileHandling::Answer::Discard;
        for (Channel& k : channelStore().channels)
            k.value = 0.0;
    }
    void TearDown() override {
        form->runCycle->disconnectDevice();
        for (const Device& d : devices)
            ::close(d.fd);
        AppTest::TearDown();
    }

    Device& newDevice() {
        Device d;
        d.fd = bindLoopback(0);
        d.port = boundPort(d.fd);
        d.panelPort = freeUdpPort();
        d.panel = newLoopbackPort(*form->ports, d.panelPort, d.port);
        devices.push_back(d);
        return devices.back();
    }
    static void send(const Device& D, const std::string& text) {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(static_cast<uint16_t>(D.panelPort));
        ::sendto(D.fd, text.data(), text.size(), 0, reinterpret_cast<sockaddr*>(&a), sizeof a);
    }
    // Datagrams from the panel until Count have come (or 5 s passed).
    static std::vector<std::string> receive(const Device& D, std::size_t count) {
        std::vector<std::string> got;
        (void)QTest::qWaitFor(
            [&] {
                char buf[512];
                ssize_t n;
                while ((n = ::recv(D.fd, buf, sizeof buf, MSG_DONTWAIT)) > 0)
                    got.emplace_back(buf, static_cast<std::size_t>(n));
                return got.size() >= count;
            },
            5000);
        return got;
    }
    static bool quiet(const Device& D) {
        QTest::qWait(100);
        char buf[512];
        return ::recv(D.fd, buf, sizeof buf, MSG_DONTWAIT) < 0;
    }

    InOutChannel* addInOut(const char* in, const char* out) {
        auto* e = add<InOutChannel>("+ E/A-Kanal");
        EXPECT_NE(e, nullptr);
        e->setSource(QString::fromUtf8(in));
        e->setOutSource(QString::fromUtf8(out));
        return e;
    }
    FileRecorder* addRecorder(const char* source) {
        auto* r = add<FileRecorder>("+ Dateischreiber");
        EXPECT_NE(r, nullptr);
        r->setSource(QString::fromUtf8(source));
        return r;
    }
    void connectDevice() {
        form->mainTabs->selectTab(PageSwitch::PageRun); // compiles the sources
        form->runCycle->connectDevice();
        ASSERT_TRUE(channelStore().connected.load());
    }
    void disconnectDevice() { QTest::mouseClick(form->buttonDisconnect, Qt::LeftButton); }
    // One run: the device sends each command as a datagram; the run ends
    // once the recorder has taken them all.
    void recordRun(Device& D, FileRecorder* R, const std::vector<std::string>& commands) {
        connectDevice();
        const int64_t before = R->samplesTaken();
        for (const std::string& c : commands)
            send(D, c);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return R->samplesTaken() == before + static_cast<int64_t>(commands.size()); },
            5000));
        disconnectDevice();
        EXPECT_FALSE(channelStore().connected.load());
    }
    static QStringList fileLines(const QString& path) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return {QStringLiteral("<missing>")};
        QStringList lines = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"));
        EXPECT_TRUE(lines.last().isEmpty()) << "last line without CR LF";
        lines.removeLast();
        return lines;
    }
    static bool isHeader(const QString& line) {
        return line.startsWith(QStringLiteral("--- ")) && line.endsWith(QStringLiteral(" ---"));
    }
    void saveProjectIn(const QString& name) {
        saveName = dir.filePath(name);
        form->fileHandling->saveProjectAs();
        ASSERT_EQ(form->sheets.state().folder, dir.path() + QLatin1Char('/'));
    }

    QTemporaryDir dir;
    std::deque<Device> devices; // references to devices stay valid
};

