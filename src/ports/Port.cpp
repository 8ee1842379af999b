/*
 * Holds what the port kinds share: traffic counts, the line's state during a run, and the path
 * from received bytes to the decoder. takeBlock frames a block and hands its commands to
 * decodeFrame or a DecodeBatch, which decode under the store's decodeLock, pass them to the relay
 * and count them. The line's state changes through setLink under linkLock_; silentMs and trouble
 * judge a copy of it. connectDone resets counts, state and backoff, so it has to run before the
 * receive thread starts.
 */
#include "Port.h"

#include "SerialFramer.h"
#include "Trace.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QSemaphore>
#include <QThread>

#include <algorithm>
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
            lastReceivedMs_.load(std::memory_order_relaxed), dropped_.load(std::memory_order_relaxed)};
}

int64_t Port::nowMs() {
    using namespace std::chrono;
    // PortThread::retryUntilBack turns these milliseconds back into a steady_clock time point, so
    // both must stay on the same clock.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void Port::connectDone(const PortFault& fault) {
    fault_ = fault;
    {
        std::lock_guard<std::mutex> g(linkLock_);
        // Replaced whole, because setLink would keep the old losses and, with the state already
        // Up, the old sinceMs.
        link_ = Link{};
        link_.sinceMs = nowMs();
    }
    backoff_.reset();
    // Every run counts from its start.
    received_.store(0, std::memory_order_relaxed);
    sent_.store(0, std::memory_order_relaxed);
    lastReceivedMs_.store(-1, std::memory_order_relaxed);
    dropped_.store(0, std::memory_order_relaxed);
    if (fault)
        emit errorOccurred(fault);
    if (portBox)
        portBox->showIndicator(connected.load());
}

void Port::reportFromReceiver(const PortFault& fault, const std::function<bool()>& stopping) {
    QCoreApplication* app = QCoreApplication::instance();
    // On the port's own thread a wait for the queued call would block the event loop that has to
    // run it.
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
    // Looks at stopping() about every 10 ms; without that, a main thread waiting for this thread
    // to end would deadlock with it.
    while (!done->tryAcquire(1, 10))
        if (stopping && stopping())
            return;
}

void Port::setSilenceSeconds(int V) {
    if (V >= 0 && V <= silenceMax)
        silenceSeconds_.store(V);
}

Port::Link Port::link() const {
    std::lock_guard<std::mutex> g(linkLock_);
    return link_;
}

int64_t Port::silentMs(int64_t nowMs) const {
    const int limit = silenceSeconds_.load();
    if (limit <= 0 || !connected.load())
        return 0;
    const Link l = link();
    if (l.state != LinkState::Up || l.sinceMs < 0)
        return 0;
    // After a reconnect the last command can be older than the link. Up since 50000, last command
    // 42000, limit 10 s: at 59000 quiet is 9000, giving 0; at 60000 it is 10000 and is returned.
    const int64_t last = std::max(l.sinceMs, lastReceivedMs_.load(std::memory_order_relaxed));
    const int64_t quiet = nowMs - last;
    return quiet >= int64_t{limit} * 1000 ? quiet : 0;
}

Port::Trouble Port::trouble(int64_t nowMs) const {
    if (!connected.load())
        return Trouble::None;
    const Link l = link();
    if (l.state == LinkState::Lost)
        return Trouble::Lost;
    // linkWaiting keeps the loss count, which tells a server that lost its device from one still
    // expecting its first.
    if (l.state == LinkState::Waiting)
        return l.losses > 0 ? Trouble::WaitingAgain : Trouble::None;
    return silentMs(nowMs) > 0 ? Trouble::Silent : Trouble::None;
}

void Port::setLink(LinkState state, const PortFault& fault, int64_t retryAtMs, bool lost) {
    std::lock_guard<std::mutex> g(linkLock_);
    // Repeated failed attempts stay Lost, so sinceMs keeps the start of the outage.
    if (link_.state != state)
        link_.sinceMs = nowMs();
    link_.state = state;
    link_.fault = fault;
    link_.retryAtMs = retryAtMs;
    if (lost) {
        ++link_.losses;
        link_.lostAtMs = nowMs();
    }
}

bool Port::lineFailed(const PortFault& fault, const std::function<bool()>& stopping) {
    if (!reconnects()) {
        reportFromReceiver(fault, stopping);
        return false;
    }
    const int64_t wait = backoff_.next();
    setLink(LinkState::Lost, fault, nowMs() + wait, true);
    qCWarning(lcPorts).noquote() << QStringLiteral("%1: Verbindung verloren (%2), neuer Versuch in %3 ms")
                                        .arg(deviceName())
                                        .arg(fault.sysCode)
                                        .arg(wait);
    return true;
}

int64_t Port::retryFailed(const PortFault& fault) {
    const int64_t at = nowMs() + backoff_.next();
    // Not counted as a loss: one outage counts once, however many attempts it takes.
    setLink(LinkState::Lost, fault, at, false);
    return at;
}

void Port::linkUp() {
    // Read before setLink overwrites it.
    const bool wasLost = link().state == LinkState::Lost;
    backoff_.reset();
    setLink(LinkState::Up, {}, -1, false);
    if (wasLost)
        qCInfo(lcPorts).noquote() << QStringLiteral("%1: wieder verbunden").arg(deviceName());
}

void Port::linkWaiting() { setLink(LinkState::Waiting, {}, -1, false); }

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
        // Called under decodeLock, which PortManager::remove also takes to clear relays, so the
        // relay cannot be destroyed during the call.
        if (CommandRelay* r = relay_.load(std::memory_order_acquire))
            r->relayCommand(frame);
    }
    // Comes after the decode, which sets forwarded, and outside the lock, so building the text
    // holds up no other decode.
    if (TermSink* sink = termFeed()) {
        std::string quoted;
        quoted.reserve(frame.size() + 2);
        quoted += '\'';
        quoted += frame;
        quoted += '\'';
        sink->addCommand(quoted, forwarded);
    }
}

Port::DecodeBatch::DecodeBatch(Port& P) : port_(P), lock_(channelStore().decodeLock) {}

Port::DecodeBatch::~DecodeBatch() {
    lock_.unlock();
    // A block without a whole command must not refresh the time, or it would hide silence.
    if (count_ == 0)
        return;
    port_.received_.fetch_add(count_, std::memory_order_relaxed);
    port_.lastReceivedMs_.store(nowMs(), std::memory_order_relaxed);
}

void Port::DecodeBatch::decode(std::string_view frame) {
    ++count_;
    bool forwarded = false;
    channelStore().decoder(frame, &port_, forwarded);
    if (CommandRelay* r = port_.relay_.load(std::memory_order_acquire))
        r->relayCommand(frame);
}

std::size_t Port::takeBlock(SerialFramer& framer, std::string_view data) {
    if (TermSink* sink = termFeed()) {
        std::size_t n = 0;
        for (char raw : data) {
            // The framer gets the blanked character too, so terminal and decoder see the same
            // text.
            const char c = blanked(raw);
            sink->addChar(c);
            if (framer.feed(c)) {
                decodeFrame(framer.frame());
                ++n;
            }
        }
        return n;
    }
    // Holds decodeLock until return; calling decodeFrame from the callback would lock the same
    // mutex twice.
    DecodeBatch batch(*this);
    framer.feedBlock(data, [&batch](std::string_view frame) { batch.decode(frame); });
    return batch.count();
}

void Port::countReceived(uint64_t n) {
    received_.fetch_add(n, std::memory_order_relaxed);
    lastReceivedMs_.store(nowMs(), std::memory_order_relaxed);
}
