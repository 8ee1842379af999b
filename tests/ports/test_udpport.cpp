// The UDP port on 127.0.0.1 against a peer socket the test holds.

#include "PortTestKit.h"
#include "UdpPort.h"

#include <QStringList>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>

using namespace porttest;

namespace {

// Drives a real UdpPort over loopback sockets and compares what comes out at both ends: decoded
// commands in a DecodeLog, terminal text in a SinkLog, faults in a FaultLog, and raw datagrams at
// the peer. Most tests take a port from loopbackPort, set up logs, filter and callbacks, and then
// call run, so that everything is in place before the first datagram can arrive. Results come in
// asynchronously, so a test waits for a sign that delivery is complete before it compares exact
// contents.
class UDPPortTest : public PortsTest {
protected:
    // The settings hold the port as text, while the peers' sendTo takes a number. toInt gives 0
    // for text that is no number.
    static int localPortOf(const UdpPort* P) {
        QString s;
        s = P->settings().getLocalPort();
        return s.toInt();
    }
    // Connecting and receiving are two steps, and receiving starts only on a connected port. A
    // failed ASSERT leaves just this helper: startReceiving is skipped, but the calling test
    // carries on with its next line.
    void run(UdpPort* P) {
        P->connectDevice();
        ASSERT_TRUE(P->connected.load()) << "error " << P->lastError();
        P->startReceiving();
    }

    // The test framework builds a new fixture for each test, so no datagram left unread in one
    // test can turn up in the next.
    UdpPeer peer;
};

// One connected port serves all the rows, so a half command kept from an earlier datagram would
// spoil a later one. In the expected text each datagram ends in one backslash: "#7F" and "3;" sent
// separately give "#7F\3;\" and no command for channel 7. The overlong command has 3 + 300 + 1 =
// 304 characters; it is not decoded, yet the #5F3; behind it is, and the terminal still shows the
// text in full.
TEST_F(UDPPortTest, FramesEachDatagramOnItsOwn) {
    const struct {
        const char* name;
        std::vector<std::string> datagrams;
        std::vector<Decoded> decoded;
        std::string chars;
    } cases[] = {
        {"several commands in one datagram, text between them to the terminal",
         {"ab#5F1;cd#6F2;ef"}, {{5, "1"}, {6, "2"}}, "ab#5F1;cd#6F2;ef\\"},
        {"a command split over two datagrams is lost",
         {"#5F1;#6F2;#7F", "3;"}, {{5, "1"}, {6, "2"}}, "#5F1;#6F2;#7F\\3;\\"},
        {"control characters become blanks", {"#5F1;\r\n"}, {{5, "1"}}, "#5F1;  \\"},
        {"a command ending past 255 characters is cut and rejected",
         {"#7S" + std::string(300, 'x') + ";#5F3;"}, {{5, "3"}},
         "#7S" + std::string(300, 'x') + ";#5F3;\\"},
        {"a datagram without a command", {"hello"}, {}, "hello\\"},
    };
    DecodeLog log;
    // Channel 7 is watched although no row expects a command from it; otherwise a wrongly accepted
    // #7 command would go unnoticed.
    log.watch({5, 6, 7});
    SinkLog sink;
    UdpPort* port = loopbackPort(peer);
    port->showInTerminal = true;
    run(port);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        sink.clear();
        for (const auto& d : c.datagrams)
            peer.sendTo(localPortOf(port), d);
        // Waiting for at least the expected length lets surplus text through to the exact
        // comparison below. The decode log has no wait of its own, so the commands must have been
        // decoded by the time the terminal text is complete.
        EXPECT_TRUE(waitFor([&] { return sink.chars().size() >= c.chars.size(); }));
        EXPECT_EQ(log.items(), c.decoded);
        EXPECT_EQ(sink.chars(), c.chars);
    }
}

TEST_F(UDPPortTest, TerminalGetsTheCommandsInQuotesWithTheirForwardedFlag) {
    DecodeLog log;
    log.watch({5});
    SinkLog sink;
    UdpPort* port = loopbackPort(peer);
    port->showInTerminal = true;
    run(port);
    peer.sendTo(localPortOf(port), "#5F1;#6F2;");
    ASSERT_TRUE(waitFor([&] { return sink.commands().size() == 2; }));
    // Channel 6 has no reader, so nothing was forwarded.
    EXPECT_EQ(sink.commands(), (std::vector<std::pair<std::string, bool>>{{"'#5F1;'", true},
                                                                          {"'#6F2;'", false}}));
}

