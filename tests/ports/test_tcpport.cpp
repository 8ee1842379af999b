// The TCP port against sockets the test holds on 127.0.0.1: the test plays
// the device, as a server the port connects to or as a client of the port.

#include "PortTestKit.h"
#include "Backoff.h"
#include "LoopbackTcp.h"
#include "TcpPort.h"

#include <cerrno>

using namespace porttest;
using namespace tcptest;

namespace {

const QString loopbackIP = QStringLiteral("127.0.0.1");

// The two kinds of port differ in who opens the connection. With clientPort() the test listens
// first, and run() connects the port and accepts the device's end. With serverPort() run() makes
// the port listen, and the test then calls connectDevice(). Either way device is the test's end of
// the line.
class TcpPortTest : public PortsTest {
protected:
    void TearDown() override {
        closeFd(device);
        closeFd(listener);
        PortsTest::TearDown();
    }
    // A port that connects to a device listening here.
    TcpPort* clientPort() {
        listener = listenLoopback(0);
        auto* p = ports.add<TcpPort>();
        TcpPortSettings s;
        s.setHost(loopbackIP);
        // Port 0 lets the system pick a free port, so the number has to be read back from the
        // listening socket.
        s.setPort(QString::number(localPort(listener)));
        p->setSettings(s);
        return p;
    }
    // A port that listens on a free port for the device.
    TcpPort* serverPort() {
        // The number is kept for connectDevice(), which can only succeed once run() has opened the
        // port.
        serverPortNumber = freeTcpPort();
        auto* p = ports.add<TcpPort>();
        TcpPortSettings s;
        s.setMode(TcpPortSettings::Mode::Server);
        s.setListenIP(loopbackIP);
        s.setListenPort(QString::number(serverPortNumber));
        p->setSettings(s);
        return p;
    }
    void run(TcpPort* P) {
        // Connecting before accepting works in a single thread because the system completes the
        // connection in the listener's queue; acceptWithin() then only takes it out.
        P->connectDevice();
        ASSERT_TRUE(P->connected.load()) << P->lastFault().sysCode;
        P->startReceiving();
        if (listener >= 0 && !P->settings().server()) {
            device = acceptWithin(listener);
            ASSERT_GE(device, 0);
        }
    }
    void connectDevice() {
        device = connectLoopback(serverPortNumber);
        ASSERT_GE(device, 0);
    }

