#include "UdpPort.h"

#include "Convert.h"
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

struct UdpPort::Address {
    sockaddr_storage addr{};
    socklen_t len = 0;
    int family() const { return addr.ss_family; }
};

namespace {

using Address = UdpPort::Address;

// Host and port texts as typed: a numeric address or a name, a port of
// digits only. Family AF_UNSPEC takes whatever the host is. 0 or an error
// number.
int resolve(const QString& host, const QString& portText, int family, bool peerPort, Address& A) {
    bool ok = false;
    const QByteArray portBytes = portText.toLatin1();
    const int port = digitsToInt(std::string_view(portBytes.constData(), portBytes.size()), ok);
    if (!ok || port > 65535 || (peerPort && port == 0))
        return EINVAL;
    const QByteArray hostBytes = host.trimmed().toUtf8();
    if (hostBytes.isEmpty())
        return EINVAL;

    A = Address{};
    if (family != AF_INET6) {
        auto* a4 = reinterpret_cast<sockaddr_in*>(&A.addr);
        if (inet_pton(AF_INET, hostBytes.constData(), &a4->sin_addr) == 1) {
            a4->sin_family = AF_INET;
            a4->sin_port = htons(static_cast<uint16_t>(port));
            A.len = sizeof(sockaddr_in);
            return 0;
        }
    }
    if (family != AF_INET) {
        auto* a6 = reinterpret_cast<sockaddr_in6*>(&A.addr);
        if (inet_pton(AF_INET6, hostBytes.constData(), &a6->sin6_addr) == 1) {
            a6->sin6_family = AF_INET6;
            a6->sin6_port = htons(static_cast<uint16_t>(port));
            A.len = sizeof(sockaddr_in6);
            return 0;
        }
    }
    addrinfo hints{};
    hints.ai_family = family;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* res = nullptr;
    if (getaddrinfo(hostBytes.constData(), nullptr, &hints, &res) != 0 || !res)
        return EADDRNOTAVAIL;
    std::memcpy(&A.addr, res->ai_addr, res->ai_addrlen);
    A.len = res->ai_addrlen;
    freeaddrinfo(res);
    if (A.family() == AF_INET)
        reinterpret_cast<sockaddr_in*>(&A.addr)->sin_port = htons(static_cast<uint16_t>(port));
    else if (A.family() == AF_INET6)
        reinterpret_cast<sockaddr_in6*>(&A.addr)->sin6_port = htons(static_cast<uint16_t>(port));
    else
        return EAFNOSUPPORT;
    return 0;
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
    std::shared_ptr<const Address> peer;

    // With the socket claimed. The peer was resolved when it was set: no
    // name lookup here, where a decode may be waiting. Errors are not
    // reported; without a usable peer nothing is sent.
    void send(const std::shared_ptr<const Address>& to, std::string_view text) {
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
    std::shared_ptr<const Address> to;
    {
        std::lock_guard<std::mutex> g(fieldLock_);
        to = peer_;
    }
    // A datagram socket sends while its reader waits in poll(): no need to
    // wait for the line as a serial port must (that cost up to 10 ms).
    thread_->send(to, command);
}