TEST_F(UDPPortTest, OnlyThePeersDatagramsAreDelivered) {
    DecodeLog log;
    // Channel 5 is watched so that the stranger's command would show up as {5, "9"} if it were let
    // through.
    log.watch({5, 6});
    UdpPort* port = loopbackPort(peer);
    run(port);
    UdpPeer stranger;
    stranger.sendTo(localPortOf(port), "#5F9;");
    peer.sendTo(localPortOf(port), "#6F1;");
    // One socket takes datagrams in arrival order: once the peer's is
    // through, the stranger's was dealt with.
    ASSERT_TRUE(waitFor([&] { return log.count() >= 1; }));
    EXPECT_EQ(log.items(), (std::vector<Decoded>{{6, "1"}}));
}

// Both limits belong to the range: 100 and 200 pass, 99, 201 and 250 do not. Channel 20 also lies
// below the lower limit and still passes, so being outside the range is not enough to be dropped.
TEST_F(UDPPortTest, ReceivedCommandsPassThePortsFilter) {
    DecodeLog log;
    log.watch({20, 99, 100, 150, 200, 201, 250});
    UdpPort* port = loopbackPort(peer);
    port->setFilterActive(true);
    port->setFilterLow(100);
    port->setFilterHigh(200);
    SinkLog sink;
    port->showInTerminal = true;
    run(port);
    peer.sendTo(localPortOf(port), "#20F1;#99F1;#100F1;#150F1;#200F1;#201F1;#250F1;");
    // Datagrams are taken in order: once this one is through, all are.
    peer.sendTo(localPortOf(port), "end");
    // Dropped commands leave no trace in the decode log, so the wait is for the closing datagram's
    // text in the terminal instead.
    ASSERT_TRUE(waitFor([&] { return sink.chars().ends_with("end\\"); }));
    EXPECT_EQ(log.items(), (std::vector<Decoded>{{20, "1"}, {100, "1"}, {150, "1"}, {200, "1"}}));
}

TEST_F(UDPPortTest, SendsOneDatagramPerTextToTheCurrentPeer) {
    UdpPort* port = loopbackPort(peer);
    run(port);
    std::string got;
    port->send("#5F1;");
    ASSERT_TRUE(peer.receive(got));
    EXPECT_EQ(got, "#5F1;");

    // The page changes the peer during the run: the next send goes there,
    // and only the new peer is heard.
    UdpPeer other;
    // The port stays connected here; the change has to take effect without another connectDevice.
    apply(port, &UdpPortSettings::setClientPort, other.portText());
    port->send("#6F2;");
    ASSERT_TRUE(other.receive(got));
    EXPECT_EQ(got, "#6F2;");
    EXPECT_FALSE(peer.receive(got, 30));

    // A peer that cannot be used gets nothing, and neither does the old one,
    // until the page names a usable peer again.
    apply(port, &UdpPortSettings::setClientPort, QStringLiteral("x"));
    // With "x" as its port the peer is unusable. Falling back to the last good address would show
    // up at one of the two sockets checked next.
    port->send("#6F3;");
    EXPECT_FALSE(other.receive(got, 30));
    EXPECT_FALSE(peer.receive(got, 30));
    apply(port, &UdpPortSettings::setClientPort, other.portText());

    DecodeLog log;
    log.watch({7});
    // The old peer sends first, so if it were still heard, {7, "1"} would be the first entry in
    // the log.
    peer.sendTo(localPortOf(port), "#7F1;");
    other.sendTo(localPortOf(port), "#7F2;");
    ASSERT_TRUE(waitFor([&] { return log.count() >= 1; })); // in arrival order
    EXPECT_EQ(log.items(), (std::vector<Decoded>{{7, "2"}}));
}

// Covers the time before the first connect and the time after a disconnect. Both texts would go to
// the same peer, so a single check at the end is enough for the two sends.
TEST_F(UDPPortTest, SendWhileDisconnectedDoesNothing) {
    UdpPort* port = loopbackPort(peer);
    port->send("#5F1;");
    run(port);
    port->disconnectDevice();
    port->send("#5F2;");
    std::string got;
    EXPECT_FALSE(peer.receive(got, 50));
}

TEST_F(UDPPortTest, SendFromWithinItsOwnDecodeGoesOut) {
    UdpPort* port = loopbackPort(peer);
    DecodeLog log;
    log.watch({5});
    // The callback sends while the port is still busy delivering the command that triggered it. A
    // send that had to wait for that delivery to finish would never get out.
    log.onDecode = [port](int) { port->send("#60F1;"); };
    run(port);
    peer.sendTo(localPortOf(port), "#5F1;");
    std::string got;
    ASSERT_TRUE(peer.receive(got));
    EXPECT_EQ(got, "#60F1;");
}

