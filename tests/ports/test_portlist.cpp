// The operations over all ports, with UDP ports on 127.0.0.1 (cheap to open
// and to make fail).

#include "PortTestKit.h"
#include "ComPort.h"
#include "UdpPort.h"

#include <QPointer>
#include <QStringList>

using namespace porttest;

namespace {

// Ports that can open come from loopbackPort(peer), ports that must fail from badPort(). The tests
// mix the two in the inherited manager and read the outcome from each port's connected flag and
// box log, and from released(), which asks the system itself.
class PortListTest : public PortsTest {
protected:
    // A port whose local port is held by someone else.
    UdpPort* badPort() {
        auto* p = loopbackPort(holder);
        // The port is built like a working one, then its local port is overwritten with the number
        // the holder's socket is bound to, so its bind fails with AddressInUse.
        apply(p, &UdpPortSettings::setLocalPort, holder.portText());
        return p;
    }
    // Whether nobody holds P's local port any more.
    static bool released(const UdpPort* P) {
        QString s;
        s = P->settings().getLocalPort();
        // A fresh socket tries to bind the same loopback port. SO_REUSEADDR is not set on it, so
        // the bind fails as long as another socket holds the number.
        const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // A text that is no number would become 0, and binding port 0 succeeds with any free port,
        // so P needs a real local port for the answer to mean anything.
        a.sin_port = htons(static_cast<uint16_t>(s.toInt()));
        const bool ok = ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
        ::close(fd);
        return ok;
    }

    UdpPeer peer;
    UdpPeer holder;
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
        // Emptying the list first makes an index in opens match the same index in the manager.
        ports.removeAll();
        for (bool ok : c.opens)
            ok ? loopbackPort(peer) : badPort();
        EXPECT_FALSE(ports.connectAll());
        EXPECT_FALSE(ports.allConnected());
        for (std::size_t i = 0; i < c.opens.size(); ++i) {
            auto* p = static_cast<UdpPort*>(ports.at(i));
            SCOPED_TRACE(i);
            EXPECT_FALSE(p->connected.load());
            // A failed port keeps its red; one that opened says it was closed
            // again rather than staying green.
            const BoxLog& log = boxLog(p);
            // With {true, false, true}, ports 0 and 2 end in "green", "closed" and port 1 ends in
            // "red": the failure in the middle neither stops the attempts nor leaves a port open.
            EXPECT_EQ(log.back(), c.opens[i] ? "closed" : "red");
            if (c.opens[i]) {
                // Stops here on a shorter log: with a single entry, size() - 2 would wrap round to
                // a huge index.
                ASSERT_GE(log.size(), 2u);
                EXPECT_EQ(log[log.size() - 2], "green");
                EXPECT_TRUE(released(p));
            }
        }
    }
}

TEST_F(PortListTest, ConnectAllSucceedsWithEveryPortOrNone) {
    EXPECT_TRUE(ports.connectAll()); // a run without ports
    EXPECT_TRUE(ports.allConnected());

    UdpPort* a = loopbackPort(peer);
    UdpPort* b = loopbackPort(peer);
    EXPECT_TRUE(ports.connectAll());
    EXPECT_TRUE(a->connected.load());
    EXPECT_TRUE(b->connected.load());
    // Connecting an open port again paints nothing.
    const std::size_t painted = boxLog(a).size();
    a->connectDevice();
    EXPECT_EQ(boxLog(a).size(), painted);

    ports.hideIndicators();
    EXPECT_EQ(boxLog(a).back(), "hidden");
    EXPECT_EQ(boxLog(b).back(), "hidden");
    ports.disconnectAll();
    EXPECT_FALSE(a->connected.load());
    EXPECT_TRUE(released(a));
    EXPECT_TRUE(released(b));
}

TEST_F(PortListTest, StartAllStartsEveryReceiver) {
    DecodeLog log;
    log.watch({5, 6});
    UdpPort* a = loopbackPort(peer);
    UdpPort* b = loopbackPort(peer);
    ASSERT_TRUE(ports.connectAll());
    ports.startAll();
    QString pa, pb;
    pa = a->settings().getLocalPort();
    pb = b->settings().getLocalPort();
    peer.sendTo(pa.toInt(), "#5F1;");
    peer.sendTo(pb.toInt(), "#6F2;");
    // Each datagram goes to a different port, so two values arrive only if both receivers run;
    // with one of them started the count would stay at 1.
    EXPECT_TRUE(waitFor([&] { return log.count() == 2; }));
    ports.disconnectAll();
}

