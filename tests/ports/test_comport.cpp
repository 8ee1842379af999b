// The serial port against a pseudo-terminal: the test writes what the device
// sends on the master and reads there what the port sends.

#include "PortTestKit.h"
#include "ComLine.h"
#include "ComPort.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstring>

#include <QStringList>

#include <termios.h>

#include <atomic>
#include <map>

using namespace porttest;

namespace {

class ComPortTest : public PortsTest {
protected:
    void SetUp() override {
        PortsTest::SetUp();
        ASSERT_TRUE(pty.Ok());
        port = Ports.Add<TComPort>();
        Apply(port, &TComPortSettings::SetPortName, pty.Name());
    }
    // Connected and receiving, as after a successful ConnectAll and StartAll.
    void Run() {
        port->Connect();
        ASSERT_TRUE(port->Connected.load());
        port->StartReceiving();
    }

    TPty pty;
    TComPort* port = nullptr; // owned by Ports.Ports()
};

TEST_F(ComPortTest, FramesTheCharacterStreamIntoDecodes) {
    const struct {
        const char* name;
        std::string stream;
        std::vector<TDecoded> decoded;
        std::string chars; // what the terminal view gets
        std::vector<std::pair<std::string, bool>> commands;
    } cases[] = {
        {"text between commands only reaches the terminal", "xx#5F1;yy#6F2;",
         {{5, "1"}, {6, "2"}}, "xx#5F1;yy#6F2;", {{"'#5F1;'", true}, {"'#6F2;'", true}}},
        {"CR LF become blanks outside the frames", "#5F1;\r\n#6F2,5;\r\n",
         {{5, "1"}, {6, "2.5"}}, "#5F1;  #6F2,5;  ", {{"'#5F1;'", true}, {"'#6F2,5;'", true}}},
        {"an overlong frame is rejected, the next command decodes",
         "#" + std::string(299, 'A') + "#5F1;", {{5, "1"}}, "#" + std::string(299, 'A') + "#5F1;",
         {{"'#" + std::string(254, 'A') + "'", false}, {"'#5F1;'", true}}},
        {"a text command", "#7SHallo Welt;", {{7, "Hallo Welt"}}, "#7SHallo Welt;",
         {{"'#7SHallo Welt;'", true}}},
        {"a control character inside a frame is a blank", "#7SA\tB;", {{7, "A B"}}, "#7SA B;",
         {{"'#7SA B;'", true}}},
    };
    TDecodeLog log;
    log.Watch({5, 6, 7});
    TSinkLog sink;
    port->ShowInTerminal = true;
    Run();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        sink.Clear();
        pty.Write(c.stream);
        EXPECT_TRUE(WaitFor([&] {
            return sink.Chars().size() >= c.chars.size() && sink.Commands().size() >= c.commands.size();
        }));
        EXPECT_EQ(log.Items(), c.decoded);
        EXPECT_EQ(sink.Chars(), c.chars);
        EXPECT_EQ(sink.Commands(), c.commands);
    }
}

TEST_F(ComPortTest, TerminalViewGetsTrafficOnlyWhenThePortFeedsIt) {
    TDecodeLog log;
    log.Watch({5});
    TSinkLog sink;
    Run();
    for (bool show : {false, true, false}) {
        SCOPED_TRACE(show);
        port->ShowInTerminal = show;
        log.Clear();
        sink.Clear();
        pty.Write("ab#5F1;");
        ASSERT_TRUE(WaitFor([&] { return log.Count() == 1; }));
        if (show) {
            EXPECT_TRUE(WaitFor([&] { return sink.Commands().size() == 1; }));
            EXPECT_EQ(sink.Chars(), "ab#5F1;");
        } else {
            QTest::qWait(30);
            EXPECT_EQ(sink.Chars(), "");
            EXPECT_TRUE(sink.Commands().empty());
        }
    }
}

