/*
 * Turns SIGINT and SIGTERM into an ordinary call on the main thread. The handler writes one byte
 * into a socket pair; a notifier on the other end wakes the event loop, which runs the action.
 * While wakeFd is still -1 the handler ends the process itself.
 */
#include "QuitSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <atomic>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A signal handler has no other way to find its state.
int signalFds[2] = {-1, -1};
std::atomic<int> wakeFd{-1};

extern "C" void onQuitSignal(int) {
    // Only async-signal-safe work here.
    const int fd = wakeFd.load();
    if (fd < 0)
        ::_exit(0);
    const char c = 1;
    [[maybe_unused]] const ssize_t n = ::write(fd, &c, 1);
}

void catchQuitSignals() {
    struct sigaction sa {};
    sa.sa_handler = onQuitSignal;
    sigemptyset(&sa.sa_mask);
    // System calls that can be restarted go on after the signal instead of failing with EINTR.
    sa.sa_flags = SA_RESTART;
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
}

} // namespace

void installEarlyQuit() { catchQuitSignals(); }

void installQuitSignals(std::function<void()> action) {
    if (signalFds[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalFds) != 0)
        return;
    auto* notifier =
        new QSocketNotifier(signalFds[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier,
                     [notifier, action = std::move(action)] {
                         char c = 0;
                         [[maybe_unused]] const ssize_t n = ::read(signalFds[1], &c, 1);
                         // The action runs once: later signals still write their byte, but nothing
                         // reads it.
                         notifier->setEnabled(false);
                         action();
                     });
    // Stored only after the notifier is connected, so a signal before this line still ends the
    // process directly.
    wakeFd.store(signalFds[0]);
    catchQuitSignals();
}
