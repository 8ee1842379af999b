#include "Port.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QSemaphore>
#include <QThread>

#include <chrono>
#include <memory>
#include <mutex>
#include <string>

TPort::~TPort() {
    delete PortBox;
    PortBox = nullptr;
}

TPort::TTraffic TPort::Traffic() const {
    return {received_.load(std::memory_order_relaxed), sent_.load(std::memory_order_relaxed),
            lastReceivedMs_.load(std::memory_order_relaxed)};
}

int64_t TPort::NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void TPort::ConnectDone(const TPortFault& Fault) {
    fault_ = Fault;
    // Every run counts from its start.
    received_.store(0, std::memory_order_relaxed);
    sent_.store(0, std::memory_order_relaxed);
    lastReceivedMs_.store(-1, std::memory_order_relaxed);
    if (Fault)
        emit ErrorOccurred(Fault);
    if (PortBox)
        PortBox->ShowIndicator(Connected.load());
}

void TPort::ReportFromReceiver(const TPortFault& Fault, const std::function<bool()>& Stopping) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == thread()) {
        emit ErrorOccurred(Fault);
        return;
    }
    // The semaphore outlives a thread that stopped waiting for it. The call
    // is dropped with the port, which stops this thread before it goes.
    auto done = std::make_shared<QSemaphore>(0);
    QMetaObject::invokeMethod(
        this,
        [this, Fault, done] {
            emit ErrorOccurred(Fault);
            done->release();
        },
        Qt::QueuedConnection);
    while (!done->tryAcquire(1, 10))
        if (Stopping && Stopping())
            return;
}

// Bounds outside the channel range are not taken (lenient loading).
void TPort::SetFilterActive(bool V) { FilterActive.store(V); }
void TPort::SetFilterLow(int V) {
    if (V >= 0 && V < ChannelCount)
        FilterLow.store(V);
}
void TPort::SetFilterHigh(int V) {
    if (V >= 0 && V < ChannelCount)
        FilterHigh.store(V);
}

void TPort::DecodeFrame(std::string_view Frame) {
    received_.fetch_add(1, std::memory_order_relaxed);
    lastReceivedMs_.store(NowMs(), std::memory_order_relaxed);
    bool forwarded = false;
    {
        TChannelStore& t = ChannelStore();
        std::lock_guard<std::mutex> lock(t.DecodeLock);
        t.Decoder(Frame, this, forwarded);
    }
    if (TTermSink* sink = TermFeed()) {
        std::string quoted;
        quoted.reserve(Frame.size() + 2);
        quoted += '\'';
        quoted += Frame;
        quoted += '\'';
        sink->AddCommand(quoted, forwarded);
    }
}