    int listener = -1;
    int device = -1;
    int serverPortNumber = 0;
};

// The same stream, cut into two writes at every position: commands split or
// joined across reads decode exactly once each.
TEST_F(TcpPortTest, FramesTheStreamWhereverItIsCutInBothModes) {
    // The comma in 12,3 comes out as a point, and bytes between two commands are dropped, so
    // "junk" must leave no trace in the expected values.
    const std::string stream = "#5F12,3;junk#6SHallo Welt;#7F-1;";
    const std::vector<Decoded> expected = {{5, "12.3"}, {6, "Hallo Welt"}, {7, "-1"}};
    for (const bool server : {false, true}) {
        SCOPED_TRACE(server ? "server" : "client");
        DecodeLog log;
        log.watch({5, 6, 7});
        TcpPort* p = server ? serverPort() : clientPort();
        run(p);
        if (server)
            connectDevice();
        // The stream is 32 bytes long, so there are 33 cuts; 0 and 32 leave one part empty. At cut
        // 3 the port gets "#5F" first and has to keep it until "12,3;" follows. The connection
        // stays the same throughout, so bytes left over from one round would spoil the next.
        for (std::size_t cut = 0; cut <= stream.size(); ++cut) {
            SCOPED_TRACE(cut);
            log.clear();
            ASSERT_TRUE(writeAll(device, stream.substr(0, cut)));
            // Let the first part arrive alone.
            QTest::qWait(2);
            ASSERT_TRUE(writeAll(device, stream.substr(cut)));
            ASSERT_TRUE(waitFor([&] { return log.count() >= 3; }));
            EXPECT_EQ(log.items(), expected);
        }
        // The port goes before the sockets are closed, so it does not see its device vanish.
        ports.remove(p);
        closeFd(device);
        closeFd(listener);
    }
}

TEST_F(TcpPortTest, SendsExactBytesInBothModes) {
    for (const bool server : {false, true}) {
        SCOPED_TRACE(server ? "server" : "client");
        TcpPort* p = server ? serverPort() : clientPort();
        run(p);
        if (server) {
            // Nothing goes anywhere before the device is there.
            p->send("#1F0;");
            // The command sent before this is dropped, not queued: the bytes read below must begin
            // with "#5F12,3;".
            connectDevice();
            // The device's connect can complete before the port has accepted it, and a command
            // sent in that gap would be lost.
            ASSERT_TRUE(waitFor([&] { return p->deviceConnected(); }));
        }
        const std::string big(10000, 'x');
        p->send("#5F12,3;");
        p->send("#6S" + big + ";");
        // TCP keeps no borders between sends, so the two commands are compared as one run of 10012
        // bytes.
        const std::string want = "#5F12,3;#6S" + big + ";";
        EXPECT_EQ(readSome(device, want.size()), want);
        ports.remove(p);
        closeFd(device);
        closeFd(listener);
    }
}

TEST_F(TcpPortTest, AServerTakesOneDeviceAtATime) {
    DecodeLog log;
    log.watch({5});
    TcpPort* p = serverPort();
    run(p);
    EXPECT_EQ(p->link().state, Port::LinkState::Waiting);
    connectDevice();
    ASSERT_TRUE(waitFor([&] { return p->link().state == Port::LinkState::Up; }));
    // The second connect itself succeeds, because the system completes it before the port has a
    // say. The refusal shows only when the port closes the connection.
    int second = connectLoopback(serverPortNumber);
    ASSERT_GE(second, 0);
    EXPECT_TRUE(closedByPeer(second));
    closeFd(second);
    // The first one goes on.
    writeAll(device, "#5F1;");
    EXPECT_TRUE(waitFor([&] { return log.count() == 1; }));
    p->send("#5F2;");
    EXPECT_EQ(readSome(device, 5), "#5F2;");
}

TEST_F(TcpPortTest, AFailedConnectSaysWhichEndAndWhy) {
    const int refusedPort = freeTcpPort();
    const int taken = listenLoopback(0);
    // A client's fault points at the peer, a server's at the local end. A port text of "50a" or
    // "0" is reported as CannotResolve, just like an unknown host. Names under .invalid are
    // reserved and do not resolve.
    struct Case {
        const char* name;
        TcpPortSettings::Mode mode;
        QString host, port;
        PortError error;
        PortEnd end;
    } cases[] = {
        {"nobody listens", TcpPortSettings::Mode::Client, loopbackIP, QString::number(refusedPort),
         PortError::ConnectionRefused, PortEnd::Peer},
        {"a name nobody knows", TcpPortSettings::Mode::Client, QStringLiteral("nirgends.invalid"),
         QStringLiteral("5000"), PortError::CannotResolve, PortEnd::Peer},
        {"a port that is no number", TcpPortSettings::Mode::Client, loopbackIP,
         QStringLiteral("50a"), PortError::CannotResolve, PortEnd::Peer},
        {"port 0 to connect to", TcpPortSettings::Mode::Client, loopbackIP, QStringLiteral("0"),
         PortError::CannotResolve, PortEnd::Peer},
        {"the port to listen on is taken", TcpPortSettings::Mode::Server, loopbackIP,
         QString::number(localPort(taken)), PortError::AddressInUse, PortEnd::TcpLocal},
        {"an address not of this machine", TcpPortSettings::Mode::Server,
         QStringLiteral("192.0.2.1"), QStringLiteral("5000"), PortError::AddressNotLocal,
         PortEnd::TcpLocal},
    };
    FaultLog faults(ports);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* p = ports.add<TcpPort>();
        TcpPortSettings s;
        s.setMode(c.mode);
        (c.mode == TcpPortSettings::Mode::Server ? s.setListenIP(c.host) : s.setHost(c.host));
        (c.mode == TcpPortSettings::Mode::Server ? s.setListenPort(c.port) : s.setPort(c.port));
        p->setSettings(s);
        p->connectDevice();
        EXPECT_FALSE(p->connected.load());
        EXPECT_EQ(p->lastFault().error, c.error);
        EXPECT_EQ(p->lastFault().end, c.end);
        EXPECT_EQ(p->lastFault().host, c.host);
        EXPECT_EQ(p->lastFault().port, c.port);
        EXPECT_EQ(p->lastFault().stage, PortStage::Connect);
        EXPECT_EQ(boxLog(p).back(), "red");
        ports.remove(p);
    }
    EXPECT_EQ(faults.connects.size(), std::size(cases));
    ::close(taken);
}

