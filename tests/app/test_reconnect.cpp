// Devices that go away during a run and come back, and devices that fall
// silent, as the running program shows them: through the run cycle, with a
// healthy UDP device beside them all along.
#include "DeviceFixture.h"

#include "ComPort.h"
#include "LoopbackTcp.h"
#include "NumericDisplay.h"
#include "PortBox.h"
#include "InterfacePage.h"
#include "PortWatch.h"
#include "StaleMark.h"
#include "TcpPort.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QSignalSpy>

#include <chrono>
#include <functional>
#include <thread>

#include <fcntl.h>
#include <pty.h>

using namespace tcptest;

namespace {

constexpr Color statusGreen = 0x00FF00;
constexpr Color statusYellow = 0x00FFFF;

// A device on a line that can go away: the test's end of it.
class PlayedDevice {
public:
    virtual ~PlayedDevice() = default;
    // The panel's port for it, added to the list.
    virtual Port* addPort(PortManager& ports) = 0;
    // After the panel connected: the device's end of the connection.
    virtual bool up() = 0;
    virtual void write(const std::string& text) = 0;
    // Gone as a restarted device or a pulled adapter is; back again.
    virtual void goAway() = 0;
    virtual bool comeBack() = 0;
};

// The panel connects to the device, which listens.
class TcpListeningDevice : public PlayedDevice {
public:
    ~TcpListeningDevice() override { goAway(); }
    Port* addPort(PortManager& ports) override {
        listener_ = listenLoopback(0);
        port_ = localPort(listener_);
        auto* p = ports.add<TcpPort>();
        TcpPortSettings s;
        s.setHost(QStringLiteral("127.0.0.1"));
        s.setPort(QString::number(port_));
        p->setSettings(s);
        return p;
    }
    bool up() override { return (conn_ = acceptWithin(listener_)) >= 0; }
    void write(const std::string& text) override { writeAll(conn_, text); }
    void goAway() override {
        closeFd(conn_);
        closeFd(listener_);
    }
    bool comeBack() override {
        listener_ = listenLoopback(port_);
        return listener_ >= 0 && up();
    }

private:
    int listener_ = -1, conn_ = -1, port_ = 0;
};

// The panel listens, the device connects.
class TcpConnectingDevice : public PlayedDevice {
public:
    ~TcpConnectingDevice() override { goAway(); }
    Port* addPort(PortManager& ports) override {
        port_ = freeTcpPort();
        auto* p = ports.add<TcpPort>();
        TcpPortSettings s;
        s.setMode(TcpPortSettings::Mode::Server);
        s.setListenIP(QStringLiteral("127.0.0.1"));
        s.setListenPort(QString::number(port_));
        p->setSettings(s);
        panel_ = p;
        return p;
    }
    bool up() override {
        conn_ = connectLoopback(port_);
        return conn_ >= 0 && QTest::qWaitFor([this] { return panel_->deviceConnected(); }, 5000);
    }
    void write(const std::string& text) override { writeAll(conn_, text); }
    void goAway() override { closeFd(conn_); }
    bool comeBack() override { return up(); }

private:
    int conn_ = -1, port_ = 0;
    TcpPort* panel_ = nullptr;
};

// A serial adapter: a pseudo-terminal behind a name that stays.
class SerialDevice : public PlayedDevice {
public:
    SerialDevice() : link_(dir_.filePath(QStringLiteral("ttyGeraet"))) {}
    ~SerialDevice() override { goAway(); }
    Port* addPort(PortManager& ports) override {
        if (!open())
            return nullptr;
        auto* p = ports.add<ComPort>();
        ComPortSettings s;
        s.setPortName(link_);
        p->setSettings(s);
        return p;
    }
    bool up() override { return master_ >= 0; }
    void write(const std::string& text) override { (void)::write(master_, text.data(), text.size()); }
    // A pulled adapter's name goes with it; left behind, it could lead to a
    // pseudo-terminal another program got under the freed number.
    void goAway() override {
        for (int* fd : {&master_, &slave_})
            closeFd(*fd);
        QFile::remove(link_);
    }
    bool comeBack() override { return open(); }

private:
    bool open() {
        char name[256] = {};
        if (::openpty(&master_, &slave_, name, nullptr, nullptr) != 0)
            return false;
        QFile::remove(link_);
        return QFile::link(QString::fromLatin1(name), link_);
    }
    QTemporaryDir dir_;
    QString link_;
    int master_ = -1, slave_ = -1;
};

struct Kind {
    const char* name;
    std::unique_ptr<PlayedDevice> (*make)();
};
const Kind kinds[] = {
    {"TCP client", [] { return std::unique_ptr<PlayedDevice>(new TcpListeningDevice); }},
    {"TCP server", [] { return std::unique_ptr<PlayedDevice>(new TcpConnectingDevice); }},
    {"serial line", [] { return std::unique_ptr<PlayedDevice>(new SerialDevice); }},
};

class ReconnectTest : public DeviceTest {
protected:
    QString status() const { return form->statusLabel->text(); }
    PortBox* boxOf(const Port* P) const {
        for (PortBox* b : form->interfaceSheet->portBoxList)
            if (b->port == P)
                return b;
        return nullptr;
    }
    // The box's state line says it whole within its two lines.
    static bool stateFits(const PortBox* B) {
        const QLabel* l = B->stateLabel;
        return l->heightForWidth(l->width()) <= l->height();
    }
    static bool marked(const Element* E) {
        return E->findChild<StaleMark*>(QStringLiteral("staleMark")) != nullptr;
    }
    // Values from the UDP device, one every 50 ms for Ms, each must arrive.
    void keepUdpFlowing(const Device& D, NumericDisplay* display, int ms) {
        for (int t = 0; t < ms; t += 50) {
            const double v = ++udpCount;
            send(D, "#6F" + std::to_string(udpCount) + ";");
            ASSERT_TRUE(QTest::qWaitFor([&] { return display->value() == v; }, 2000)) << v;
            QTest::qWait(40);
        }
    }
    int udpCount = 0;
    // The next refresh tick, the watch's look, has passed.
    bool nextTick() {
        QSignalSpy ticks(form->runCycle, &RunCycle::refreshed);
        return ticks.wait(3000);
    }
};

// The acceptance walk for every kind of line: the device goes away during a
// run and comes back; with reconnect on, only its port waits and tries, the
// status says so, its instrument is marked, the recorder notes the gap, the
// UDP device's values keep coming, and nobody is asked anything.
TEST_F(ReconnectTest, ALostDeviceComesBackWhileTheOtherPortGoesOn) {
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        form->mainTabs->selectTab(PageSwitch::PageEdit);
        form->ports->removeAll();
        devices.clear();
        const auto device = kind.make();
        Port* port = device->addPort(*form->ports);
        ASSERT_NE(port, nullptr);
        port->setReconnect(true);
        Device& udp = newDevice();
        auto* fromLine = add<NumericDisplay>("+ Digitalanzeige");
        fromLine->setSource(QStringLiteral("#5"));
        auto* fromUdp = add<NumericDisplay>("+ Digitalanzeige");
        fromUdp->setSource(QStringLiteral("#6"));
        FileRecorder* recorder = addRecorder("#5");
        recorder->setRecFileName(dir.filePath(QString::fromLatin1(kind.name) + QStringLiteral(".dat")));
        recorder->setOrdinal(false);

        connectDevice();
        ASSERT_TRUE(device->up());
        device->write("#5F1;");
        ASSERT_TRUE(QTest::qWaitFor([&] { return fromLine->value() == 1.0; }, 5000));
        keepUdpFlowing(udp, fromUdp, 100);

        device->goAway();
        ASSERT_TRUE(QTest::qWaitFor([&] { return boxOf(port)->inTrouble(); }, 5000));
        // "… verbindet neu", a server "… wartet auf das Gerät".
        EXPECT_TRUE(status().startsWith(port->deviceName() + QLatin1Char(' '))) << status().toStdString();
        EXPECT_EQ(form->statusColor(), statusYellow);
        EXPECT_TRUE(boxOf(port)->stateLabel->text().startsWith(QStringLiteral("Verbindung verloren")))
            << boxOf(port)->stateLabel->text().toStdString();
        EXPECT_TRUE(stateFits(boxOf(port))) << boxOf(port)->stateLabel->text().toStdString();
        EXPECT_TRUE(marked(fromLine));
        EXPECT_FALSE(marked(fromUdp));
        keepUdpFlowing(udp, fromUdp, 1200);
        EXPECT_TRUE(channelStore().connected.load());

        ASSERT_TRUE(device->comeBack());
        ASSERT_TRUE(QTest::qWaitFor([&] { return port->link().state == Port::LinkState::Up; }, 15000));
        device->write("#5F2;");
        ASSERT_TRUE(QTest::qWaitFor([&] { return fromLine->value() == 2.0; }, 5000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return status() == QStringLiteral("Verbunden"); }, 3000))
            << status().toStdString();
        EXPECT_EQ(form->statusColor(), statusGreen);
        EXPECT_FALSE(marked(fromLine));
        EXPECT_FALSE(boxOf(port)->inTrouble());
        EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
        disconnectDevice();

