#include "TcpPort.h"

#include "NetAddress.h"
#include "SerialFramer.h"
#include "Trace.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int waitMs = 10;
// A sender gives up when the device has taken nothing for this long.
constexpr int64_t sendGiveUpMs = 1000;

void closeSocket(int fd) {
    if (fd >= 0)
        ::close(fd);
}

// Commands are short and a panel waits for their answers: no batching.
// Keep-alive finds a device that vanished without closing (power gone)
// within about ten seconds.
void tuneConnection(int fd) {
    const int on = 1, idle = 5, interval = 2, count = 3;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    ::setsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on);
    ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPIDLE, &idle, sizeof idle);
    ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPINTVL, &interval, sizeof interval);
    ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPCNT, &count, sizeof count);
}

int listenOn(const NetAddress& at, int& fd) {
    fd = ::socket(at.family(), SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return errno;
    const int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    if (::bind(fd, at.sa(), at.len) != 0 || ::listen(fd, 1) != 0) {
        const int err = errno;
        ::close(fd);
        fd = -1;
        return err;
    }
    return 0;
}

// A peer's address as the box and the log name it.
struct PeerName {
    QString host, port;
    explicit PeerName(const sockaddr_storage& A) {
        char text[INET6_ADDRSTRLEN] = {};
        uint16_t p = 0;
        if (A.ss_family == AF_INET) {
            const auto* a = reinterpret_cast<const sockaddr_in*>(&A);
            inet_ntop(AF_INET, &a->sin_addr, text, sizeof text);
            p = ntohs(a->sin_port);
        } else {
            const auto* a = reinterpret_cast<const sockaddr_in6*>(&A);
            inet_ntop(AF_INET6, &a->sin6_addr, text, sizeof text);
            p = ntohs(a->sin6_port);
        }
        host = QLatin1String(text);
        port = QString::number(p);
    }
    // "127.0.0.1:4711", "[::1]:4711"
    QString text() const {
        return (host.contains(QLatin1Char(':')) ? QStringLiteral("[%1]:%2") : QStringLiteral("%1:%2"))
            .arg(host, port);
    }
};

// A client's connect to the device as the settings name it, giving up early
// when Stop says so: 0 and Fd, or the error number; Resolving tells whether
// the name or port was what failed.
template <class Stop>
int connectToDevice(const TcpPortSettings& set, Stop&& stop, int& fd, bool& resolving) {
    NetAddress to;
    int err = resolveAddress(set.host(), set.port(), AF_UNSPEC, SOCK_STREAM, true, to);
    resolving = err != 0;
    if (err == 0)
        err = connectWithin(to, TcpPort::connectTimeoutMs, stop, fd);
    if (err == 0)
        tuneConnection(fd);
    return err;
}

} // namespace

// ---- receive thread ----

class TcpPort::TcpThread final : public PortThread {
public:
    // Made by Connect on the main thread: the settings are copied for
    // messages and for connecting again.
    explicit TcpThread(TcpPort& P) : port_(P), set_(P.settings_) {}
    ~TcpThread() override {
        stopAndWait();
        closeSocket(conn.load());
        closeSocket(listenFd);
    }

    int listenFd = -1;
    // The device's connection; changed by this thread under sendLock_.
    std::atomic<int> conn{-1};

    // With sendLock_ held. Errors are left to the reader, which sees them too.
    void write(std::string_view text) {
        const int fd = conn.load();
        if (fd < 0)
            return; // no device (yet, or not again)
        int64_t lastProgress = Port::nowMs();
        while (!text.empty() && !stopping()) {
            const ssize_t n = ::send(fd, text.data(), text.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n > 0) {
                text.remove_prefix(static_cast<std::size_t>(n));
                lastProgress = Port::nowMs();
            } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                if (Port::nowMs() - lastProgress > sendGiveUpMs) {
                    qCWarning(lcPorts).noquote()
                        << QStringLiteral("%1: das Gerät nimmt nichts an, %2 Zeichen verworfen")
                               .arg(set_.deviceName())
                               .arg(text.size());
                    return;
                }
                pollfd p{fd, POLLOUT, 0};
                ::poll(&p, 1, waitMs);
            } else if (!(n < 0 && errno == EINTR)) {
                return;
            }
        }
    }

protected:
    void execute() override {
        SerialFramer framer;
        char buf[4096];
        while (!stopping()) {
            if (conn.load() < 0) {
                const bool back = set_.server() ? acceptDevice() : reconnectClient();
                // A command cut by the lost connection is not completed by the next one.
                if (back)
                    framer.reset();
                continue;
            }
            pollfd fds[2] = {{conn.load(), POLLIN, 0}, {listenFd, POLLIN, 0}};
            const int r = ::poll(fds, listenFd >= 0 ? 2 : 1, waitMs);
            if (r <= 0)
                continue;
            if (listenFd >= 0 && (fds[1].revents & POLLIN))
                turnAway();
            if (fds[0].revents == 0)
                continue;
            const ssize_t n = ::read(conn.load(), buf, sizeof buf);
            if (n > 0)
                port_.takeBlock(framer, std::string_view(buf, static_cast<std::size_t>(n)));
            else if (n == 0)
                lost(0);
            else if (errno != EAGAIN && errno != EINTR)
                lost(errno);
        }
    }

