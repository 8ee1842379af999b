// TCP end to end: a device writes a stream of commands on 127.0.0.1 and the
// TCP port frames and decodes it, against a plain recv loop reading the same
// stream from the same writer, in the same run. The ratio counter is the
// port's throughput over the plain loop's. Two devices: one that sends each
// command as it has it (one write a command, as a device reports its
// values), and one that floods 4 kB blocks as fast as the socket takes them
// (where the plain loop only copies bytes and the port parses every number).

#include "LoopbackTcp.h"
#include "BenchDecode.h"
#include "ChannelStore.h"
#include "TcpPort.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

using namespace tcptest;

namespace {

constexpr int chunksPerBatch = 64;
constexpr auto stall = std::chrono::seconds(5);


// About 4 kB of commands as a device sends them, and how many.
struct Chunk {
    std::string text;
    long commands = 0;
    Chunk() {
        while (text.size() < 4000) {
            text += "#5F" + std::to_string(commands % 1000) + ",25;";
            ++commands;
        }
    }
};

// The commands of a chunk one by one, as a device writes them.
struct Commands {
    std::vector<std::string> list;
    explicit Commands(const Chunk& C) {
        for (std::size_t at = 0; at < C.text.size();) {
            const std::size_t end = C.text.find(';', at) + 1;
            list.push_back(C.text.substr(at, end - at));
            at = end;
        }
    }
};

// Writes one batch and waits until Done says all of it arrived; the time
// taken, or a negative one when the receiver stalled.
template <class Done>
double writeBatch(int fd, const Chunk& C, const Commands* single, Done&& done) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < chunksPerBatch; ++i) {
        if (!single) {
            writeAll(fd, C.text);
            continue;
        }
        for (const std::string& c : single->list)
            writeAll(fd, c);
    }
    const auto deadline = std::chrono::steady_clock::now() + stall;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return -1;
        std::this_thread::yield();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The plain loop: waits up to 10 ms as the port's thread does, reads what is
// there and counts bytes; nothing framed, nothing decoded.
struct PlainReader {
    std::atomic<long> bytes{0};
    std::atomic<bool> stopping{false};
    std::thread thread;
    explicit PlainReader(int fd)
        : thread([this, fd] {
              char buf[4096];
              while (!stopping.load(std::memory_order_relaxed)) {
                  pollfd p{fd, POLLIN, 0};
                  if (::poll(&p, 1, 10) <= 0)
                      continue;
                  const ssize_t n = ::read(fd, buf, sizeof buf);
                  if (n > 0)
                      bytes.fetch_add(n, std::memory_order_relaxed);
              }
          }) {}
    ~PlainReader() {
        stopping = true;
        thread.join();
    }
};

void BM_TcpPortAgainstPlainRecv(benchmark::State& state) {
    DecodeSetup setup;
    const Chunk chunk;
    const Commands commands(chunk);
    const Commands* single = state.range(0) == 1 ? &commands : nullptr;
    const long batchBytes = chunksPerBatch * static_cast<long>(chunk.text.size());
    const long batchCommands = chunksPerBatch * chunk.commands;

    // The port as a client of a device that listens here.
    int listener = listenLoopback(0);
    TcpPort port;
    TcpPortSettings s;
    s.setHost(QStringLiteral("127.0.0.1"));
    s.setPort(QString::number(localPort(listener)));
    port.setSettings(s);
    port.connectDevice();
    int toPort = acceptWithin(listener);
    if (!port.connected.load() || toPort < 0) {
        state.SkipWithError("port did not connect");
        return;
    }
    port.startReceiving();
    // The plain reader on a connection of its own.
    int toPlain = connectLoopback(localPort(listener));
    int plainEnd = acceptWithin(listener);
    PlainReader plain(toPlain);

    double portSeconds = 0, plainSeconds = 0;
    for (auto _ : state) {
        const long wantCommands = setup.counter.N.load() + batchCommands;
        const double tp =
            writeBatch(toPort, chunk, single, [&] { return setup.counter.N.load() >= wantCommands; });
        const long wantBytes = plain.bytes.load() + batchBytes;
        const double tr =
            writeBatch(plainEnd, chunk, single, [&] { return plain.bytes.load() >= wantBytes; });
        if (tp < 0 || tr < 0) {
            state.SkipWithError("stream stalled");
            break;
        }
        portSeconds += tp;
        plainSeconds += tr;
    }
    const double batches = static_cast<double>(state.iterations());
    state.counters["port_MBps"] = batches * batchBytes / portSeconds / 1e6;
    state.counters["plain_MBps"] = batches * batchBytes / plainSeconds / 1e6;
    state.counters["port_cmd_per_s"] = batches * batchCommands / portSeconds;
    state.counters["ratio"] = plainSeconds / portSeconds;
    port.disconnectDevice();
    closeFd(toPort);
    closeFd(plainEnd);
    closeFd(toPlain);
    closeFd(listener);
}
// Argument 1: one write a command; 0: 4 kB blocks.
BENCHMARK(BM_TcpPortAgainstPlainRecv)
    ->ArgName("oneWriteACommand")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

} // namespace
