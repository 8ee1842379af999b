/*
 * Carries commands over one TCP socket and cuts the incoming bytes back into frames. send() keeps
 * the unsent rest of a command in pending_, and receive() closes the stream on end or error.
 */
#include "SimTcpStream.h"

#include <cerrno>
#include <sys/socket.h>
#include <unistd.h>

void SimTcpStream::adopt(int fd) {
    close();
    fd_ = fd;
}

void SimTcpStream::close() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    // Half a frame or half a command must not run into the next connection.
    framer_.reset();
    pending_.clear();
}

bool SimTcpStream::flushPending() {
    while (!pending_.empty()) {
        const ssize_t n = ::send(fd_, pending_.data(), pending_.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n <= 0)
            return false;
        // What went out is removed at once, so a later call resumes at the right byte.
        pending_.erase(0, static_cast<std::size_t>(n));
    }
    return true;
}

bool SimTcpStream::send(std::string_view command) {
    // A panel that does not read loses values, as on a full serial line;
    // a broken connection is noticed by receive().
    if (fd_ < 0 || !flushPending())
        return false;
    const ssize_t n = ::send(fd_, command.data(), command.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n <= 0)
        return false;
    // If 5 of 8 bytes were taken, the last 3 wait here; if all were taken, it becomes empty.
    pending_.assign(command.substr(static_cast<std::size_t>(n)));
    return true;
}

bool SimTcpStream::receive(const SimLink::OnCommand& onCommand) {
    char buf[4096];
    while (fd_ >= 0) {
        const ssize_t n = ::recv(fd_, buf, sizeof buf, MSG_DONTWAIT);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return true;
        if (n <= 0)
            break;
        for (ssize_t i = 0; i < n; ++i)
            if (framer_.feed(blanked(buf[i])))
                onCommand(framer_.frame());
    }
    close();
    return false;
}
