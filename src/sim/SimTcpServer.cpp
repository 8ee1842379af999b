/*
 * Accepts panels on a loopback port and keeps one connection at a time. open() stores the port and
 * listen() sets up the socket, so comeBack() can listen there again after goAway(). pollFds()
 * offers both the listening socket and the panel's, and receive() serves both whichever one woke
 * the loop.
 */
#include "SimTcpServer.h"

#include "SimText.h"
#include "SystemError.h"

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

struct ServerText {
    Q_DECLARE_TR_FUNCTIONS(SimTcpServer)
};

QString peerText(const sockaddr_in& a) {
    char host[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &a.sin_addr, host, sizeof host);
    return QStringLiteral("%1:%2").arg(QLatin1String(host)).arg(ntohs(a.sin_port));
}

} // namespace

bool SimTcpServer::open(std::uint16_t port, std::string& error) {
    port_ = port;
    return listen(error);
}

bool SimTcpServer::listen(std::string& error) {
    // Non-blocking, because acceptPanels() calls accept4() until it fails; a blocking socket would
    // hang there once the queue is empty.
    listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    // Back after going away, the port's old connections may still linger.
    const int on = 1;
    if (listen_ >= 0)
        ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port_);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The chain stops at the first failing step, so errno below belongs to that step.
    if (listen_ < 0 || ::bind(listen_, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0 ||
        ::listen(listen_, 4) != 0) {
        // Read before goAway(), whose close() may change errno.
        const QString why = systemErrorText(errno);
        error = ServerText::tr("TCP-Port %1 auf 127.0.0.1: %2").arg(port_).arg(why).toStdString();
        goAway();
        return false;
    }
    return true;
}

// -1 marks the socket as closed, so the destructor may call this again after an earlier goAway()
// or a failed listen().
void SimTcpServer::goAway() {
    panel_.close();
    if (listen_ >= 0)
        ::close(listen_);
    listen_ = -1;
}

void SimTcpServer::pollFds(std::vector<pollfd>& out) const {
    if (listen_ >= 0)
        out.push_back({listen_, POLLIN, 0});
    if (panel_.isOpen())
        out.push_back({panel_.fd(), POLLIN, 0});
}

void SimTcpServer::acceptPanels() {
    for (;;) {
        sockaddr_in from{};
        socklen_t length = sizeof from;
        const int fd = ::accept4(listen_, reinterpret_cast<sockaddr*>(&from), &length, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0)
            return;  // none waiting (or it gave up before we took it)
        // An extra connection is accepted and then closed, so its panel sees the end at once
        // instead of waiting in the queue.
        if (panel_.isOpen()) {
            ::close(fd);
            report(ServerText::tr("zweite Verbindung von %1 abgewiesen: es ist schon ein Bedienpanel verbunden")
                       .arg(peerText(from))
                       .toStdString());
        } else {
            panel_.adopt(fd);
            report(ServerText::tr("Bedienpanel verbunden (%1)").arg(peerText(from)).toStdString());
        }
    }
}

void SimTcpServer::receive(const OnCommand& onCommand) {
    // Reading comes before accepting: if the panel closed and connected again between two polls,
    // the old connection is gone by the time the new one is taken. The other way round, the new
    // one would be turned away as a second panel.
    if (panel_.isOpen() && !panel_.receive(onCommand))
        report(ServerText::tr("Bedienpanel hat die Verbindung getrennt; warte auf das nächste").toStdString());
    if (listen_ >= 0)
        acceptPanels();
}

std::string SimTcpServer::description() const {
    return ServerText::tr("TCP-Server auf 127.0.0.1 Port %1 (im Bedienpanel eine TCP-Verbindung zu "
                          "127.0.0.1 Port %1 eintragen)")
        .arg(port_)
        .toStdString();
}
