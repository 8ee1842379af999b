// The MQTT port's threads against each other: a gateway relaying a cabled
// device's flood while stations send through it, the panel sends, and the
// gateway is taken away in the middle. Under ThreadSanitizer the broker is
// one the test script started beforehand (TELORIX_TEST_BROKER_PORT): a
// sanitized process must not start one itself.
#include "PortTestKit.h"
#include "MqttPort.h"
#include "TestBroker.h"
#include "TestMqttClient.h"

#include <atomic>
#include <cstdlib>
#include <thread>

using namespace porttest;

namespace {

class MqttPortThreads : public PortsTest {
protected:
    void SetUp() override {
        PortsTest::SetUp();
        if (const char* given = std::getenv("TELORIX_TEST_BROKER_PORT")) {
            brokerPort = std::atoi(given);
            return;
        }
        own = std::make_unique<TestBroker>();
        ASSERT_TRUE(own->start()) << own->log().toStdString();
        brokerPort = own->port();
    }
    std::unique_ptr<TestBroker> own;
    int brokerPort = 0;
};

TEST_F(MqttPortThreads, AGatewayRelaysAFloodWhileStationsSendAndIsRemovedInTheMiddle) {
    const std::string prefix = "threads/" + std::to_string(::getpid()) + "/";
    UdpPeer device;
    UdpPort* cabled = loopbackPort(device);
    auto* gateway = ports.add<MqttPort>();
    MqttPortSettings s;
    s.setHost(QStringLiteral("127.0.0.1"));
    s.setPort(QString::number(brokerPort));
    s.setGateway(true);
    s.setCommandFilter(QString::fromStdString(prefix + "geraet"));
    s.setCommandTopic(QString::fromStdString(prefix + "geraete"));
    s.setStationsTopic(QString::fromStdString(prefix + "stationen"));
    s.setValueTopicsText(QString::fromStdString(prefix + "wert=#5"));
    gateway->setSettings(s);
    channelStore().connected = true;
    ASSERT_TRUE(ports.connectAll());
    ports.startAll();
    TestMqttClient station;
    ASSERT_EQ(station.connect(brokerPort), 0) << station.error();
    ASSERT_TRUE(station.subscribe(prefix + "geraete"));

    std::atomic<bool> stop{false};
    const int to = cabled->settings().getLocalPort().toInt();
    std::thread flood([&] {
        for (int i = 0; !stop.load(); ++i) {
            device.sendTo(to, "#5F" + std::to_string(i) + ";");
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
    std::thread stations([&] {
        for (int i = 0; !stop.load(); ++i) {
            station.publish(prefix + "stationen", "#7F" + std::to_string(i) + ";", 0, false, false);
            station.publish(prefix + "wert", std::to_string(i) + ".5", 0, false, false);
            station.publish(prefix + "geraet", "#6F1;", 0, false, false);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    // The device hears the stations; the stations hear the device.
    std::string got;
    EXPECT_TRUE(waitFor([&] {
        while (device.receive(got, 0))
            if (got.rfind("#7F", 0) == 0)
                return true;
        return false;
    }));
    EXPECT_TRUE(station.waitFor(20));
    for (int i = 0; i < 50; ++i) {
        ports.sendToPorts(8, "#8F1;");
        (void)gateway->link();
        (void)gateway->traffic();
        QTest::qWait(2);
    }
    // The gateway goes while the flood goes on: the cabled port must not
    // relay to it any more.
    ports.remove(gateway);
    EXPECT_EQ(cabled->relay(), nullptr);
    QTest::qWait(100);
    stop = true;
    flood.join();
    stations.join();
    EXPECT_GT(cabled->traffic().received, 0u);
}

} // namespace
