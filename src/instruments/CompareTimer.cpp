#include "CompareTimer.h"

#include <algorithm>
#include <chrono>

int64_t TCompareTimer::SteadyMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

TCompareTimer::TCompareTimer(std::function<void(int64_t)> OnTimer, TClock Clock)
    : onTimer_(std::move(OnTimer)), clock_(Clock ? Clock : &SteadyMs) {}

TCompareTimer::~TCompareTimer() { Shutdown(); }

void TCompareTimer::Shutdown() {
    RequestStop();
    {
        // Taken so that the thread is either before its wait (and sees the
        // stop) or inside it (and gets the notification).
        std::lock_guard<std::mutex> lock(lock_);
        ++generation_;
    }
    changed_.notify_all();
    StopAndWait();
}

void TCompareTimer::SetInterval(int32_t Ms) {
    std::lock_guard<std::mutex> lock(lock_);
    interval_ = std::max<int32_t>(Ms, 1);
    ++generation_;
}

int32_t TCompareTimer::Interval() const {
    std::lock_guard<std::mutex> lock(lock_);
    return interval_;
}

void TCompareTimer::SetRunning(bool Running) {
    {
        std::lock_guard<std::mutex> lock(lock_);
        if (Running == running_)
            return;
        const int64_t now = clock_();
        if (Running) {
            refTick_ = now;
            startTick_ = now - accumulated_;
        } else {
            // Periods due before the stop that the thread has not reached
            // yet still count.
            CatchUp(now);
            accumulated_ = now - startTick_;
        }
        running_ = Running;
        ++generation_;
    }
    changed_.notify_all();
}

bool TCompareTimer::Running() const {
    std::lock_guard<std::mutex> lock(lock_);
    return running_;
}

void TCompareTimer::ResetClock() {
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

int64_t TCompareTimer::Elapsed() const {
    std::lock_guard<std::mutex> lock(lock_);
    return running_ ? clock_() - startTick_ : accumulated_;
}

int64_t TCompareTimer::Poll() {
    std::lock_guard<std::mutex> lock(lock_);
    if (!running_)
        return -1;
    CatchUp(clock_());
    return refTick_ + interval_;
}

void TCompareTimer::CatchUp(int64_t Now) {
    while (Now - refTick_ >= interval_) {
        refTick_ += interval_;
        // The instant the period was due: samples caught up after a delay
        // keep their places on the time axis.
        if (onTimer_)
            onTimer_(refTick_ - startTick_);
    }
}

void TCompareTimer::Execute() {
    using namespace std::chrono;
    while (!Stopping()) {
        uint64_t seen;
        {
            std::lock_guard<std::mutex> lock(lock_);
            seen = generation_;
        }
        const int64_t due = Poll();
        std::unique_lock<std::mutex> lock(lock_);
        auto changed = [&] { return Stopping() || generation_ != seen; };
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
