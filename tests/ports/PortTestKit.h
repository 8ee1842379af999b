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

constexpr int deadlineMs = 5000;

// Channel readers are never dereferenced by the decoder, so a made-up
// address per channel tells the recorder which channel was decoded.
inline Element* readerOf(int channel) {
    return reinterpret_cast<Element*>(static_cast<std::uintptr_t>(0x10000 + channel * 16));
}
inline int channelOf(Element* E) {
    return static_cast<int>((reinterpret_cast<std::uintptr_t>(E) - 0x10000) / 16);
}

struct Decoded {
    int channel;
    std::string value; // the number as text, or the text
    bool operator==(const Decoded&) const = default;
};
inline std::ostream& operator<<(std::ostream& O, const Decoded& D) {
    return O << "#" << D.channel << "=" << D.value;
}

// Records every decode of the watched channels (called under decodeLock).
class DecodeLog : public RecalcTarget {
public:
    DecodeLog() { channelStore().setRecalcTarget(this); }
    ~DecodeLog() override {
        std::lock_guard<std::mutex> lock(channelStore().decodeLock);
        channelStore().setRecalcTarget(nullptr);
        channelStore().clearReaders();
    }
    void watch(std::initializer_list<int> channels) {
        std::lock_guard<std::mutex> lock(channelStore().decodeLock);
        for (int c : channels)
            channelStore().addReader(c, readerOf(c));
    }
    void recalcNumber(Element* E) override {
        const int ch = channelOf(E);
        add({ch, QString::number(channelStore().channels[ch].value).toStdString()});
        if (onDecode)
            onDecode(ch);
    }
    void recalcText(Element* E) override {
        const int ch = channelOf(E);
        add({ch, channelStore().channels[ch].text});
        if (onDecode)
            onDecode(ch);
    }
    std::vector<Decoded> items() const {
        std::lock_guard<std::mutex> g(m_);
        return items_;
    }
    std::size_t count() const { return items().size(); }
    void clear() {
        std::lock_guard<std::mutex> g(m_);
        items_.clear();
    }
    // Runs on the receive thread inside the decode (an in/out channel's send).
    std::function<void(int channel)> onDecode;

private:
    void add(Decoded D) {
        std::lock_guard<std::mutex> g(m_);
        items_.push_back(std::move(D));
    }
    mutable std::mutex m_;
    std::vector<Decoded> items_;
};

