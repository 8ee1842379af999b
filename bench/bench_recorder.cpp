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

constexpr int DatagramsPerBatch = 2000;
// Datagrams in flight at most, far below what the receive buffer holds, so
// the kernel drops nothing.
constexpr int64_t Window = 64;
constexpr auto Stall = std::chrono::seconds(5);
constexpr auto Refresh = std::chrono::milliseconds(400);

// A sheet with one recorder reading #5, writing into a temporary folder.
struct TPanel {
    QTemporaryDir dir;
    TSheetSet Sheets;
    TSheet* sheet = nullptr;
    TFileRecorder* rec = nullptr;

    explicit TPanel(bool Timestamp) {
        sheet = Sheets.Make();
        Sheets.SetCurrent(sheet);
        rec =
            static_cast<TFileRecorder*>(TElement::Make<TFileRecorder>(Sheets.Current()->Canvas()));
        rec->SetSource(QStringLiteral("#5"));
        rec->SetRecFileName(dir.filePath(QStringLiteral("record.dat")));
        rec->SetTimestamp(Timestamp);
        BuildChannelDependencies(Sheets);
        ChannelStore().Connected.store(true);
        rec->StreamStart();
    }
    ~TPanel() {
        ChannelStore().Connected.store(false);
        rec->StreamStop();
        delete sheet;
        Sheets.SetCurrent(nullptr);
        std::lock_guard<std::mutex> lock(ChannelStore().DecodeLock);
        ChannelStore().ClearReaders();
    }
};

// Arguments: commands per datagram, time stamps on or off.
void BM_RecorderOverUdp(benchmark::State& State) {
    const int perDatagram = static_cast<int>(State.range(0));
    TPanel panel(State.range(1) != 0);
    int devicePort = 0, portNumber = 0;
    const int device = LoopbackSocket(devicePort);
    ::close(LoopbackSocket(portNumber)); // a free port for the panel
    auto* port = new TUdpPort;
    port->SetSettings({QStringLiteral("127.0.0.1"), QString::number(portNumber),
                       QStringLiteral("127.0.0.1"), QString::number(devicePort)});
    port->Connect();
    if (!port->Connected.load()) {
        State.SkipWithError("port did not open");
        delete port;
        ::close(device);
        return;
    }
    port->StartReceiving();
    ConnectTo(device, portNumber);

    std::string datagram;
    for (int i = 0; i < perDatagram; ++i)
        datagram += "#5F" + std::to_string(1000 + i) + ",25;";

    TFileRecorder* rec = panel.rec;
    auto lastRefresh = std::chrono::steady_clock::now();
    int64_t total = 0;
    for (auto _ : State) {
        // The device sends a batch, never far ahead of the recorder; the
        // main thread writes every 400 ms, and once more at the end.
        const int64_t base = rec->SamplesTaken();
        const int64_t target = base + int64_t{DatagramsPerBatch} * perDatagram;
        int64_t sent = 0, seen = base;
        auto progress = std::chrono::steady_clock::now();
        bool stalled = false;
        while (seen < target) {
            const auto now = std::chrono::steady_clock::now();
            const int64_t taken = rec->SamplesTaken();
            if (taken != seen) {
                seen = taken;
                progress = now;
            } else if (now - progress > Stall) {
                stalled = true;
                break;
            }
            if (sent < DatagramsPerBatch && sent - (seen - base) / perDatagram < Window) {
                ::send(device, datagram.data(), datagram.size(), 0);
                ++sent;
            }
            if (now - lastRefresh >= Refresh) {
                panel.Sheets.RefreshChangedElements();
                lastRefresh = now;
            }
        }
        if (stalled) {
            State.SkipWithError("values lost");
            break;
        }
        rec->UpdateDisplay();
        total += target - base;
    }
    if (rec->LineNumber() != total)
        State.SkipWithError("not every value was written");
    State.SetItemsProcessed(total);
    delete port;
    ::close(device);
}
BENCHMARK(BM_RecorderOverUdp)
    ->ArgsProduct({{1, 10}, {0, 1}})
    ->ArgNames({"perDatagram", "timestamp"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The writing alone: a refresh's worth of queued values into the file.
void BM_RecorderWrite(benchmark::State& State) {
    TPanel panel(State.range(0) != 0);
    constexpr int PerRefresh = 10000;
    for (auto _ : State) {
        State.PauseTiming();
        for (int i = 0; i < PerRefresh; ++i)
            panel.rec->SetValue(1000.25 + i);
        State.ResumeTiming();
        panel.rec->UpdateDisplay();
    }
    State.SetItemsProcessed(State.iterations() * PerRefresh);
}
BENCHMARK(BM_RecorderWrite)->ArgName("timestamp")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Queueing alone, as the receive thread does it for every value.
void BM_RecorderQueue(benchmark::State& State) {
    TPanel panel(false);
    int64_t n = 0;
    for (auto _ : State) {
        panel.rec->SetValue(1.5);
        if (++n % 100000 == 0) {
            State.PauseTiming();
            panel.rec->UpdateDisplay();
            State.ResumeTiming();
        }
    }
    State.SetItemsProcessed(State.iterations());
}
BENCHMARK(BM_RecorderQueue);

// What the recorder's file thread pays every SyncInterval: saving the lines
// written since the last sync to the disk, for 2 s at 10 (200 bytes), 1,000
// (20 KB) and 50,000 values a second (1 MB). Runs off the main thread; this
// tells how long the disk is kept busy.
void BM_RecordFileSync(benchmark::State& State) {
    QTemporaryDir dir;
    const QByteArray name = QFile::encodeName(dir.filePath(QStringLiteral("sync.dat")));
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    const std::string lines(static_cast<std::size_t>(State.range(0)), 'x');
    for (auto _ : State) {
        if (::write(fd, lines.data(), lines.size()) < 0 || ::fdatasync(fd) != 0) {
            State.SkipWithError("write or sync failed");
            break;
        }
    }
    State.SetBytesProcessed(State.iterations() * State.range(0));
    ::close(fd);
}
BENCHMARK(BM_RecordFileSync)->Arg(200)->Arg(20000)->Arg(1000000)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
