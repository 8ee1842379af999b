// The test broker itself: messages go through it unchanged, it refuses
// what it should (wrong password, a client that does not trust its
// certificate), and with persistence it keeps queued messages over a
// restart.
#include "TestBroker.h"
#include "TestMqttClient.h"

#include <gtest/gtest.h>

namespace {

TEST(TestBroker, PassesMessagesExactlyAndOnlyOnLoopback) {
    TestBroker broker;
    ASSERT_TRUE(broker.start()) << broker.error().toStdString();
    // 1883 is MQTT's standard port, where an ordinary broker would listen; the test broker has to
    // be on a port of its own.
    EXPECT_NE(broker.port(), 1883);
    EXPECT_TRUE(broker.log().contains(QStringLiteral("Opening ipv4 listen socket on port %1").arg(broker.port())));
    EXPECT_FALSE(broker.log().contains(QStringLiteral("ipv6"))) << broker.log().toStdString();

    TestMqttClient panel, device;
    ASSERT_EQ(panel.connect(broker.port()), 0) << panel.error();
    // QoS 1 here is an upper limit: the broker delivers at the lower of the publish and
    // subscription QoS. A subscription at 0 would turn the second round's messages into QoS 0 and
    // break the check of got[0].qos.
    ASSERT_TRUE(panel.subscribe("telorix/#", 1));
    // The device speaks MQTT 5 and the panel 3.1.1, so each message also crosses protocol
    // versions.
    ASSERT_EQ(device.connect(broker.port(), {.v5 = true}), 0) << device.error();
    // The length is given because the text contains a NUL: 8 characters, then \0 and \xff, make 10
    // bytes. Built from the literal alone, the string would end after the semicolon.
    const std::string binary("#5F12,3;\0\xff", 10);
    for (const int qos : {0, 1}) {
        SCOPED_TRACE(qos);
        // Messages pile up in the client; left over from the QoS 0 round, they would satisfy
        // waitFor(2) at once in the next one.
        panel.clear();
        ASSERT_TRUE(device.publish("telorix/geraet", "#5F12,3;", qos));
        ASSERT_TRUE(device.publish("telorix/wert", binary, qos));
        // The filter telorix/# does not match this topic, so three publishes give two messages.
        ASSERT_TRUE(device.publish("anderes/thema", "x", qos));
        ASSERT_TRUE(panel.waitFor(2));
        const auto got = panel.messages();
        ASSERT_EQ(got.size(), 2u);
        EXPECT_EQ(got[0].topic, "telorix/geraet");
        EXPECT_EQ(got[0].payload, "#5F12,3;");
        EXPECT_EQ(got[0].qos, qos);
        EXPECT_EQ(got[1].payload, binary);
    }
    EXPECT_TRUE(broker.running());
}

TEST(TestBroker, TwoBrokersGetPortsOfTheirOwn) {
    TestBroker a, b;
    ASSERT_TRUE(a.start()) << a.error().toStdString();
    // The first broker is still running and holds its port while the second one looks for a free
    // one.
    ASSERT_TRUE(b.start()) << b.error().toStdString();
    EXPECT_NE(a.port(), b.port());
    EXPECT_NE(a.folder(), b.folder());
}

// Its ports are kept over a restart; taken meanwhile, the start says so.
TEST(TestBroker, RestartKeepsThePortsAndSaysWhenOneWasTaken) {
    TestBroker broker;
    ASSERT_TRUE(broker.start()) << broker.error().toStdString();
    const int port = broker.port();
    broker.stop();
    EXPECT_FALSE(broker.running());
    // Only possible after stop(), which waits for mosquitto to end and let go of the port.
    const int taken = tcptest::listenLoopback(port);
    ASSERT_GE(taken, 0);
    // Once started, the broker keeps its port, so start() tries the same one 20 times with 150 ms
    // after each failure: this line takes at least 3 s.
    EXPECT_FALSE(broker.start());
    const QString why = broker.error();
    EXPECT_TRUE(why.contains(QStringLiteral("Port %1 bleibt belegt").arg(port))) << why.toStdString();
    EXPECT_TRUE(why.contains(QStringLiteral("Address already in use"))) << why.toStdString();
    ::close(taken);
    ASSERT_TRUE(broker.start()) << broker.error().toStdString();
    EXPECT_EQ(broker.port(), port);
}

TEST(TestBroker, ChecksPasswords) {
    TestBroker broker({.passwords = true});
    // Users have to be added before the first start(), which writes the password file once; later
    // starts reuse it.
    broker.addUser(QStringLiteral("panel"), QStringLiteral("geheim"));
    broker.addUser(QStringLiteral("geraet"), QStringLiteral("auch geheim"));
    ASSERT_TRUE(broker.start()) << broker.error().toStdString();
    // A refusal is 5 in MQTT 3.1.1 and 135 in MQTT 5. The empty login sends no user name at all,
    // so it tests that anonymous clients are turned away.
    const struct {
        TestMqttLogin login;
        int connack;
    } cases[] = {
        {{.username = "panel", .password = "geheim"}, 0},
        {{.username = "geraet", .password = "auch geheim"}, 0},
        {{.username = "panel", .password = "falsch"}, 5},
        {{.username = "niemand", .password = "geheim"}, 5},
        {{}, 5},
        {{.v5 = true, .username = "panel", .password = "falsch"}, 135},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.login.username + "/" + c.login.password);
        TestMqttClient client;
        EXPECT_EQ(client.connect(broker.port(), c.login), c.connack) << client.error();
    }
}

