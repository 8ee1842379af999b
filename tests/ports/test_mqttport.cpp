// The MQTT port against a real broker (mosquitto on 127.0.0.1, started by
// the test), with a test client as the devices and stations around it.

#include "PortTestKit.h"
#include "MqttPort.h"
#include "PasswordStore.h"
#include "TestBroker.h"
#include "TestMqttClient.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <sys/stat.h>

using namespace porttest;

namespace {

// The fixture's broker belongs to one test, as gtest builds a new fixture for each. A test creates
// its ports with mqttPort(), then calls run(), then lets stations join.
class MqttBrokerTest : public PortsTest {
protected:
    void SetUp() override {
        PortsTest::SetUp();
        if (!broker.running()) {
            // A fatal failure here keeps the test body from running, so no test goes on against a
            // broker that did not start. The broker's log goes into the failure text.
            ASSERT_TRUE(broker.start()) << broker.log().toStdString();
        }
    }
    // Host and port are overwritten with the fixture broker's, the other settings of the caller
    // stay. The port belongs to the manager, so a test that wants it gone early calls
    // ports.remove().
    MqttPort* mqttPort(MqttPortSettings s = {}) {
        auto* p = ports.add<MqttPort>();
        s.setHost(QStringLiteral("127.0.0.1"));
        s.setPort(QString::number(broker.port()));
        p->setSettings(s);
        return p;
    }
    // Connects every port and starts them, as "Verbinden" does.
    void run() {
        channelStore().connected = true;
        // A failed assertion leaves run() before startAll(), but it does not end the test that
        // called it.
        ASSERT_TRUE(ports.connectAll());
        ports.startAll();
    }
    // Without a filter the client can publish but gets nothing. A test that expects messages must
    // subscribe here before the port sends, or it may miss them.
    void station(TestMqttClient& c, const std::string& filter = {}) {
        ASSERT_EQ(c.connect(broker.port()), 0) << c.error();
        if (!filter.empty()) {
            ASSERT_TRUE(c.subscribe(filter));
        }
    }

