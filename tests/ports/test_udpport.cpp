// The UDP port on 127.0.0.1 against a peer socket the test holds.

#include "PortTestKit.h"
#include "UdpPort.h"

#include <QStringList>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>

using namespace porttest;

namespace {

class UDPPortTest : public PortsTest {
protected:
    static int LocalPortOf(const TUdpPort* P) {
        QString s;
        s = P->Settings().GetLocalPort();
        return s.toInt();
    }
    void Run(TUdpPort* P) {
        P->Connect();
        ASSERT_TRUE(P->Connected.load()) << "error " << P->LastError();
        P->StartReceiving();
    }

    TUdpPeer peer;
};

TEST_F(UDPPortTest, FramesEachDatagramOnItsOwn) {
    const struct {
        const char* name;
        std::vector<std::string> datagrams;
        std::vector<TDecoded> decoded;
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
    TDecodeLog log;
    log.Watch({5, 6, 7});
    TSinkLog sink;
    TUdpPort* port = LoopbackPort(peer);
    port->ShowInTerminal = true;
    Run(port);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        sink.Clear();
        for (const auto& d : c.datagrams)
            peer.SendTo(LocalPortOf(port), d);
        EXPECT_TRUE(WaitFor([&] { return sink.Chars().size() >= c.chars.size(); }));
        EXPECT_EQ(log.Items(), c.decoded);
        EXPECT_EQ(sink.Chars(), c.chars);
    }
}

TEST_F(UDPPortTest, TerminalGetsTheCommandsInQuotesWithTheirForwardedFlag) {
    TDecodeLog log;
    log.Watch({5});
    TSinkLog sink;
    TUdpPort* port = LoopbackPort(peer);
    port->ShowInTerminal = true;
    Run(port);
    peer.SendTo(LocalPortOf(port), "#5F1;#6F2;");
    ASSERT_TRUE(WaitFor([&] { return sink.Commands().size() == 2; }));
    // Channel 6 has no reader, so nothing was forwarded.
    EXPECT_EQ(sink.Commands(), (std::vector<std::pair<std::string, bool>>{{"'#5F1;'", true},
                                                                          {"'#6F2;'", false}}));
}

TEST_F(UDPPortTest, OnlyThePeersDatagramsAreDelivered) {
    TDecodeLog log;
    log.Watch({5, 6});
    TUdpPort* port = LoopbackPort(peer);
    Run(port);
    TUdpPeer stranger;
    stranger.SendTo(LocalPortOf(port), "#5F9;");
    peer.SendTo(LocalPortOf(port), "#6F1;");
    // One socket takes datagrams in arrival order: once the peer's is
    // through, the stranger's was dealt with.
    ASSERT_TRUE(WaitFor([&] { return log.Count() >= 1; }));
    EXPECT_EQ(log.Items(), (std::vector<TDecoded>{{6, "1"}}));
}

TEST_F(UDPPortTest, ReceivedCommandsPassThePortsFilter) {
    TDecodeLog log;
    log.Watch({20, 99, 100, 150, 200, 201, 250});
    TUdpPort* port = LoopbackPort(peer);
    port->SetFilterActive(true);
    port->SetFilterLow(100);
    port->SetFilterHigh(200);
    TSinkLog sink;
    port->ShowInTerminal = true;
    Run(port);
    peer.SendTo(LocalPortOf(port), "#20F1;#99F1;#100F1;#150F1;#200F1;#201F1;#250F1;");
    // Datagrams are taken in order: once this one is through, all are.
    peer.SendTo(LocalPortOf(port), "end");
    ASSERT_TRUE(WaitFor([&] { return sink.Chars().ends_with("end\\"); }));
    EXPECT_EQ(log.Items(), (std::vector<TDecoded>{{20, "1"}, {100, "1"}, {150, "1"}, {200, "1"}}));
}

TEST_F(UDPPortTest, SendsOneDatagramPerTextToTheCurrentPeer) {
    TUdpPort* port = LoopbackPort(peer);
    Run(port);
    std::string got;
    port->Send("#5F1;");
    ASSERT_TRUE(peer.Receive(got));
    EXPECT_EQ(got, "#5F1;");

    // The page changes the peer during the run: the next send goes there,
    // and only the new peer is heard.
    TUdpPeer other;
    Apply(port, &TUdpPortSettings::SetClientPort, other.PortText());
    port->Send("#6F2;");
    ASSERT_TRUE(other.Receive(got));
    EXPECT_EQ(got, "#6F2;");
    EXPECT_FALSE(peer.Receive(got, 30));

    // A peer that cannot be used gets nothing, and neither does the old one,
    // until the page names a usable peer again.
    Apply(port, &TUdpPortSettings::SetClientPort, QStringLiteral("x"));
    port->Send("#6F3;");
    EXPECT_FALSE(other.Receive(got, 30));
    EXPECT_FALSE(peer.Receive(got, 30));
    Apply(port, &TUdpPortSettings::SetClientPort, other.PortText());

    TDecodeLog log;
    log.Watch({7});
    peer.SendTo(LocalPortOf(port), "#7F1;");
    other.SendTo(LocalPortOf(port), "#7F2;");
    ASSERT_TRUE(WaitFor([&] { return log.Count() >= 1; })); // in arrival order
    EXPECT_EQ(log.Items(), (std::vector<TDecoded>{{7, "2"}}));
}

TEST_F(UDPPortTest, SendWhileDisconnectedDoesNothing) {
    TUdpPort* port = LoopbackPort(peer);
    port->Send("#5F1;");
    Run(port);
    port->Disconnect();
    port->Send("#5F2;");
    std::string got;
    EXPECT_FALSE(peer.Receive(got, 50));
}

TEST_F(UDPPortTest, SendFromWithinItsOwnDecodeGoesOut) {
    TUdpPort* port = LoopbackPort(peer);
    TDecodeLog log;
    log.Watch({5});
    log.OnDecode = [port](int) { port->Send("#60F1;"); };
    Run(port);
    peer.SendTo(LocalPortOf(port), "#5F1;");
    std::string got;
    ASSERT_TRUE(peer.Receive(got));
    EXPECT_EQ(got, "#60F1;");
}

TEST_F(UDPPortTest, ConnectFailsOnAddressesItCannotUse) {
    TUdpPeer holder; // a port already bound on 127.0.0.1
    const QString local = QStringLiteral("127.0.0.1");
    const struct {
        const char* name;
        QString localIP, localPort, clientIP, clientPort;
        TPortError error;
        TPortEnd end; // named with its address and port
    } cases[] = {
        {"local port in use", local, holder.PortText(), local, peer.PortText(),
         TPortError::AddressInUse, TPortEnd::UdpLocal},
        {"local port not a number", local, "abc", local, peer.PortText(),
         TPortError::CannotResolve, TPortEnd::UdpLocal},
        {"local port empty", local, "", local, peer.PortText(), TPortError::CannotResolve,
         TPortEnd::UdpLocal},
        {"local port out of range", local, "70000", local, peer.PortText(),
         TPortError::CannotResolve, TPortEnd::UdpLocal},
        {"local port with a sign", local, "-1", local, peer.PortText(), TPortError::CannotResolve,
         TPortEnd::UdpLocal},
        {"local address empty", "", "0", local, peer.PortText(), TPortError::CannotResolve,
         TPortEnd::UdpLocal},
        {"peer port not a number", local, "0", local, "x", TPortError::CannotResolve,
         TPortEnd::Peer},
        {"peer port zero", local, "0", local, "0", TPortError::CannotResolve, TPortEnd::Peer},
        {"peer address empty", local, "0", "", peer.PortText(), TPortError::CannotResolve,
         TPortEnd::Peer},
    };
    TFaultLog faults(Ports);
    auto* port = Ports.Add<TUdpPort>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BoxLog(port).clear();
        faults.Connects.clear();
        port->SetSettings({c.localIP, c.localPort, c.clientIP, c.clientPort});
        port->Connect();
        EXPECT_FALSE(port->Connected.load());
        EXPECT_EQ(BoxLog(port), (TBoxLog{"red"}));
        ASSERT_EQ(faults.Connects.size(), 1u);
        const TPortFault& f = faults.Connects[0];
        EXPECT_EQ(f.Error, c.error);
        EXPECT_EQ(f.End, c.end);
        const bool peerEnd = c.end == TPortEnd::Peer;
        EXPECT_EQ(f.Host, peerEnd ? c.clientIP : c.localIP);
        EXPECT_EQ(f.Port, peerEnd ? c.clientPort : c.localPort);
        EXPECT_NE(f.SysCode, 0);
        port->Disconnect();
    }
    EXPECT_EQ(port->LastError(), EINVAL); // the empty peer address
    QCoreApplication::processEvents(); // a queued message would be here now
    EXPECT_TRUE(faults.Messages.empty());
}

