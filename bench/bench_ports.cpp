// Ports end to end: UDP on 127.0.0.1 against a plain receiver of the same
// datagrams, and a serial port fed through a pseudo-terminal.

#include "BenchLoopback.h"
#include "ComPort.h"
#include "Port.h"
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

constexpr int CommandsPerDatagram = 10;
constexpr int DatagramsPerBatch = 2000;
// Datagrams in flight at most: far below what the receive buffer holds, so
// the kernel drops nothing.
constexpr long Window = 64;
constexpr auto Stall = std::chrono::seconds(5);

TElement* const Reader = reinterpret_cast<TElement*>(static_cast<std::uintptr_t>(0x10000));

// Counts what the decoder hands to the reader of channel 5.
class TCounter : public TRecalcTarget {
public:
    std::atomic<long> N{0};
    void RecalcNumber(TElement*) override { N.fetch_add(1, std::memory_order_relaxed); }
    void RecalcText(TElement*) override { N.fetch_add(1, std::memory_order_relaxed); }
};

struct TDecodeSetup {
    TCounter counter;
    TDecodeSetup() {
        std::lock_guard<std::mutex> lock(ChannelStore().DecodeLock);
        ChannelStore().SetRecalcTarget(&counter);
        ChannelStore().AddReader(5, Reader);
    }
    ~TDecodeSetup() {
        std::lock_guard<std::mutex> lock(ChannelStore().DecodeLock);
        ChannelStore().SetRecalcTarget(nullptr);
        ChannelStore().ClearReaders();
    }
};

std::string Datagram() {
    std::string d;
    for (int i = 0; i < CommandsPerDatagram; ++i)
        d += "#5F" + std::to_string(i) + ",25;";
    return d;
}

