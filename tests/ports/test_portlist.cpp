// The operations over all ports, with UDP ports on 127.0.0.1 (cheap to open
// and to make fail).

#include "PortTestKit.h"
#include "uComPort.h"
#include "uUDPPort.h"

#include <QStringList>

using namespace porttest;

namespace {

class PortListTest : public PortsTest {
protected:
    // A port whose local port is held by someone else.
    TUDPPort* BadPort() {
        auto* p = LoopbackPort(holder);
        p->SetLocalPort(holder.PortText());
        return p;
    }
    // Whether nobody holds P's local port any more.
    static bool Released(const TUDPPort* P) {
        QString s;
        P->GetLocalPort(s);
        const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(static_cast<uint16_t>(s.toInt()));
        const bool ok = ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
        ::close(fd);
        return ok;
    }

    TUdpPeer peer;
    TUdpPeer holder;
};

TEST_F(PortListTest, ConnectAllTriesEveryPortAndClosesAllOnAFailure) {
    const struct {
        const char* name;
        std::vector<bool> opens;
    } cases[] = {
        {"second fails", {true, false}},
        {"first fails, the second is still tried", {false, true}},
        {"middle fails", {true, false, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RemoveAllPorts();
        for (bool ok : c.opens)
            ok ? LoopbackPort(peer) : BadPort();
        EXPECT_FALSE(PortOps().ConnectAll());
        EXPECT_FALSE(AllConnected);
        for (std::size_t i = 0; i < c.opens.size(); ++i) {
            auto* p = static_cast<TUDPPort*>(PortList[i]);
            SCOPED_TRACE(i);
            EXPECT_FALSE(p->Connected.load());
            // Each box shows its own attempt, and stays so after the close.
            EXPECT_EQ(BoxLog(p).back(), c.opens[i] ? "green" : "red");
            if (c.opens[i]) {
                EXPECT_TRUE(Released(p));
            }
        }
    }
}

TEST_F(PortListTest, ConnectAllSucceedsWithEveryPortOrNone) {
    EXPECT_TRUE(PortOps().ConnectAll()); // a run without ports
    EXPECT_TRUE(AllConnected);

    TUDPPort* a = LoopbackPort(peer);
    TUDPPort* b = LoopbackPort(peer);
    EXPECT_TRUE(PortOps().ConnectAll());
    EXPECT_TRUE(a->Connected.load());
    EXPECT_TRUE(b->Connected.load());
    // Connecting an open port again paints nothing.
    const std::size_t painted = BoxLog(a).size();
    a->Connect();
    EXPECT_EQ(BoxLog(a).size(), painted);

    PortOps().HideIndicators();
    EXPECT_EQ(BoxLog(a).back(), "hidden");
    EXPECT_EQ(BoxLog(b).back(), "hidden");
    PortOps().DisconnectAll();
    EXPECT_FALSE(a->Connected.load());
    EXPECT_TRUE(Released(a));
    EXPECT_TRUE(Released(b));
}

TEST_F(PortListTest, StartAllStartsEveryReceiver) {
    TDecodeLog log;
    log.Watch({5, 6});
    TUDPPort* a = LoopbackPort(peer);
    TUDPPort* b = LoopbackPort(peer);
    ASSERT_TRUE(PortOps().ConnectAll());
    PortOps().StartAll();
    QString pa, pb;
    a->GetLocalPort(pa);
    b->GetLocalPort(pb);
    peer.SendTo(pa.toInt(), "#5F1;");
    peer.SendTo(pb.toInt(), "#6F2;");
    EXPECT_TRUE(WaitFor([&] { return log.Count() == 2; }));
    PortOps().DisconnectAll();
}

TEST_F(PortListTest, SendToPortsFollowsEachPortsFilter) {
    // A filters 100..200, B has its filter switched off.
    TUdpPeer peerA, peerB;
    TUDPPort* a = LoopbackPort(peerA);
    a->SetFilterActive(true);
    a->SetFilterLow(100);
    a->SetFilterHigh(200);
    TUDPPort* b = LoopbackPort(peerB);
    b->SetFilterLow(100);
    b->SetFilterHigh(200);
    ASSERT_TRUE(PortOps().ConnectAll());
    Terminal().Connected = true;

    const struct {
        int channel;
        bool toA, toB;
    } cases[] = {
        {150, true, true}, {100, true, true}, {200, true, true}, {250, false, true},
        {99, false, true}, {20, true, true},  {0, true, true},   {49, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.channel);
        const std::string cmd = "#" + std::to_string(c.channel) + "F1;";
        bool sent = false;
        Terminal().Send(c.channel, cmd, sent);
        EXPECT_TRUE(sent);
        std::string got;
        EXPECT_EQ(peerA.Receive(got, c.toA ? DeadlineMs : 20), c.toA);
        if (c.toA) {
            EXPECT_EQ(got, cmd);
        }
        EXPECT_EQ(peerB.Receive(got, c.toB ? DeadlineMs : 20), c.toB);
        if (c.toB) {
            EXPECT_EQ(got, cmd);
        }
    }

    // With only the filtering port, a channel outside its bounds goes nowhere.
    delete b;
    const struct {
        int channel;
        bool sent;
    } alone[] = {{150, true}, {250, false}, {20, true}};
    for (const auto& c : alone) {
        SCOPED_TRACE(c.channel);
        EXPECT_EQ(PortOps().SendToPorts(c.channel, "#1F1;"), c.sent);
    }
}

// Sent says a port was given the text, whether or not its line was open.
TEST_F(PortListTest, SentTellsWhetherAnyPortWasGivenTheText) {
    EXPECT_FALSE(PortOps().SendToPorts(20, "#20F1;"));
    EXPECT_FALSE(PortOps().SendToPorts(150, "#150F1;"));
    LoopbackPort(peer);
    EXPECT_TRUE(PortOps().SendToPorts(20, "#20F1;"));
    EXPECT_TRUE(PortOps().SendToPorts(150, "#150F1;"));
    std::string got;
    EXPECT_FALSE(peer.Receive(got, 20));
}

TEST_F(PortListTest, SetTerminalPortPicksOnePortOrNone) {
    for (int i = 0; i < 3; ++i)
        LoopbackPort(peer);
    const struct {
        int n;
        std::vector<bool> feeds;
    } cases[] = {
        {1, {true, false, false}}, {3, {false, false, true}}, {0, {false, false, false}},
        {4, {false, false, false}}, {-1, {false, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        for (TPXPort* p : PortList)
            p->ShowInTerminal = true;
        SetTerminalPort(c.n);
        std::vector<bool> feeds;
        for (TPXPort* p : PortList)
            feeds.push_back(p->ShowInTerminal.load());
        EXPECT_EQ(feeds, c.feeds);
    }
}

TEST_F(PortListTest, PortsJoinTheListInCreationOrderAndLeaveItWhenDestroyed) {
    TUDPPort* a = LoopbackPort(peer);
    auto* b = new TComPort;
    TUDPPort* c = LoopbackPort(peer);
    EXPECT_EQ(PortList, (std::vector<TPXPort*>{a, b, c}));
    EXPECT_EQ(BoxLog(b).front(), "settings"); // the box shows the new port

    // Destroying a connected port closes it first.
    a->Connect();
    ASSERT_TRUE(a->Connected.load());
    a->StartReceiving();
    const TBoxLog* boxA = &BoxLog(a);
    delete a;
    EXPECT_EQ(PortList, (std::vector<TPXPort*>{b, c}));
    EXPECT_EQ(boxA->back(), "deleted");
}

TEST_F(PortListTest, RemoveAllPortsDestroysEveryPortLastFirst) {
    // Boxes that note their destruction in one shared order.
    struct TNamedBox : TPortIndicator {
        TNamedBox(std::vector<std::string>& O, std::string N) : order(O), name(std::move(N)) {}
        ~TNamedBox() override { order.push_back("deleted " + name); }
        void ShowIndicator(bool) override {}
        void HideIndicator() override {}
        void ShowSettings() override {}
        std::vector<std::string>& order;
        std::string name;
    };
    std::vector<std::string> order;
    int made = 0;
    // Connected for this test only: the context ends with it.
    NoBoxes();
    QObject context;
    QObject::connect(&PortListEvents(), &TPortListEvents::PortAdded, &context,
                     [&](TPXPort* P) { P->PortBox = new TNamedBox(order, std::to_string(made++)); });
    QObject::connect(&PortListEvents(), &TPortListEvents::RemovingAll, &context,
                     [&] { order.push_back("before " + std::to_string(PortList.size())); });
    QObject::connect(&PortListEvents(), &TPortListEvents::AllRemoved, &context,
                     [&] { order.push_back("after " + std::to_string(PortList.size())); });
    TUDPPort* a = LoopbackPort(peer);
    TUDPPort* b = LoopbackPort(peer);
    new TComPort;
    QString portA, portB;
    a->GetLocalPort(portA);
    b->GetLocalPort(portB);
    // Connected and receiving: each is closed before it goes.
    a->Connect();
    b->Connect();
    a->StartReceiving();
    b->StartReceiving();

    RemoveAllPorts();
    EXPECT_TRUE(PortList.empty());
    EXPECT_EQ(order, (std::vector<std::string>{"before 3", "deleted 2", "deleted 1", "deleted 0",
                                               "after 0"}));
    // The sockets were closed: their ports can be bound again.
    QObject::disconnect(&PortListEvents(), nullptr, &context, nullptr);
    TUDPPort* again = LoopbackPort(peer);
    again->SetLocalPort(portA);
    TUDPPort* again2 = LoopbackPort(peer);
    again2->SetLocalPort(portB);
    EXPECT_TRUE(PortOps().ConnectAll());
}

TEST_F(PortListTest, ConnectionTestShowsWhichPortsOpenAndClosesThemAgain) {
    int processed = 0;
    bool runningSeen = false;
    QObject context;
    QObject::connect(&PortListEvents(), &TPortListEvents::TestProgress, &context, [&] {
        ++processed;
        runningSeen = runningSeen || ConnectionTestRunning;
    });
    TUDPPort* a = LoopbackPort(peer);
    TUDPPort* b = BadPort();
    ConnectionTest();
    EXPECT_EQ(BoxLog(a), (TBoxLog{"settings", "hidden", "green"}));
    EXPECT_EQ(BoxLog(b), (TBoxLog{"settings", "hidden", "red"}));
    // Once before connecting, once after each port's attempt.
    EXPECT_EQ(processed, 3);
    EXPECT_TRUE(runningSeen);
    EXPECT_FALSE(ConnectionTestRunning);
    EXPECT_FALSE(a->Connected.load());
    EXPECT_TRUE(Released(a));

    // A plain ConnectAll paints without processing events.
    processed = 0;
    PortOps().ConnectAll();
    EXPECT_EQ(processed, 0);
}

// The user interface runs after each attempt of a connection test, and the
// user may remove a port there.
TEST_F(PortListTest, APortRemovedDuringAConnectionTestIsSkipped) {
    const struct {
        const char* name;
        int paintedBy; // the port whose attempt lets the user act
        int removed;
    } cases[] = {{"the next port", 0, 1}, {"the port just tried", 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RemoveAllPorts();
        std::vector<TPXPort*> ports{LoopbackPort(peer), LoopbackPort(peer), LoopbackPort(peer)};
        TPXPort* victim = ports[c.removed];
        QObject context;
        QObject::connect(&PortListEvents(), &TPortListEvents::TestProgress, &context, [&] {
            if (victim && ports[c.paintedBy]->Connected.load()) {
                delete victim;
                victim = nullptr;
            }
        });
        ConnectionTest();
        EXPECT_EQ(victim, nullptr);
        EXPECT_EQ(PortList, (std::vector<TPXPort*>{ports[0], ports[2]}));
        EXPECT_EQ(BoxLog(ports[2]).back(), "green");
        EXPECT_TRUE(AllConnected);
    }
}

TEST_F(PortListTest, ConnectionTestDoesNothingDuringARun) {
    TUDPPort* a = LoopbackPort(peer);
    ASSERT_TRUE(PortOps().ConnectAll());
    Terminal().Connected = true;
    BoxLog(a).clear();
    ConnectionTest();
    EXPECT_TRUE(BoxLog(a).empty());
    EXPECT_TRUE(a->Connected.load());
}

TEST_F(PortListTest, PortsWithoutABoxWork) {
    NoBoxes();
    TUDPPort* a = LoopbackPort(peer);
    BadPort();
    EXPECT_EQ(a->PortBox, nullptr);
    EXPECT_FALSE(PortOps().ConnectAll());
    PortOps().HideIndicators();
    ConnectionTest();
}

TEST_F(PortListTest, FilterBoundsOutsideTheChannelRangeAreNotTaken) {
    auto* p = new TComPort;
    EXPECT_FALSE(p->FilterActive.load());
    EXPECT_EQ(p->FilterLow.load(), 50);
    EXPECT_EQ(p->FilterHigh.load(), 999);
    const struct {
        int value;
        int low, high;
    } cases[] = {{1, 1, 1}, {999, 999, 999}, {-1, 999, 999}, {1000, 999, 999}, {120, 120, 120}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        p->SetFilterLow(c.value);
        p->SetFilterHigh(c.value);
        EXPECT_EQ(p->FilterLow.load(), c.low);
        EXPECT_EQ(p->FilterHigh.load(), c.high);
    }
}

} // namespace
