#include "PortManager.h"

#include <QPointer>

#include <algorithm>
#include <mutex>

TPortManager::TPortManager(QObject* Parent) : QObject(Parent) {}

TPortManager::~TPortManager() { RemoveAll(); }

TPort* TPortManager::Add(std::unique_ptr<TPort> Port) {
    TPort* p = Port.get();
    {
        std::lock_guard<std::mutex> lock(ChannelStore().DecodeLock);
        ports_.push_back(std::move(Port));
    }
    connect(p, &TPort::ErrorOccurred, this,
            [this, p](const TPortFault& Fault) { emit PortError(p, Fault); });
    if (!p->PortBox)
        emit PortAdded(p);
    if (p->PortBox)
        p->PortBox->ShowSettings();
    return p;
}

void TPortManager::Remove(TPort* Port) {
    const auto it = std::find_if(ports_.begin(), ports_.end(),
                                 [Port](const auto& P) { return P.get() == Port; });
    if (it == ports_.end())
        return;
    // Closed first: its receive thread ends before the list changes.
    Port->Disconnect();
    std::unique_ptr<TPort> gone;
    {
        std::lock_guard<std::mutex> lock(ChannelStore().DecodeLock);
        gone = std::move(*it);
        ports_.erase(it);
    }
    emit PortRemoved(Port);
}

void TPortManager::RemoveAll() {
    emit RemovingAll();
    while (!ports_.empty())
        Remove(ports_.back().get());
    emit AllRemoved();
}

std::vector<TPort*> TPortManager::Ports() const {
    std::vector<TPort*> list;
    list.reserve(ports_.size());
    for (const auto& p : ports_)
        list.push_back(p.get());
    return list;
}

int TPortManager::IndexOf(const TPort* Port) const {
    for (std::size_t i = 0; i < ports_.size(); ++i)
        if (ports_[i].get() == Port)
            return static_cast<int>(i);
    return -1;
}

bool TPortManager::ConnectAll() {
    allConnected_ = true;
    // During a connection test each attempt lets the user interface run,
    // which may remove a port: walk a guarded copy of the list.
    const std::vector<TPort*> list = Ports();
    const std::vector<QPointer<TPort>> ports(list.begin(), list.end());
    // Every port is tried, so each indicator tells its own story.
    for (const QPointer<TPort>& p : ports) {
        if (!p)
            continue;
        p->Connect();
        if (testRunning_)
            emit TestProgress();
        if (p)
            allConnected_ = allConnected_ && p->Connected.load();
    }
    if (!allConnected_)
        DisconnectAll();
    return allConnected_;
}

void TPortManager::DisconnectAll() {
    for (const auto& p : ports_)
        p->Disconnect();
}

void TPortManager::StartAll() {
    for (const auto& p : ports_)
        p->StartReceiving();
}

bool TPortManager::AnyConnectionLost() {
    return std::any_of(ports_.begin(), ports_.end(),
                       [](const auto& p) { return p->ConnectionLost(); });
}

void TPortManager::HideIndicators() {
    for (const auto& p : ports_)
        if (p->PortBox)
            p->PortBox->HideIndicator();
}

// Runs on the main thread, or on a receive thread within a decode (the
// list cannot change then: changes take DecodeLock).
bool TPortManager::SendToPorts(int Channel, std::string_view Command) {
    bool sent = false;
    for (const auto& p : ports_) {
        if (!p->Admits(Channel))
            continue;
        if (p->Connected.load(std::memory_order_acquire))
            p->CountSent();
        p->Send(Command);
        sent = true;
    }
    return sent;
}

void TPortManager::SetTerminalPort(int N) {
    for (std::size_t i = 0; i < ports_.size(); ++i)
        ports_[i]->ShowInTerminal.store(N > 0 && i + 1 == static_cast<std::size_t>(N));
}

void TPortManager::ConnectionTest() {
    if (ChannelStore().Connected.load() || testRunning_)
        return;
    testRunning_ = true;
    HideIndicators();
    emit TestProgress();
    ConnectAll();
    DisconnectAll();
    testRunning_ = false;
}
