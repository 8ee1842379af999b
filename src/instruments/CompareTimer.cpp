#include "CompareTimer.h"

#include <algorithm>
#include <chrono>

int64_t CompareTimer::steadyMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

CompareTimer::CompareTimer(std::function<void(int64_t)> onTimer, Clock clock)
    : onTimer_(std::move(onTimer)), clock_(clock ? clock : &steadyMs) {}

CompareTimer::~CompareTimer() { shutdown(); }

void CompareTimer::shutdown() {
    requestStop();
    {
        // Taken so that the thread is either before its wait (and sees the
        // stop) or inside it (and gets the notification).
        std::lock_guard<std::mutex> lock(lock_);
        ++generation_;
    }
    changed_.notify_all();
    stopAndWait();
}

void CompareTimer::setInterval(int32_t ms) {
    std::lock_guard<std::mutex> lock(lock_);
    interval_ = std::max<int32_t>(ms, 1);
    ++generation_;
}

int32_t CompareTimer::interval() const {
    std::lock_guard<std::mutex> lock(lock_);
    return interval_;
}

void CompareTimer::setRunning(bool running) {
    {
        std::lock_guard<std::mutex> lock(lock_);
        if (running == running_)
            return;
        const int64_t now = clock_();
        if (running) {
            refTick_ = now;
            startTick_ = now - accumulated_;
        } else {
            // Periods due before the stop that the thread has not reached
            // yet still count.
            catchUp(now);
            accumulated_ = now - startTick_;
        }
        running_ = running;
        ++generation_;
    }
    changed_.notify_all();
}

bool CompareTimer::running() const {
    std::lock_guard<std::mutex> lock(lock_);
    return running_;
}

void CompareTimer::resetClock() {
    {
        std::lock_guard<std::mutex> lock(lock_);
        const int64_t now = clock_();
        accumulated_ = 0;
        refTick_ = now;
        startTick_ = now;
        ++generation_;
    }
    changed_.notify_all();
}

int64_t CompareTimer::elapsed() const {
    std::lock_guard<std::mutex> lock(lock_);
    return running_ ? clock_() - startTick_ : accumulated_;
}

int64_t CompareTimer::poll() {
    std::lock_guard<std::mutex> lock(lock_);
    if (!running_)
        return -1;
    catchUp(clock_());
    return refTick_ + interval_;
}

void CompareTimer::catchUp(int64_t now) {
    while (now - refTick_ >= interval_) {
        refTick_ += interval_;
        // The instant the period was due: samples caught up after a delay
        // keep their places on the time axis.
        if (onTimer_)
            onTimer_(refTick_ - startTick_);
    }
}

void CompareTimer::execute() {
    using namespace std::chrono;
    while (!stopping()) {
        uint64_t seen;
        {
            std::lock_guard<std::mutex> lock(lock_);
            seen = generation_;
        }
        const int64_t due = poll();
        std::unique_lock<std::mutex> lock(lock_);
        auto changed = [&] { return stopping() || generation_ != seen; };
        if (due < 0) {
            changed_.wait(lock, changed);
        } else {
            // The clock may be another than steady_clock (tests): wait for
            // the distance, not for a point of steady_clock's time.
            const int64_t wait = std::max<int64_t>(due - clock_(), 0);
            changed_.wait_for(lock, milliseconds(wait), changed);
        }
    }
}