    TestBroker broker;
};

std::vector<Decoded> decodedSoFar(const DecodeLog& log, std::size_t n) {
    EXPECT_TRUE(waitFor([&] { return log.count() >= n; })) << log.count();
    // The extra 50 ms let surplus decodes arrive. The count is a minimum, so a value too many
    // shows up in the returned list and fails the caller's exact comparison.
    QTest::qWait(50);
    return log.items();
}

TEST_F(MqttBrokerTest, CommandTopicsBothWaysWithExactPayloads) {
    DecodeLog log;
    log.watch({5, 6, 7});
    MqttPortSettings s;
    // The + stands for exactly one topic level: anlage/kessel/aus matches, anlage/kessel/innen/aus
    // does not.
    s.setCommandFilter(QStringLiteral("anlage/+/aus"));
    s.setCommandTopic(QStringLiteral("anlage/panel"));
    MqttPort* p = mqttPort(s);
    run();
    TestMqttClient device;
    station(device, "anlage/panel");
    // Two commands in one message, one in another; a topic the filter does
    // not take and a message without a command are not values.
    device.publish("anlage/kessel/aus", "#5F12,3;#6Soffen;");
    device.publish("anlage/kessel/innen/aus", "#5F99;");
    device.publish("anlage/pumpe/aus", "kein Befehl");
    device.publish("anlage/pumpe/aus", "#7F1;");
    EXPECT_EQ(decodedSoFar(log, 3), (std::vector<Decoded>{{5, "12.3"}, {6, "offen"}, {7, "1"}}));
    // The single drop is "kein Befehl", which matched the filter but holds no command. The message
    // on the innen topic is not delivered to the port, so it does not count as a drop.
    EXPECT_TRUE(waitFor([&] { return p->traffic().dropped == 1; }));
    EXPECT_TRUE(waitFor([&] { return p->traffic().received == 3; })) << p->traffic().received;

    p->send("#5F7,5;");
    p->send("#6Sauf;");
    ASSERT_TRUE(device.waitFor(2));
    // The payloads go out as they were given to send(), decimal comma and frame included, one
    // message for each call.
    EXPECT_EQ(device.payloads("anlage/panel"), (std::vector<std::string>{"#5F7,5;", "#6Sauf;"}));
}

TEST_F(MqttBrokerTest, ValueTopicsBothWays) {
    DecodeLog log;
    log.watch({5, 6});
    MqttPortSettings s;
    // One entry per line, topic before the equals sign and channel after it. Blanks around the
    // sign and a # before the number are optional, so this maps to channels 5 and 6.
    s.setValueTopicsText(QStringLiteral("halle/kessel/temp = #5\nhalle/status=6"));
    ASSERT_EQ(s.valueTopics().size(), 2u);
    MqttPort* p = mqttPort(s);
    run();
    TestMqttClient device;
    station(device, "halle/#");
    // Six messages give four values and two drops. Point and comma both read as 23.5, and " -1e-3
    // " loses its blanks and becomes -0.001. The empty text and the one with a control character
    // are dropped.
    struct {
        const char* topic;
        const char* payload;
    } const in[] = {
        {"halle/kessel/temp", "23.5"},  {"halle/kessel/temp", "23,5"}, {"halle/kessel/temp", " -1e-3 "},
        {"halle/status", "offen"},      {"halle/status", ""},          {"halle/status", "a\x01"},
    };
    for (const auto& m : in)
        device.publish(m.topic, m.payload);
    EXPECT_EQ(decodedSoFar(log, 4),
              (std::vector<Decoded>{{5, "23.5"}, {5, "23.5"}, {5, "-0.001"}, {6, "offen"}}));
    EXPECT_TRUE(waitFor([&] { return p->traffic().dropped == 2; }));

    // The station's filter halle/# also matches what it published itself, so those echoes have to
    // go before the port's own messages are checked.
    device.clear();
    // On a value topic the frame is taken off: #5F7,25; is published as 7.25 with a decimal point,
    // and #6Szu; as zu.
    p->send("#5F7,25;");
    p->send("#6Szu;");
    p->send("#9F1;"); // no value topic: the command topic
    ASSERT_TRUE(device.waitFor(2));
    // waitFor(2) returns at the second message. The pause gives a wrong third one time to arrive
    // before the exact lists are compared.
    QTest::qWait(100);
    EXPECT_EQ(device.payloads("halle/kessel/temp"), std::vector<std::string>{"7.25"});
    EXPECT_EQ(device.payloads("halle/status"), std::vector<std::string>{"zu"});
}

TEST_F(MqttBrokerTest, AGatewayRelaysDevicesToStationsAndStationsToDevices) {
    // The UDP peer plays a cabled device on its own port. The gateway has to carry commands
    // between that port and the broker's two topics.
    UdpPeer device;
    UdpPort* cabled = loopbackPort(device);
    MqttPortSettings s;
    s.setGateway(true);
    s.setCommandFilter(QString());
    s.setCommandTopic(QStringLiteral("anlage/geraete"));
    s.setStationsTopic(QStringLiteral("anlage/stationen"));
    MqttPort* gateway = mqttPort(s);
    run();
    ASSERT_TRUE(cabled->connected.load());
    TestMqttClient viewer;
    station(viewer, "anlage/geraete");

    // One datagram with two commands becomes two MQTT messages, which is why the viewer waits for
    // two and the sent count reaches 2.
    device.sendTo(cabled->settings().getLocalPort().toInt(), "#5F1;#6Sbereit;");
    ASSERT_TRUE(viewer.waitFor(2));
    EXPECT_EQ(viewer.payloads("anlage/geraete"), (std::vector<std::string>{"#5F1;", "#6Sbereit;"}));
    // The box counts what it passed on as sent (once the library took it,
    // which may be a moment after the station has it).
    EXPECT_TRUE(waitFor([&] { return gateway->traffic().sent == 2; })) << gateway->traffic().sent;

    // A station's switch goes to the device; the gateway's own send does not
    // go to the stations (the device's answer will).
    viewer.clear();
    viewer.publish("anlage/stationen", "#7F1;");
    std::string got;
    ASSERT_TRUE(device.receive(got));
    EXPECT_EQ(got, "#7F1;");
    // This is a send from the panel itself. It reaches the device over UDP, but the gateway must
    // not publish it, so sent is still 2 below.
    ports.sendToPorts(8, "#8F2;");
    ASSERT_TRUE(device.receive(got));
    EXPECT_EQ(got, "#8F2;");
    // That nothing arrives can only be shown by waiting. The viewer listens to anlage/geraete
    // alone, so its own publish to anlage/stationen does not come back either.
    QTest::qWait(200);
    EXPECT_TRUE(viewer.messages().empty());
    EXPECT_EQ(gateway->traffic().sent, 2u);
    EXPECT_EQ(gateway->traffic().received, 1u);
}

TEST_F(MqttBrokerTest, APasswordComesFromTheUsersStoreNotTheProject) {
    TestBroker secured({.passwords = true});
    // The user is added before the start, so the broker knows it when it comes up. The blank and
    // the tab in the password check that the store gives such characters back unchanged.
    secured.addUser(QStringLiteral("leitstand"), QStringLiteral("geh eim\t1"));
    ASSERT_TRUE(secured.start()) << secured.log().toStdString();
    QTemporaryDir dir;
    // The folder conf does not exist in the fresh temporary directory, so the store has to create
    // it before it can write.
    PasswordStore store(dir.filePath(QStringLiteral("conf/mqtt-kennwoerter")));
    FaultLog faults(ports);
    auto* p = ports.add<MqttPort>();
    MqttPortSettings s;
    s.setHost(QStringLiteral("127.0.0.1"));
    s.setPort(QString::number(secured.port()));
    s.setUser(QStringLiteral("leitstand"));
    p->setSettings(s);
    p->setPasswordStore(&store);

    // None kept yet: the broker refuses, and says so.
    p->connectDevice();
    EXPECT_FALSE(p->connected.load());
    ASSERT_EQ(faults.connects.size(), 1u);
    EXPECT_EQ(faults.connects[0].error, PortError::NotAuthorized);
    EXPECT_EQ(faults.connects[0].end, PortEnd::Broker);
    EXPECT_EQ(faults.connects[0].port, QString::number(secured.port()));

    // The password is filed under the port's own key and not put into its settings. The port
    // already has the store, so the next connect must look the password up again to succeed.
    ASSERT_TRUE(store.setPassword(p->passwordKey(), QStringLiteral("geh eim\t1"))) << store.reason().toStdString();
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(store.fileName()).constData(), &st), 0);
    // The file may be read and written by its owner and by nobody else.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    p->connectDevice();
    EXPECT_TRUE(p->connected.load()) << p->lastFault().detail.toStdString();
    p->disconnectDevice();

    // A file others can read is not trusted.
    ::chmod(QFile::encodeName(store.fileName()).constData(), 0644);
    EXPECT_TRUE(store.password(p->passwordKey()).isEmpty());
    EXPECT_TRUE(store.reason().contains(QStringLiteral("chmod 600")));
    // Writing it again closes it, keeping what it held.
    ASSERT_TRUE(store.setPassword(QStringLiteral("x@h:1"), QStringLiteral("y")));
    // The write above was for another key. Reading the first password again shows that its entry
    // survived and that the file's rights are accepted once more.
    EXPECT_EQ(store.password(p->passwordKey()), QStringLiteral("geh eim\t1"));
}