TEST_F(ComPortTest, StoppingDuringAHalfFrameDecodesWhatWasRead) {
    TDecodeLog log;
    log.Watch({5});
    TSinkLog sink;
    port->ShowInTerminal = true;
    Run();
    pty.Write("#5F12");
    ASSERT_TRUE(WaitFor([&] { return sink.Chars() == "#5F12"; }));
    EXPECT_EQ(log.Count(), 0u);
    port->Disconnect();
    EXPECT_FALSE(port->Connected.load());
    EXPECT_EQ(log.Items(), (std::vector<TDecoded>{{5, "12"}}));
    ASSERT_EQ(sink.Commands().size(), 1u);
    EXPECT_EQ(sink.Commands()[0].first, "'#5F12;'");
}

TEST(ComLineSettings, SetsRawModeAndTheLineFormat) {
    const struct {
        int baud;
        int dataBits;
        char parity;
        int stopBits;
        speed_t speed;
        tcflag_t size;
        tcflag_t parityFlags;
        bool twoStop;
    } cases[] = {
        {115200, 8, 'N', 0, B115200, CS8, 0, false},
        {9600, 7, 'E', 2, B9600, CS7, PARENB, true},
        {19200, 8, 'O', 0, B19200, CS8, PARENB | PARODD, false},
        {57600, 8, 'M', 0, B57600, CS8, PARENB | PARODD | CMSPAR, false},
        {300, 7, 'S', 2, B300, CS7, PARENB | CMSPAR, true},
        {921600, 5, 'N', 1, B921600, CS5, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.baud);
        // Start from a cooked line with everything switched on.
        termios t{};
        t.c_iflag = ICRNL | IXON | IXOFF | IXANY;
        t.c_oflag = OPOST | ONLCR;
        t.c_lflag = ICANON | ECHO | ISIG;
        t.c_cflag = CRTSCTS | CSTOPB | PARENB | PARODD | CMSPAR | CS6;
        t.c_cc[VMIN] = 1;
        ASSERT_EQ(ComLineSettings(c.baud, c.dataBits, c.parity, c.stopBits, t), 0);
        EXPECT_EQ(cfgetispeed(&t), c.speed);
        EXPECT_EQ(cfgetospeed(&t), c.speed);
        EXPECT_EQ(t.c_cflag & CSIZE, c.size);
        EXPECT_EQ(t.c_cflag & (PARENB | PARODD | CMSPAR), c.parityFlags);
        EXPECT_EQ((t.c_cflag & CSTOPB) != 0, c.twoStop);
        EXPECT_EQ(t.c_cflag & CRTSCTS, 0u);
        EXPECT_EQ(t.c_cflag & (CLOCAL | CREAD), static_cast<tcflag_t>(CLOCAL | CREAD));
        EXPECT_EQ(t.c_iflag & (IXON | IXOFF | IXANY | ICRNL), 0u);
        EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG), 0u);
        EXPECT_EQ(t.c_oflag & OPOST, 0u);
        EXPECT_EQ(t.c_cc[VMIN], 0);
        EXPECT_EQ(t.c_cc[VTIME], 0);
    }
}