TEST_F(PortListTest, SendToPortsFollowsEachPortsFilter) {
    // A filters 100..200, B has its filter switched off.
    UdpPeer peerA, peerB;
    UdpPort* a = loopbackPort(peerA);
    a->setFilterActive(true);
    a->setFilterLow(100);
    a->setFilterHigh(200);
    UdpPort* b = loopbackPort(peerB);
    // B gets the same bounds as A, but its filterActive stays at the default, off, so the bounds
    // must have no effect.
    b->setFilterLow(100);
    b->setFilterHigh(200);
    ASSERT_TRUE(ports.connectAll());
    channelStore().connected = true;

    // Both bounds belong to the range: 100 and 200 reach A, 99 and 250 do not. Channels below 50
    // pass whatever the filter says, hence 0, 20 and 49 reach A although they lie under 100.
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
        channelStore().send(c.channel, cmd, sent);
        EXPECT_TRUE(sent);
        std::string got;
        // An expected datagram gets the full deadline. One that must not come is waited for only
        // 20 ms, because such a case always costs the whole wait.
        EXPECT_EQ(peerA.receive(got, c.toA ? deadlineMs : 20), c.toA);
        if (c.toA) {
            EXPECT_EQ(got, cmd);
        }
        EXPECT_EQ(peerB.receive(got, c.toB ? deadlineMs : 20), c.toB);
        if (c.toB) {
            EXPECT_EQ(got, cmd);
        }
    }

    // With only the filtering port, a channel outside its bounds goes nowhere.
    ports.remove(b);
    const struct {
        int channel;
        bool sent;
    } alone[] = {{150, true}, {250, false}, {20, true}};
    for (const auto& c : alone) {
        SCOPED_TRACE(c.channel);
        // The filter goes by the channel argument, not by the text: "#1F1;" names channel 1, which
        // would pass, yet with 250 nothing is sent.
        EXPECT_EQ(ports.sendToPorts(c.channel, "#1F1;"), c.sent);
    }
}

// Sent says a port was given the text, whether or not its line was open.
TEST_F(PortListTest, SentTellsWhetherAnyPortWasGivenTheText) {
    EXPECT_FALSE(ports.sendToPorts(20, "#20F1;"));
    EXPECT_FALSE(ports.sendToPorts(150, "#150F1;"));
    loopbackPort(peer);
    EXPECT_TRUE(ports.sendToPorts(20, "#20F1;"));
    EXPECT_TRUE(ports.sendToPorts(150, "#150F1;"));
    std::string got;
    // The port was never connected, so the two sends above returned true without a datagram
    // leaving.
    EXPECT_FALSE(peer.receive(got, 20));
}

