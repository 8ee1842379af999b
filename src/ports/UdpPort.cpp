#include "UdpPort.h"

#include "NetAddress.h"
#include "SerialFramer.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

namespace {

constexpr int waitMs = 10;
constexpr std::size_t datagramMax = 65536;
// Datagrams taken per system call: a device that sends in bursts costs far
// fewer calls, and the kernel's queue empties faster.
constexpr unsigned batchMax = 16;
// The socket's receive queue: room for a burst while a decode is slow.
constexpr int receiveBuffer = 4 << 20;

} // namespace

namespace {

using Address = NetAddress;

int resolve(const QString& host, const QString& portText, int family, bool peerPort, Address& A) {
    return resolveAddress(host, portText, family, SOCK_DGRAM, peerPort, A);
}

} // namespace

// ---- receive thread ----

class UdpPort::UDPThread final : public PortThread {
public:
    explicit UDPThread(UdpPort& P) : port_(P) {}
    ~UDPThread() override {
        stopAndWait();
        if (fd >= 0)
            ::close(fd);
    }

    int fd = -1;
    int family = AF_INET;
    // The peer the socket is connected to.
    std::shared_ptr<const NetAddress> peer;

    // With the socket claimed. The peer was resolved when it was set: no
    // name lookup here, where a decode may be waiting. Errors are not
    // reported; without a usable peer nothing is sent.
    void send(const std::shared_ptr<const NetAddress>& to, std::string_view text) {
        if (!to)
            return;
        if (to != peer) {
            if (::connect(fd, reinterpret_cast<const sockaddr*>(&to->addr), to->len) != 0)
                return;
            peer = to;
        }
        ::send(fd, text.data(), text.size(), MSG_NOSIGNAL);
    }

protected:
    void execute() override {
        std::vector<char> buf(batchMax * datagramMax);
        std::vector<iovec> iov(batchMax);
        std::vector<mmsghdr> msgs(batchMax);
        for (unsigned i = 0; i < batchMax; ++i) {
            iov[i] = {buf.data() + i * datagramMax, datagramMax};
            msgs[i] = {};
            msgs[i].msg_hdr.msg_iov = &iov[i];
            msgs[i].msg_hdr.msg_iovlen = 1;
        }
        while (!stopping()) {
            int n = -1;
            {
                auto claim = port_.share_.readClaim();
                if (!claim.owns_lock())
                    continue;
                n = ::recvmmsg(fd, msgs.data(), batchMax, MSG_DONTWAIT, nullptr);
                if (n < 0 && errno == EAGAIN) {
                    pollfd pfd{fd, POLLIN, 0};
                    if (::poll(&pfd, 1, waitMs) > 0)
                        n = ::recvmmsg(fd, msgs.data(), batchMax, MSG_DONTWAIT, nullptr);
                }
            }
            // Timeouts and errors (a refused send reported back) are ignored.
            for (int i = 0; i < n; ++i)
                frame(std::string_view(buf.data() + i * datagramMax, msgs[i].msg_len));
        }
    }

private:
    void frame(std::string_view data) {
        TermSink* sink = port_.termFeed();
        frameDatagram(
            data,
            [sink](char C) {
                if (sink)
                    sink->addChar(C);
            },
            [this](std::string_view command) { port_.decodeFrame(command); });
        if (sink)
            sink->addChar('\\');
    }

    UdpPort& port_;
};

// ---- port ----

UdpPort::UdpPort() = default;
UdpPort::~UdpPort() { disconnectDevice(); }

UdpPortSettings UdpPort::settings() const {
    std::lock_guard<std::mutex> g(fieldLock_);
    return settings_;
}

QString UdpPort::deviceName() const {
    const UdpPortSettings s = settings();
    return QStringLiteral("UDP %1 /%2").arg(s.clientIP(), s.clientPort());
}

