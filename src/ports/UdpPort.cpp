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

constexpr int WaitMs = 10;
constexpr std::size_t DatagramMax = 65536;
// Datagrams taken per system call: a device that sends in bursts costs far
// fewer calls, and the kernel's queue empties faster.
constexpr unsigned BatchMax = 16;
// The socket's receive queue: room for a burst while a decode is slow.
constexpr int ReceiveBuffer = 4 << 20;

} // namespace

struct TUdpPort::TAddress {
    sockaddr_storage addr{};
    socklen_t len = 0;
    int family() const { return addr.ss_family; }
};

namespace {

using TAddress = TUdpPort::TAddress;

// Host and port texts as typed: a numeric address or a name, a port of
// digits only. Family AF_UNSPEC takes whatever the host is. 0 or an error
// number.
int Resolve(const QString& Host, const QString& PortText, int Family, bool PeerPort, TAddress& A) {
    bool ok = false;
    const QByteArray portBytes = PortText.toLatin1();
    const int port = DigitsToInt(std::string_view(portBytes.constData(), portBytes.size()), ok);
    if (!ok || port > 65535 || (PeerPort && port == 0))
        return EINVAL;
    const QByteArray host = Host.trimmed().toUtf8();
    if (host.isEmpty())
        return EINVAL;

    A = TAddress{};
    if (Family != AF_INET6) {
        auto* a4 = reinterpret_cast<sockaddr_in*>(&A.addr);
        if (inet_pton(AF_INET, host.constData(), &a4->sin_addr) == 1) {
            a4->sin_family = AF_INET;
            a4->sin_port = htons(static_cast<uint16_t>(port));
            A.len = sizeof(sockaddr_in);
            return 0;
        }
    }
    if (Family != AF_INET) {
        auto* a6 = reinterpret_cast<sockaddr_in6*>(&A.addr);
        if (inet_pton(AF_INET6, host.constData(), &a6->sin6_addr) == 1) {
            a6->sin6_family = AF_INET6;
            a6->sin6_port = htons(static_cast<uint16_t>(port));
            A.len = sizeof(sockaddr_in6);
            return 0;
        }
    }
    addrinfo hints{};
    hints.ai_family = Family;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* res = nullptr;
    if (getaddrinfo(host.constData(), nullptr, &hints, &res) != 0 || !res)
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

class TUdpPort::TUDPThread final : public TPortThread {
public:
    explicit TUDPThread(TUdpPort& P) : port_(P) {}
    ~TUDPThread() override {
        StopAndWait();
        if (Fd >= 0)
            ::close(Fd);
    }

    int Fd = -1;
    int Family = AF_INET;
    // The peer the socket is connected to.
    std::shared_ptr<const TAddress> Peer;

    // With the socket claimed. The peer was resolved when it was set: no
    // name lookup here, where a decode may be waiting. Errors are not
    // reported; without a usable peer nothing is sent.
    void Send(const std::shared_ptr<const TAddress>& To, std::string_view Text) {
        if (!To)
            return;
        if (To != Peer) {
            if (::connect(Fd, reinterpret_cast<const sockaddr*>(&To->addr), To->len) != 0)
                return;
            Peer = To;
        }
        ::send(Fd, Text.data(), Text.size(), MSG_NOSIGNAL);
    }

protected:
    void Execute() override {
        std::vector<char> buf(BatchMax * DatagramMax);
        std::vector<iovec> iov(BatchMax);
        std::vector<mmsghdr> msgs(BatchMax);
        for (unsigned i = 0; i < BatchMax; ++i) {
            iov[i] = {buf.data() + i * DatagramMax, DatagramMax};
            msgs[i] = {};
            msgs[i].msg_hdr.msg_iov = &iov[i];
            msgs[i].msg_hdr.msg_iovlen = 1;
        }
        while (!Stopping()) {
            int n = -1;
            {
                auto claim = port_.share_.ReadClaim();
                if (!claim.owns_lock())
                    continue;
                n = ::recvmmsg(Fd, msgs.data(), BatchMax, MSG_DONTWAIT, nullptr);
                if (n < 0 && errno == EAGAIN) {
                    pollfd pfd{Fd, POLLIN, 0};
                    if (::poll(&pfd, 1, WaitMs) > 0)
                        n = ::recvmmsg(Fd, msgs.data(), BatchMax, MSG_DONTWAIT, nullptr);
                }
            }
            // Timeouts and errors (a refused send reported back) are ignored.
            for (int i = 0; i < n; ++i)
                Frame(std::string_view(buf.data() + i * DatagramMax, msgs[i].msg_len));
        }
    }

private:
    void Frame(std::string_view Data) {
        TTermSink* sink = port_.TermFeed();
        FrameDatagram(
            Data,
            [sink](char C) {
                if (sink)
                    sink->AddChar(C);
            },
            [this](std::string_view Command) { port_.DecodeFrame(Command); });
        if (sink)
            sink->AddChar('\\');
    }

    TUdpPort& port_;
};

// ---- port ----

TUdpPort::TUdpPort() = default;
TUdpPort::~TUdpPort() { Disconnect(); }

TUdpPortSettings TUdpPort::Settings() const {
    std::lock_guard<std::mutex> g(fieldLock_);
    return settings_;
}

void TUdpPort::SetSettings(const TUdpPortSettings& S) {
    bool newPeer = false;
    {
        std::lock_guard<std::mutex> g(fieldLock_);
        newPeer = !settings_.SamePeer(S);
        settings_ = S;
    }
    if (newPeer)
        ResolvePeer();
}

void TUdpPort::ResolvePeer() {
    // Only a running port has a family to look the peer up in.
    int family = AF_UNSPEC;
    {
        std::lock_guard<std::mutex> g(share_.SendLock);
        if (!Connected.load() || !thread_)
            return;
        family = thread_->Family;
    }
    const TUdpPortSettings set = Settings();
    auto peer = std::make_shared<TAddress>();
    const bool ok = Resolve(set.ClientIP(), set.ClientPort(), family, true, *peer) == 0;
    std::lock_guard<std::mutex> g(fieldLock_);
    peer_ = ok ? std::move(peer) : nullptr;
}

void TUdpPort::Connect() {
    if (Connected.load())
        return;
    {
        std::lock_guard<std::mutex> g(share_.SendLock);
        thread_ = std::make_unique<TUDPThread>(*this);
    }
    const TUdpPortSettings set = Settings();
    const QString &localIP = set.LocalIP(), &localPort = set.LocalPort();
    const QString &clientIP = set.ClientIP(), &clientPort = set.ClientPort();

    int fd = -1;
    TAddress local, peer;
    // Which end failed, for the message: the local one until bound.
    bool peerSide = false;
    bool resolving = true;
    int err = Resolve(localIP, localPort, AF_UNSPEC, false, local);
    if (err == 0) {
        resolving = false;
        fd = ::socket(local.family(), SOCK_DGRAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            err = errno;
        else if (::setsockopt(fd, SOL_SOCKET, SO_RCVBUFFORCE, &ReceiveBuffer, sizeof ReceiveBuffer) != 0)
            // Without the right to pass the system's limit: as much as it allows.
            ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &ReceiveBuffer, sizeof ReceiveBuffer);
    }
    if (err == 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&local.addr), local.len) != 0)
        err = errno;
    // Only once bound is the peer looked at: a bind failure sends nothing.
    if (err == 0) {
        peerSide = resolving = true;
        err = Resolve(clientIP, clientPort, local.family(), true, peer);
    }
    if (err == 0) {
        resolving = false;
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&peer.addr), peer.len) != 0)
            err = errno;
    }
    if (err == 0) {
        thread_->Fd = fd;
        thread_->Family = local.family();
        auto connected = std::make_shared<const TAddress>(peer);
        thread_->Peer = connected;
        std::lock_guard<std::mutex> g(fieldLock_);
        peer_ = std::move(connected);
    } else if (fd >= 0) {
        ::close(fd);
    }
    Connected.store(err == 0);
    if (err == 0) {
        ConnectDone({});
        return;
    }
    TPortFault fault{resolving ? TPortError::CannotResolve : PortErrorOf(err), err,
                     peerSide ? TPortEnd::Peer : TPortEnd::UdpLocal,
                     peerSide ? clientIP : localIP, peerSide ? clientPort : localPort,
                     TPortStage::Connect};
    ConnectDone(fault);
}

void TUdpPort::StartReceiving() {
    if (thread_ && Connected.load())
        thread_->Start();
}

void TUdpPort::Disconnect() {
    if (!thread_)
        return;
    thread_->StopAndWait();
    std::lock_guard<std::mutex> g(share_.SendLock);
    thread_.reset(); // closes the socket
    Connected.store(false);
    std::lock_guard<std::mutex> f(fieldLock_);
    peer_ = nullptr;
}

void TUdpPort::Send(std::string_view Command) {
    if (!Connected.load())
        return;
    TSendClaim claim(share_);
    if (!Connected.load() || !thread_ || thread_->Stopping())
        return;
    std::shared_ptr<const TAddress> to;
    {
        std::lock_guard<std::mutex> g(fieldLock_);
        to = peer_;
    }
    // A datagram socket sends while its reader waits in poll(): no need to
    // wait for the line as a serial port must (that cost up to 10 ms).
    thread_->Send(to, Command);
}
