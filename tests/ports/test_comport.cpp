// The serial port against a pseudo-terminal: the test writes what the device
// sends on the master and reads there what the port sends.

#include "PortTestKit.h"
#include "ComLine.h"
#include "ComPort.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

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
        ASSERT_TRUE(pty.ok());
        port = ports.add<ComPort>();
        apply(port, &ComPortSettings::setPortName, pty.name());
    }
    // Connected and receiving, as after a successful connectAll and startAll.
    void run() {
        port->connectDevice();
        ASSERT_TRUE(port->connected.load());
        port->startReceiving();
    }

    Pty pty;
    ComPort* port = nullptr; // owned by Ports.ports()
};

TEST_F(ComPortTest, FramesTheCharacterStreamIntoDecodes) {
    const struct {
        const char* name;
        std::string stream;
        std::vector<Decoded> decoded;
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
    DecodeLog log;
    log.watch({5, 6, 7});
    SinkLog sink;
    port->showInTerminal = true;
    run();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        sink.clear();
        pty.write(c.stream);
        EXPECT_TRUE(waitFor([&] {
            return sink.chars().size() >= c.chars.size() && sink.commands().size() >= c.commands.size();
        }));
        EXPECT_EQ(log.items(), c.decoded);
        EXPECT_EQ(sink.chars(), c.chars);
        EXPECT_EQ(sink.commands(), c.commands);
    }
}

TEST_F(ComPortTest, TerminalViewGetsTrafficOnlyWhenThePortFeedsIt) {
    DecodeLog log;
    log.watch({5});
    SinkLog sink;
    run();
    for (bool show : {false, true, false}) {
        SCOPED_TRACE(show);
        port->showInTerminal = show;
        log.clear();
        sink.clear();
        pty.write("ab#5F1;");
        ASSERT_TRUE(waitFor([&] { return log.count() == 1; }));
        if (show) {
            EXPECT_TRUE(waitFor([&] { return sink.commands().size() == 1; }));
            EXPECT_EQ(sink.chars(), "ab#5F1;");
        } else {
            QTest::qWait(30);
            EXPECT_EQ(sink.chars(), "");
            EXPECT_TRUE(sink.commands().empty());
        }
    }
}

TEST_F(ComPortTest, StoppingDuringAHalfFrameDecodesWhatWasRead) {
    DecodeLog log;
    log.watch({5});
    SinkLog sink;
    port->showInTerminal = true;
    run();
    pty.write("#5F12");
    ASSERT_TRUE(waitFor([&] { return sink.chars() == "#5F12"; }));
    EXPECT_EQ(log.count(), 0u);
    port->disconnectDevice();
    EXPECT_FALSE(port->connected.load());
    EXPECT_EQ(log.items(), (std::vector<Decoded>{{5, "12"}}));
    ASSERT_EQ(sink.commands().size(), 1u);
    EXPECT_EQ(sink.commands()[0].first, "'#5F12;'");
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
        ASSERT_EQ(comLineSettings(c.baud, c.dataBits, c.parity, c.stopBits, t), 0);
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
        EXPECT_EQ(comLineSettings(c.baud, c.dataBits, c.parity, c.stopBits, t), EINVAL);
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
        apply(port, &ComPortSettings::setBaudRate, c.baud);
        apply(port, &ComPortSettings::setStopBits, c.stopBits);
        port->connectDevice();
        ASSERT_TRUE(port->connected.load());
        termios t{};
        ASSERT_EQ(tcgetattr(pty.slave(), &t), 0);
        EXPECT_EQ(cfgetospeed(&t), c.speed);
        EXPECT_EQ((t.c_cflag & CSTOPB) != 0, c.twoStop);
        EXPECT_EQ(t.c_lflag & (ICANON | ECHO), 0u);
        port->disconnectDevice();
    }
}