// A device whose queue is full answers no connect: the port gives up after
// its timeout and says so.
TEST_F(TcpPortTest, AConnectNobodyAnswersTimesOut) {
    const int full = listenLoopback(0, 0);
    std::vector<int> queued;
    // Fill the accept queue, which is never emptied.
    for (int i = 0; i < 4; ++i) {
        // Non-blocking, because a connect that the full queue leaves unanswered would otherwise
        // hold up the test.
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        const sockaddr_in a = loopbackAddress(localPort(full));
        ::connect(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a);
        queued.push_back(fd);
    }
    QTest::qWait(50);
    auto* p = ports.add<TcpPort>();
    TcpPortSettings s;
    s.setHost(loopbackIP);
    s.setPort(QString::number(localPort(full)));
    p->setSettings(s);
    p->connectDevice();
    EXPECT_FALSE(p->connected.load());
    // The system leaves the request unanswered instead of refusing it, so TimedOut and not
    // ConnectionRefused is expected.
    EXPECT_EQ(p->lastFault().error, PortError::TimedOut);
    for (int fd : queued)
        ::close(fd);
    ::close(full);
}

TEST_F(TcpPortTest, WithoutReconnectALostDeviceEndsTheRunWithOneMessage) {
    FaultLog faults(ports);
    channelStore().connected = true;
    TcpPort* p = clientPort();
    run(p);
    closeFd(device);
    EXPECT_TRUE(waitFor([&] { return ports.anyConnectionLost(); }));
    EXPECT_TRUE(waitFor([&] { return faults.messages.size() == 1; }));
    QTest::qWait(100);
    ASSERT_EQ(faults.messages.size(), 1u);
    EXPECT_EQ(faults.messages[0].error, PortError::ClosedByPeer);
    EXPECT_EQ(faults.messages[0].shownCode(), 5);
    EXPECT_EQ(faults.messages[0].host, loopbackIP);
    // Nothing tries again: the listener gets no new connection.
    EXPECT_LT(acceptWithin(listener, 800), 0);
}

// With reconnect on, a lost device is only this port's business: no
// message, the state says when the next attempt comes, and the values come
// again once the device is back.
TEST_F(TcpPortTest, WithReconnectAClientGetsItsDeviceBack) {
    FaultLog faults(ports);
    DecodeLog log;
    log.watch({5});
    channelStore().connected = true;
    TcpPort* p = clientPort();
    p->setReconnect(true);
    run(p);
    writeAll(device, "#5F1;");
    ASSERT_TRUE(waitFor([&] { return log.count() == 1; }));

    // The device restarts: its connection goes, and it is away for a while.
    closeFd(device);
    // The number must be read before the listener is closed: the device has to come back on the
    // same port.
    const int port = localPort(listener);
    // With the listener left open the system would complete the next attempt, and the port would
    // not meet the refusal expected below.
    closeFd(listener);
    ASSERT_TRUE(waitFor([&] { return p->link().state == Port::LinkState::Lost; }));
    const Port::Link lost = p->link();
    EXPECT_EQ(lost.losses, 1u);
    EXPECT_EQ(lost.fault.error, PortError::ClosedByPeer);
    EXPECT_GT(lost.retryAtMs, Port::nowMs() - 100);
    EXPECT_FALSE(ports.anyConnectionLost());
    // Attempts while it is away fail and say why.
    ASSERT_TRUE(waitFor([&] { return p->link().fault.error == PortError::ConnectionRefused; }));

    listener = listenLoopback(port);
    ASSERT_GE(listener, 0);
    device = acceptWithin(listener, 5000);
    ASSERT_GE(device, 0);
    ASSERT_TRUE(waitFor([&] { return p->link().state == Port::LinkState::Up; }));
    writeAll(device, "#5F2;");
    EXPECT_TRUE(waitFor([&] { return log.count() == 2; }));
    p->send("#5F3;");
    EXPECT_EQ(readSome(device, 5), "#5F3;");
    EXPECT_TRUE(faults.messages.empty());
    EXPECT_FALSE(ports.anyConnectionLost());
}

TEST_F(TcpPortTest, WithReconnectAServerWaitsForItsDeviceAgain) {
    FaultLog faults(ports);
    DecodeLog log;
    log.watch({5});
    channelStore().connected = true;
    TcpPort* p = serverPort();
    p->setReconnect(true);
    run(p);
    connectDevice();
    writeAll(device, "#5F1;#5F");
    ASSERT_TRUE(waitFor([&] { return log.count() == 1; }));
    closeFd(device);
    // Waiting alone is also the state before the first device came; losses == 1 tells the two
    // apart.
    ASSERT_TRUE(waitFor([&] { return p->link().state == Port::LinkState::Waiting && p->link().losses == 1; }));
    connectDevice();
    ASSERT_TRUE(waitFor([&] { return p->link().state == Port::LinkState::Up; }));
    // The half command of the old connection does not take the new one's start.
    writeAll(device, "9;#5F2;");
    // If "#5F" had survived the reconnect, "9;" would complete it and the second value would be 9,
    // not 2.
    ASSERT_TRUE(waitFor([&] { return log.count() == 2; }));
    EXPECT_EQ(log.items().back(), (Decoded{5, "2"}));
    EXPECT_TRUE(faults.messages.empty());
}