class SinkLog : public TermSink {
public:
    SinkLog() { channelStore().setTermSink(this); }
    ~SinkLog() override { channelStore().setTermSink(nullptr); }
    void addChar(char C) override {
        std::lock_guard<std::mutex> g(m_);
        chars_ += C;
    }
    void addCommand(std::string_view text, bool forwarded) override {
        std::lock_guard<std::mutex> g(m_);
        commands_.emplace_back(text, forwarded);
    }
    std::string chars() const {
        std::lock_guard<std::mutex> g(m_);
        return chars_;
    }
    std::vector<std::pair<std::string, bool>> commands() const {
        std::lock_guard<std::mutex> g(m_);
        return commands_;
    }
    void clear() {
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
using BoxLog = std::vector<std::string>;
class LogBox : public PortIndicator {
public:
    explicit LogBox(std::shared_ptr<BoxLog> L) : log_(std::move(L)) {}
    ~LogBox() override { log_->push_back("deleted"); }
    void showIndicator(bool connected) override { log_->push_back(connected ? "green" : "red"); }
    void hideIndicator() override { log_->push_back("hidden"); }
    void showClosed() override { log_->push_back("closed"); }
    void showSettings() override { log_->push_back("settings"); }

private:
    std::shared_ptr<BoxLog> log_;
};

// Every fault a manager signals: failed connects, and those a running
// port tells the user (the app shows them in a message box).
struct FaultLog {
    explicit FaultLog(PortManager& M) {
        QObject::connect(&M, &PortManager::portError, &context,
                         [this](Port*, const PortFault& F) {
                             (F.stage == PortStage::Connect ? connects : messages).push_back(F);
                         });
    }
    std::vector<PortFault> connects;
    std::vector<PortFault> messages;
    QObject context; // last: disconnected first
};

class UdpPeer;

// A port manager as the program has one; every port made while the
// fixture lives gets a logging box, found by BoxLog(port).
class PortsTest : public ::testing::Test {
protected:
    void SetUp() override {
        reset();
        boxes_ = std::make_unique<QObject>();
        QObject::connect(&ports, &PortManager::portAdded, boxes_.get(), [this](Port* P) {
            auto log = std::make_shared<BoxLog>();
            logs_.emplace_back(P, log);
            P->portBox = new LogBox(log);
        });
        channelStore().setPortSender(&ports);
    }
    void TearDown() override {
        reset();
        noBoxes();
    }
    // Ports made from now on get no box.
    void noBoxes() { boxes_.reset(); }
    void reset() {
        channelStore().connected.store(false);
        ports.removeAll();
        channelStore().setPortSender(nullptr);
    }
    // The newest box of P (a new port may reuse a destroyed one's address).
    BoxLog& boxLog(const Port* P) {
        for (auto it = logs_.rbegin(); it != logs_.rend(); ++it)
            if (it->first == P)
                return *it->second;
        static BoxLog none;
        return none;
    }
    // A loopback UDP port on a free local port whose peer is Peer.
    UdpPort* loopbackPort(const UdpPeer& peer);

    PortManager ports;
    std::vector<std::pair<const Port*, std::shared_ptr<BoxLog>>> logs_;
    std::unique_ptr<QObject> boxes_;
};

// A pseudo-terminal: the test holds the master, the port opens the slave
// by its name.
class Pty {
public:
    Pty() {
        int slave = -1;
        if (openpty(&master_, &slave, nullptr, nullptr, nullptr) != 0)
            return;
        name_ = ttyname(slave);
        // Kept open so the line outlives the port's own opening and closing.
        slave_ = slave;
    }
    ~Pty() {
        closeMaster();
        if (slave_ >= 0)
            ::close(slave_);
    }
    Pty(const Pty&) = delete;
    Pty& operator=(const Pty&) = delete;

    bool ok() const { return master_ >= 0 && !name_.empty(); }
    QString name() const { return QString::fromStdString(name_); }
    int master() const { return master_; }
    int slave() const { return slave_; }

    void write(std::string_view text) const {
        while (!text.empty()) {
            const ssize_t n = ::write(master_, text.data(), text.size());
            if (n > 0)
                text.remove_prefix(static_cast<std::size_t>(n));
            else if (n < 0 && errno != EINTR && errno != EAGAIN)
                return;
        }
    }
    // Reads from the master until Count bytes arrived or the deadline passed.
    std::string read(std::size_t count, int timeoutMs = deadlineMs) const {
        std::string got;
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        char buf[4096];
        while (got.size() < count && std::chrono::steady_clock::now() < end) {
            pollfd p{master_, POLLIN, 0};
            if (::poll(&p, 1, 10) <= 0)
                continue;
            const ssize_t n = ::read(master_, buf, std::min(sizeof buf, count - got.size()));
            if (n > 0)
                got.append(buf, static_cast<std::size_t>(n));
        }
        return got;
    }
    void closeMaster() {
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
class UdpPeer {
public:
    UdpPeer() {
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
    ~UdpPeer() { close(); }
    UdpPeer(const UdpPeer&) = delete;
    UdpPeer& operator=(const UdpPeer&) = delete;

    int port() const { return port_; }
    QString portText() const { return QString::number(port_); }
    int fd() const { return fd_; }
    void close() {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }

    void sendTo(int port, std::string_view data) const {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(static_cast<uint16_t>(port));
        ::sendto(fd_, data.data(), data.size(), 0, reinterpret_cast<sockaddr*>(&a), sizeof a);
    }
    // One datagram, or nothing after timeoutMs.
    bool receive(std::string& data, int timeoutMs = deadlineMs) const {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, timeoutMs) <= 0)
            return false;
        char buf[65536];
        const ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
        if (n < 0)
            return false;
        data.assign(buf, static_cast<std::size_t>(n));
        return true;
    }

private:
    int fd_ = -1;
    int port_ = 0;
};

// Waits with the event loop running (queued message calls get through).
template <class F>
bool waitFor(F&& condition, int timeoutMs = deadlineMs) {
    return QTest::qWaitFor(std::forward<F>(condition), timeoutMs);
}

inline UdpPort* PortsTest::loopbackPort(const UdpPeer& peer) {
    auto* p = ports.add<UdpPort>();
    p->setSettings({QStringLiteral("127.0.0.1"), QString::number(freeUdpPort()),
                    QStringLiteral("127.0.0.1"), peer.portText()});
    return p;
}

} // namespace porttest