TEST_F(MqttBrokerTest, TlsChecksTheBrokersCertificate) {
    TestBroker secured({.tls = true});
    ASSERT_TRUE(secured.start()) << secured.log().toStdString();
    struct Case {
        const char* name;
        QString caFile;
        PortError error;
        const char* detail;
    } const cases[] = {
        {"own CA", secured.caFile(), PortError::None, ""},
        {"foreign CA", secured.foreignCaFile(), PortError::TlsFailed, "certificate verify failed"},
        {"missing CA file", secured.caFile() + QStringLiteral(".fehlt"), PortError::FileUnreadable, ".fehlt"},
    };
    // Each row gets a new port on the TLS listener and removes it afterwards, so no fault or
    // connection carries over. PortError::None marks the row that must connect.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* p = ports.add<MqttPort>();
        MqttPortSettings s;
        s.setHost(QStringLiteral("127.0.0.1"));
        s.setPort(QString::number(secured.tlsPort()));
        s.setTls(true);
        s.setCaFile(c.caFile);
        p->setSettings(s);
        p->connectDevice();
        EXPECT_EQ(p->connected.load(), c.error == PortError::None);
        EXPECT_EQ(p->lastFault().error, c.error);
        EXPECT_TRUE(p->lastFault().detail.contains(QLatin1String(c.detail))) << p->lastFault().detail.toStdString();
        ports.remove(p);
    }
}