TEST(ComLineSettings, RefusesWhatTheLineCannotTake) {
    const struct {
        const char* name;
        int baud, dataBits;
        char parity;
        int stopBits;
    } cases[] = {
        {"rate between the standard ones", 7200, 8, 'N', 0},
        {"zero rate", 0, 8, 'N', 0},
        {"nine data bits", 9600, 9, 'N', 0},
        {"unknown parity", 9600, 8, 'X', 0},
        {"unknown stop-bit code", 9600, 8, 'N', 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        termios t{};
        t.c_lflag = ICANON;
        EXPECT_EQ(ComLineSettings(c.baud, c.dataBits, c.parity, c.stopBits, t), EINVAL);
        EXPECT_EQ(t.c_lflag, static_cast<tcflag_t>(ICANON)); // left as it was
    }
}

// A pseudo-terminal keeps the rate and the stop bits (it forces 8 data bits
// and no parity), enough to see that Connect applies the settings.
TEST_F(ComPortTest, ConnectAppliesTheSettingsToTheLine) {
    const struct {
        int baud;
        int stopBits;
        speed_t speed;
        bool twoStop;
    } cases[] = {{115200, 0, B115200, false}, {9600, 2, B9600, true}, {460800, 0, B460800, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.baud);
        Apply(port, &TComPortSettings::SetBaudRate, c.baud);
        Apply(port, &TComPortSettings::SetStopBits, c.stopBits);
        port->Connect();
        ASSERT_TRUE(port->Connected.load());
        termios t{};
        ASSERT_EQ(tcgetattr(pty.Slave(), &t), 0);
        EXPECT_EQ(cfgetospeed(&t), c.speed);
        EXPECT_EQ((t.c_cflag & CSTOPB) != 0, c.twoStop);
        EXPECT_EQ(t.c_lflag & (ICANON | ECHO), 0u);
        port->Disconnect();
    }
}

// A failed connect is signalled with what went wrong; the box shows it, no
// message box does. (The log line with the German words is the app's.)
TEST_F(ComPortTest, ConnectFailsSilentlyWhenTheLineCannotBeOpened) {
    const struct {
        const char* name;
        QString device;
        int baud;
        TPortError error;
        int sysCode;
    } cases[] = {
        {"missing device", QStringLiteral("/dev/ttyTelorixMissing"), 115200, TPortError::NotFound,
         ENOENT},
        {"not a terminal", QStringLiteral("/dev/null"), 115200, TPortError::NotASerialLine, ENOTTY},
        {"rate the line cannot take", QString(), 7200, TPortError::UnsupportedSettings, EINVAL},
        {"empty name", QStringLiteral(""), 115200, TPortError::NotFound, ENOENT},
        {"a folder", QStringLiteral("/dev"), 115200, TPortError::Other, EISDIR},
    };
    TFaultLog faults(Ports);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BoxLog(port).clear();
        faults.Connects.clear();
        const QString device = c.device.isNull() ? pty.Name() : c.device;
        Apply(port, &TComPortSettings::SetPortName, device);
        Apply(port, &TComPortSettings::SetBaudRate, c.baud);
        port->Connect();
        EXPECT_FALSE(port->Connected.load());
        EXPECT_EQ(port->LastError(), c.sysCode);
        EXPECT_EQ(BoxLog(port), (TBoxLog{"red"}));
        ASSERT_EQ(faults.Connects.size(), 1u);
        const TPortFault& f = faults.Connects[0];
        EXPECT_EQ(f.Error, c.error);
        EXPECT_EQ(f.SysCode, c.sysCode);
        EXPECT_EQ(f.End, TPortEnd::Device);
        EXPECT_EQ(f.Host, device);
        EXPECT_EQ(port->LastFault().Error, c.error);
        port->StartReceiving(); // no thread for a failed line
        port->Disconnect();
    }
    QCoreApplication::processEvents(); // a queued message would be here now
    EXPECT_TRUE(faults.Messages.empty());

    // The next good connect clears what the box shows.
    Apply(port, &TComPortSettings::SetPortName, pty.Name());
    Apply(port, &TComPortSettings::SetBaudRate, 115200);
    port->Connect();
    EXPECT_TRUE(port->Connected.load());
    EXPECT_FALSE(port->LastFault());
    EXPECT_EQ(port->LastError(), 0);
    EXPECT_EQ(faults.Connects.size(), 1u);
}

TEST_F(ComPortTest, SendsTextsWholeWhileTheReaderIsBusy) {
    TDecodeLog log;
    log.Watch({5});
    Run();
    // The device streams at the port the whole time.
    std::atomic<bool> streaming{true};
    std::thread device([&] {
        while (streaming)
            pty.Write("#5F1;#5F2;#5F3;#5F4;");
    });
    EXPECT_TRUE(WaitFor([&] { return log.Count() > 0; })); // the reader is busy
    std::string expected;
    for (int i = 0; i < 50; ++i) {
        const std::string cmd = "#8S" + std::to_string(i) + std::string(40, 'x') + ";";
        expected += cmd;
        port->Send(cmd);
    }
    const std::string got = pty.Read(expected.size());
    streaming = false;
    device.join();
    EXPECT_EQ(got, expected);
}