private:
    void setConnection(int fd) {
        std::lock_guard<std::mutex> g(port_.sendLock_);
        closeSocket(conn.exchange(fd));
    }

    PortFault peerFault(PortError error, int err) const {
        if (set_.server())
            return {error, err, PortEnd::Peer, peerHost_, peerPort_, PortStage::Receive};
        return {error, err, PortEnd::Peer, set_.host(), set_.port(), PortStage::Receive};
    }

    // The connection ended (Err 0: closed by the device).
    void lost(int err) {
        setConnection(-1);
        const PortFault fault = peerFault(err == 0 ? PortError::ClosedByPeer : PortError::ConnectionLost, err);
        qCWarning(lcPorts).noquote() << QStringLiteral("%1: Verbindung zum Gerät beendet (%2)")
                                            .arg(set_.deviceName())
                                            .arg(err);
        if (!port_.reconnects()) {
            gaveUp_ = true;
            port_.lost_.store(true, std::memory_order_release);
        }
        if (port_.lineFailed(fault, [this] { return stopping(); }) && set_.server())
            port_.linkWaiting();
    }

    // A server without its device: takes the next one that connects.
    bool acceptDevice() {
        if (gaveUp_ || listenFd < 0) {
            sleepUntil(std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs));
            return false;
        }
        pollfd p{listenFd, POLLIN, 0};
        if (::poll(&p, 1, waitMs) <= 0)
            return false;
        sockaddr_storage from{};
        socklen_t len = sizeof from;
        const int fd = ::accept4(listenFd, reinterpret_cast<sockaddr*>(&from), &len,
                                 SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0)
            return false;
        tuneConnection(fd);
        const PeerName who(from);
        peerHost_ = who.host;
        peerPort_ = who.port;
        setConnection(fd);
        qCInfo(lcPorts).noquote() << QStringLiteral("%1: Gerät %2 verbunden").arg(set_.deviceName(), who.text());
        port_.linkUp();
        return true;
    }

    // Only one device at a time: a further connection is closed at once.
    void turnAway() {
        sockaddr_storage from{};
        socklen_t len = sizeof from;
        const int fd = ::accept4(listenFd, reinterpret_cast<sockaddr*>(&from), &len, SOCK_CLOEXEC);
        if (fd < 0)
            return;
        ::close(fd);
        qCWarning(lcPorts).noquote()
            << QStringLiteral("%1: zweite Verbindung von %2 abgewiesen, es ist schon ein Gerät verbunden")
                   .arg(set_.deviceName(), PeerName(from).text());
    }

    // A client whose connection was lost connects again, waiting between
    // attempts, until it is back or the thread is asked to stop.
    bool reconnectClient() {
        if (gaveUp_) {
            sleepUntil(std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs));
            return false;
        }
        return retryUntilBack(port_, [this] {
            int fd = -1;
            bool resolving = false;
            const int err = connectToDevice(set_, [this] { return stopping(); }, fd, resolving);
            if (err != 0)
                return peerFault(resolving ? PortError::CannotResolve : portErrorOf(err), err);
            setConnection(fd);
            return PortFault{};
        });
    }

    TcpPort& port_;
    const TcpPortSettings set_;
    // Lost without reconnecting: the run ends; nothing is taken any more.
    bool gaveUp_ = false;
    QString peerHost_;
    QString peerPort_;
};

// ---- port ----

TcpPort::TcpPort() = default;
TcpPort::~TcpPort() { disconnectDevice(); }

void TcpPort::connectDevice() {
    if (connected.load())
        return;
    {
        std::lock_guard<std::mutex> g(sendLock_);
        thread_ = std::make_unique<TcpThread>(*this);
    }
    lost_.store(false);
    const TcpPortSettings& set = settings_;
    const bool server = set.server();
    const QString& host = server ? set.listenIP() : set.host();
    const QString& port = server ? set.listenPort() : set.port();
    int fd = -1;
    bool resolving = false;
    int err = 0;
    if (server) {
        NetAddress at;
        err = resolveAddress(host, port, AF_UNSPEC, SOCK_STREAM, false, at);
        resolving = err != 0;
        if (err == 0)
            err = listenOn(at, fd);
    } else {
        err = connectToDevice(set, [] { return false; }, fd, resolving);
    }
    if (err == 0) {
        if (server)
            thread_->listenFd = fd;
        else
            thread_->conn.store(fd);
    }
    connected.store(err == 0);
    PortFault fault;
    if (err != 0)
        fault = {resolving ? PortError::CannotResolve : portErrorOf(err), err,
                 server ? PortEnd::TcpLocal : PortEnd::Peer, host, port, PortStage::Connect};
    connectDone(fault);
    if (err == 0 && server)
        linkWaiting();
}

void TcpPort::startReceiving() {
    if (thread_ && connected.load())
        thread_->start();
}

void TcpPort::disconnectDevice() {
    if (!thread_)
        return;
    thread_->stopAndWait();
    // A sender still writing leaves once it sees the stop.
    std::lock_guard<std::mutex> g(sendLock_);
    thread_.reset(); // closes the sockets
    connected.store(false);
    lost_.store(false);
}

bool TcpPort::connectionLost() {
    return channelStore().connected.load() && lost_.load(std::memory_order_acquire);
}

// Main thread, which alone changes thread_.
bool TcpPort::deviceConnected() const {
    return thread_ && thread_->conn.load() >= 0;
}

void TcpPort::send(std::string_view command) {
    if (!connected.load())
        return;
    std::lock_guard<std::mutex> g(sendLock_);
    if (!connected.load() || !thread_ || thread_->stopping())
        return;
    thread_->write(command);
}
