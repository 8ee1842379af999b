/*
 * Turns SIGINT and SIGTERM into a call of Action on the Qt event loop, by way of a socket pair
 * that a notifier watches.
 */
#include "uSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int signalFds[2] = {-1, -1};

extern "C" void OnQuitSignal(int) {
    const char c = 1;
    // Only async-signal-safe work here.
    [[maybe_unused]] const ssize_t n = ::write(signalFds[0], &c, 1);
}

} // namespace

void InstallQuitSignals(std::function<void()> Action) {
    // The pair exists before the handlers are installed, so OnQuitSignal has a valid descriptor.
    // If it cannot be made, the signals keep their previous handling.
    if (signalFds[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM, 0, signalFds) != 0)
        return;
    auto* notifier =
        new QSocketNotifier(signalFds[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier,
                     [notifier, Action = std::move(Action)] {
                         char c = 0;
                         [[maybe_unused]] const ssize_t n = ::read(signalFds[1], &c, 1);
                         // Action runs once; bytes of later signals stay unread.
                         notifier->setEnabled(false);
                         Action();
                     });
    struct sigaction sa {};
    sa.sa_handler = OnQuitSignal;
    sigemptyset(&sa.sa_mask);
    // Interrupted system calls that can be restarted go on instead of failing with EINTR.
    sa.sa_flags = SA_RESTART;
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
}
