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
struct Panel {
    SheetSet sheets;
    Sheet* sheet = nullptr;
    PortManager ports;
    UdpPort* port = nullptr;
    int device = -1;
    bool ok = false;

    Panel() {
        sheet = sheets.make();
        sheet->resize(400, 300);
        sheets.setCurrent(sheet);
        int devicePort = 0, portNumber = 0;
        device = loopbackSocket(devicePort);
        ::close(loopbackSocket(portNumber)); // a free port for the panel
        port = ports.add<UdpPort>();
        port->setSettings({QStringLiteral("127.0.0.1"), QString::number(portNumber),
                           QStringLiteral("127.0.0.1"), QString::number(devicePort)});
        port->connectDevice();
        ok = port->connected.load();
        if (ok)
            port->startReceiving();
        channelStore().setPortSender(&ports);
    }
    // Compiles the outputs, shows the sheet, starts the run.
    void start() {
        buildChannelDependencies(sheets);
        sheet->show();
        QApplication::processEvents();
        channelStore().connected.store(true);
    }
    ~Panel() {
        channelStore().connected.store(false);
        channelStore().setPortSender(nullptr);
        ports.remove(port);
        delete sheet;
        sheets.setCurrent(nullptr);
        channelStore().clearWriters();
        ::close(device);
    }
    // Waits up to a second for one datagram.
    bool receive() const {
        pollfd p{device, POLLIN, 0};
        if (::poll(&p, 1, 1000) <= 0)
            return false;
        char buf[512];
        return ::recv(device, buf, sizeof buf, 0) > 0;
    }
};

// Runs Act once per iteration and times it up to the datagram's arrival.
void measureToDatagram(benchmark::State& state, Panel& panel, const std::function<void()>& act) {
    if (!panel.ok) {
        state.SkipWithError("port did not open");
        return;
    }
    std::vector<double> us;
    us.reserve(100000);
    std::mt19937 random(13);
    std::uniform_int_distribution<int> pause(0, 15000);
    for (auto _ : state) {
        std::this_thread::sleep_for(std::chrono::microseconds(pause(random)));
        const auto t0 = std::chrono::steady_clock::now();
        act();
        const bool got = panel.receive();
        const auto t1 = std::chrono::steady_clock::now();
        if (!got) {
            state.SkipWithError("no datagram");
            break;
        }
        const double d = std::chrono::duration<double, std::micro>(t1 - t0).count();
        us.push_back(d);
        state.SetIterationTime(d / 1e6);
        // The send indicators end on the event loop.
        QApplication::processEvents();
    }
    if (us.empty())
        return;
    std::sort(us.begin(), us.end());
    state.counters["median_us"] = us[us.size() / 2];
    state.counters["p99_us"] = us[std::min(us.size() - 1, us.size() * 99 / 100)];
}

void BM_ButtonClickToDatagram(benchmark::State& state) {
    Panel panel;
    auto* b =
        static_cast<PushButton*>(Element::make<PushButton>(panel.sheets.current()->canvas()));
    b->setSource(QStringLiteral("#5"));
    panel.start();
    measureToDatagram(state, panel, [b] { QTest::mouseClick(b->button(), Qt::LeftButton); });
}
BENCHMARK(BM_ButtonClickToDatagram)->UseManualTime()->Iterations(600)->Unit(benchmark::kMicrosecond);

void BM_SwitchClickToDatagram(benchmark::State& state) {
    Panel panel;
    auto* s =
        static_cast<SwitchBar*>(Element::make<SwitchBar>(panel.sheets.current()->canvas()));
    s->setSource(QStringLiteral("#5"));
    s->setSwitchQty(4);
    s->setMode(SwitchBar::ModeDip);
    panel.start();
    measureToDatagram(state, panel,
                      [s] { QTest::mouseClick(s->switchAt(2), Qt::LeftButton); });
}
BENCHMARK(BM_SwitchClickToDatagram)->UseManualTime()->Iterations(600)->Unit(benchmark::kMicrosecond);

void BM_TextEnterToDatagram(benchmark::State& state) {
    Panel panel;
    auto* t =
        static_cast<TextSender*>(Element::make<TextSender>(panel.sheets.current()->canvas()));
    t->setSource(QStringLiteral("#25"));
    t->setEditText(QStringLiteral("Sollwert Pumpe 3: 1250 U/min"));
    panel.start();
    t->edit()->setFocus();
    measureToDatagram(state, panel, [t] { QTest::keyClick(t->edit(), Qt::Key_Return); });
}
BENCHMARK(BM_TextEnterToDatagram)->UseManualTime()->Iterations(600)->Unit(benchmark::kMicrosecond);

// The instruments' own share: click to the command handed to the port
// list, without a port behind it.
class CountingPorts final : public PortSender {
public:
    bool sendToPorts(int, std::string_view command) override {
        bytes += command.size();
        return true;
    }
    std::size_t bytes = 0;
};

void BM_ClickToPortList(benchmark::State& state) {
    SheetSet sheets;
    auto* sheet = sheets.make();
    sheets.setCurrent(sheet);
    auto* b = static_cast<PushButton*>(Element::make<PushButton>(sheets.current()->canvas()));
    b->setSource(QStringLiteral("#5"));
    buildChannelDependencies(sheets);
    sheet->show();
    CountingPorts ports;
    channelStore().setPortSender(&ports);
    channelStore().connected.store(true);
    int n = 0;
    for (auto _ : state) {
        QTest::mouseClick(b->button(), Qt::LeftButton);
        if (++n % 64 == 0)
            QApplication::processEvents(); // the send indicators end
    }
    state.SetItemsProcessed(static_cast<int64_t>(ports.bytes / 5)); // "#5F1;"
    channelStore().connected.store(false);
    channelStore().setPortSender(nullptr);
    delete sheet;
    sheets.setCurrent(nullptr);
    channelStore().clearWriters();
}
BENCHMARK(BM_ClickToPortList)->Unit(benchmark::kMicrosecond);

} // namespace
