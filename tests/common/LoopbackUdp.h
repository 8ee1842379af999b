#pragma once

// Loopback UDP helpers for the tests that play a device.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <random>

// A socket bound to 127.0.0.1:Port (0: any free port); -1 while the port is
// held by someone else.
inline int bindLoopback(int port) {
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(port));
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// The port a bound socket holds.
inline int boundPort(int fd) {
    sockaddr_in a{};
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    return ntohs(a.sin_port);
}

// A UDP port on 127.0.0.1 that nobody holds right now. Taken below the
// kernel's ephemeral range: a port handed out for bind(0) to any other test
// running in parallel would otherwise be a port some test just "freed".
inline int freeUdpPort() {
    static std::mt19937 pick{std::random_device{}()};
    std::uniform_int_distribution<int> range(20000, 32000);
    for (int tries = 0; tries < 1000; ++tries) {
        const int port = range(pick);
        const int fd = bindLoopback(port);
        if (fd >= 0) {
            ::close(fd);
            return port;
        }
    }
    const int fd = bindLoopback(0);
    const int port = boundPort(fd);
    ::close(fd);
    return port;
}
