// MQTT end to end through a real broker (mosquitto on 127.0.0.1, started
// here).
// 1. Broker to decoded values: a publisher sends a burst of commands; the
//    MQTT port receives and decodes them, and in the same run mosquitto_sub
//    receives the same burst. The ratio is the port's rate over the
//    subscriber's.
// 2. A gateway and three viewers: a device sends 10 000 commands/s over UDP
//    to a gateway's cabled port, the gateway's MQTT port relays them, three
//    viewers receive them through the broker. Counted: values lost, and the
//    latency from the device's send to each viewer, p50 and p99.

#include "BenchDecode.h"
#include "ChannelStore.h"
#include "MqttPort.h"
#include "PortManager.h"
#include "TestBroker.h"
#include "TestMqttClient.h"
#include "UdpPort.h"

#include <benchmark/benchmark.h>

#include <QProcess>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int burst = 20000;
const std::string topic = "bench/geraet";

int64_t nowUs() {
    return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now().time_since_epoch()).count();
}

TestBroker& sharedBroker() {
    static TestBroker broker;
    if (!broker.running())
        broker.start();
    return broker;
}

// Publishes Count commands as fast as the library takes them; the time
// until Done says all arrived, or -1 when they stopped coming.
template <class Done>
double publishBurst(TestMqttClient& pub, int count, Done&& done) {
    const auto start = Clock::now();
    for (int i = 0; i < count; ++i)
        pub.publish(topic, "#5F" + std::to_string(i % 1000) + ",25;", 0, false, false);
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    while (!done()) {
        if (Clock::now() > deadline)
            return -1;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_BrokerToDecodedValuesAgainstMosquittoSub(benchmark::State& state) {
    TestBroker& broker = sharedBroker();
    DecodeSetup setup;
    MqttPort port;
    MqttPortSettings s;
    s.setHost(QStringLiteral("127.0.0.1"));
    s.setPort(QString::number(broker.port()));
    s.setCommandFilter(QString::fromStdString(topic));
    port.setSettings(s);
    port.connectDevice();
    if (!port.connected.load()) {
        state.SkipWithError("port did not connect");
        return;
    }
    port.startReceiving();
    TestMqttClient pub;
    if (pub.connect(broker.port()) != 0) {
        state.SkipWithError("publisher did not connect");
        return;
    }
    double portSeconds = 0, subSeconds = 0;
    for (auto _ : state) {
        const long want = setup.counter.N.load() + burst;
        const double tp = publishBurst(pub, burst, [&] { return setup.counter.N.load() >= want; });
        QProcess sub;
        sub.start(QStringLiteral("mosquitto_sub"),
                  {QStringLiteral("-h"), QStringLiteral("127.0.0.1"), QStringLiteral("-p"),
                   QString::number(broker.port()), QStringLiteral("-t"), QString::fromStdString(topic),
                   QStringLiteral("-C"), QString::number(burst)});
        sub.setStandardOutputFile(QProcess::nullDevice());
        // Subscribed before the clock runs.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const double ts = publishBurst(pub, burst, [&] {
            return sub.state() == QProcess::NotRunning || sub.waitForFinished(0);
        });
        if (tp < 0 || ts < 0 || sub.exitCode() != 0) {
            state.SkipWithError("a burst did not arrive whole");
            break;
        }
        portSeconds += tp;
        subSeconds += ts;
    }
    const double n = static_cast<double>(state.iterations()) * burst;
    state.counters["port_msg_per_s"] = n / portSeconds;
    state.counters["sub_msg_per_s"] = n / subSeconds;
    state.counters["ratio"] = subSeconds / portSeconds;
    port.disconnectDevice();
}
BENCHMARK(BM_BrokerToDecodedValuesAgainstMosquittoSub)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// A viewer: every command's number is its sequence number; arrival times
// are kept by it.
struct Viewer {
    TestMqttClient client;
    std::vector<int64_t> arrivedUs;
};

void BM_GatewayToThreeViewers(benchmark::State& state) {
    const int qos = static_cast<int>(state.range(0));
    constexpr int commands = 10000; // one second at 10 000/s
    TestBroker& broker = sharedBroker();
    PortManager ports;
    auto* cabled = ports.add<UdpPort>();
    UdpPortSettings us;
    const int devicePort = tcptest::freeTcpPort(); // a free number for UDP too, on loopback
    us.setClientIP(QStringLiteral("127.0.0.1"));
    us.setClientPort(QString::number(devicePort));
    us.setLocalIP(QStringLiteral("127.0.0.1"));
    us.setLocalPort(QString::number(tcptest::freeTcpPort()));
    cabled->setSettings(us);
    auto* gateway = ports.add<MqttPort>();
    MqttPortSettings ms;
    ms.setHost(QStringLiteral("127.0.0.1"));
    ms.setPort(QString::number(broker.port()));
    ms.setGateway(true);
    ms.setCommandFilter(QString());
    ms.setCommandTopic(QStringLiteral("bench/anlage"));
    ms.setQosOut(qos);
    gateway->setSettings(ms);
    channelStore().connected = true;
    if (!ports.connectAll()) {
        state.SkipWithError("gateway did not connect");
        channelStore().connected = false;
        return;
    }
    ports.startAll();
    std::vector<std::unique_ptr<Viewer>> viewers;
    for (int i = 0; i < 3; ++i) {
        auto v = std::make_unique<Viewer>();
        if (v->client.connect(broker.port()) != 0 || !v->client.subscribe("bench/anlage", qos)) {
            state.SkipWithError("viewer did not connect");
            return;
        }
        viewers.push_back(std::move(v));
    }
    // The device: a UDP socket sending to the gateway's cabled port.
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in from{};
    from.sin_family = AF_INET;
    from.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    from.sin_port = htons(static_cast<uint16_t>(devicePort));
    ::bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    to.sin_port = htons(static_cast<uint16_t>(us.getLocalPort().toInt()));
    std::vector<int64_t> sentUs(commands);
    std::vector<int64_t> latencies;
    long lost = 0;
    for (auto _ : state) {
        for (auto& v : viewers)
            v->client.clear();
        const auto start = Clock::now();
        for (int i = 0; i < commands; ++i) {
            std::this_thread::sleep_until(start + std::chrono::microseconds(100 * i));
            const std::string c = "#5F" + std::to_string(i) + ";";
            sentUs[i] = nowUs();
            ::sendto(fd, c.data(), c.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
        }
        // Whatever is still on its way.
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        for (auto& v : viewers) {
            std::vector<bool> seen(commands, false);
            for (const TestMqttMessage& m : v->client.messages()) {
                const int seq = std::atoi(m.payload.c_str() + 3);
                if (seq >= 0 && seq < commands && !seen[seq]) {
                    seen[seq] = true;
                    latencies.push_back(m.arrivedUs - sentUs[seq]);
                }
            }
            lost += std::count(seen.begin(), seen.end(), false);
        }
    }
    ::close(fd);
    ports.disconnectAll();
    channelStore().connected = false;
    std::sort(latencies.begin(), latencies.end());
    auto pct = [&](double p) {
        return latencies.empty() ? 0.0 : latencies[static_cast<std::size_t>(p * (latencies.size() - 1))] / 1000.0;
    };
    state.counters["lost"] = static_cast<double>(lost);
    state.counters["delivered"] = static_cast<double>(latencies.size());
    state.counters["p50_ms"] = pct(0.50);
    state.counters["p99_ms"] = pct(0.99);
}
BENCHMARK(BM_GatewayToThreeViewers)->ArgName("qos")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

} // namespace
