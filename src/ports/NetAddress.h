#pragma once

#include <QString>

#include <cerrno>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

// A socket address as the network ports use it.
struct NetAddress {
    sockaddr_storage addr{};
    socklen_t len = 0;
    int family() const { return addr.ss_family; }
    const sockaddr* sa() const { return reinterpret_cast<const sockaddr*>(&addr); }
};

// Host and port texts as typed: a numeric address or a name, a port of
// digits only (0 only where nonZeroPort is false). Family AF_UNSPEC takes
// whatever the host is; socketType picks the name lookup's kind. 0, or
// EINVAL for a text that names no port or host, EADDRNOTAVAIL for a name
// the lookup does not know.
int resolveAddress(const QString& host, const QString& portText, int family, int socketType,
                   bool nonZeroPort, NetAddress& A);

// A non-blocking stream socket connected to To within TimeoutMs, giving up
// early when Stop says so (looked at every 10 ms): 0 and Fd, or the error
// number.
template <class Stop>
int connectWithin(const NetAddress& to, int timeoutMs, Stop&& stop, int& fd) {
    fd = ::socket(to.family(), SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return errno;
    int err = 0;
    if (::connect(fd, to.sa(), to.len) != 0) {
        err = errno;
        if (err == EINPROGRESS) {
            err = ETIMEDOUT;
            for (int waited = 0; waited < timeoutMs && !stop(); waited += 10) {
                pollfd p{fd, POLLOUT, 0};
                if (::poll(&p, 1, 10) > 0) {
                    socklen_t len = sizeof err;
                    if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) != 0)
                        err = errno;
                    break;
                }
            }
        }
    }
    if (err != 0) {
        ::close(fd);
        fd = -1;
    }
    return err;
}

