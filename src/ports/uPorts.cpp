/*
 * Keeps the shared list of ports and the behaviour all port kinds have in common. A port enters
 * PortList in its constructor and leaves it in Unlist, both under the terminal's DecodeLock, which
 * is what lets a decode on a receive thread walk the list. Received frames run through
 * DecodeFrame, which counts and decodes them and then feeds the terminal view; commands going out
 * fan out through SendToPorts. Connecting, testing and removing work on the list as a whole and
 * report through PortListEvents.
 */
#include "uTrace.h"
#include "uPorts.h"

#include <cstring>
#include <chrono>

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include <QSemaphore>
#include <QThread>

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>

std::vector<TPXPort*> PortList;
bool AllConnected = false;
bool ConnectionTestRunning = false;

std::function<void(const QString&)> PortMessageHook;

TPXPort::TPXPort() {
    std::lock_guard<std::mutex> lock(Terminal().DecodeLock);
    PortList.push_back(this);
}

TPXPort::~TPXPort() {
    Unlist();
    ReleaseBox();
}

void TPXPort::Connect() { ConnectBase(); }

TPXPort::TTraffic TPXPort::Traffic() const {
    return {received_.load(std::memory_order_relaxed), sent_.load(std::memory_order_relaxed),
            lastReceivedMs_.load(std::memory_order_relaxed)};
}

int64_t TPXPort::NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void TPXPort::SetConnectError(int Err, const QString& Text) {
    ErrorText = Err == 0 ? QString() : Text;
    if (Err != 0)
        qCWarning(lcPorts).noquote() << QStringLiteral("LastError:%1 (%2) %3")
                                            .arg(Err)
                                            .arg(QString::fromLocal8Bit(std::strerror(Err)), Text);
}

void TPXPort::ConnectBase() {
    // Every run counts from its start.
    received_.store(0, std::memory_order_relaxed);
    sent_.store(0, std::memory_order_relaxed);
    lastReceivedMs_.store(-1, std::memory_order_relaxed);
    // Connected must already hold the outcome when a subclass calls this, because the indicator is
    // painted from it.
    if (PortBox)
        PortBox->ShowIndicator(Connected.load());
    if (ConnectionTestRunning)
        emit PortListEvents().TestProgress();
}

// Relies on a directly connected listener setting PortBox before the emit returns, hence the
// second check. With no listener the pointer stays null and the port simply has no box.
void TPXPort::MakeBox() {
    if (!PortBox)
        emit PortListEvents().PortAdded(this);
    if (PortBox)
        PortBox->ShowSettings();
}

void TPXPort::Unlist() {
    std::lock_guard<std::mutex> lock(Terminal().DecodeLock);
    std::erase(PortList, this);
}

void TPXPort::ReleaseBox() {
    delete PortBox;
    // Cleared so that a second call, from the base destructor after a subclass has released the
    // box, deletes null and does nothing.
    PortBox = nullptr;
}

// Bounds outside the channel range are not taken (lenient loading).
void TPXPort::SetFilterActive(bool V) { FilterActive.store(V); }
void TPXPort::SetFilterLow(int V) {
    if (V >= 0 && V < ChannelCount)
        FilterLow.store(V);
}
void TPXPort::SetFilterHigh(int V) {
    if (V >= 0 && V < ChannelCount)
        FilterHigh.store(V);
}

void TPXPort::DecodeFrame(std::string_view Frame) {
    received_.fetch_add(1, std::memory_order_relaxed);
    lastReceivedMs_.store(NowMs(), std::memory_order_relaxed);
    bool forwarded = false;
    {
        TTerminal& t = Terminal();
        // Held for the decode alone; the terminal view is fed after the block, so a slow sink does
        // not hold up the other ports.
        std::lock_guard<std::mutex> lock(t.DecodeLock);
        t.Decoder(Frame, this, forwarded);
    }
    if (TTermSink* sink = TermFeed()) {
        std::string quoted;
        // Two more than the frame for the quotes: a frame of 6 characters is shown as 8.
        quoted.reserve(Frame.size() + 2);
        quoted += '\'';
        quoted += Frame;
        quoted += '\'';
        sink->AddCommand(quoted, forwarded);
    }
}

// ---- operations over all ports ----