TEST(TestBroker, TlsWithTheTestCaOnly) {
    TestBroker broker({.tls = true});
    ASSERT_TRUE(broker.start()) << broker.error().toStdString();
    EXPECT_NE(broker.tlsPort(), broker.port());

    TestMqttClient trusting;
    ASSERT_EQ(trusting.connect(broker.tlsPort(), {.caFile = broker.caFile().toStdString()}), 0)
        << trusting.error() << broker.log().toStdString();
    // Waits for the SUBACK before publishing: the message is not retained, so a later subscription
    // would miss it. The client then receives its own message back.
    ASSERT_TRUE(trusting.subscribe("t", 1));
    ASSERT_TRUE(trusting.publish("t", "verschlüsselt", 1));
    ASSERT_TRUE(trusting.waitFor(1));
    EXPECT_EQ(trusting.messages()[0].payload, "verschlüsselt");

    TestMqttClient foreign;
    // The client itself breaks off the TLS handshake, so no CONNACK arrives and connect() returns
    // -1 instead of a broker's code.
    EXPECT_EQ(foreign.connect(broker.tlsPort(), {.caFile = broker.foreignCaFile().toStdString()}, 3000), -1);
    // The text comes from the library's log callback and may be wrapped in another reason, hence a
    // search and not a comparison.
    EXPECT_NE(foreign.error().find("certificate verify failed"), std::string::npos) << foreign.error();
    // The plain listener stays plain.
    TestMqttClient plain;
    EXPECT_EQ(plain.connect(broker.port()), 0) << plain.error();
}

TEST(TestBroker, RequiresAClientCertificateWhenAsked) {
    TestBroker broker({.tls = true, .requireClientCertificate = true});
    ASSERT_TRUE(broker.start()) << broker.error().toStdString();
    TestMqttClient without;
    EXPECT_EQ(without.connect(broker.tlsPort(), {.caFile = broker.caFile().toStdString()}, 3000), -1);
    TestMqttClient with;
    // The client certificate is signed by the same CA that the broker's listener has as its
    // cafile.
    EXPECT_EQ(with.connect(broker.tlsPort(), {.caFile = broker.caFile().toStdString(),
                                              .certFile = broker.clientCertFile().toStdString(),
                                              .keyFile = broker.clientKeyFile().toStdString()}),
              0)
        << with.error() << broker.log().toStdString();
}

// A persistent session's queued QoS 1 message survives a restart; without
// persistence, and after a kill, it is gone.
TEST(TestBroker, PersistenceKeepsQueuedMessagesOverARestart) {
    const struct {
        bool persistence;
        bool kill;
        bool kept;
    } cases[] = {{true, false, true}, {false, false, false}, {true, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.persistence) + std::to_string(c.kill));
        TestBroker broker({.persistence = c.persistence});
        ASSERT_TRUE(broker.start()) << broker.error().toStdString();
        const int port = broker.port();
        // The broker finds a session by its client id, so both connects need this fixed one; an
        // empty id would become a new one each time. cleanSession = false keeps the subscription
        // and the queue while the client is away.
        const TestMqttLogin keeper{.clientId = "bewahrer", .cleanSession = false};
        TestMqttClient subscriber;
        ASSERT_EQ(subscriber.connect(port, keeper), 0) << subscriber.error();
        ASSERT_TRUE(subscriber.subscribe("telorix/geraet", 1));
        // Disconnected before anything is published, so both messages have to wait in the broker's
        // queue, and whatever the subscriber holds later came after the restart.
        subscriber.close();

        TestMqttClient device;
        ASSERT_EQ(device.connect(port), 0) << device.error();
        // At QoS 1 publish() waits for the PUBACK, so the broker has the message before it is
        // stopped or killed.
        ASSERT_TRUE(device.publish("telorix/geraet", "#5F1;", 1));
        ASSERT_TRUE(device.publish("telorix/geraet", "#5F2;", 1));
        device.close();
        if (c.kill) {
            broker.kill();
            // start() returns true at once for a running broker, so the process must be gone
            // first.
            ASSERT_FALSE(broker.running());
            ASSERT_TRUE(broker.start()) << broker.error().toStdString();
        } else {
            ASSERT_TRUE(broker.restart()) << broker.error().toStdString();
        }
        EXPECT_EQ(broker.port(), port);

        // No new subscribe(): in the kept case the stored session has to bring back the
        // subscription along with its queue.
        ASSERT_EQ(subscriber.connect(port, keeper), 0) << subscriber.error();
        if (c.kept) {
            ASSERT_TRUE(subscriber.waitFor(2)) << broker.log().toStdString();
            EXPECT_EQ(subscriber.payloads("telorix/geraet"), (std::vector<std::string>{"#5F1;", "#5F2;"}));
        } else {
            // Nothing is expected, so this wait runs its full 500 ms.
            EXPECT_FALSE(subscriber.waitFor(1, 500));
        }
    }
}

// A client that stays connected over a restart reconnects by itself.
TEST(TestBroker, ClientsReconnectAfterARestart) {
    TestBroker broker({.persistence = true});
    ASSERT_TRUE(broker.start()) << broker.error().toStdString();
    TestMqttClient panel;
    ASSERT_EQ(panel.connect(broker.port(), {.clientId = "panel", .cleanSession = false}), 0);
    // Subscribed once, before the restart. The client reconnects without subscribing again, so the
    // message below arrives only if the broker restored the session from its store.
    ASSERT_TRUE(panel.subscribe("a", 1));
    ASSERT_TRUE(broker.restart()) << broker.error().toStdString();
    ASSERT_TRUE(panel.waitForConnection()) << broker.log().toStdString();
    TestMqttClient device;
    ASSERT_EQ(device.connect(broker.port()), 0);
    ASSERT_TRUE(device.publish("a", "wieder da", 1));
    ASSERT_TRUE(panel.waitFor(1));
    EXPECT_EQ(panel.messages()[0].payload, "wieder da");
}

} // namespace
