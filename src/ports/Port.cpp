#include "Port.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QSemaphore>
#include <QThread>

#include <chrono>
#include <memory>
#include <mutex>
#include <string>

Port::~Port() {
    delete portBox;
    portBox = nullptr;
}

Port::Traffic Port::traffic() const {
    return {received_.load(std::memory_order_relaxed), sent_.load(std::memory_order_relaxed),
            lastReceivedMs_.load(std::memory_order_relaxed)};
}

int64_t Port::nowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void Port::connectDone(const PortFault& fault) {
    fault_ = fault;
    // Every run counts from its start.
    received_.store(0, std::memory_order_relaxed);
    sent_.store(0, std::memory_order_relaxed);
    lastReceivedMs_.store(-1, std::memory_order_relaxed);
    if (fault)
        emit errorOccurred(fault);
    if (portBox)
        portBox->showIndicator(connected.load());
}

void Port::reportFromReceiver(const PortFault& fault, const std::function<bool()>& stopping) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == thread()) {
        emit errorOccurred(fault);
        return;
    }
    // The semaphore outlives a thread that stopped waiting for it. The call
    // is dropped with the port, which stops this thread before it goes.
    auto done = std::make_shared<QSemaphore>(0);
    QMetaObject::invokeMethod(
        this,
        [this, fault, done] {
            emit errorOccurred(fault);
            done->release();
        },
        Qt::QueuedConnection);
    while (!done->tryAcquire(1, 10))
        if (stopping && stopping())
            return;
}

// Bounds outside the channel range are not taken (lenient loading).
void Port::setFilterActive(bool V) { filterActive.store(V); }
void Port::setFilterLow(int V) {
    if (V >= 0 && V < channelCount)
        filterLow.store(V);
}
void Port::setFilterHigh(int V) {
    if (V >= 0 && V < channelCount)
        filterHigh.store(V);
}

void Port::decodeFrame(std::string_view frame) {
    received_.fetch_add(1, std::memory_order_relaxed);
    lastReceivedMs_.store(nowMs(), std::memory_order_relaxed);
    bool forwarded = false;
    {
        ChannelStore& t = channelStore();
        std::lock_guard<std::mutex> lock(t.decodeLock);
        t.decoder(frame, this, forwarded);
    }
    if (TermSink* sink = termFeed()) {
        std::string quoted;
        quoted.reserve(frame.size() + 2);
        quoted += '\'';
        quoted += frame;
        quoted += '\'';
        sink->addCommand(quoted, forwarded);
    }
}