bool IsLocalAddress(const char* Ip) {
    in_addr wanted{};
    inet_pton(AF_INET, Ip, &wanted);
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
    auto* port = Ports.Add<TUdpPort>();
    QString ip, lp, cip, cp;
    ip = port->Settings().GetLocalIP();
    lp = port->Settings().GetLocalPort();
    cip = port->Settings().GetClientIP();
    cp = port->Settings().GetClientPort();
    EXPECT_EQ(QStringList({ip, lp, cip, cp}),
              QStringList({"192.168.2.8", "15005", "192.168.2.7", "15005"}));
    if (IsLocalAddress("192.168.2.8"))
        GTEST_SKIP() << "this machine has 192.168.2.8; a connect would reach the default peer";
    port->Connect();
    EXPECT_FALSE(port->Connected.load());
    EXPECT_EQ(port->LastError(), EADDRNOTAVAIL);
    EXPECT_EQ(port->LastFault().Error, TPortError::AddressNotLocal);
    EXPECT_EQ(port->LastFault().End, TPortEnd::UdpLocal);
}

TEST_F(UDPPortTest, DisconnectFreesTheLocalPortForTheNextConnect) {
    TUdpPort* port = LoopbackPort(peer);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        Run(port);
        port->Disconnect();
        EXPECT_FALSE(port->Connected.load());
    }
}

} // namespace