void UdpPort::setSettings(const UdpPortSettings& S) {
    bool newPeer = false;
    {
        std::lock_guard<std::mutex> g(fieldLock_);
        newPeer = !settings_.samePeer(S);
        settings_ = S;
    }
    if (newPeer)
        resolvePeer();
}

void UdpPort::resolvePeer() {
    // Only a running port has a family to look the peer up in.
    int family = AF_UNSPEC;
    {
        std::lock_guard<std::mutex> g(share_.sendLock);
        if (!connected.load() || !thread_)
            return;
        family = thread_->family;
    }
    const UdpPortSettings set = settings();
    auto peer = std::make_shared<Address>();
    const bool ok = resolve(set.clientIP(), set.clientPort(), family, true, *peer) == 0;
    std::lock_guard<std::mutex> g(fieldLock_);
    peer_ = ok ? std::move(peer) : nullptr;
}

void UdpPort::connectDevice() {
    if (connected.load())
        return;
    {
        std::lock_guard<std::mutex> g(share_.sendLock);
        thread_ = std::make_unique<UDPThread>(*this);
    }
    const UdpPortSettings set = settings();
    const QString &localIP = set.localIP(), &localPort = set.localPort();
    const QString &clientIP = set.clientIP(), &clientPort = set.clientPort();

    int fd = -1;
    Address local, peer;
    // Which end failed, for the message: the local one until bound.
    bool peerSide = false;
    bool resolving = true;
    int err = resolve(localIP, localPort, AF_UNSPEC, false, local);
    if (err == 0) {
        resolving = false;
        fd = ::socket(local.family(), SOCK_DGRAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            err = errno;
        else if (::setsockopt(fd, SOL_SOCKET, SO_RCVBUFFORCE, &receiveBuffer, sizeof receiveBuffer) != 0)
            // Without the right to pass the system's limit: as much as it allows.
            ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
    }
    if (err == 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&local.addr), local.len) != 0)
        err = errno;
    // Only once bound is the peer looked at: a bind failure sends nothing.
    if (err == 0) {
        peerSide = resolving = true;
        err = resolve(clientIP, clientPort, local.family(), true, peer);
    }
    if (err == 0) {
        resolving = false;
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&peer.addr), peer.len) != 0)
            err = errno;
    }
    if (err == 0) {
        thread_->fd = fd;
        thread_->family = local.family();
        auto peerAddress = std::make_shared<const Address>(peer);
        thread_->peer = peerAddress;
        std::lock_guard<std::mutex> g(fieldLock_);
        peer_ = std::move(peerAddress);
    } else if (fd >= 0) {
        ::close(fd);
    }
    connected.store(err == 0);
    if (err == 0) {
        connectDone({});
        return;
    }
    PortFault fault{resolving ? PortError::CannotResolve : portErrorOf(err), err,
                     peerSide ? PortEnd::Peer : PortEnd::UdpLocal,
                     peerSide ? clientIP : localIP, peerSide ? clientPort : localPort,
                     PortStage::Connect};
    connectDone(fault);
}

void UdpPort::startReceiving() {
    if (thread_ && connected.load())
        thread_->start();
}

void UdpPort::disconnectDevice() {
    if (!thread_)
        return;
    thread_->stopAndWait();
    std::lock_guard<std::mutex> g(share_.sendLock);
    thread_.reset(); // closes the socket
    connected.store(false);
    std::lock_guard<std::mutex> f(fieldLock_);
    peer_ = nullptr;
}

void UdpPort::send(std::string_view command) {
    if (!connected.load())
        return;
    SendClaim claim(share_);
    if (!connected.load() || !thread_ || thread_->stopping())
        return;
    std::shared_ptr<const NetAddress> to;
    {
        std::lock_guard<std::mutex> g(fieldLock_);
        to = peer_;
    }
    // A datagram socket sends while its reader waits in poll(): no need to
    // wait for the line as a serial port must (that cost up to 10 ms).
    thread_->send(to, command);
}
