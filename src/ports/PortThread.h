#pragma once

#include "Port.h"
#include "WorkerThread.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

// One line (a serial device or a socket) shared by its receive thread and
// any number of senders. The reader holds Line for one wait of at most
// 10 ms; a sender holds sendLock and Line for its whole text, so two texts
// never interleave. A sender announces itself in Waiting first, and the
// reader steps aside at the end of its current wait.
struct LineShare {
    std::mutex line;
    std::mutex sendLock;
    std::atomic<int> waiting{0};

    // Reader: the line for one wait, or an empty lock after letting a
    // waiting sender through (the caller then simply tries again).
    std::unique_lock<std::mutex> readClaim() {
        if (waiting.load(std::memory_order_acquire) == 0)
            return std::unique_lock<std::mutex>(line);
        // The sender holds sendLock until its text is out.
        { std::lock_guard<std::mutex> g(sendLock); }
        std::this_thread::yield();
        return {};
    }
};

// A sender's claim of the line, from announcing itself to the end of its text.
class SendClaim {
public:
    explicit SendClaim(LineShare& S) : s_(S) {
        s_.waiting.fetch_add(1, std::memory_order_acq_rel);
        send_ = std::unique_lock<std::mutex>(s_.sendLock);
    }
    ~SendClaim() {
        if (line_.owns_lock())
            line_.unlock();
        send_.unlock();
        s_.waiting.fetch_sub(1, std::memory_order_acq_rel);
    }
    SendClaim(const SendClaim&) = delete;
    SendClaim& operator=(const SendClaim&) = delete;

    // Taken only once the sender knows it will write.
    void takeLine() { line_ = std::unique_lock<std::mutex>(s_.line); }

private:
    LineShare& s_;
    std::unique_lock<std::mutex> send_;
    std::unique_lock<std::mutex> line_;
};

// A receive thread: created by Connect, started by startReceiving, asked
// to stop and awaited by Disconnect.
class PortThread : public WorkerThread {
protected:
    // After its port lost the line (Port::lineFailed returned true): waits
    // for each attempt the port's backoff sets and calls Attempt, which
    // returns why it failed (an empty fault: the line is back), until the
    // line is back (true; the port is Up again) or the thread is asked to
    // stop (false).
    template <class Attempt>
    bool retryUntilBack(Port& port, Attempt&& attempt) {
        int64_t at = port.link().retryAtMs;
        while (sleepUntil(std::chrono::steady_clock::time_point(std::chrono::milliseconds(at)))) {
            const PortFault fault = attempt();
            if (!fault) {
                port.linkUp();
                return true;
            }
            if (stopping())
                break;
            at = port.retryFailed(fault);
        }
        return false;
    }
};