// A client id the user set is used; once cleared again, the port's own.
TEST_F(MqttBrokerTest, TheClientIdIsTheSettingsOrElseOneOfThePorts) {
    MqttPortSettings s;
    s.setClientId(QStringLiteral("leitstand-1"));
    MqttPort* p = mqttPort(s);
    p->connectDevice();
    ASSERT_TRUE(p->connected.load());
    p->disconnectDevice();
    // settings() gives a copy, so the cleared id takes effect through setSettings() and is used at
    // the following connect.
    s = p->settings();
    s.setClientId(QString());
    p->setSettings(s);
    p->connectDevice();
    ASSERT_TRUE(p->connected.load());
    p->disconnectDevice();
    const QString log = broker.log();
    // Each id must appear in exactly one connect line of the broker's log. The blanks around it
    // make sure that the whole id matches and not part of a longer one.
    EXPECT_EQ(log.count(QStringLiteral(" as leitstand-1 ")), 1) << log.toStdString();
    EXPECT_EQ(log.count(QRegularExpression(QStringLiteral(" as telorix-\\d+-[0-9a-f]{6} "))), 1)
        << log.toStdString();
}

TEST_F(MqttBrokerTest, ABrokerDownAtConnectFailsUnlessReconnectIsOn) {
    DecodeLog log;
    log.watch({5});
    broker.stop();
    MqttPort* strict = mqttPort();
    strict->connectDevice();
    EXPECT_FALSE(strict->connected.load());
    EXPECT_EQ(strict->lastFault().error, PortError::ConnectionRefused);
    // Removed because run() below asserts that connectAll() succeeds, and this port without
    // reconnect would fail again while the broker is down.
    ports.remove(strict);

    FaultLog faults(ports);
    MqttPort* p = mqttPort();
    p->setReconnect(true);
    // A connection test asks whether it is up now: it is not.
    ports.connectionTest();
    ASSERT_EQ(faults.connects.size(), 1u);
    EXPECT_EQ(faults.connects[0].error, PortError::ConnectionRefused);
    faults.connects.clear();
    // With reconnect on, connectAll() reports success although the broker is still down. The port
    // is then Lost with the refusal as its fault, and keeps trying until the broker is back.
    run();
    EXPECT_EQ(p->link().state, Port::LinkState::Lost);
    EXPECT_EQ(p->link().fault.error, PortError::ConnectionRefused);
    ASSERT_TRUE(broker.start());
    ASSERT_TRUE(waitFor([&] { return p->link().state == Port::LinkState::Up; }, 15000));
    TestMqttClient device;
    station(device);
    device.publish("telorix/geraet", "#5F4;");
    EXPECT_EQ(decodedSoFar(log, 1), (std::vector<Decoded>{{5, "4"}}));
    EXPECT_TRUE(faults.messages.empty());
    // The list was cleared after the connection test, so this covers run() and the wait: the
    // refusal was visible in link() but was not signalled as a failed connect.
    EXPECT_TRUE(faults.connects.empty());
}

