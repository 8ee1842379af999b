// MQTT end to end through a real broker (mosquitto on 127.0.0.1, started
// here).
// 1. Broker to decoded values: two publishers send a burst of commands; the
//    MQTT port receives and decodes them while mosquitto_sub receives the
//    same burst. The ratio is the port's rate over the subscriber's.
// 2. A gateway and three viewers: a device sends commands (10 000/s) over UDP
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
constexpr int burst = 40000;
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

// Publishes Count commands from two clients at once, as fast as the
// library takes them.
void publishBurst(TestMqttClient (&pubs)[2], int count) {
    std::thread second([&] {
        for (int i = 0; i < count / 2; ++i)
            pubs[1].publish(topic, "#5F" + std::to_string(i % 1000) + ",25;", 0, false, false);
    });
    for (int i = count / 2; i < count; ++i)
        pubs[0].publish(topic, "#5F" + std::to_string(i % 1000) + ",25;", 0, false, false);
    second.join();
}

// The port and mosquitto_sub take the same burst at the same time; each is
// timed from the first message to its last.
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
    TestMqttClient pubs[2];
    if (pubs[0].connect(broker.port()) != 0 || pubs[1].connect(broker.port()) != 0) {
        state.SkipWithError("publisher did not connect");
        return;
    }
    double portSeconds = 0, subSeconds = 0;
    for (auto _ : state) {
        QProcess sub;
        sub.setStandardOutputFile(QProcess::nullDevice());
        sub.start(QStringLiteral("mosquitto_sub"),
                  {QStringLiteral("-h"), QStringLiteral("127.0.0.1"), QStringLiteral("-p"),
                   QString::number(broker.port()), QStringLiteral("-t"), QString::fromStdString(topic),
                   QStringLiteral("-C"), QString::number(burst)});
        // Subscribed before the clock runs.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const long want = setup.counter.N.load() + burst;
        const auto start = Clock::now();
        publishBurst(pubs, burst);
        double tp = -1, ts = -1;
        const auto deadline = start + std::chrono::seconds(30);
        while ((tp < 0 || ts < 0) && Clock::now() < deadline) {
            const double now = std::chrono::duration<double>(Clock::now() - start).count();
            if (tp < 0 && setup.counter.N.load() >= want)
                tp = now;
            if (ts < 0 && sub.waitForFinished(0))
                ts = now;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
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
    const int commands = static_cast<int>(state.range(1)); // one second's worth
    const auto gap = std::chrono::microseconds(1000000 / commands);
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
            std::this_thread::sleep_until(start + gap * i);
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
// QoS, commands a second: the rate asked for at both QoS, and QoS 1 where
// this machine carries it without a queue building up.
BENCHMARK(BM_GatewayToThreeViewers)
    ->ArgNames({"qos", "per_s"})
    ->Args({0, 10000})
    ->Args({1, 10000})
    ->Args({1, 2000})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(2);

} // namespace
