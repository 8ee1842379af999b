// Ports end to end: UDP on 127.0.0.1 against a plain receiver of the same
// datagrams, and a serial port fed through a pseudo-terminal.

#include "BenchLoopback.h"
#include "ComPort.h"
#include "Port.h"
#include "BenchDecode.h"
#include "ChannelStore.h"
#include "UdpPort.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <pty.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int commandsPerDatagram = 10;
constexpr int datagramsPerBatch = 2000;
// Datagrams in flight at most: far below what the receive buffer holds, so
// the kernel drops nothing.
constexpr long window = 64;
constexpr auto stall = std::chrono::seconds(5);


std::string datagram() {
    std::string d;
    for (int i = 0; i < commandsPerDatagram; ++i)
        d += "#5F" + std::to_string(i) + ",25;";
    return d;
}

// Sends one batch, never more than Window datagrams ahead of what Received
// (in commands) says arrived; false when the receiver stalls.
bool sendBatch(int fd, const std::string& D, const std::atomic<long>& received) {
    const long base = received.load();
    auto lastProgress = std::chrono::steady_clock::now();
    long seen = base;
    for (long sent = 0; sent < datagramsPerBatch || seen - base < sent * commandsPerDatagram;) {
        const long now = received.load(std::memory_order_relaxed);
        if (now != seen) {
            seen = now;
            lastProgress = std::chrono::steady_clock::now();
        } else if (std::chrono::steady_clock::now() - lastProgress > stall) {
            return false;
        }
        if (sent < datagramsPerBatch && sent - (seen - base) / commandsPerDatagram < window) {
            ::send(fd, D.data(), D.size(), 0);
            ++sent;
        } else {
            std::this_thread::yield();
        }
    }
    return true;
}

// A thread with the same system calls as the port's receive thread before
// it took several datagrams per call (take what is there, else wait up to
// 10 ms), without framing and decoding; counts commands.
struct PlainReceiver {
    std::atomic<long> commands{0};
    std::atomic<bool> stopping{false};
    std::thread thread;
    explicit PlainReceiver(int fd)
        : thread([this, fd] {
              std::vector<char> buf(65536);
              while (!stopping.load(std::memory_order_relaxed)) {
                  ssize_t n = ::recv(fd, buf.data(), buf.size(), MSG_DONTWAIT);
                  if (n < 0) {
                      pollfd p{fd, POLLIN, 0};
                      if (::poll(&p, 1, 10) > 0)
                          n = ::recv(fd, buf.data(), buf.size(), MSG_DONTWAIT);
                  }
                  if (n > 0)
                      commands.fetch_add(commandsPerDatagram, std::memory_order_relaxed);
              }
          }) {}
    void stop() {
        stopping = true;
        if (thread.joinable())
            thread.join();
    }
    ~PlainReceiver() { stop(); }
};

// A UDP port on a free loopback port, receiving from Sender (made here);
// nullptr (and the benchmark skipped) when it does not open.
UdpPort* openPortUnderTest(benchmark::State& state, int& sender) {
    int senderPort = 0, portNumber = 0;
    sender = loopbackSocket(senderPort);
    ::close(loopbackSocket(portNumber)); // a free port for the port under test
    auto* port = new UdpPort;
    port->setSettings({QStringLiteral("127.0.0.1"), QString::number(portNumber),
                       QStringLiteral("127.0.0.1"), QString::number(senderPort)});
    port->connectDevice();
    if (!port->connected.load()) {
        state.SkipWithError("port did not open");
        delete port;
        ::close(sender);
        return nullptr;
    }
    port->startReceiving();
    connectTo(sender, portNumber);
    return port;
}

void BM_UdpPortDecode(benchmark::State& state) {
    DecodeSetup setup;
    int sender = -1;
    UdpPort* port = openPortUnderTest(state, sender);
    if (!port)
        return;
    const std::string d = datagram();
    for (auto _ : state)
        if (!sendBatch(sender, d, setup.counter.N)) {
            state.SkipWithError("commands lost");
            break;
        }
    state.SetItemsProcessed(state.iterations() * datagramsPerBatch * commandsPerDatagram);
    delete port;
    ::close(sender);
}
BENCHMARK(BM_UdpPortDecode)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same datagrams into a thread that only counts them.
void BM_UdpPlainReceiver(benchmark::State& state) {
    int senderPort = 0, receiverPort = 0;
    const int sender = loopbackSocket(senderPort);
    const int receiver = loopbackSocket(receiverPort);
    connectTo(sender, receiverPort);
    PlainReceiver plain(receiver);
    std::atomic<long>& commands = plain.commands;
    const std::string d = datagram();
    for (auto _ : state)
        if (!sendBatch(sender, d, commands)) {
            state.SkipWithError("datagrams lost");
            break;
        }
    state.SetItemsProcessed(state.iterations() * datagramsPerBatch * commandsPerDatagram);
    plain.stop();
    ::close(sender);
    ::close(receiver);
}
BENCHMARK(BM_UdpPlainReceiver)->Unit(benchmark::kMillisecond)->UseRealTime();

