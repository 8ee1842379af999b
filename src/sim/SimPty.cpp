#include "SimPty.h"

#include "SimText.h"
#include "SystemError.h"

#include <cerrno>
#include <fcntl.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {
struct PtyText {
    Q_DECLARE_TR_FUNCTIONS(SimPty)
};
} // namespace

SimPty::~SimPty() { goAway(); }

void SimPty::goAway() {
    link_.remove();
    if (slave_ >= 0)
        ::close(slave_);
    if (master_ >= 0)
        ::close(master_);
    slave_ = master_ = -1;
    framer_.reset();
}

bool SimPty::open(std::string& error) {
    char name[256] = {};
    if (::openpty(&master_, &slave_, name, nullptr, nullptr) != 0) {
        const QString why = systemErrorText(errno);
        error = PtyText::tr("Pseudo-Terminal: %1").arg(why).toStdString();
        return false;
    }
    path_ = name;
    // Raw, so the line does not echo the device's own commands back to it.
    termios t{};
    if (::tcgetattr(slave_, &t) == 0) {
        ::cfmakeraw(&t);
        ::tcsetattr(slave_, TCSANOW, &t);
    }
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    ::fcntl(master_, F_SETFD, FD_CLOEXEC);
    ::fcntl(slave_, F_SETFD, FD_CLOEXEC);
    drained_ = std::chrono::steady_clock::now();
    if (link_.isClaimed() && !link_.pointAt(path_, error)) {
        goAway();
        return false;
    }
    return true;
}

void SimPty::pollFds(std::vector<pollfd>& out) const {
    if (master_ >= 0)
        out.push_back({master_, POLLIN, 0});
}

bool SimPty::send(std::string_view command) {
    // A real device's bytes are gone when nobody listens. Here they would
    // wait in the line and reach a panel that connects later as a burst of
    // old values, so what no one has read for a while is thrown away.
    if (master_ < 0)
        return false;
    const auto now = std::chrono::steady_clock::now();
    int pending = 0;
    if (::ioctl(slave_, FIONREAD, &pending) != 0 || pending == 0) {
        drained_ = now;
    } else if (now - drained_ > std::chrono::milliseconds(250)) {
        ::tcflush(slave_, TCIFLUSH);
        drained_ = now;
    }
    // A full line drops the command rather than waiting.
    return ::write(master_, command.data(), command.size()) == static_cast<ssize_t>(command.size());
}

void SimPty::receive(const OnCommand& onCommand) {
    char buf[4096];
    while (master_ >= 0) {
        const ssize_t n = ::read(master_, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        for (ssize_t i = 0; i < n; ++i)
            if (framer_.feed(blanked(buf[i])))
                onCommand(framer_.frame());
    }
}

std::string SimPty::description() const {
    if (link_.isClaimed())
        return PtyText::tr("Pseudo-Terminal %1, erreichbar als %2 (%2 im Bedienpanel als serielle "
                           "Schnittstelle eintragen)")
            .arg(fromUtf8(path_), fromUtf8(link_.path()))
            .toStdString();
    return PtyText::tr("Pseudo-Terminal %1 (im Bedienpanel als serielle Schnittstelle eintragen)")
        .arg(fromUtf8(path_))
        .toStdString();
}
