/*
 * Turns a typed host and port into a socket address, reporting failure as an errno number. A
 * numeric address is converted directly; anything else goes to the system's name lookup, which can
 * block the calling thread. The port is checked before either and written into the result in
 * network byte order.
 */
#include "NetAddress.h"

#include "Convert.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netdb.h>
#include <netinet/in.h>

namespace {

// With AF_UNSPEC both families are tried, IPv4 first: "::1" fails there and is taken as IPv6. Len
// is the size of the family's own structure, not of the larger storage.
bool numeric(const QByteArray& host, int family, uint16_t port, NetAddress& A) {
    if (family != AF_INET6) {
        auto* a4 = reinterpret_cast<sockaddr_in*>(&A.addr);
        if (inet_pton(AF_INET, host.constData(), &a4->sin_addr) == 1) {
            a4->sin_family = AF_INET;
            a4->sin_port = htons(port);
            A.len = sizeof(sockaddr_in);
            return true;
        }
    }
    if (family != AF_INET) {
        auto* a6 = reinterpret_cast<sockaddr_in6*>(&A.addr);
        if (inet_pton(AF_INET6, host.constData(), &a6->sin6_addr) == 1) {
            a6->sin6_family = AF_INET6;
            a6->sin6_port = htons(port);
            A.len = sizeof(sockaddr_in6);
            return true;
        }
    }
    return false;
}

} // namespace

int resolveAddress(const QString& host, const QString& portText, int family, int socketType,
                   bool nonZeroPort, NetAddress& A) {
    bool ok = false;
    const QByteArray portBytes = portText.toLatin1();
    const int port = digitsToInt(std::string_view(portBytes.constData(), portBytes.size()), ok);
    // Checked before the cast to 16 bits, where 65536 would turn into port 0.
    if (!ok || port > 65535 || (nonZeroPort && port == 0))
        return EINVAL;
    const QByteArray hostBytes = host.trimmed().toUtf8();
    if (hostBytes.isEmpty())
        return EINVAL;

    // Clears what an earlier call left, since numeric() sets only family, address and port.
    A = NetAddress{};
    const auto p = static_cast<uint16_t>(port);
    if (numeric(hostBytes, family, p, A))
        return 0;
    addrinfo hints{};
    hints.ai_family = family;
    hints.ai_socktype = socketType;
    addrinfo* res = nullptr;
    if (getaddrinfo(hostBytes.constData(), nullptr, &hints, &res) != 0 || !res)
        return EADDRNOTAVAIL;
    // The result list owns the address, so it is copied before the list is freed; only the first
    // result is used.
    std::memcpy(&A.addr, res->ai_addr, res->ai_addrlen);
    A.len = res->ai_addrlen;
    freeaddrinfo(res);
    if (A.family() == AF_INET)
        reinterpret_cast<sockaddr_in*>(&A.addr)->sin_port = htons(p);
    else if (A.family() == AF_INET6)
        reinterpret_cast<sockaddr_in6*>(&A.addr)->sin6_port = htons(p);
    else
        return EAFNOSUPPORT;
    return 0;
}
