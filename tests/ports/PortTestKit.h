#pragma once

// What the port tests share: a recorder of decodes, a terminal sink, a box
// that logs its indicator, a pseudo-terminal and a loopback UDP peer, and a
// fixture with a port manager that leaves the channel store clean.

#include "LoopbackUdp.h"
#include "PortManager.h"
#include "SettingsEdit.h"
#include "UdpPort.h"
#include "ChannelStore.h"

#include <QString>
#include <QTest>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <pty.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace porttest {

constexpr int DeadlineMs = 5000;

// Channel readers are never dereferenced by the decoder, so a made-up
// address per channel tells the recorder which channel was decoded.
inline TElement* ReaderOf(int Channel) {
    return reinterpret_cast<TElement*>(static_cast<std::uintptr_t>(0x10000 + Channel * 16));
}
inline int ChannelOf(TElement* E) {
    return static_cast<int>((reinterpret_cast<std::uintptr_t>(E) - 0x10000) / 16);
}

struct TDecoded {
    int Channel;
    std::string Value; // the number as text, or the text
    bool operator==(const TDecoded&) const = default;
};
inline std::ostream& operator<<(std::ostream& O, const TDecoded& D) {
    return O << "#" << D.Channel << "=" << D.Value;
}

// Records every decode of the watched channels (called under DecodeLock).
class TDecodeLog : public TRecalcTarget {
public:
    TDecodeLog() { ChannelStore().SetRecalcTarget(this); }
    ~TDecodeLog() override {
        std::lock_guard<std::mutex> lock(ChannelStore().DecodeLock);
        ChannelStore().SetRecalcTarget(nullptr);
        ChannelStore().ClearReaders();
    }
    void Watch(std::initializer_list<int> Channels) {
        std::lock_guard<std::mutex> lock(ChannelStore().DecodeLock);
        for (int c : Channels)
            ChannelStore().AddReader(c, ReaderOf(c));
    }
    void RecalcNumber(TElement* E) override {
        const int ch = ChannelOf(E);
        Add({ch, QString::number(ChannelStore().Channels[ch].Value).toStdString()});
        if (OnDecode)
            OnDecode(ch);
    }
    void RecalcText(TElement* E) override {
        const int ch = ChannelOf(E);
        Add({ch, ChannelStore().Channels[ch].Text});
        if (OnDecode)
            OnDecode(ch);
    }
    std::vector<TDecoded> Items() const {
        std::lock_guard<std::mutex> g(m_);
        return items_;
    }
    std::size_t Count() const { return Items().size(); }
    void Clear() {
        std::lock_guard<std::mutex> g(m_);
        items_.clear();
    }
    // Runs on the receive thread inside the decode (an in/out channel's send).
    std::function<void(int Channel)> OnDecode;

private:
    void Add(TDecoded D) {
        std::lock_guard<std::mutex> g(m_);
        items_.push_back(std::move(D));
    }
    mutable std::mutex m_;
    std::vector<TDecoded> items_;
};

class TSinkLog : public TTermSink {
public:
    TSinkLog() { ChannelStore().SetTermSink(this); }
    ~TSinkLog() override { ChannelStore().SetTermSink(nullptr); }
    void AddChar(char C) override {
        std::lock_guard<std::mutex> g(m_);
        chars_ += C;
    }
    void AddCommand(std::string_view Text, bool Forwarded) override {
        std::lock_guard<std::mutex> g(m_);
        commands_.emplace_back(Text, Forwarded);
    }
    std::string Chars() const {
        std::lock_guard<std::mutex> g(m_);
        return chars_;
    }
    std::vector<std::pair<std::string, bool>> Commands() const {
        std::lock_guard<std::mutex> g(m_);
        return commands_;
    }
    void Clear() {
        std::lock_guard<std::mutex> g(m_);
        chars_.clear();
        commands_.clear();
    }

private:
    mutable std::mutex m_;
    std::string chars_;
    std::vector<std::pair<std::string, bool>> commands_;
};

// The interface page's box as far as the ports see it: a log of what was
// painted, shared so it survives the box.
using TBoxLog = std::vector<std::string>;
class TLogBox : public TPortIndicator {
public:
    explicit TLogBox(std::shared_ptr<TBoxLog> L) : log_(std::move(L)) {}
    ~TLogBox() override { log_->push_back("deleted"); }
    void ShowIndicator(bool Connected) override { log_->push_back(Connected ? "green" : "red"); }
    void HideIndicator() override { log_->push_back("hidden"); }
    void ShowSettings() override { log_->push_back("settings"); }

private:
    std::shared_ptr<TBoxLog> log_;
};

// Every fault a manager signals: failed connects, and those a running
// port tells the user (the app shows them in a message box).
struct TFaultLog {
    explicit TFaultLog(TPortManager& M) {
        QObject::connect(&M, &TPortManager::PortError, &context,
                         [this](TPort*, const TPortFault& F) {
                             (F.Stage == TPortStage::Connect ? Connects : Messages).push_back(F);
                         });
    }
    std::vector<TPortFault> Connects;
    std::vector<TPortFault> Messages;
    QObject context; // last: disconnected first
};