// Sends one batch, never more than Window datagrams ahead of what Received
// (in commands) says arrived; false when the receiver stalls.
bool SendBatch(int Fd, const std::string& D, const std::atomic<long>& Received) {
    const long base = Received.load();
    auto lastProgress = std::chrono::steady_clock::now();
    long seen = base;
    for (long sent = 0; sent < DatagramsPerBatch || seen - base < sent * CommandsPerDatagram;) {
        const long now = Received.load(std::memory_order_relaxed);
        if (now != seen) {
            seen = now;
            lastProgress = std::chrono::steady_clock::now();
        } else if (std::chrono::steady_clock::now() - lastProgress > Stall) {
            return false;
        }
        if (sent < DatagramsPerBatch && sent - (seen - base) / CommandsPerDatagram < Window) {
            ::send(Fd, D.data(), D.size(), 0);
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
struct TPlainReceiver {
    std::atomic<long> Commands{0};
    std::atomic<bool> Stopping{false};
    std::thread Thread;
    explicit TPlainReceiver(int Fd)
        : Thread([this, Fd] {
              std::vector<char> buf(65536);
              while (!Stopping.load(std::memory_order_relaxed)) {
                  ssize_t n = ::recv(Fd, buf.data(), buf.size(), MSG_DONTWAIT);
                  if (n < 0) {
                      pollfd p{Fd, POLLIN, 0};
                      if (::poll(&p, 1, 10) > 0)
                          n = ::recv(Fd, buf.data(), buf.size(), MSG_DONTWAIT);
                  }
                  if (n > 0)
                      Commands.fetch_add(CommandsPerDatagram, std::memory_order_relaxed);
              }
          }) {}
    void Stop() {
        Stopping = true;
        if (Thread.joinable())
            Thread.join();
    }
    ~TPlainReceiver() { Stop(); }
};

// A UDP port on a free loopback port, receiving from Sender (made here);
// nullptr (and the benchmark skipped) when it does not open.
TUdpPort* OpenPortUnderTest(benchmark::State& State, int& Sender) {
    int senderPort = 0, portNumber = 0;
    Sender = LoopbackSocket(senderPort);
    ::close(LoopbackSocket(portNumber)); // a free port for the port under test
    auto* port = new TUdpPort;
    port->SetSettings({QStringLiteral("127.0.0.1"), QString::number(portNumber),
                       QStringLiteral("127.0.0.1"), QString::number(senderPort)});
    port->Connect();
    if (!port->Connected.load()) {
        State.SkipWithError("port did not open");
        delete port;
        ::close(Sender);
        return nullptr;
    }
    port->StartReceiving();
    ConnectTo(Sender, portNumber);
    return port;
}

void BM_UdpPortDecode(benchmark::State& State) {
    TDecodeSetup setup;
    int sender = -1;
    TUdpPort* port = OpenPortUnderTest(State, sender);
    if (!port)
        return;
    const std::string d = Datagram();
    for (auto _ : State)
        if (!SendBatch(sender, d, setup.counter.N)) {
            State.SkipWithError("commands lost");
            break;
        }
    State.SetItemsProcessed(State.iterations() * DatagramsPerBatch * CommandsPerDatagram);
    delete port;
    ::close(sender);
}
BENCHMARK(BM_UdpPortDecode)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same datagrams into a thread that only counts them.
void BM_UdpPlainReceiver(benchmark::State& State) {
    int senderPort = 0, receiverPort = 0;
    const int sender = LoopbackSocket(senderPort);
    const int receiver = LoopbackSocket(receiverPort);
    ConnectTo(sender, receiverPort);
    TPlainReceiver plain(receiver);
    std::atomic<long>& commands = plain.Commands;
    const std::string d = Datagram();
    for (auto _ : State)
        if (!SendBatch(sender, d, commands)) {
            State.SkipWithError("datagrams lost");
            break;
        }
    State.SetItemsProcessed(State.iterations() * DatagramsPerBatch * CommandsPerDatagram);
    plain.Stop();
    ::close(sender);
    ::close(receiver);
}
BENCHMARK(BM_UdpPlainReceiver)->Unit(benchmark::kMillisecond)->UseRealTime();

// A burst: BurstDatagrams sent back to back without waiting, as a device
// that floods. Counts what arrived once nothing more comes; the rest the
// kernel dropped because the receiver did not keep up.
constexpr int BurstDatagrams = 20000;

long SendBurstAndSettle(int Fd, const std::string& D, const std::atomic<long>& Received) {
    const long base = Received.load();
    for (int i = 0; i < BurstDatagrams; ++i)
        ::send(Fd, D.data(), D.size(), 0);
    long seen = -1;
    while (Received.load() != seen) {
        seen = Received.load();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return (seen - base) / CommandsPerDatagram;
}

void ReportBurst(benchmark::State& State, long Arrived, long Bursts) {
    State.counters["arrived_pct"] = 100.0 * double(Arrived) / double(Bursts * BurstDatagrams);
    State.SetItemsProcessed(Arrived * CommandsPerDatagram);
}

void BM_UdpPortBurst(benchmark::State& State) {
    TDecodeSetup setup;
    int sender = -1;
    TUdpPort* port = OpenPortUnderTest(State, sender);
    if (!port)
        return;
    const std::string d = Datagram();
    long arrived = 0;
    for (auto _ : State)
        arrived += SendBurstAndSettle(sender, d, setup.counter.N);
    ReportBurst(State, arrived, State.iterations());
    delete port;
    ::close(sender);
}
BENCHMARK(BM_UdpPortBurst)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The same burst into a plain receiver: one datagram per call, the
// system's default receive buffer (how the port received before).
void BM_UdpPlainReceiverBurst(benchmark::State& State) {
    int senderPort = 0, receiverPort = 0;
    const int sender = LoopbackSocket(senderPort);
    const int receiver = LoopbackSocket(receiverPort);
    ConnectTo(sender, receiverPort);
    TPlainReceiver plain(receiver);
    std::atomic<long>& commands = plain.Commands;
    const std::string d = Datagram();
    long arrived = 0;
    for (auto _ : State)
        arrived += SendBurstAndSettle(sender, d, commands);
    ReportBurst(State, arrived, State.iterations());
    plain.Stop();
    ::close(sender);
    ::close(receiver);
}
BENCHMARK(BM_UdpPlainReceiverBurst)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// Bytes through a pseudo-terminal into the serial port's decoder; every
// command must arrive.
void BM_SerialPtyDecode(benchmark::State& State) {
    TDecodeSetup setup;
    int master = -1, slave = -1;
    if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) {
        State.SkipWithError("no pseudo-terminal");
        return;
    }
    auto* port = new TComPort;
    TComPortSettings line;
    line.SetPortName(QString::fromLocal8Bit(ttyname(slave)));
    port->SetSettings(line);
    port->Connect();
    if (!port->Connected.load()) {
        State.SkipWithError("port did not open");
        delete port;
        ::close(master);
        ::close(slave);
        return;
    }
    port->StartReceiving();

    // One chunk of commands written as a whole.
    std::string chunk;
    long perChunk = 0;
    while (chunk.size() < 4000) {
        chunk += "#5F" + std::to_string(perChunk % 1000) + ",5;";
        ++perChunk;
    }
    constexpr int ChunksPerBatch = 256;
    for (auto _ : State) {
        const long target = setup.counter.N.load() + perChunk * ChunksPerBatch;
        for (int i = 0; i < ChunksPerBatch; ++i) {
            std::string_view rest(chunk);
            while (!rest.empty()) {
                const ssize_t n = ::write(master, rest.data(), rest.size());
                if (n > 0)
                    rest.remove_prefix(static_cast<std::size_t>(n));
            }
        }
        const auto deadline = std::chrono::steady_clock::now() + Stall;
        while (setup.counter.N.load() < target && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        if (setup.counter.N.load() != target) {
            State.SkipWithError("commands lost");
            break;
        }
    }
    State.SetBytesProcessed(State.iterations() * ChunksPerBatch * static_cast<long>(chunk.size()));
    State.counters["commands/s"] = benchmark::Counter(
        static_cast<double>(State.iterations() * ChunksPerBatch * perChunk), benchmark::Counter::kIsRate);
    delete port;
    ::close(master);
    ::close(slave);
}
BENCHMARK(BM_SerialPtyDecode)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