// A failed connect is signalled with what went wrong; the box shows it, no
// message box does. (The log line with the German words is the app's.)
TEST_F(ComPortTest, ConnectFailsSilentlyWhenTheLineCannotBeOpened) {
    const struct {
        const char* name;
        QString device;
        int baud;
        PortError error;
        int sysCode;
    } cases[] = {
        {"missing device", QStringLiteral("/dev/ttyTelorixMissing"), 115200, PortError::NotFound,
         ENOENT},
        {"not a terminal", QStringLiteral("/dev/null"), 115200, PortError::NotASerialLine, ENOTTY},
        {"rate the line cannot take", QString(), 7200, PortError::UnsupportedSettings, EINVAL},
        {"empty name", QStringLiteral(""), 115200, PortError::NotFound, ENOENT},
        {"a folder", QStringLiteral("/dev"), 115200, PortError::Other, EISDIR},
    };
    FaultLog faults(ports);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxLog(port).clear();
        faults.connects.clear();
        const QString device = c.device.isNull() ? pty.name() : c.device;
        apply(port, &ComPortSettings::setPortName, device);
        apply(port, &ComPortSettings::setBaudRate, c.baud);
        port->connectDevice();
        EXPECT_FALSE(port->connected.load());
        EXPECT_EQ(port->lastError(), c.sysCode);
        EXPECT_EQ(boxLog(port), (BoxLog{"red"}));
        ASSERT_EQ(faults.connects.size(), 1u);
        const PortFault& f = faults.connects[0];
        EXPECT_EQ(f.error, c.error);
        EXPECT_EQ(f.sysCode, c.sysCode);
        EXPECT_EQ(f.end, PortEnd::Device);
        EXPECT_EQ(f.host, device);
        EXPECT_EQ(port->lastFault().error, c.error);
        port->startReceiving(); // no thread for a failed line
        port->disconnectDevice();
    }
    QCoreApplication::processEvents(); // a queued message would be here now
    EXPECT_TRUE(faults.messages.empty());

    // The next good connect clears what the box shows.
    apply(port, &ComPortSettings::setPortName, pty.name());
    apply(port, &ComPortSettings::setBaudRate, 115200);
    port->connectDevice();
    EXPECT_TRUE(port->connected.load());
    EXPECT_FALSE(port->lastFault());
    EXPECT_EQ(port->lastError(), 0);
    EXPECT_EQ(faults.connects.size(), 1u);
}

TEST_F(ComPortTest, SendsTextsWholeWhileTheReaderIsBusy) {
    DecodeLog log;
    log.watch({5});
    run();
    // The device streams at the port the whole time.
    std::atomic<bool> streaming{true};
    std::thread device([&] {
        while (streaming)
            pty.write("#5F1;#5F2;#5F3;#5F4;");
    });
    EXPECT_TRUE(waitFor([&] { return log.count() > 0; })); // the reader is busy
    std::string expected;
    for (int i = 0; i < 50; ++i) {
        const std::string cmd = "#8S" + std::to_string(i) + std::string(40, 'x') + ";";
        expected += cmd;
        port->send(cmd);
    }
    const std::string got = pty.read(expected.size());
    streaming = false;
    device.join();
    EXPECT_EQ(got, expected);
}

TEST_F(ComPortTest, TwoSendersNeverInterleave) {
    run();
    // Texts longer than the line's buffer go out in several writes.
    constexpr int perSender = 100;
    const std::string a = "#1S" + std::string(3000, 'A') + ";";
    const std::string b = "#2S" + std::string(3000, 'B') + ";";
    std::string got;
    std::thread reader([&] { got = pty.read(perSender * (a.size() + b.size())); });
    std::thread senderA([&] {
        for (int i = 0; i < perSender; ++i)
            port->send(a);
    });
    std::thread senderB([&] {
        for (int i = 0; i < perSender; ++i)
            port->send(b);
    });
    senderA.join();
    senderB.join();
    reader.join();
    ASSERT_EQ(got.size(), perSender * (a.size() + b.size()));
    std::map<std::string, int> texts;
    for (std::size_t p = 0; p < got.size();) {
        const std::size_t end = got.find(';', p);
        ASSERT_NE(end, std::string::npos);
        ++texts[got.substr(p, end - p + 1)];
        p = end + 1;
    }
    EXPECT_EQ(texts, (std::map<std::string, int>{{a, perSender}, {b, perSender}}));
}

// An in/out channel sends from within the decode, on the receive thread of
// the port that is then sending.
TEST_F(ComPortTest, SendFromWithinItsOwnDecodeGoesOut) {
    DecodeLog log;
    log.watch({5});
    log.onDecode = [this](int) { port->send("#60F1;"); };
    run();
    pty.write("#5F1;#5F2;");
    EXPECT_EQ(pty.read(12), "#60F1;#60F1;");
}