// A burst: burstDatagrams sent back to back without waiting, as a device
// that floods. Counts what arrived once nothing more comes; the rest the
// kernel dropped because the receiver did not keep up.
constexpr int burstDatagrams = 20000;

long sendBurstAndSettle(int fd, const std::string& D, const std::atomic<long>& received) {
    const long base = received.load();
    for (int i = 0; i < burstDatagrams; ++i)
        ::send(fd, D.data(), D.size(), 0);
    long seen = -1;
    while (received.load() != seen) {
        seen = received.load();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return (seen - base) / commandsPerDatagram;
}

void reportBurst(benchmark::State& state, long arrived, long bursts) {
    state.counters["arrived_pct"] = 100.0 * double(arrived) / double(bursts * burstDatagrams);
    state.SetItemsProcessed(arrived * commandsPerDatagram);
}

void BM_UdpPortBurst(benchmark::State& state) {
    DecodeSetup setup;
    int sender = -1;
    UdpPort* port = openPortUnderTest(state, sender);
    if (!port)
        return;
    const std::string d = datagram();
    long arrived = 0;
    for (auto _ : state)
        arrived += sendBurstAndSettle(sender, d, setup.counter.N);
    reportBurst(state, arrived, state.iterations());
    delete port;
    ::close(sender);
}
BENCHMARK(BM_UdpPortBurst)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The same burst into a plain receiver: one datagram per call, the
// system's default receive buffer (how the port received before).
void BM_UdpPlainReceiverBurst(benchmark::State& state) {
    int senderPort = 0, receiverPort = 0;
    const int sender = loopbackSocket(senderPort);
    const int receiver = loopbackSocket(receiverPort);
    connectTo(sender, receiverPort);
    PlainReceiver plain(receiver);
    std::atomic<long>& commands = plain.commands;
    const std::string d = datagram();
    long arrived = 0;
    for (auto _ : state)
        arrived += sendBurstAndSettle(sender, d, commands);
    reportBurst(state, arrived, state.iterations());
    plain.stop();
    ::close(sender);
    ::close(receiver);
}
BENCHMARK(BM_UdpPlainReceiverBurst)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// Bytes through a pseudo-terminal into the serial port's decoder; every
// command must arrive.
void BM_SerialPtyDecode(benchmark::State& state) {
    DecodeSetup setup;
    int master = -1, slave = -1;
    if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    auto* port = new ComPort;
    ComPortSettings line;
    line.setPortName(QString::fromLocal8Bit(ttyname(slave)));
    port->setSettings(line);
    port->connectDevice();
    if (!port->connected.load()) {
        state.SkipWithError("port did not open");
        delete port;
        ::close(master);
        ::close(slave);
        return;
    }
    port->startReceiving();

    // One chunk of commands written as a whole.
    std::string chunk;
    long perChunk = 0;
    while (chunk.size() < 4000) {
        chunk += "#5F" + std::to_string(perChunk % 1000) + ",5;";
        ++perChunk;
    }
    constexpr int chunksPerBatch = 256;
    for (auto _ : state) {
        const long target = setup.counter.N.load() + perChunk * chunksPerBatch;
        for (int i = 0; i < chunksPerBatch; ++i) {
            std::string_view rest(chunk);
            while (!rest.empty()) {
                const ssize_t n = ::write(master, rest.data(), rest.size());
                if (n > 0)
                    rest.remove_prefix(static_cast<std::size_t>(n));
            }
        }
        const auto deadline = std::chrono::steady_clock::now() + stall;
        while (setup.counter.N.load() < target && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        if (setup.counter.N.load() != target) {
            state.SkipWithError("commands lost");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * chunksPerBatch * static_cast<long>(chunk.size()));
    state.counters["commands/s"] = benchmark::Counter(
        static_cast<double>(state.iterations() * chunksPerBatch * perChunk), benchmark::Counter::kIsRate);
    delete port;
    ::close(master);
    ::close(slave);
}
BENCHMARK(BM_SerialPtyDecode)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