class TUdpPeer;

// A port manager as the program has one; every port made while the
// fixture lives gets a logging box, found by BoxLog(port).
class PortsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Reset();
        boxes_ = std::make_unique<QObject>();
        QObject::connect(&Ports, &TPortManager::PortAdded, boxes_.get(), [this](TPort* P) {
            auto log = std::make_shared<TBoxLog>();
            logs_.emplace_back(P, log);
            P->PortBox = new TLogBox(log);
        });
        ChannelStore().SetPortSender(&Ports);
    }
    void TearDown() override {
        Reset();
        NoBoxes();
    }
    // Ports made from now on get no box.
    void NoBoxes() { boxes_.reset(); }
    void Reset() {
        ChannelStore().Connected.store(false);
        Ports.RemoveAll();
        ChannelStore().SetPortSender(nullptr);
    }
    // The newest box of P (a new port may reuse a destroyed one's address).
    TBoxLog& BoxLog(const TPort* P) {
        for (auto it = logs_.rbegin(); it != logs_.rend(); ++it)
            if (it->first == P)
                return *it->second;
        static TBoxLog none;
        return none;
    }
    // A loopback UDP port on a free local port whose peer is Peer.
    TUdpPort* LoopbackPort(const TUdpPeer& Peer);

    TPortManager Ports;
    std::vector<std::pair<const TPort*, std::shared_ptr<TBoxLog>>> logs_;
    std::unique_ptr<QObject> boxes_;
};

// A pseudo-terminal: the test holds the master, the port opens the slave
// by its name.
class TPty {
public:
    TPty() {
        int slave = -1;
        if (openpty(&master_, &slave, nullptr, nullptr, nullptr) != 0)
            return;
        name_ = ttyname(slave);
        // Kept open so the line outlives the port's own opening and closing.
        slave_ = slave;
    }
    ~TPty() {
        CloseMaster();
        if (slave_ >= 0)
            ::close(slave_);
    }
    TPty(const TPty&) = delete;
    TPty& operator=(const TPty&) = delete;

    bool Ok() const { return master_ >= 0 && !name_.empty(); }
    QString Name() const { return QString::fromStdString(name_); }
    int Master() const { return master_; }
    int Slave() const { return slave_; }

    void Write(std::string_view Text) const {
        while (!Text.empty()) {
            const ssize_t n = ::write(master_, Text.data(), Text.size());
            if (n > 0)
                Text.remove_prefix(static_cast<std::size_t>(n));
            else if (n < 0 && errno != EINTR && errno != EAGAIN)
                return;
        }
    }
    // Reads from the master until Count bytes arrived or the deadline passed.
    std::string Read(std::size_t Count, int TimeoutMs = DeadlineMs) const {
        std::string got;
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(TimeoutMs);
        char buf[4096];
        while (got.size() < Count && std::chrono::steady_clock::now() < end) {
            pollfd p{master_, POLLIN, 0};
            if (::poll(&p, 1, 10) <= 0)
                continue;
            const ssize_t n = ::read(master_, buf, std::min(sizeof buf, Count - got.size()));
            if (n > 0)
                got.append(buf, static_cast<std::size_t>(n));
        }
        return got;
    }
    void CloseMaster() {
        if (master_ >= 0)
            ::close(master_);
        master_ = -1;
    }

private:
    int master_ = -1;
    int slave_ = -1;
    std::string name_;
};

// A UDP socket on 127.0.0.1 with a port of the kernel's choosing.
class TUdpPeer {
public:
    TUdpPeer() {
        fd_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = 0;
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t len = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
    }
    ~TUdpPeer() { Close(); }
    TUdpPeer(const TUdpPeer&) = delete;
    TUdpPeer& operator=(const TUdpPeer&) = delete;

    int Port() const { return port_; }
    QString PortText() const { return QString::number(port_); }
    int Fd() const { return fd_; }
    void Close() {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }

    void SendTo(int Port, std::string_view Data) const {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(static_cast<uint16_t>(Port));
        ::sendto(fd_, Data.data(), Data.size(), 0, reinterpret_cast<sockaddr*>(&a), sizeof a);
    }
    // One datagram, or nothing after TimeoutMs.
    bool Receive(std::string& Data, int TimeoutMs = DeadlineMs) const {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, TimeoutMs) <= 0)
            return false;
        char buf[65536];
        const ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
        if (n < 0)
            return false;
        Data.assign(buf, static_cast<std::size_t>(n));
        return true;
    }

private:
    int fd_ = -1;
    int port_ = 0;
};

// Waits with the event loop running (queued message calls get through).
template <class F>
bool WaitFor(F&& Condition, int TimeoutMs = DeadlineMs) {
    return QTest::qWaitFor(std::forward<F>(Condition), TimeoutMs);
}

inline TUdpPort* PortsTest::LoopbackPort(const TUdpPeer& Peer) {
    auto* p = Ports.Add<TUdpPort>();
    p->SetSettings({QStringLiteral("127.0.0.1"), QString::number(FreeUdpPort()),
                    QStringLiteral("127.0.0.1"), Peer.PortText()});
    return p;
}

} // namespace porttest
