#include "PortManager.h"

#include <QPointer>

#include <algorithm>
#include <mutex>

PortManager::PortManager(QObject* parent) : QObject(parent) {}

PortManager::~PortManager() { removeAll(); }

Port* PortManager::add(std::unique_ptr<Port> port) {
    Port* p = port.get();
    {
        std::lock_guard<std::mutex> lock(channelStore().decodeLock);
        ports_.push_back(std::move(port));
    }
    connect(p, &Port::errorOccurred, this,
            [this, p](const PortFault& fault) { emit portError(p, fault); });
    if (!p->portBox)
        emit portAdded(p);
    if (p->portBox)
        p->portBox->showSettings();
    return p;
}

void PortManager::remove(Port* port) {
    const auto it = std::find_if(ports_.begin(), ports_.end(),
                                 [port](const auto& P) { return P.get() == port; });
    if (it == ports_.end())
        return;
    // Closed first: its receive thread ends before the list changes.
    port->disconnectDevice();
    std::unique_ptr<Port> gone;
    {
        // Relays are called within a decode: once cleared under the lock,
        // no receive thread holds the port any more.
        std::lock_guard<std::mutex> lock(channelStore().decodeLock);
        for (const auto& p : ports_)
            if (p->relay() == dynamic_cast<CommandRelay*>(port))
                p->setRelay(nullptr);
        gone = std::move(*it);
        ports_.erase(it);
    }
    emit portRemoved(port);
}

void PortManager::removeAll() {
    emit removingAll();
    while (!ports_.empty())
        remove(ports_.back().get());
    emit allRemoved();
}

std::vector<Port*> PortManager::ports() const {
    std::vector<Port*> list;
    list.reserve(ports_.size());
    for (const auto& p : ports_)
        list.push_back(p.get());
    return list;
}

int PortManager::indexOf(const Port* port) const {
    for (std::size_t i = 0; i < ports_.size(); ++i)
        if (ports_[i].get() == port)
            return static_cast<int>(i);
    return -1;
}

bool PortManager::connectAll() {
    allConnected_ = true;
    // During a connection test each attempt lets the user interface run,
    // which may remove a port: walk a guarded copy of the list.
    const std::vector<Port*> list = ports();
    const std::vector<QPointer<Port>> ports(list.begin(), list.end());
    // Every port is tried, so each indicator tells its own story.
    std::vector<QPointer<Port>> opened;
    for (const QPointer<Port>& p : ports) {
        if (!p)
            continue;
        p->connectDevice();
        if (testRunning_)
            emit testProgress();
        if (p && p->connected.load())
            opened.push_back(p);
        else if (p)
            allConnected_ = false;
    }
    if (allConnected_)
        return true;
    disconnectAll();
    // A connection test shows which ports could open; a failed "Verbinden"
    // must not leave a port looking alive that it has just closed.
    if (!testRunning_)
        for (const QPointer<Port>& p : opened)
            if (p && p->portBox)
                p->portBox->showClosed();
    return false;
}

void PortManager::disconnectAll() {
    {
        std::lock_guard<std::mutex> lock(channelStore().decodeLock);
        for (const auto& p : ports_)
            p->setRelay(nullptr);
    }
    for (const auto& p : ports_)
        p->disconnectDevice();
}

void PortManager::startAll() {
    // A gateway hears what the other ports receive and sends what the
    // stations ask for through them (the first gateway, if there are more).
    Port* gateway = nullptr;
    CommandRelay* relay = nullptr;
    for (const auto& p : ports_)
        if (CommandRelay* r = p->becomeGateway(*this); r && !relay) {
            relay = r;
            gateway = p.get();
        }
    for (const auto& p : ports_)
        p->setRelay(p.get() == gateway ? nullptr : relay);
    for (const auto& p : ports_)
        p->startReceiving();
}

bool PortManager::anyConnectionLost() {
    return std::any_of(ports_.begin(), ports_.end(),
                       [](const auto& p) { return p->connectionLost(); });
}

void PortManager::hideIndicators() {
    for (const auto& p : ports_)
        if (p->portBox)
            p->portBox->hideIndicator();
}

// Runs on the main thread, or on a receive thread within a decode (the
// list cannot change then: changes take decodeLock).
bool PortManager::sendToPorts(int channel, std::string_view command) {
    bool sent = false;
    for (const auto& p : ports_) {
        if (!p->admits(channel) || !p->takesCommands())
            continue;
        if (p->connected.load(std::memory_order_acquire))
            p->countSent();
        p->send(command);
        sent = true;
    }
    return sent;
}

void PortManager::setTerminalPort(int N) {
    for (std::size_t i = 0; i < ports_.size(); ++i)
        ports_[i]->showInTerminal.store(N > 0 && i + 1 == static_cast<std::size_t>(N));
}

void PortManager::connectionTest() {
    if (channelStore().connected.load() || testRunning_)
        return;
    testRunning_ = true;
    hideIndicators();
    emit testProgress();
    for (const auto& p : ports_)
        p->setConnectionTest(true);
    connectAll();
    disconnectAll();
    for (const auto& p : ports_)
        p->setConnectionTest(false);
    testRunning_ = false;
}
