#pragma once

// Starting telorix-sim as a user does and talking to it the way a panel
// does: loopback sockets and pseudo-terminals the test makes itself.

#include "LoopbackTcp.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <random>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

inline QString writeScenario(const QTemporaryDir& dir, const char* name, const char* text) {
    const QString path = dir.filePath(QString::fromUtf8(name));
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(text);
    return path;
}

// Starts the simulator and waits for its start line. It speaks German
// whatever the machine's language, unless the test set its environment.
inline bool startSim(QProcess& sim, const QStringList& args) {
    if (sim.processEnvironment().isEmpty()) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LANGUAGE"), QStringLiteral("de"));
        sim.setProcessEnvironment(env);
    }
    sim.start(QStringLiteral(TELORIX_SIM_BIN), args);
    if (!sim.waitForStarted(5000))
        return false;
    QElapsedTimer t;
    t.start();
    while (!sim.canReadLine() && t.elapsed() < 10000)
        sim.waitForReadyRead(100);
    return sim.canReadLine();
}

inline int endSim(QProcess& sim, int signal = SIGTERM) {
    ::kill(static_cast<pid_t>(sim.processId()), signal);
    if (!sim.waitForFinished(5000) || sim.exitStatus() != QProcess::NormalExit)
        return -1;
    return sim.exitCode();
}

// Reads the simulator's lines until one contains Text.
inline bool awaitLine(QProcess& sim, const QString& text, int timeoutMs = 5000) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < timeoutMs) {
        while (sim.canReadLine())
            if (QString::fromUtf8(sim.readLine()).contains(text))
                return true;
        sim.waitForReadyRead(50);
    }
    return false;
}

inline std::string receive(int fd, int timeoutMs) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, timeoutMs) <= 0)
        return {};
    char buf[4096];
    const ssize_t n = ::read(fd, buf, sizeof buf);
    return n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string();
}

// Everything that arrives on Fd until Expected is among it; empty when it
// did not come within 5 s.
inline std::string collectUntil(int fd, const std::string& expected) {
    QElapsedTimer t;
    t.start();
    std::string seen;
    while (t.elapsed() < 5000) {
        seen += receive(fd, 100);
        if (seen.find(expected) != std::string::npos)
            return seen;
    }
    return {};
}

// Waits for Expected among what arrives on Fd.
inline bool awaits(int fd, const std::string& expected) { return !collectUntil(fd, expected).empty(); }

// Reads what is left until the other end has gone: end of file, or an error
// such as the hang-up (EIO) of a pseudo-terminal or a reset connection.
inline bool awaitsEnd(int fd) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 5000) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 100) <= 0)
            continue;
        char buf[4096];
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR))
            return true;
    }
    return false;
}

// True when nothing became readable on Fd before the simulator said Line.
// The simulator says a change before it sends anything after it, so
// whatever is readable and comes before the line was sent before it.
inline bool quietUntilLine(QProcess& sim, int fd, const QString& line) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 5000) {
        pollfd p{fd, POLLIN, 0};
        const bool readable = ::poll(&p, 1, 20) > 0;
        while (sim.waitForReadyRead(readable ? 50 : 5)) {
        }
        while (sim.canReadLine())
            if (QString::fromUtf8(sim.readLine()).contains(line))
                return true;
        if (readable)
            return false;
    }
    return false;
}

using tcptest::acceptWithin;
using tcptest::connectLoopback;
using tcptest::freeTcpPort;
using tcptest::listenLoopback;
using tcptest::loopbackAddress;

inline bool sendAll(int fd, const char* text) {
    const std::size_t n = std::strlen(text);
    return ::send(fd, text, n, MSG_NOSIGNAL) == static_cast<ssize_t>(n);
}
