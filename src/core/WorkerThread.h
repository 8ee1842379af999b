#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

// A thread that works until it is asked to stop: the receive threads of the
// ports and the sampling threads of the charts. The owner calls StopAndWait
// before the object goes away (a derived class's members must outlive the
// thread).
class TWorkerThread {
public:
    TWorkerThread() = default;
    virtual ~TWorkerThread() = default;
    TWorkerThread(const TWorkerThread&) = delete;
    TWorkerThread& operator=(const TWorkerThread&) = delete;

    void Start() {
        if (!th_.joinable() && !Stopping())
            th_ = std::thread([this] { Execute(); });
    }
    bool Started() const { return th_.joinable(); }
    void RequestStop() noexcept {
        {
            std::lock_guard<std::mutex> lock(wakeLock_);
            stop_.store(true, std::memory_order_release);
        }
        wake_.notify_all();
    }
    bool Stopping() const noexcept { return stop_.load(std::memory_order_acquire); }
    void StopAndWait() {
        RequestStop();
        if (th_.joinable())
            th_.join();
    }

protected:
    virtual void Execute() = 0;

    // Sleeps until When, or less when a stop is asked for; false then.
    template <class Clock, class Duration>
    bool SleepUntil(const std::chrono::time_point<Clock, Duration>& When) {
        std::unique_lock<std::mutex> lock(wakeLock_);
        return !wake_.wait_until(lock, When, [this] { return Stopping(); });
    }

private:
    std::atomic<bool> stop_{false};
    std::mutex wakeLock_;
    std::condition_variable wake_;
    std::thread th_;
};
