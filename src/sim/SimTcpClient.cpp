/*
 * Connects to the panel without blocking and tries again after a failure or a lost connection.
 * tick() starts an attempt once retryAt_ has passed. While it is in progress, pollFds() asks for
 * writability and receive() leads to finishConnect(); after that receive() delivers commands. Both
 * kinds of loss leave the stream closed and set a new retryAt_.
 */
#include "SimTcpClient.h"

#include "SimText.h"
#include "SystemError.h"

#include <cerrno>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr std::chrono::milliseconds retryEvery{500};

struct ClientText {
    Q_DECLARE_TR_FUNCTIONS(SimTcpClient)
};

} // namespace

void SimTcpClient::pollFds(std::vector<pollfd>& out) const {
    if (stream_.isOpen())
        out.push_back({stream_.fd(), static_cast<short>(connecting_ ? POLLOUT : POLLIN), 0});
}

// Commands sent before the connection stands are dropped, not queued.
bool SimTcpClient::send(std::string_view command) {
    return !connecting_ && stream_.send(command);
}

void SimTcpClient::tick() {
    if (!away_ && !stream_.isOpen() && Clock::now() >= retryAt_)
        connect();
}

void SimTcpClient::connect() {
    socklen_t length = 0;
    const sockaddr_storage to = panel_.address(length);
    const int fd = ::socket(to.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        failed(errno);
        return;
    }
    // Adopted before connecting, so that failed() can close the socket and pollFds() can offer it.
    stream_.adopt(fd);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&to), length) == 0) {
        finishConnect();
    } else if (errno == EINPROGRESS) {
        connecting_ = true;
    } else {
        failed(errno);
    }
}

void SimTcpClient::finishConnect() {
    int error = 0;
    socklen_t length = sizeof error;
    // A socket becomes writable after a refused connect too; only SO_ERROR tells the two apart,
    // with 0 for success.
    if (::getsockopt(stream_.fd(), SOL_SOCKET, SO_ERROR, &error, &length) != 0)
        error = errno;
    connecting_ = false;
    if (error != 0) {
        failed(error);
        return;
    }
    lastError_ = 0;
    report(ClientText::tr("verbunden mit dem Bedienpanel auf %1").arg(fromUtf8(panel_.text())).toStdString());
}

void SimTcpClient::failed(int error) {
    stream_.close();
    connecting_ = false;
    retryAt_ = Clock::now() + retryEvery;
    // Three refusals in a row give one message; a different error gives another.
    if (error != lastError_)
        report(ClientText::tr("Bedienpanel auf %1 nicht erreichbar (%2); neuer Versuch alle 0,5 s")
                   .arg(fromUtf8(panel_.text()), systemErrorText(error))
                   .toStdString());
    lastError_ = error;
}

void SimTcpClient::receive(const OnCommand& onCommand) {
    if (connecting_) {
        pollfd p{stream_.fd(), POLLOUT, 0};
        // The zero timeout only looks, so a call while the connect is still in progress returns at
        // once.
        if (::poll(&p, 1, 0) > 0)
            finishConnect();
        return;
    }
    if (stream_.isOpen() && !stream_.receive(onCommand)) {
        retryAt_ = Clock::now() + retryEvery;
        // -1 equals no errno value, so the first failed retry is reported again.
        lastError_ = -1;
        report(ClientText::tr("Bedienpanel hat die Verbindung getrennt; neuer Versuch alle 0,5 s").toStdString());
    }
}

void SimTcpClient::goAway() {
    stream_.close();
    connecting_ = false;
    away_ = true;
}

// Tries at once, without regard to retryAt_. A failed attempt still returns true, since tick()
// repeats it and play() would end the run on false.
bool SimTcpClient::comeBack(std::string&) {
    away_ = false;
    lastError_ = -1;
    connect();
    return true;
}

std::string SimTcpClient::description() const {
    return ClientText::tr("TCP-Verbindung zum Bedienpanel auf %1 (im Bedienpanel einen TCP-Server an "
                          "Port %2 eintragen)")
        .arg(fromUtf8(panel_.text()))
        .arg(panel_.port)
        .toStdString();
}