TEST_F(ComPortTest, TwoSendersNeverInterleave) {
    Run();
    // Texts longer than the line's buffer go out in several writes.
    constexpr int PerSender = 100;
    const std::string a = "#1S" + std::string(3000, 'A') + ";";
    const std::string b = "#2S" + std::string(3000, 'B') + ";";
    std::string got;
    std::thread reader([&] { got = pty.Read(PerSender * (a.size() + b.size())); });
    std::thread senderA([&] {
        for (int i = 0; i < PerSender; ++i)
            port->Send(a);
    });
    std::thread senderB([&] {
        for (int i = 0; i < PerSender; ++i)
            port->Send(b);
    });
    senderA.join();
    senderB.join();
    reader.join();
    ASSERT_EQ(got.size(), PerSender * (a.size() + b.size()));
    std::map<std::string, int> texts;
    for (std::size_t p = 0; p < got.size();) {
        const std::size_t end = got.find(';', p);
        ASSERT_NE(end, std::string::npos);
        ++texts[got.substr(p, end - p + 1)];
        p = end + 1;
    }
    EXPECT_EQ(texts, (std::map<std::string, int>{{a, PerSender}, {b, PerSender}}));
}

// An in/out channel sends from within the decode, on the receive thread of
// the port that is then sending.
TEST_F(ComPortTest, SendFromWithinItsOwnDecodeGoesOut) {
    TDecodeLog log;
    log.Watch({5});
    log.OnDecode = [this](int) { port->Send("#60F1;"); };
    Run();
    pty.Write("#5F1;#5F2;");
    EXPECT_EQ(pty.Read(12), "#60F1;#60F1;");
}

TEST_F(ComPortTest, DisconnectEndsASendTheDeviceDoesNotTake) {
    Run();
    // The master never reads: the line fills up and the sender waits.
    std::atomic<bool> sent{false};
    std::thread sender([&] {
        port->Send(std::string(1 << 20, 'x'));
        sent = true;
    });
    QTest::qWait(50);
    EXPECT_FALSE(sent.load());
    port->Disconnect();
    sender.join();
    EXPECT_TRUE(sent.load());
    EXPECT_FALSE(port->Connected.load());
}

TEST_F(ComPortTest, LostDeviceEndsTheRunWithOneMessage) {
    TFaultLog faults(Ports);
    TDecodeLog log;
    log.Watch({5});
    ChannelStore().Connected = true; // a run is on
    Run();
    pty.Write("#5F1;");
    ASSERT_TRUE(WaitFor([&] { return log.Count() == 1; }));
    EXPECT_FALSE(Ports.AnyConnectionLost());

    pty.CloseMaster(); // the adapter is pulled
    EXPECT_TRUE(WaitFor([&] { return Ports.AnyConnectionLost(); }));
    EXPECT_TRUE(WaitFor([&] { return faults.Messages.size() == 1; }));
    QTest::qWait(100); // shown once, not every 10 ms
    ASSERT_EQ(faults.Messages.size(), 1u);
    const TPortFault& f = faults.Messages[0];
    EXPECT_EQ(f.Error, TPortError::ConnectionLost);
    EXPECT_EQ(f.ShownCode(), 5); // the number users know
    EXPECT_EQ(f.SysCode, EIO);   // a hung-up line reads as end of file
    EXPECT_EQ(f.End, TPortEnd::Device);
    EXPECT_EQ(f.Host, pty.Name());
    EXPECT_TRUE(faults.Connects.empty());

    // Only a running system counts a lost line.
    ChannelStore().Connected = false;
    EXPECT_FALSE(port->ConnectionLost());
    ChannelStore().Connected = true;
    Ports.DisconnectAll();
    EXPECT_FALSE(port->ConnectionLost());
    EXPECT_FALSE(port->Connected.load());
}

// A Disconnect must not wait for the user to close the message.
TEST_F(ComPortTest, DisconnectDoesNotWaitForTheMessage) {
    int shown = 0;
    QObject context;
    QObject::connect(&Ports, &TPortManager::PortError, &context,
                     [&](TPort*, const TPortFault&) { ++shown; });
    ChannelStore().Connected = true;
    Run();
    pty.CloseMaster();
    // No events are processed here, so the message stays queued and the
    // receive thread keeps waiting for it.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(DeadlineMs);
    while (!port->ConnectionLost() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(port->ConnectionLost());
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(shown, 0);
    port->Disconnect();
    EXPECT_FALSE(port->Connected.load());
    // The user still sees it.
    EXPECT_TRUE(WaitFor([&] { return shown == 1; }));
}

} // namespace
