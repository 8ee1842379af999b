/*
 * Turns the text of a panel address into a checked loopback endpoint, and an endpoint back into a
 * socket address or text. The host is compared with three fixed spellings and never looked up, so
 * no name service can lead the simulator to another machine. When parsing fails, the caller gets
 * false and a message quoting the input.
 */
#include "SimEndpoint.h"

#include "SimText.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <algorithm>
#include <cctype>

namespace {
struct EndpointText {
    Q_DECLARE_TR_FUNCTIONS(SimEndpoint)
};
} // namespace

std::uint16_t parsePort(std::string_view text) {
    // Five digits at most keep the value below 100000, so the sum cannot overflow. Zero stands for
    // failure, which makes port "0" invalid as well.
    if (text.empty() || text.size() > 5)
        return 0;
    unsigned value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return 0;
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    return value <= 65535 ? static_cast<std::uint16_t>(value) : 0;
}

bool parseLoopbackEndpoint(std::string_view text, SimEndpoint& out, std::string& error) {
    std::string_view host;
    std::string_view port;
    const std::size_t colon = text.rfind(':');
    if (!text.empty() && text.front() == '[') {
        const std::size_t close = text.find(']');
        // The last colon must follow the bracket directly. "[::1]:15005" has them at 4 and 5,
        // giving "::1" and "15005"; "[::1]" has its last colon inside, so host and port stay empty
        // and it is refused below.
        if (close != std::string_view::npos && close + 1 == colon) {
            host = text.substr(1, close - 1);
            port = text.substr(colon + 1);
        }
    } else if (colon != std::string_view::npos) {
        host = text.substr(0, colon);  // "::1:15005" splits at the last colon
        port = text.substr(colon + 1);
    }
    const QString quoted = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    if (host.empty() || port.empty()) {
        error = EndpointText::tr("\"%1\" ist keine Adresse der Form RECHNER:PORT").arg(quoted).toStdString();
        return false;
    }
    std::string lower(host);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower != "127.0.0.1" && lower != "::1" && lower != "localhost") {
        error = EndpointText::tr("\"%1\": %2 ist keine Loopback-Adresse; der Simulator spricht nur mit "
                                 "diesem Rechner (127.0.0.1, ::1 oder localhost)")
                    .arg(quoted, fromUtf8(std::string(host)))
                    .toStdString();
        return false;
    }
    // Written before the check: after a failure here out.port is 0 while host and ipv6 keep their
    // old values.
    out.port = parsePort(port);
    if (out.port == 0) {
        error = EndpointText::tr("\"%1\": der Port muss eine ganze Zahl von 1 bis 65535 sein")
                    .arg(quoted)
                    .toStdString();
        return false;
    }
    out.host = lower;
    out.ipv6 = lower == "::1";
    return true;
}

sockaddr_storage SimEndpoint::address(socklen_t& length) const {
    sockaddr_storage s{};
    if (ipv6) {
        auto* a = reinterpret_cast<sockaddr_in6*>(&s);
        a->sin6_family = AF_INET6;
        a->sin6_port = htons(port);
        a->sin6_addr = in6addr_loopback;
        length = sizeof *a;
    } else {
        auto* a = reinterpret_cast<sockaddr_in*>(&s);
        a->sin_family = AF_INET;
        a->sin_port = htons(port);
        // "localhost" comes here too, as only "::1" sets ipv6, so it means 127.0.0.1.
        a->sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        length = sizeof *a;
    }
    return s;
}

std::string SimEndpoint::text() const {
    // The brackets let parseLoopbackEndpoint read the result again.
    return (ipv6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
}