        const QStringList lines = fileLines(recorder->filePath());
        ASSERT_EQ(lines.size(), 5) << lines.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(isHeader(lines[0]));
        EXPECT_EQ(lines[1], QStringLiteral("1"));
        EXPECT_TRUE(isHeader(lines[2]));
        EXPECT_TRUE(lines[2].endsWith(QStringLiteral(" Verbindung zu %1 verloren ---").arg(port->deviceName())));
        EXPECT_TRUE(lines[3].endsWith(QStringLiteral(" Verbindung zu %1 wieder da ---").arg(port->deviceName())));
        EXPECT_EQ(lines[4], QStringLiteral("2"));
        for (Element* e : {static_cast<Element*>(fromLine), static_cast<Element*>(fromUdp),
                           static_cast<Element*>(recorder)})
            delete e;
    }
}

// Waits with the refresh tick held, so no look of the watch falls inside.
bool waitWithoutTicks(const std::function<bool()>& done) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.hasExpired(15000))
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// The line came back and was lost again between two looks of the watch (the
// main thread busy): the
// recorder's file shows one gap, from the first loss until the line is back
// to stay, never two losses in a row.
TEST_F(ReconnectTest, ALineBackOnlyBetweenTwoTicksLeavesOneGap) {
    SerialDevice device;
    Port* port = device.addPort(*form->ports);
    ASSERT_NE(port, nullptr);
    port->setReconnect(true);
    newDevice();
    auto* fromLine = add<NumericDisplay>("+ Digitalanzeige");
    fromLine->setSource(QStringLiteral("#5"));
    FileRecorder* recorder = addRecorder("#5");
    recorder->setRecFileName(dir.filePath(QStringLiteral("kurz.dat")));
    recorder->setOrdinal(false);
    connectDevice();
    ASSERT_TRUE(device.up());
    device.write("#5F1;");
    ASSERT_TRUE(QTest::qWaitFor([&] { return fromLine->value() == 1.0; }, 5000));

    const auto lostTimes = [port](uint64_t n) {
        return [port, n] { return port->link().state == Port::LinkState::Lost && port->link().losses == n; };
    };
    const auto up = [port] { return port->link().state == Port::LinkState::Up; };
    device.goAway();
    ASSERT_TRUE(QTest::qWaitFor(lostTimes(1), 5000));
    ASSERT_TRUE(nextTick()); // the watch sees the first loss
    ASSERT_TRUE(device.comeBack());
    ASSERT_TRUE(waitWithoutTicks(up));
    device.goAway();
    ASSERT_TRUE(waitWithoutTicks(lostTimes(2)));
    ASSERT_TRUE(nextTick()); // and the second
    ASSERT_TRUE(device.comeBack());
    ASSERT_TRUE(QTest::qWaitFor(up, 15000));
    device.write("#5F2;");
    ASSERT_TRUE(QTest::qWaitFor([&] { return fromLine->value() == 2.0; }, 5000));
    disconnectDevice();

    const QStringList lines = fileLines(recorder->filePath());
    ASSERT_EQ(lines.size(), 5) << lines.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(lines[2].endsWith(QStringLiteral(" Verbindung zu %1 verloren ---").arg(port->deviceName())));
    EXPECT_TRUE(lines[3].endsWith(QStringLiteral(" Verbindung zu %1 wieder da ---").arg(port->deviceName())));
    EXPECT_EQ(lines[4], QStringLiteral("2"));
    delete recorder;
    delete fromLine;
}