TEST_F(ComPortTest, DisconnectEndsASendTheDeviceDoesNotTake) {
    run();
    // The master never reads: the line fills up and the sender waits.
    std::atomic<bool> sent{false};
    std::thread sender([&] {
        port->send(std::string(1 << 20, 'x'));
        sent = true;
    });
    QTest::qWait(50);
    EXPECT_FALSE(sent.load());
    port->disconnectDevice();
    sender.join();
    EXPECT_TRUE(sent.load());
    EXPECT_FALSE(port->connected.load());
}

TEST_F(ComPortTest, LostDeviceEndsTheRunWithOneMessage) {
    FaultLog faults(ports);
    DecodeLog log;
    log.watch({5});
    channelStore().connected = true; // a run is on
    run();
    pty.write("#5F1;");
    ASSERT_TRUE(waitFor([&] { return log.count() == 1; }));
    EXPECT_FALSE(ports.anyConnectionLost());

    pty.closeMaster(); // the adapter is pulled
    EXPECT_TRUE(waitFor([&] { return ports.anyConnectionLost(); }));
    EXPECT_TRUE(waitFor([&] { return faults.messages.size() == 1; }));
    QTest::qWait(100); // shown once, not every 10 ms
    ASSERT_EQ(faults.messages.size(), 1u);
    const PortFault& f = faults.messages[0];
    EXPECT_EQ(f.error, PortError::ConnectionLost);
    EXPECT_EQ(f.shownCode(), 5); // the number users know
    EXPECT_EQ(f.sysCode, EIO);   // a hung-up line reads as end of file
    EXPECT_EQ(f.end, PortEnd::Device);
    EXPECT_EQ(f.host, pty.name());
    EXPECT_TRUE(faults.connects.empty());

    // Only a running system counts a lost line.
    channelStore().connected = false;
    EXPECT_FALSE(port->connectionLost());
    channelStore().connected = true;
    ports.disconnectAll();
    EXPECT_FALSE(port->connectionLost());
    EXPECT_FALSE(port->connected.load());
}

// A Disconnect must not wait for the user to close the message.
TEST_F(ComPortTest, DisconnectDoesNotWaitForTheMessage) {
    int shown = 0;
    QObject context;
    QObject::connect(&ports, &PortManager::portError, &context,
                     [&](Port*, const PortFault&) { ++shown; });
    channelStore().connected = true;
    run();
    pty.closeMaster();
    // No events are processed here, so the message stays queued and the
    // receive thread keeps waiting for it.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(deadlineMs);
    while (!port->connectionLost() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(port->connectionLost());
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(shown, 0);
    port->disconnectDevice();
    EXPECT_FALSE(port->connected.load());
    // The user still sees it.
    EXPECT_TRUE(waitFor([&] { return shown == 1; }));
}

// An adapter unplugged and plugged in again comes back under the same name
// (here a link the test points at a new pseudo-terminal): with reconnect on
// the port opens it again by itself, without a message.
TEST_F(ComPortTest, WithReconnectALostLineIsOpenedAgainUnderItsName) {
    FaultLog faults(ports);
    DecodeLog log;
    log.watch({5});
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString link = dir.filePath(QStringLiteral("ttyGeraet"));
    ASSERT_TRUE(QFile::link(pty.name(), link));
    apply(port, &ComPortSettings::setPortName, link);
    port->setReconnect(true);
    channelStore().connected = true;
    run();
    pty.write("#5F1;#5F");
    ASSERT_TRUE(waitFor([&] { return log.count() == 1; }));

    pty.closeMaster(); // unplugged
    ASSERT_TRUE(waitFor([&] { return port->link().state == Port::LinkState::Lost; }));
    EXPECT_EQ(port->link().fault.error, PortError::ConnectionLost);
    EXPECT_FALSE(ports.anyConnectionLost());
    // Sending meanwhile goes nowhere and blocks nothing.
    port->send("#5F7;");

    Pty again; // plugged in: a new line under the old name
    ASSERT_TRUE(again.ok());
    QFile::remove(link);
    ASSERT_TRUE(QFile::link(again.name(), link));
    ASSERT_TRUE(waitFor([&] { return port->link().state == Port::LinkState::Up; }, 15000));
    // The command cut by the loss is not completed by the new line's start.
    again.write("9;#5F2;");
    ASSERT_TRUE(waitFor([&] { return log.count() == 2; }));
    EXPECT_EQ(log.items().back(), (Decoded{5, "2"}));
    port->send("#5F3;");
    EXPECT_EQ(again.read(5), "#5F3;");
    EXPECT_TRUE(faults.messages.empty());
    EXPECT_EQ(port->link().losses, 1u);
}

} // namespace