// A single port object goes through all the rows, so a failed connect must leave it fit for new
// settings. Port 0 is accepted at the local end, where the system then picks a free port, but
// refused for the peer: those rows have "0" as local port and still report PortEnd::Peer.
TEST_F(UDPPortTest, ConnectFailsOnAddressesItCannotUse) {
    UdpPeer holder; // a port already bound on 127.0.0.1
    const QString local = QStringLiteral("127.0.0.1");
    const struct {
        const char* name;
        QString localIP, localPort, clientIP, clientPort;
        PortError error;
        PortEnd end; // named with its address and port
    } cases[] = {
        {"local port in use", local, holder.portText(), local, peer.portText(),
         PortError::AddressInUse, PortEnd::UdpLocal},
        {"local port not a number", local, "abc", local, peer.portText(),
         PortError::CannotResolve, PortEnd::UdpLocal},
        {"local port empty", local, "", local, peer.portText(), PortError::CannotResolve,
         PortEnd::UdpLocal},
        {"local port out of range", local, "70000", local, peer.portText(),
         PortError::CannotResolve, PortEnd::UdpLocal},
        {"local port with a sign", local, "-1", local, peer.portText(), PortError::CannotResolve,
         PortEnd::UdpLocal},
        {"local address empty", "", "0", local, peer.portText(), PortError::CannotResolve,
         PortEnd::UdpLocal},
        {"peer port not a number", local, "0", local, "x", PortError::CannotResolve,
         PortEnd::Peer},
        {"peer port zero", local, "0", local, "0", PortError::CannotResolve, PortEnd::Peer},
        {"peer address empty", local, "0", "", peer.portText(), PortError::CannotResolve,
         PortEnd::Peer},
    };
    FaultLog faults(ports);
    auto* port = ports.add<UdpPort>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxLog(port).clear();
        faults.connects.clear();
        port->setSettings({c.localIP, c.localPort, c.clientIP, c.clientPort});
        port->connectDevice();
        EXPECT_FALSE(port->connected.load());
        EXPECT_EQ(boxLog(port), (BoxLog{"red"}));
        // Fatal, because the next line takes the first element. It also demands exactly one report
        // per failed connect.
        ASSERT_EQ(faults.connects.size(), 1u);
        const PortFault& f = faults.connects[0];
        EXPECT_EQ(f.error, c.error);
        EXPECT_EQ(f.end, c.end);
        const bool peerEnd = c.end == PortEnd::Peer;
        EXPECT_EQ(f.host, peerEnd ? c.clientIP : c.localIP);
        EXPECT_EQ(f.port, peerEnd ? c.clientPort : c.localPort);
        // Even a port text that never names a usable address must come with a system error code.
        EXPECT_NE(f.sysCode, 0);
        port->disconnectDevice();
    }
    // Depends on the empty peer address being the last row, and on disconnectDevice leaving the
    // last error in place.
    EXPECT_EQ(port->lastError(), EINVAL); // the empty peer address
    QCoreApplication::processEvents(); // a queued message would be here now
    EXPECT_TRUE(faults.messages.empty());
}

// Walks the addresses of the machine's interfaces. Both sides of the comparison are in network
// byte order, so neither needs converting. If the list cannot be read, the answer is the same as
// for an address that was not found.
bool isLocalAddress(const char* ip) {
    in_addr wanted{};
    inet_pton(AF_INET, ip, &wanted);
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return false;
    bool found = false;
    for (ifaddrs* i = list; i; i = i->ifa_next)
        if (i->ifa_addr && i->ifa_addr->sa_family == AF_INET &&
            reinterpret_cast<sockaddr_in*>(i->ifa_addr)->sin_addr.s_addr == wanted.s_addr)
            found = true;
    freeifaddrs(list);
    return found;
}

// On a machine without the defaults' address the connect fails at the bind,
// before any peer is looked at or anything is sent.
TEST_F(UDPPortTest, DefaultsFailAtTheBind) {
    auto* port = ports.add<UdpPort>();
    QString ip, lp, cip, cp;
    ip = port->settings().getLocalIP();
    lp = port->settings().getLocalPort();
    cip = port->settings().getClientIP();
    cp = port->settings().getClientPort();
    // Compared before the possible skip, so the default values are checked on every machine.
    EXPECT_EQ(QStringList({ip, lp, cip, cp}),
              QStringList({"192.168.2.8", "15005", "192.168.2.7", "15005"}));
    if (isLocalAddress("192.168.2.8"))
        GTEST_SKIP() << "this machine has 192.168.2.8; a connect would reach the default peer";
    port->connectDevice();
    EXPECT_FALSE(port->connected.load());
    EXPECT_EQ(port->lastError(), EADDRNOTAVAIL);
    EXPECT_EQ(port->lastFault().error, PortError::AddressNotLocal);
    EXPECT_EQ(port->lastFault().end, PortEnd::UdpLocal);
}

// The check sits in run: its ASSERT on connected fails in the second or third round if the socket
// of the round before still holds the local port.
TEST_F(UDPPortTest, DisconnectFreesTheLocalPortForTheNextConnect) {
    UdpPort* port = loopbackPort(peer);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        run(port);
        port->disconnectDevice();
        EXPECT_FALSE(port->connected.load());
    }
}

} // namespace
