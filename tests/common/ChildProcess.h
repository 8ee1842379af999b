#pragma once

// A program the test starts beside itself (a broker, a helper), with plain
// fork and exec. QProcess starts its children with vfork, whose child runs
// in the test's own memory: under ThreadSanitizer that leaves the test's
// threads with wrong bookkeeping, and races are reported where there are
// none. A fork is followed by ThreadSanitizer.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

class ChildProcess {
public:
    ChildProcess() = default;
    ~ChildProcess() { kill(); }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Starts Program (a full path) with Args in Folder, its stdout and
    // stderr appended to OutFile. It gets SIGTERM when the test ends
    // without stopping it. False when it could not start.
    bool start(const QString& program, const QStringList& args, const QString& folder, const QString& outFile) {
        kill();
        // Everything the child needs is made before the fork: between fork
        // and exec only system calls.
        const QByteArray path = program.toLocal8Bit(), dir = folder.toLocal8Bit(), out = outFile.toLocal8Bit();
        std::vector<QByteArray> strings{path};
        for (const QString& a : args)
            strings.push_back(a.toLocal8Bit());
        std::vector<char*> argv;
        for (QByteArray& s : strings)
            argv.push_back(s.data());
        argv.push_back(nullptr);
        const pid_t parent = ::getpid();
        pid_ = ::fork();
        if (pid_ == 0)
            execChild(path.constData(), argv.data(), dir.constData(), out.constData(), parent);
        code_ = -1;
        return pid_ > 0;
    }

    // Reaps it when it has ended.
    bool running() {
        if (pid_ <= 0)
            return false;
        int status = 0;
        const pid_t r = ::waitpid(pid_, &status, WNOHANG);
        if (r == 0)
            return true;
        code_ = r == pid_ && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        pid_ = -1;
        return false;
    }

    // Until it ended, at most TimeoutMs; false when it still runs.
    bool waitForExit(int timeoutMs) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (running()) {
            if (std::chrono::steady_clock::now() >= end)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    // SIGTERM, and waits (SIGKILL after TimeoutMs).
    void terminate(int timeoutMs = 5000) {
        if (!running())
            return;
        ::kill(pid_, SIGTERM);
        if (!waitForExit(timeoutMs))
            kill();
    }

    void kill() {
        if (!running())
            return;
        ::kill(pid_, SIGKILL);
        waitForExit(5000);
    }

    pid_t pid() const { return pid_; }
    // The exit code once it ended by itself; -1 after a signal.
    int exitCode() const { return code_; }

private:
    [[noreturn]] static void execChild(const char* path, char* const* argv, const char* dir, const char* out,
                                       pid_t parent) {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != parent)
            ::_exit(127);
        sigset_t all;
        sigemptyset(&all);
        ::sigprocmask(SIG_SETMASK, &all, nullptr);
        const int null = ::open("/dev/null", O_RDONLY);
        const int fd = ::open(out, O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (null < 0 || fd < 0 || ::chdir(dir) != 0)
            ::_exit(127);
        ::dup2(null, 0);
        ::dup2(fd, 1);
        ::dup2(fd, 2);
        // Nothing of the test's: a socket kept open here would outlive its
        // close in the test.
        if (::close_range(3, ~0U, 0) != 0)
            for (int i = 3; i < 1024; ++i)
                ::close(i);
        ::execv(path, argv);
        ::_exit(127);
    }

    pid_t pid_ = -1;
    int code_ = -1;
};
