// The file recorder while the panel receives over UDP on 127.0.0.1: values
// per second from the device's datagrams into the file, with the receive
// thread queueing and the main thread writing on a 400 ms refresh as in a
// run. And the writing alone, from the buffer into the file.

#include "BenchLoopback.h"
#include "DependencyRecalc.h"
#include "FileRecorder.h"
#include "Element.h"
#include "Sheet.h"
#include "SheetSet.h"
#include "ChannelStore.h"
#include "UdpPort.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <QFile>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>

namespace {

constexpr int datagramsPerBatch = 2000;
// Datagrams in flight at most, far below what the receive buffer holds, so
// the kernel drops nothing.
constexpr int64_t window = 64;
constexpr auto stall = std::chrono::seconds(5);
constexpr auto refresh = std::chrono::milliseconds(400);

// A sheet with one recorder reading #5, writing into a temporary folder.
struct Panel {
    QTemporaryDir dir;
    SheetSet sheets;
    Sheet* sheet = nullptr;
    FileRecorder* rec = nullptr;

    explicit Panel(bool timestamp) {
        sheet = sheets.make();
        sheets.setCurrent(sheet);
        rec =
            static_cast<FileRecorder*>(Element::make<FileRecorder>(sheets.current()->canvas()));
        rec->setSource(QStringLiteral("#5"));
        rec->setRecFileName(dir.filePath(QStringLiteral("record.dat")));
        rec->setTimestamp(timestamp);
        buildChannelDependencies(sheets);
        channelStore().connected.store(true);
        rec->streamStart();
    }
    ~Panel() {
        channelStore().connected.store(false);
        rec->streamStop();
        delete sheet;
        sheets.setCurrent(nullptr);
        std::lock_guard<std::mutex> lock(channelStore().decodeLock);
        channelStore().clearReaders();
    }
};

// Arguments: commands per datagram, time stamps on or off.
void BM_RecorderOverUdp(benchmark::State& state) {
    const int perDatagram = static_cast<int>(state.range(0));
    Panel panel(state.range(1) != 0);
    int devicePort = 0, portNumber = 0;
    const int device = loopbackSocket(devicePort);
    ::close(loopbackSocket(portNumber)); // a free port for the panel
    auto* port = new UdpPort;
    port->setSettings({QStringLiteral("127.0.0.1"), QString::number(portNumber),
                       QStringLiteral("127.0.0.1"), QString::number(devicePort)});
    port->connectDevice();
    if (!port->connected.load()) {
        state.SkipWithError("port did not open");
        delete port;
        ::close(device);
        return;
    }
    port->startReceiving();
    connectTo(device, portNumber);

    std::string datagram;
    for (int i = 0; i < perDatagram; ++i)
        datagram += "#5F" + std::to_string(1000 + i) + ",25;";

    FileRecorder* rec = panel.rec;
    auto lastRefresh = std::chrono::steady_clock::now();
    int64_t total = 0;
    for (auto _ : state) {
        // The device sends a batch, never far ahead of the recorder; the
        // main thread writes every 400 ms, and once more at the end.
        const int64_t base = rec->samplesTaken();
        const int64_t target = base + int64_t{datagramsPerBatch} * perDatagram;
        int64_t sent = 0, seen = base;
        auto progress = std::chrono::steady_clock::now();
        bool stalled = false;
        while (seen < target) {
            const auto now = std::chrono::steady_clock::now();
            const int64_t taken = rec->samplesTaken();
            if (taken != seen) {
                seen = taken;
                progress = now;
            } else if (now - progress > stall) {
                stalled = true;
                break;
            }
            if (sent < datagramsPerBatch && sent - (seen - base) / perDatagram < window) {
                ::send(device, datagram.data(), datagram.size(), 0);
                ++sent;
            }
            if (now - lastRefresh >= refresh) {
                panel.sheets.refreshChangedElements();
                lastRefresh = now;
            }
        }
        if (stalled) {
            state.SkipWithError("values lost");
            break;
        }
        rec->updateDisplay();
        total += target - base;
    }
    if (rec->lineNumber() != total)
        state.SkipWithError("not every value was written");
    state.SetItemsProcessed(total);
    delete port;
    ::close(device);
}
BENCHMARK(BM_RecorderOverUdp)
    ->ArgsProduct({{1, 10}, {0, 1}})
    ->ArgNames({"perDatagram", "timestamp"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The writing alone: a refresh's worth of queued values into the file.
void BM_RecorderWrite(benchmark::State& state) {
    Panel panel(state.range(0) != 0);
    constexpr int perRefresh = 10000;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < perRefresh; ++i)
            panel.rec->setValue(1000.25 + i);
        state.ResumeTiming();
        panel.rec->updateDisplay();
    }
    state.SetItemsProcessed(state.iterations() * perRefresh);
}
BENCHMARK(BM_RecorderWrite)->ArgName("timestamp")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Queueing alone, as the receive thread does it for every value.
void BM_RecorderQueue(benchmark::State& state) {
    Panel panel(false);
    int64_t n = 0;
    for (auto _ : state) {
        panel.rec->setValue(1.5);
        if (++n % 100000 == 0) {
            state.PauseTiming();
            panel.rec->updateDisplay();
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RecorderQueue);

// What the recorder's file thread pays every syncInterval: saving the lines
// written since the last sync to the disk, for 2 s at 10 (200 bytes), 1,000
// (20 KB) and 50,000 values a second (1 MB). Runs off the main thread; this
// tells how long the disk is kept busy.
void BM_RecordFileSync(benchmark::State& state) {
    QTemporaryDir dir;
    const QByteArray name = QFile::encodeName(dir.filePath(QStringLiteral("sync.dat")));
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    const std::string lines(static_cast<std::size_t>(state.range(0)), 'x');
    for (auto _ : state) {
        if (::write(fd, lines.data(), lines.size()) < 0 || ::fdatasync(fd) != 0) {
            state.SkipWithError("write or sync failed");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
    ::close(fd);
}
BENCHMARK(BM_RecordFileSync)->Arg(200)->Arg(20000)->Arg(1000000)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
