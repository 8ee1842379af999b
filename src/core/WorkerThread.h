#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

// A thread that works until it is asked to stop: the receive threads of the
// ports and the sampling threads of the charts. The owner calls stopAndWait
// before the object goes away (a derived class's members must outlive the
// thread).
class WorkerThread {
public:
    WorkerThread() = default;
    virtual ~WorkerThread() = default;
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    void start() {
        if (!th_.joinable() && !stopping())
            th_ = std::thread([this] { execute(); });
    }
    bool started() const { return th_.joinable(); }
    void requestStop() noexcept {
        {
            std::lock_guard<std::mutex> lock(wakeLock_);
            stop_.store(true, std::memory_order_release);
        }
        wake_.notify_all();
    }
    bool stopping() const noexcept { return stop_.load(std::memory_order_acquire); }
    void stopAndWait() {
        requestStop();
        if (th_.joinable())
            th_.join();
    }

protected:
    virtual void execute() = 0;

    // Sleeps until When, or less when a stop is asked for; false then.
    template <class Clock, class Duration>
    bool sleepUntil(const std::chrono::time_point<Clock, Duration>& when) {
        std::unique_lock<std::mutex> lock(wakeLock_);
        return !wake_.wait_until(lock, when, [this] { return stopping(); });
    }

private:
    std::atomic<bool> stop_{false};
    std::mutex wakeLock_;
    std::condition_variable wake_;
    std::thread th_;
};
