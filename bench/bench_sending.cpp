// From the user's click (or Enter) on a sending instrument to the datagram
// a device receives on 127.0.0.1: the instrument builds the command, the
// port list hands it to the UDP port, the port puts it on the wire.
// Reported per command: median and 99th percentile in microseconds.
//
// A user's clicks come at any moment, not right after the last datagram
// arrived: each one waits a random pause first (not timed), so that it
// meets the port's receive thread at any point of its wait for input.

#include "BenchLoopback.h"
#include "DependencyRecalc.h"
#include "PushButton.h"
#include "TextSender.h"
#include "SwitchBar.h"
#include "PortManager.h"
#include "Sheet.h"
#include "SheetSet.h"
#include "Switch.h"
#include "ChannelStore.h"
#include "UdpPort.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <random>
#include <thread>
#include <vector>

namespace {

// A shown sheet, one UDP port whose peer is the device socket, a run on.
struct TPanel {
    TSheetSet Sheets;
    TSheet* sheet = nullptr;
    TPortManager ports;
    TUdpPort* port = nullptr;
    int device = -1;
    bool ok = false;

    TPanel() {
        sheet = Sheets.Make();
        sheet->resize(400, 300);
        Sheets.SetCurrent(sheet);
        int devicePort = 0, portNumber = 0;
        device = LoopbackSocket(devicePort);
        ::close(LoopbackSocket(portNumber)); // a free port for the panel
        port = ports.Add<TUdpPort>();
        port->SetSettings({QStringLiteral("127.0.0.1"), QString::number(portNumber),
                           QStringLiteral("127.0.0.1"), QString::number(devicePort)});
        port->Connect();
        ok = port->Connected.load();
        if (ok)
            port->StartReceiving();
        ChannelStore().SetPortSender(&ports);
    }
    // Compiles the outputs, shows the sheet, starts the run.
    void Start() {
        BuildChannelDependencies(Sheets);
        sheet->show();
        QApplication::processEvents();
        ChannelStore().Connected.store(true);
    }
    ~TPanel() {
        ChannelStore().Connected.store(false);
        ChannelStore().SetPortSender(nullptr);
        ports.Remove(port);
        delete sheet;
        Sheets.SetCurrent(nullptr);
        ChannelStore().ClearWriters();
        ::close(device);
    }
    // Waits up to a second for one datagram.
    bool Receive() const {
        pollfd p{device, POLLIN, 0};
        if (::poll(&p, 1, 1000) <= 0)
            return false;
        char buf[512];
        return ::recv(device, buf, sizeof buf, 0) > 0;
    }
};

// Runs Act once per iteration and times it up to the datagram's arrival.
void MeasureToDatagram(benchmark::State& State, TPanel& Panel, const std::function<void()>& Act) {
    if (!Panel.ok) {
        State.SkipWithError("port did not open");
        return;
    }
    std::vector<double> us;
    us.reserve(100000);
    std::mt19937 random(13);
    std::uniform_int_distribution<int> pause(0, 15000);
    for (auto _ : State) {
        std::this_thread::sleep_for(std::chrono::microseconds(pause(random)));
        const auto t0 = std::chrono::steady_clock::now();
        Act();
        const bool got = Panel.Receive();
        const auto t1 = std::chrono::steady_clock::now();
        if (!got) {
            State.SkipWithError("no datagram");
            break;
        }
        const double d = std::chrono::duration<double, std::micro>(t1 - t0).count();
        us.push_back(d);
        State.SetIterationTime(d / 1e6);
        // The send indicators end on the event loop.
        QApplication::processEvents();
    }
    if (us.empty())
        return;
    std::sort(us.begin(), us.end());
    State.counters["median_us"] = us[us.size() / 2];
    State.counters["p99_us"] = us[std::min(us.size() - 1, us.size() * 99 / 100)];
}

void BM_ButtonClickToDatagram(benchmark::State& State) {
    TPanel panel;
    auto* b =
        static_cast<TPushButton*>(TElement::Make<TPushButton>(panel.Sheets.Current()->Canvas()));
    b->SetSource(QStringLiteral("#5"));
    panel.Start();
    MeasureToDatagram(State, panel, [b] { QTest::mouseClick(b->Button(), Qt::LeftButton); });
}
BENCHMARK(BM_ButtonClickToDatagram)->UseManualTime()->Iterations(600)->Unit(benchmark::kMicrosecond);

void BM_SwitchClickToDatagram(benchmark::State& State) {
    TPanel panel;
    auto* s =
        static_cast<TSwitchBar*>(TElement::Make<TSwitchBar>(panel.Sheets.Current()->Canvas()));
    s->SetSource(QStringLiteral("#5"));
    s->SetSwitchQty(4);
    s->SetMode(TSwitchBar::ModeDip);
    panel.Start();
    MeasureToDatagram(State, panel,
                      [s] { QTest::mouseClick(s->Switch(2), Qt::LeftButton); });
}
BENCHMARK(BM_SwitchClickToDatagram)->UseManualTime()->Iterations(600)->Unit(benchmark::kMicrosecond);

void BM_TextEnterToDatagram(benchmark::State& State) {
    TPanel panel;
    auto* t =
        static_cast<TTextSender*>(TElement::Make<TTextSender>(panel.Sheets.Current()->Canvas()));
    t->SetSource(QStringLiteral("#25"));
    t->SetEditText(QStringLiteral("Sollwert Pumpe 3: 1250 U/min"));
    panel.Start();
    t->Edit()->setFocus();
    MeasureToDatagram(State, panel, [t] { QTest::keyClick(t->Edit(), Qt::Key_Return); });
}
BENCHMARK(BM_TextEnterToDatagram)->UseManualTime()->Iterations(600)->Unit(benchmark::kMicrosecond);

// The instruments' own share: click to the command handed to the port
// list, without a port behind it.
class TCountingPorts final : public TPortSender {
public:
    bool SendToPorts(int, std::string_view Command) override {
        bytes += Command.size();
        return true;
    }
    std::size_t bytes = 0;
};

void BM_ClickToPortList(benchmark::State& State) {
    TSheetSet Sheets;
    auto* sheet = Sheets.Make();
    Sheets.SetCurrent(sheet);
    auto* b = static_cast<TPushButton*>(TElement::Make<TPushButton>(Sheets.Current()->Canvas()));
    b->SetSource(QStringLiteral("#5"));
    BuildChannelDependencies(Sheets);
    sheet->show();
    TCountingPorts ports;
    ChannelStore().SetPortSender(&ports);
    ChannelStore().Connected.store(true);
    int n = 0;
    for (auto _ : State) {
        QTest::mouseClick(b->Button(), Qt::LeftButton);
        if (++n % 64 == 0)
            QApplication::processEvents(); // the send indicators end
    }
    State.SetItemsProcessed(static_cast<int64_t>(ports.bytes / 5)); // "#5F1;"
    ChannelStore().Connected.store(false);
    ChannelStore().SetPortSender(nullptr);
    delete sheet;
    Sheets.SetCurrent(nullptr);
    ChannelStore().ClearWriters();
}
BENCHMARK(BM_ClickToPortList)->Unit(benchmark::kMicrosecond);

} // namespace
