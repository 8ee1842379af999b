// The operations over all ports, with UDP ports on 127.0.0.1 (cheap to open
// and to make fail).

#include "PortTestKit.h"
#include "ComPort.h"
#include "UdpPort.h"

#include <QPointer>
#include <QStringList>

using namespace porttest;

namespace {

class PortListTest : public PortsTest {
protected:
    // A port whose local port is held by someone else.
    TUdpPort* BadPort() {
        auto* p = LoopbackPort(holder);
        Apply(p, &TUdpPortSettings::SetLocalPort, holder.PortText());
        return p;
    }
    // Whether nobody holds P's local port any more.
    static bool Released(const TUdpPort* P) {
        QString s;
        s = P->Settings().GetLocalPort();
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
        Ports.RemoveAll();
        for (bool ok : c.opens)
            ok ? LoopbackPort(peer) : BadPort();
        EXPECT_FALSE(Ports.ConnectAll());
        EXPECT_FALSE(Ports.AllConnected());
        for (std::size_t i = 0; i < c.opens.size(); ++i) {
            auto* p = static_cast<TUdpPort*>(Ports.At(i));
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
    EXPECT_TRUE(Ports.ConnectAll()); // a run without ports
    EXPECT_TRUE(Ports.AllConnected());

    TUdpPort* a = LoopbackPort(peer);
    TUdpPort* b = LoopbackPort(peer);
    EXPECT_TRUE(Ports.ConnectAll());
    EXPECT_TRUE(a->Connected.load());
    EXPECT_TRUE(b->Connected.load());
    // Connecting an open port again paints nothing.
    const std::size_t painted = BoxLog(a).size();
    a->Connect();
    EXPECT_EQ(BoxLog(a).size(), painted);

    Ports.HideIndicators();
    EXPECT_EQ(BoxLog(a).back(), "hidden");
    EXPECT_EQ(BoxLog(b).back(), "hidden");
    Ports.DisconnectAll();
    EXPECT_FALSE(a->Connected.load());
    EXPECT_TRUE(Released(a));
    EXPECT_TRUE(Released(b));
}

TEST_F(PortListTest, StartAllStartsEveryReceiver) {
    TDecodeLog log;
    log.Watch({5, 6});
    TUdpPort* a = LoopbackPort(peer);
    TUdpPort* b = LoopbackPort(peer);
    ASSERT_TRUE(Ports.ConnectAll());
    Ports.StartAll();
    QString pa, pb;
    pa = a->Settings().GetLocalPort();
    pb = b->Settings().GetLocalPort();
    peer.SendTo(pa.toInt(), "#5F1;");
    peer.SendTo(pb.toInt(), "#6F2;");
    EXPECT_TRUE(WaitFor([&] { return log.Count() == 2; }));
    Ports.DisconnectAll();
}

TEST_F(PortListTest, SendToPortsFollowsEachPortsFilter) {
    // A filters 100..200, B has its filter switched off.
    TUdpPeer peerA, peerB;
    TUdpPort* a = LoopbackPort(peerA);
    a->SetFilterActive(true);
    a->SetFilterLow(100);
    a->SetFilterHigh(200);
    TUdpPort* b = LoopbackPort(peerB);
    b->SetFilterLow(100);
    b->SetFilterHigh(200);
    ASSERT_TRUE(Ports.ConnectAll());
    ChannelStore().Connected = true;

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
        ChannelStore().Send(c.channel, cmd, sent);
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
    Ports.Remove(b);
    const struct {
        int channel;
        bool sent;
    } alone[] = {{150, true}, {250, false}, {20, true}};
    for (const auto& c : alone) {
        SCOPED_TRACE(c.channel);
        EXPECT_EQ(Ports.SendToPorts(c.channel, "#1F1;"), c.sent);
    }
}

// Sent says a port was given the text, whether or not its line was open.
TEST_F(PortListTest, SentTellsWhetherAnyPortWasGivenTheText) {
    EXPECT_FALSE(Ports.SendToPorts(20, "#20F1;"));
    EXPECT_FALSE(Ports.SendToPorts(150, "#150F1;"));
    LoopbackPort(peer);
    EXPECT_TRUE(Ports.SendToPorts(20, "#20F1;"));
    EXPECT_TRUE(Ports.SendToPorts(150, "#150F1;"));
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
        for (TPort* p : Ports.Ports())
            p->ShowInTerminal = true;
        Ports.SetTerminalPort(c.n);
        std::vector<bool> feeds;
        for (TPort* p : Ports.Ports())
            feeds.push_back(p->ShowInTerminal.load());
        EXPECT_EQ(feeds, c.feeds);
    }
}

TEST_F(PortListTest, PortsJoinTheListInCreationOrderAndLeaveItWhenDestroyed) {
    TUdpPort* a = LoopbackPort(peer);
    auto* b = Ports.Add<TComPort>();
    TUdpPort* c = LoopbackPort(peer);
    EXPECT_EQ(Ports.Ports(), (std::vector<TPort*>{a, b, c}));
    EXPECT_EQ(BoxLog(b).front(), "settings"); // the box shows the new port

    // Destroying a connected port closes it first.
    a->Connect();
    ASSERT_TRUE(a->Connected.load());
    a->StartReceiving();
    const TBoxLog* boxA = &BoxLog(a);
    Ports.Remove(a);
    EXPECT_EQ(Ports.Ports(), (std::vector<TPort*>{b, c}));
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
    QObject::connect(&Ports, &TPortManager::PortAdded, &context,
                     [&](TPort* P) { P->PortBox = new TNamedBox(order, std::to_string(made++)); });
    QObject::connect(&Ports, &TPortManager::RemovingAll, &context,
                     [&] { order.push_back("before " + std::to_string(Ports.PortCount())); });
    QObject::connect(&Ports, &TPortManager::AllRemoved, &context,
                     [&] { order.push_back("after " + std::to_string(Ports.PortCount())); });
    TUdpPort* a = LoopbackPort(peer);
    TUdpPort* b = LoopbackPort(peer);
    Ports.Add<TComPort>();
    QString portA, portB;
    portA = a->Settings().GetLocalPort();
    portB = b->Settings().GetLocalPort();
    // Connected and receiving: each is closed before it goes.
    a->Connect();
    b->Connect();
    a->StartReceiving();
    b->StartReceiving();

    Ports.RemoveAll();
    EXPECT_EQ(Ports.PortCount(), 0);
    EXPECT_EQ(order, (std::vector<std::string>{"before 3", "deleted 2", "deleted 1", "deleted 0",
                                               "after 0"}));
    // The sockets were closed: their ports can be bound again.
    QObject::disconnect(&Ports, nullptr, &context, nullptr);
    TUdpPort* again = LoopbackPort(peer);
    Apply(again, &TUdpPortSettings::SetLocalPort, portA);
    TUdpPort* again2 = LoopbackPort(peer);
    Apply(again2, &TUdpPortSettings::SetLocalPort, portB);
    EXPECT_TRUE(Ports.ConnectAll());
}

TEST_F(PortListTest, ConnectionTestShowsWhichPortsOpenAndClosesThemAgain) {
    int processed = 0;
    bool runningSeen = false;
    QObject context;
    QObject::connect(&Ports, &TPortManager::TestProgress, &context, [&] {
        ++processed;
        runningSeen = runningSeen || Ports.TestRunning();
    });
    TUdpPort* a = LoopbackPort(peer);
    TUdpPort* b = BadPort();
    Ports.ConnectionTest();
    EXPECT_EQ(BoxLog(a), (TBoxLog{"settings", "hidden", "green"}));
    EXPECT_EQ(BoxLog(b), (TBoxLog{"settings", "hidden", "red"}));
    // Once before connecting, once after each port's attempt.
    EXPECT_EQ(processed, 3);
    EXPECT_TRUE(runningSeen);
    EXPECT_FALSE(Ports.TestRunning());
    EXPECT_FALSE(a->Connected.load());
    EXPECT_TRUE(Released(a));

    // A plain ConnectAll paints without processing events.
    processed = 0;
    Ports.ConnectAll();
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
        Ports.RemoveAll();
        std::vector<TPort*> ports{LoopbackPort(peer), LoopbackPort(peer), LoopbackPort(peer)};
        TPort* victim = ports[c.removed];
        QObject context;
        QObject::connect(&Ports, &TPortManager::TestProgress, &context, [&] {
            if (victim && ports[c.paintedBy]->Connected.load()) {
                Ports.Remove(victim);
                victim = nullptr;
            }
        });
        Ports.ConnectionTest();
        EXPECT_EQ(victim, nullptr);
        EXPECT_EQ(Ports.Ports(), (std::vector<TPort*>{ports[0], ports[2]}));
        EXPECT_EQ(BoxLog(ports[2]).back(), "green");
        EXPECT_TRUE(Ports.AllConnected());
    }
}

TEST_F(PortListTest, ConnectionTestDoesNothingDuringARun) {
    TUdpPort* a = LoopbackPort(peer);
    ASSERT_TRUE(Ports.ConnectAll());
    ChannelStore().Connected = true;
    BoxLog(a).clear();
    Ports.ConnectionTest();
    EXPECT_TRUE(BoxLog(a).empty());
    EXPECT_TRUE(a->Connected.load());
}

TEST_F(PortListTest, PortsWithoutABoxWork) {
    NoBoxes();
    TUdpPort* a = LoopbackPort(peer);
    BadPort();
    EXPECT_EQ(a->PortBox, nullptr);
    EXPECT_FALSE(Ports.ConnectAll());
    Ports.HideIndicators();
    Ports.ConnectionTest();
}

TEST_F(PortListTest, FilterBoundsOutsideTheChannelRangeAreNotTaken) {
    auto* p = Ports.Add<TComPort>();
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

namespace {

// The manager owns its ports: it tells who listens before a port goes, and
// a port goes with the manager.
TEST(PortManager, AnnouncesEachPortAndOwnsIt) {
    std::vector<std::string> events;
    std::vector<QPointer<TPort>> made;
    {
        TPortManager ports;
        QObject::connect(&ports, &TPortManager::PortAdded, [&](TPort* P) {
            events.push_back("added " + std::to_string(ports.IndexOf(P)));
        });
        QObject::connect(&ports, &TPortManager::PortRemoved, [&](TPort* P) {
            // Out of the list, still whole.
            events.push_back("removed " + std::to_string(ports.IndexOf(P)) + " " +
                             P->TypeKey());
        });
        made.emplace_back(ports.Add<TComPort>());
        made.emplace_back(ports.Add<TUdpPort>());
        made.emplace_back(ports.Add<TComPort>());
        EXPECT_EQ(ports.Ports(), (std::vector<TPort*>{made[0], made[1], made[2]}));
        EXPECT_EQ(events, (std::vector<std::string>{"added 0", "added 1", "added 2"}));

        events.clear();
        ports.Remove(made[1]);
        EXPECT_TRUE(made[1].isNull());
        EXPECT_EQ(events, (std::vector<std::string>{"removed -1 PXUDPPORT"}));
        EXPECT_EQ(ports.Ports(), (std::vector<TPort*>{made[0], made[2]}));
        // A port the manager does not hold is left alone.
        TComPort stranger;
        ports.Remove(&stranger);
        EXPECT_EQ(ports.PortCount(), 2);
        events.clear();
    }
    // Gone with the manager, last first.
    EXPECT_TRUE(made[0].isNull());
    EXPECT_TRUE(made[2].isNull());
    EXPECT_EQ(events,
              (std::vector<std::string>{"removed -1 PXCOMPORT", "removed -1 PXCOMPORT"}));
}

// Each port's fault reaches the manager's listeners with the port.
TEST_F(PortListTest, FaultsReachTheManagerWithTheirPort) {
    std::vector<std::pair<TPort*, TPortError>> seen;
    QObject context;
    QObject::connect(&Ports, &TPortManager::PortError, &context,
                     [&](TPort* P, const TPortFault& F) { seen.emplace_back(P, F.Error); });
    TUdpPort* good = LoopbackPort(peer);
    TUdpPort* bad = BadPort();
    EXPECT_FALSE(Ports.ConnectAll());
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].first, bad);
    EXPECT_EQ(seen[0].second, TPortError::AddressInUse);
    EXPECT_FALSE(good->LastFault());
}

} // namespace