TEST_F(TcpPortTest, DisconnectEndsASendTheDeviceDoesNotTake) {
    TcpPort* p = clientPort();
    run(p);
    const int small = 4096;
    ::setsockopt(device, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    // The device never reads. 200 chunks of 65536 bytes are about 13 MB, far more than the socket
    // buffers usually take, so one of the sends gets stuck.
    std::thread sender([p] {
        const std::string chunk(1 << 16, 'x');
        for (int i = 0; i < 200; ++i)
            p->send(chunk);
    });
    QTest::qWait(200);
    p->disconnectDevice();
    // Returns only if disconnectDevice() released the stuck send. The thread uses p until then, so
    // the port must not be removed earlier.
    sender.join();
    EXPECT_FALSE(p->connected.load());
}

TEST(TcpPortSettings, ModeTextsAndSummary) {
    TcpPortSettings s;
    EXPECT_EQ(s.getMode(), "client");
    s.setMode(QStringLiteral("Server"));
    EXPECT_TRUE(s.server());
    s.setMode(QStringLiteral("beides")); // not taken
    EXPECT_TRUE(s.server());
    s.setListenIP(QStringLiteral("0.0.0.0"));
    s.setListenPort(QStringLiteral("5000"));
    // Both texts show the pair of the current mode: the listen address for a server, the host to
    // connect to for a client.
    EXPECT_EQ(s.summary(), "Server | 0.0.0.0 /5000");
    EXPECT_EQ(s.deviceName(), "TCP-Server 0.0.0.0:5000");
    s.setMode(QStringLiteral("client"));
    s.setHost(QStringLiteral("geraet.local"));
    s.setPort(QStringLiteral("23"));
    EXPECT_EQ(s.summary(), "Client | geraet.local /23");
    EXPECT_EQ(s.deviceName(), "TCP geraet.local:23");
}

TEST(Backoff, DoublesFromHalfASecondToTenWithJitter) {
    Backoff b(7);
    // The longest wait at each step, doubled from 500 ms; after 8000 the next would be 16000 and
    // is held at 10000.
    const int64_t full[] = {500, 1000, 2000, 4000, 8000, 10000, 10000, 10000};
    for (int round = 0; round < 2; ++round) {
        for (int64_t f : full) {
            const int64_t w = b.next();
            EXPECT_LE(w, f);
            // Jitter only shortens a wait, by a quarter at most: 500 becomes 375 to 500, 10000
            // becomes 7500 to 10000.
            EXPECT_GE(w, f - f / 4);
        }
        b.reset();
    }
}

TEST_F(TcpPortTest, TheSilenceWatchCountsFromTheLastValue) {
    DecodeLog log;
    log.watch({5});
    channelStore().connected = true;
    TcpPort* p = clientPort();
    p->setSilenceSeconds(2);
    run(p);
    const int64_t start = Port::nowMs();
    // silentMs() takes the time as an argument, so the test can look ahead without waiting. It
    // stays 0 below the limit and then gives the whole silence: 2100 ms ahead with a limit of 2 s,
    // the result is at least 2000.
    EXPECT_EQ(p->silentMs(start), 0);
    EXPECT_GE(p->silentMs(start + 2100), 2000);
    writeAll(device, "#5F1;");
    ASSERT_TRUE(waitFor([&] { return log.count() == 1; }));
    // Read after the value was decoded, so the real silence is a little longer than the offset
    // added below; 1500 leaves room for that under the limit of 2000.
    const int64_t after = Port::nowMs();
    EXPECT_EQ(p->silentMs(after + 1500), 0);
    EXPECT_GE(p->silentMs(after + 2100), 2000);
    p->setSilenceSeconds(0);
    EXPECT_EQ(p->silentMs(after + 100000), 0);
    p->setSilenceSeconds(Port::silenceMax + 1); // not taken
    EXPECT_EQ(p->getSilenceSeconds(), 0);
}

} // namespace
