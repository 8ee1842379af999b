#include "SimUdp.h"

#include "SerialFramer.h"
#include "SystemError.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

sockaddr_in loopback(std::uint16_t port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

} // namespace

SimUdp::~SimUdp() {
    if (fd_ >= 0)
        ::close(fd_);
}

bool SimUdp::open(std::uint16_t localPort, std::uint16_t peerPort, std::string& error) {
    local_ = localPort;
    peer_ = peerPort;
    fd_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    const sockaddr_in local = loopback(localPort);
    const sockaddr_in peer = loopback(peerPort);
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0 ||
        ::connect(fd_, reinterpret_cast<const sockaddr*>(&peer), sizeof peer) != 0) {
        error = "UDP-Port " + std::to_string(localPort) + " auf 127.0.0.1: " + systemErrorText(errno).toStdString();
        return false;
    }
    return true;
}

bool SimUdp::send(std::string_view command) {
    // Refused while the panel is not listening yet: the value is simply gone,
    // as with a real device.
    return ::send(fd_, command.data(), command.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(command.size());
}

void SimUdp::receive(const OnCommand& onCommand) {
    char buf[65536];
    for (;;) {
        const ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return;  // EAGAIN, or the panel's port refused an earlier datagram
        frameDatagram(std::string_view(buf, static_cast<std::size_t>(n)), [](char) {}, onCommand);
    }
}

std::string SimUdp::description() const {
    return "UDP auf 127.0.0.1: Simulator an Port " + std::to_string(local_) + ", Bedienpanel an Port " +
           std::to_string(peer_);
}
