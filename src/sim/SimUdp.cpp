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

sockaddr_in Loopback(std::uint16_t Port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(Port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

} // namespace

TSimUdp::~TSimUdp() {
    if (fd_ >= 0)
        ::close(fd_);
}

bool TSimUdp::Open(std::uint16_t LocalPort, std::uint16_t PeerPort, std::string& Error) {
    local_ = LocalPort;
    peer_ = PeerPort;
    fd_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    const sockaddr_in local = Loopback(LocalPort);
    const sockaddr_in peer = Loopback(PeerPort);
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0 ||
        ::connect(fd_, reinterpret_cast<const sockaddr*>(&peer), sizeof peer) != 0) {
        Error = "UDP-Port " + std::to_string(LocalPort) + " auf 127.0.0.1: " + SystemErrorText(errno).toStdString();
        return false;
    }
    return true;
}

bool TSimUdp::Send(std::string_view Command) {
    // Refused while the panel is not listening yet: the value is simply gone,
    // as with a real device.
    return ::send(fd_, Command.data(), Command.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(Command.size());
}

void TSimUdp::Receive(const TOnCommand& OnCommand) {
    char buf[65536];
    for (;;) {
        const ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return;  // EAGAIN, or the panel's port refused an earlier datagram
        FrameDatagram(std::string_view(buf, static_cast<std::size_t>(n)), [](char) {}, OnCommand);
    }
}

std::string TSimUdp::Description() const {
    return "UDP auf 127.0.0.1: Simulator an Port " + std::to_string(local_) + ", Bedienpanel an Port " +
           std::to_string(peer_);
}
