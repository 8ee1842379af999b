/*
 * Exchanges commands with the panel as datagrams between two loopback ports. open() stores the
 * ports and bindPorts() makes the socket, which comeBack() repeats after goAway() has closed it.
 * Because the socket is connected, send() needs no address and a refused datagram shows up as an
 * error on a later call.
 */
#include "SimUdp.h"

#include "SerialFramer.h"
#include "SimText.h"
#include "SystemError.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

struct UdpText {
    Q_DECLARE_TR_FUNCTIONS(SimUdp)
};

sockaddr_in loopback(std::uint16_t port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

} // namespace

SimUdp::~SimUdp() { goAway(); }

bool SimUdp::open(std::uint16_t localPort, std::uint16_t peerPort, std::string& error) {
    local_ = localPort;
    peer_ = peerPort;
    return bindPorts(error);
}

bool SimUdp::bindPorts(std::string& error) {
    fd_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    const sockaddr_in local = loopback(local_);
    const sockaddr_in peer = loopback(peer_);
    // bind() must come before connect(), which would otherwise give the socket a local port of the
    // kernel's choice.
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0 ||
        ::connect(fd_, reinterpret_cast<const sockaddr*>(&peer), sizeof peer) != 0) {
        // Read before goAway(), whose close() may change errno.
        const QString why = systemErrorText(errno);
        error = UdpText::tr("UDP-Port %1 auf 127.0.0.1: %2").arg(local_).arg(why).toStdString();
        goAway();
        return false;
    }
    return true;
}

void SimUdp::goAway() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

bool SimUdp::comeBack(std::string& error) { return bindPorts(error); }

void SimUdp::pollFds(std::vector<pollfd>& out) const {
    if (fd_ >= 0)
        out.push_back({fd_, POLLIN, 0});
}

bool SimUdp::send(std::string_view command) {
    if (fd_ < 0)
        return false;
    // Refused while the panel is not listening yet: the value is simply gone,
    // as with a real device.
    return ::send(fd_, command.data(), command.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(command.size());
}

void SimUdp::receive(const OnCommand& onCommand) {
    // Larger than the biggest UDP payload over IPv4 (65507 bytes), so no datagram is cut off.
    char buf[65536];
    while (fd_ >= 0) {
        const ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
        if (n < 0 && errno == EINTR)
            continue;
        // Datagrams queued behind a reported refusal are not lost: poll reports the socket
        // readable again, and the next call reads them.
        if (n < 0)
            return;  // EAGAIN, or the panel's port refused an earlier datagram
        // An empty datagram gives n = 0, which does not mean an end as it does with TCP, so the
        // loop goes on.
        frameDatagram(std::string_view(buf, static_cast<std::size_t>(n)), [](char) {}, onCommand);
    }
}

std::string SimUdp::description() const {
    return UdpText::tr("UDP auf 127.0.0.1: Simulator an Port %1, Bedienpanel an Port %2")
        .arg(local_)
        .arg(peer_)
        .toStdString();
}
