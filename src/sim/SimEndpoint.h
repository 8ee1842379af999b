#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <sys/socket.h>

// A panel's TCP address on this machine. The simulator never talks to
// other machines, so only loopback hosts are taken.
struct SimEndpoint {
    std::string host;  // as written: "127.0.0.1", "::1" or "localhost"
    bool ipv6 = false;
    std::uint16_t port = 0;

    // The socket address to connect to; Length gets its size.
    sockaddr_storage address(socklen_t& length) const;
    // "127.0.0.1:15005", "[::1]:15005".
    std::string text() const;
};

// Reads "HOST:PORT" or "[::1]:PORT"; false with a German Error (naming
// Text) when it is malformed or HOST is not a loopback address.
bool parseLoopbackEndpoint(std::string_view text, SimEndpoint& out, std::string& error);

// A port number 1 to 65535 in decimal digits; 0 when Text is none.
std::uint16_t parsePort(std::string_view text);