bool TPortListOps::ConnectAll() {
    // Starts true, so an empty list counts as connected.
    AllConnected = true;
    // During a connection test each attempt lets the user interface run,
    // which may remove a port: walk a guarded copy of the list.
    const std::vector<QPointer<TPXPort>> ports(PortList.begin(), PortList.end());
    // Every port is tried, so each indicator tells its own story.
    for (const QPointer<TPXPort>& p : ports) {
        if (p)
            p->Connect();
        // Asked again, since Connect may have let the port be deleted. A port that vanished does
        // not count as a failure.
        if (p)
            AllConnected = AllConnected && p->Connected.load();
    }
    // All or nothing: one failed port closes those that did open.
    if (!AllConnected)
        DisconnectAll();
    return AllConnected;
}

void TPortListOps::DisconnectAll() {
    for (TPXPort* p : PortList)
        p->Disconnect();
}

void TPortListOps::StartAll() {
    for (TPXPort* p : PortList)
        p->StartReceiving();
}

bool TPortListOps::AnyConnectionLost() {
    return std::any_of(PortList.begin(), PortList.end(),
                       [](TPXPort* p) { return p->ConnectionLost(); });
}

void TPortListOps::HideIndicators() {
    for (TPXPort* p : PortList)
        if (p->PortBox)
            p->PortBox->HideIndicator();
}

// Runs on the main thread, or on a receive thread within a decode (the
// list cannot change then: changes take DecodeLock).
bool TPortListOps::SendToPorts(int Channel, std::string_view Command) {
    bool sent = false;
    for (TPXPort* p : PortList) {
        if (!p->Admits(Channel))
            continue;
        if (p->Connected.load(std::memory_order_acquire))
            p->CountSent();
        p->Send(Command);
        // Says that a port admitted the channel, not that the command left: a disconnected port
        // sets it too, though CountSent is skipped for it.
        sent = true;
    }
    return sent;
}

TPortListOps& PortOps() {
    static TPortListOps ops;
    return ops;
}

void SetTerminalPort(int N) {
    // N counts from 1, so N = 2 picks index 1. The test for N > 0 comes before the cast, which
    // would turn a negative N into a huge number; an N beyond the list switches every port off.
    for (std::size_t i = 0; i < PortList.size(); ++i)
        PortList[i]->ShowInTerminal.store(N > 0 && i + 1 == static_cast<std::size_t>(N));
}

TPortListEvents& PortListEvents() {
    static TPortListEvents events;
    return events;
}

void RemoveAllPorts() {
    emit PortListEvents().RemovingAll();
    // Each destructor takes its port out of the list.
    while (!PortList.empty())
        delete PortList.back();
    emit PortListEvents().AllRemoved();
}

void ConnectionTest() {
    // A test ends by disconnecting every port, so it must not start while the terminal is
    // connected. The flag also stops a second test started from the user interface during the
    // first.
    if (Terminal().Connected.load() || ConnectionTestRunning)
        return;
    ConnectionTestRunning = true;
    PortOps().HideIndicators();
    emit PortListEvents().TestProgress();
    PortOps().ConnectAll();
    // ConnectAll closes the ports itself only after a failure; after a success they are still open
    // here.
    PortOps().DisconnectAll();
    ConnectionTestRunning = false;
}

void ShowPortMessage(const QString& Text, const std::function<bool()>& Stopping) {
    QCoreApplication* app = QCoreApplication::instance();
    // On the main thread the hook runs directly: waiting there for a queued call would block the
    // very loop that has to run it.
    if (!app || QThread::currentThread() == app->thread()) {
        if (PortMessageHook)
            PortMessageHook(Text);
        return;
    }
    // The semaphore outlives a thread that stopped waiting for it.
    auto done = std::make_shared<QSemaphore>(0);
    // The call owns copies of Text and the semaphore, so it may still run after the waiting thread
    // has given up.
    QMetaObject::invokeMethod(
        app,
        [Text, done] {
            if (PortMessageHook)
                PortMessageHook(Text);
            done->release();
        },
        Qt::QueuedConnection);
    // Waits in steps of 10 ms, so a stop request is noticed soon even while the message is still
    // open.
    while (!done->tryAcquire(1, 10))
        if (Stopping && Stopping())
            return;
}