TEST_F(MqttBrokerTest, Qos1KeepsEveryValueAcrossABrokerRestart) {
    // Persistence lets the broker keep sessions and undelivered messages on disk. Without it a
    // restart would forget what was queued for the port.
    TestBroker kept({.persistence = true});
    ASSERT_TRUE(kept.start()) << kept.log().toStdString();
    DecodeLog log;
    log.watch({5});
    auto* p = ports.add<MqttPort>();
    MqttPortSettings s;
    s.setHost(QStringLiteral("127.0.0.1"));
    s.setPort(QString::number(kept.port()));
    s.setQosIn(1);
    p->setSettings(s);
    p->setReconnect(true);
    run();
    TestMqttLogin login;
    // With a clean session the broker would drop the state of this client's unfinished QoS 1
    // deliveries when it reconnects.
    login.cleanSession = false;
    TestMqttClient device;
    ASSERT_EQ(device.connect(kept.port(), login), 0) << device.error();
    constexpr int total = 60;
    for (int i = 1; i <= total; ++i) {
        // The restart comes at i = 30, in the middle of the stream: 29 values are published before
        // it and 31 after it.
        if (i == total / 2) {
            ASSERT_TRUE(kept.restart()) << kept.log().toStdString();
        }
        device.publish("telorix/geraet", "#5F" + std::to_string(i) + ";", 1);
        QTest::qWait(10);
    }
    ASSERT_TRUE(waitFor([&] { return log.count() >= total; }, 30000)) << log.count();
    std::vector<int> seen;
    for (const Decoded& d : log.items())
        seen.push_back(std::stoi(d.value));
    std::sort(seen.begin(), seen.end());
    // QoS 1 means at least once, so a value may come twice around the restart. unique() removes
    // only neighbours, hence the sort first: 29, 30, 30, 31 counts as three values.
    seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
    EXPECT_EQ(seen.size(), std::size_t{total});
}

TEST(MqttPortSettingsTest, TopicsAndValueTopicsTakeOnlyWhatABrokerCan) {
    MqttPortSettings s;
    // The last equals sign splits an entry, so a=b=#7 is topic a=b with channel 7. Channel 999 is
    // taken, 0 and 1000 are not. Wildcards are refused because a value topic is also published to.
    struct {
        const char* text;
        bool ok;
    } const valueCases[] = {
        {"a/b=#5", true},        {"a/b = 5\nc=#999", true}, {"a/+=5", false},  {"a/#=5", false},
        {"a/b=#0", false},       {"a/b=1000", false},       {"a/b", false},    {"=5", false},
        {"a=b=#7", true},        {"", true},
    };
    for (const auto& c : valueCases) {
        std::vector<MqttPortSettings::ValueTopic> list;
        QString wrong;
        EXPECT_EQ(MqttPortSettings::parseValueTopics(QString::fromUtf8(c.text), list, wrong), c.ok) << c.text;
    }
    s.setValueTopicsText(QStringLiteral("a=b=#7;x/y=#5"));
    EXPECT_EQ(s.getValueTopicsText(), QStringLiteral("a=b=#7;x/y=#5"));
    // What cannot be taken leaves the old value.
    s.setValueTopicsText(QStringLiteral("a/+=5"));
    EXPECT_EQ(s.valueTopics().size(), 2u);
    s.setCommandTopic(QStringLiteral("a/#"));
    // The refused wildcard leaves the default topic in place. The filter is subscribed to, so it
    // may hold wildcards, but # has to be its last level: a/#/b is refused, a/+/b/# is taken.
    EXPECT_EQ(s.getCommandTopic(), QStringLiteral("telorix/panel"));
    s.setCommandFilter(QStringLiteral("a/#/b"));
    EXPECT_EQ(s.getCommandFilter(), QStringLiteral("telorix/geraet"));
    s.setCommandFilter(QStringLiteral("a/+/b/#"));
    EXPECT_EQ(s.getCommandFilter(), QStringLiteral("a/+/b/#"));
    s.setQosIn(2);
    s.setKeepAlive(2);
    // Both numbers were out of range, so the defaults 0 and 30 stay instead of being moved to the
    // nearest allowed value.
    EXPECT_EQ(s.getQosIn(), 0);
    EXPECT_EQ(s.getKeepAlive(), 30);
}

} // namespace
