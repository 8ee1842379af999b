#pragma once

#include <QString>

#include <sys/socket.h>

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