// Without the option a lost device ends the run as it always did, with the
// message that says which device and why.
TEST_F(ReconnectTest, WithoutReconnectALostDeviceEndsTheRun) {
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        form->ports->removeAll();
        devices.clear();
        messages.clear();
        const auto device = kind.make();
        Port* port = device->addPort(*form->ports);
        ASSERT_NE(port, nullptr);
        newDevice();
        connectDevice();
        ASSERT_TRUE(device->up());
        device->goAway();
        ASSERT_TRUE(QTest::qWaitFor([] { return !channelStore().connected.load(); }, 5000));
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].startsWith(QStringLiteral("LastError:5\n\n"))) << messages[0].toStdString();
        EXPECT_EQ(status(), QStringLiteral("Getrennt"));
    }
}

// A device that keeps its line but sends nothing: after the time the port
// allows, the status and the port's box turn yellow and its instruments are
// marked; the next value ends it.
TEST_F(ReconnectTest, TheSilenceWatchTurnsOnAfterItsTimeAndOffAtTheNextValue) {
    Device& quiet = newDevice();
    quiet.panel->setSilenceSeconds(1);
    Device& busy = newDevice();
    auto* fromQuiet = add<NumericDisplay>("+ Digitalanzeige");
    fromQuiet->setSource(QStringLiteral("#5"));
    auto* fromBusy = add<NumericDisplay>("+ Digitalanzeige");
    fromBusy->setSource(QStringLiteral("#6"));
    // Fed by both: still fed by a port with data, so not marked.
    auto* fromBoth = add<NumericDisplay>("+ Digitalanzeige");
    fromBoth->setSource(QStringLiteral("#5+#6"));

    connectDevice();
    send(quiet, "#5F1;");
    ASSERT_TRUE(QTest::qWaitFor([&] { return fromQuiet->value() == 1.0; }, 5000));
    keepUdpFlowing(busy, fromBusy, 500);
    EXPECT_EQ(status(), QStringLiteral("Verbunden"));
    EXPECT_FALSE(marked(fromQuiet));

    const QString expected = QStringLiteral("keine Daten von %1 seit ").arg(quiet.panel->deviceName());
    int t = 0;
    while (!status().startsWith(expected) && t < 3000) {
        keepUdpFlowing(busy, fromBusy, 100);
        t += 100;
    }
    ASSERT_TRUE(status().startsWith(expected)) << status().toStdString();
    EXPECT_EQ(form->statusColor(), statusYellow);
    EXPECT_EQ(form->statusLabel->toolTip(), status());
    EXPECT_TRUE(boxOf(quiet.panel)->inTrouble());
    EXPECT_TRUE(boxOf(quiet.panel)->stateLabel->text().startsWith(QStringLiteral("keine Daten von")));
    EXPECT_TRUE(stateFits(boxOf(quiet.panel))) << boxOf(quiet.panel)->stateLabel->text().toStdString();
    EXPECT_FALSE(boxOf(busy.panel)->inTrouble());
    EXPECT_TRUE(marked(fromQuiet));
    EXPECT_FALSE(marked(fromBusy));
    EXPECT_FALSE(marked(fromBoth));
    // The mark covers the instrument and lets clicks through.
    const auto* mark = fromQuiet->findChild<StaleMark*>();
    EXPECT_EQ(mark->geometry(), fromQuiet->rect());
    EXPECT_TRUE(mark->testAttribute(Qt::WA_TransparentForMouseEvents));

    send(quiet, "#5F2;");
    ASSERT_TRUE(QTest::qWaitFor([&] { return status() == QStringLiteral("Verbunden"); }, 3000));
    EXPECT_FALSE(marked(fromQuiet));
    EXPECT_FALSE(boxOf(quiet.panel)->inTrouble());
    disconnectDevice();
    EXPECT_FALSE(marked(fromQuiet));
    EXPECT_TRUE(messages.isEmpty());
}

} // namespace