TEST_F(PortListTest, SetTerminalPortPicksOnePortOrNone) {
    for (int i = 0; i < 3; ++i)
        loopbackPort(peer);
    // n counts from 1: 1 is the first port, 3 the third. 0, 4 and -1 match no port and leave all
    // three off.
    const struct {
        int n;
        std::vector<bool> feeds;
    } cases[] = {
        {1, {true, false, false}}, {3, {false, false, true}}, {0, {false, false, false}},
        {4, {false, false, false}}, {-1, {false, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        // All flags start true, so the call has to clear the other ports as well as set the chosen
        // one.
        for (Port* p : ports.ports())
            p->showInTerminal = true;
        ports.setTerminalPort(c.n);
        std::vector<bool> feeds;
        for (Port* p : ports.ports())
            feeds.push_back(p->showInTerminal.load());
        EXPECT_EQ(feeds, c.feeds);
    }
}

TEST_F(PortListTest, PortsJoinTheListInCreationOrderAndLeaveItWhenDestroyed) {
    UdpPort* a = loopbackPort(peer);
    auto* b = ports.add<ComPort>();
    UdpPort* c = loopbackPort(peer);
    EXPECT_EQ(ports.ports(), (std::vector<Port*>{a, b, c}));
    EXPECT_EQ(boxLog(b).front(), "settings"); // the box shows the new port

    // Destroying a connected port closes it first.
    a->connectDevice();
    ASSERT_TRUE(a->connected.load());
    a->startReceiving();
    // The log's address is taken while the port exists, because the port cannot be asked for it
    // after remove(). The log itself outlives the port and its box, so "deleted" can still be
    // read.
    const BoxLog* boxA = &boxLog(a);
    ports.remove(a);
    EXPECT_EQ(ports.ports(), (std::vector<Port*>{b, c}));
    EXPECT_EQ(boxA->back(), "deleted");
}

TEST_F(PortListTest, RemoveAllPortsDestroysEveryPortLastFirst) {
    // Boxes that note their destruction in one shared order.
    struct NamedBox : PortIndicator {
        // The order vector is held by reference, so it must outlive each box. The name is the
        // port's creation number, counted from 0.
        NamedBox(std::vector<std::string>& O, std::string N) : order(O), name(std::move(N)) {}
        ~NamedBox() override { order.push_back("deleted " + name); }
        void showIndicator(bool) override {}
        void hideIndicator() override {}
        void showClosed() override {}
        void showSettings() override {}
        std::vector<std::string>& order;
        std::string name;
    };
    std::vector<std::string> order;
    int made = 0;
    // Connected for this test only: the context ends with it.
    noBoxes();
    // Declared after order and made, so it is destroyed before them, and its connections end
    // before the variables their lambdas refer to.
    QObject context;
    QObject::connect(&ports, &PortManager::portAdded, &context,
                     [&](Port* P) { P->portBox = new NamedBox(order, std::to_string(made++)); });
    QObject::connect(&ports, &PortManager::removingAll, &context,
                     [&] { order.push_back("before " + std::to_string(ports.portCount())); });
    QObject::connect(&ports, &PortManager::allRemoved, &context,
                     [&] { order.push_back("after " + std::to_string(ports.portCount())); });
    UdpPort* a = loopbackPort(peer);
    UdpPort* b = loopbackPort(peer);
    ports.add<ComPort>();
    QString portA, portB;
    portA = a->settings().getLocalPort();
    portB = b->settings().getLocalPort();
    // Connected and receiving: each is closed before it goes.
    a->connectDevice();
    b->connectDevice();
    a->startReceiving();
    b->startReceiving();

    ports.removeAll();
    EXPECT_EQ(ports.portCount(), 0);
    // removingAll still sees all 3 ports, the boxes then go in the order 2, 1, 0, and allRemoved
    // comes when the list is empty.
    EXPECT_EQ(order, (std::vector<std::string>{"before 3", "deleted 2", "deleted 1", "deleted 0",
                                               "after 0"}));
    // The sockets were closed: their ports can be bound again.
    QObject::disconnect(&ports, nullptr, &context, nullptr);
    UdpPort* again = loopbackPort(peer);
    apply(again, &UdpPortSettings::setLocalPort, portA);
    UdpPort* again2 = loopbackPort(peer);
    apply(again2, &UdpPortSettings::setLocalPort, portB);
    EXPECT_TRUE(ports.connectAll());
}

TEST_F(PortListTest, ConnectionTestShowsWhichPortsOpenAndClosesThemAgain) {
    int processed = 0;
    bool runningSeen = false;
    QObject context;
    QObject::connect(&ports, &PortManager::testProgress, &context, [&] {
        ++processed;
        runningSeen = runningSeen || ports.testRunning();
    });
    UdpPort* a = loopbackPort(peer);
    UdpPort* b = badPort();
    ports.connectionTest();
    // Unlike a failed connectAll(), the connection test adds no "closed" entry when it closes the
    // port again: the green stays as the visible result.
    EXPECT_EQ(boxLog(a), (BoxLog{"settings", "hidden", "green"}));
    EXPECT_EQ(boxLog(b), (BoxLog{"settings", "hidden", "red"}));
    // Once before connecting, once after each port's attempt.
    EXPECT_EQ(processed, 3);
    EXPECT_TRUE(runningSeen);
    EXPECT_FALSE(ports.testRunning());
    EXPECT_FALSE(a->connected.load());
    EXPECT_TRUE(released(a));

    // A plain connectAll paints without processing events.
    processed = 0;
    ports.connectAll();
    EXPECT_EQ(processed, 0);
}

// The user interface runs after each attempt of a connection test, and the
// user may remove a port there.
TEST_F(PortListTest, APortRemovedDuringAConnectionTestIsSkipped) {
    // In the first case port 1 goes before its turn, in the second right after its own attempt,
    // while the manager is still working through its ports. Port 2 must be tried in both.
    const struct {
        const char* name;
        int paintedBy; // the port whose attempt lets the user act
        int removed;
    } cases[] = {{"the next port", 0, 1}, {"the port just tried", 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ports.removeAll();
        std::vector<Port*> list{loopbackPort(peer), loopbackPort(peer), loopbackPort(peer)};
        Port* victim = list[c.removed];
        QObject context;
        QObject::connect(&ports, &PortManager::testProgress, &context, [&] {
            // victim is tested first: in the second case list[c.paintedBy] is the removed port
            // itself, a dangling pointer by the time the signal comes again for port 2.
            if (victim && list[c.paintedBy]->connected.load()) {
                ports.remove(victim);
                victim = nullptr;
            }
        });
        ports.connectionTest();
        EXPECT_EQ(victim, nullptr);
        EXPECT_EQ(ports.ports(), (std::vector<Port*>{list[0], list[2]}));
        EXPECT_EQ(boxLog(list[2]).back(), "green");
        EXPECT_TRUE(ports.allConnected());
    }
}

TEST_F(PortListTest, ConnectionTestDoesNothingDuringARun) {
    UdpPort* a = loopbackPort(peer);
    ASSERT_TRUE(ports.connectAll());
    // This flag is what marks a run here. connectionTest() must then leave the open port as it is,
    // neither painting its box nor closing it.
    channelStore().connected = true;
    boxLog(a).clear();
    ports.connectionTest();
    EXPECT_TRUE(boxLog(a).empty());
    EXPECT_TRUE(a->connected.load());
}

TEST_F(PortListTest, PortsWithoutABoxWork) {
    noBoxes();
    UdpPort* a = loopbackPort(peer);
    // A failing port is in the list too, so that the failure path also meets a null portBox.
    badPort();
    EXPECT_EQ(a->portBox, nullptr);
    EXPECT_FALSE(ports.connectAll());
    ports.hideIndicators();
    ports.connectionTest();
}

TEST_F(PortListTest, FilterBoundsOutsideTheChannelRangeAreNotTaken) {
    auto* p = ports.add<ComPort>();
    EXPECT_FALSE(p->filterActive.load());
    EXPECT_EQ(p->filterLow.load(), 50);
    EXPECT_EQ(p->filterHigh.load(), 999);
    const struct {
        int value;
        int low, high;
    } cases[] = {{1, 1, 1}, {999, 999, 999}, {-1, 999, 999}, {1000, 999, 999}, {120, 120, 120}};
    // The port is shared by all cases, so a refused value shows as the previous one: -1 and 1000
    // leave the 999 set before. Each bound is checked against the channel range only, not against
    // the other: in the second case low becomes 999 while high is still 1.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        p->setFilterLow(c.value);
        p->setFilterHigh(c.value);
        EXPECT_EQ(p->filterLow.load(), c.low);
        EXPECT_EQ(p->filterHigh.load(), c.high);
    }
}

} // namespace

namespace {

// The manager owns its ports: it tells who listens before a port goes, and
// a port goes with the manager.
TEST(PortManager, AnnouncesEachPortAndOwnsIt) {
    // Declared outside the manager's block, since the ports destroyed with the manager still add
    // events.
    std::vector<std::string> events;
    // A QPointer turns null when its object is destroyed, which shows the deletion without
    // touching freed memory.
    std::vector<QPointer<Port>> made;
    {
        PortManager ports;
        QObject::connect(&ports, &PortManager::portAdded, [&](Port* P) {
            events.push_back("added " + std::to_string(ports.indexOf(P)));
        });
        QObject::connect(&ports, &PortManager::portRemoved, [&](Port* P) {
            // Out of the list, still whole.
            events.push_back("removed " + std::to_string(ports.indexOf(P)) + " " +
                             P->typeKey());
        });
        made.emplace_back(ports.add<ComPort>());
        made.emplace_back(ports.add<UdpPort>());
        made.emplace_back(ports.add<ComPort>());
        EXPECT_EQ(ports.ports(), (std::vector<Port*>{made[0], made[1], made[2]}));
        EXPECT_EQ(events, (std::vector<std::string>{"added 0", "added 1", "added 2"}));

        events.clear();
        ports.remove(made[1]);
        EXPECT_TRUE(made[1].isNull());
        EXPECT_EQ(events, (std::vector<std::string>{"removed -1 PXUDPPORT"}));
        EXPECT_EQ(ports.ports(), (std::vector<Port*>{made[0], made[2]}));
        // A port the manager does not hold is left alone.
        ComPort stranger;
        ports.remove(&stranger);
        EXPECT_EQ(ports.portCount(), 2);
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
    std::vector<std::pair<Port*, PortError>> seen;
    QObject context;
    QObject::connect(&ports, &PortManager::portError, &context,
                     [&](Port* P, const PortFault& F) { seen.emplace_back(P, F.error); });
    UdpPort* good = loopbackPort(peer);
    UdpPort* bad = badPort();
    EXPECT_FALSE(ports.connectAll());
    // Only the port that failed is reported. Closing the good one again afterwards counts as no
    // fault, as its empty lastFault() confirms.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].first, bad);
    EXPECT_EQ(seen[0].second, PortError::AddressInUse);
    EXPECT_FALSE(good->lastFault());
}

} // namespace
