#pragma once

#include "WorkerThread.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>

// The sampling clock of a chart: calls its callback once per period on its
// own thread, with the elapsed milliseconds of the running spells. Periods
// are counted from the start, not from the last call, so they do not drift,
// and periods missed while the thread was held up are caught up one by one.
// Stopping keeps the elapsed time; the next start continues from there.
//
// The thread sleeps until the next period is due, and without a timeout
// while stopped; setRunning and resetClock wake it.
class CompareTimer : public WorkerThread {
public:
    using Clock = int64_t (*)();
    // onTimer runs on the clock's thread (or in Poll's caller) while the
    // clock's lock is held: once setRunning(false) or resetClock returns,
    // no call of the old spell is under way or follows.
    explicit CompareTimer(std::function<void(int64_t elapsedMs)> onTimer,
                           Clock clock = &steadyMs);
    ~CompareTimer() override;

    // Period in milliseconds; below 1 counts as 1.
    void setInterval(int32_t ms);
    int32_t interval() const;
    // Starts or stops the clock; a stop first calls onTimer for the periods
    // due by then. The thread itself is started by Start
    // (until then Poll is the only way periods are counted).
    void setRunning(bool running);
    bool running() const;
    // Elapsed time back to 0, counted from now.
    void resetClock();
    // Elapsed milliseconds at this moment.
    int64_t elapsed() const;

    // One reading of the clock: calls onTimer for every period due by now,
    // oldest first. Returns when the next period is due (clock time), or
    // -1 while stopped. The thread's loop; tests call it with their clock.
    int64_t poll();

    // Ends the thread promptly; onTimer is not called afterwards.
    void shutdown();

    // The monotonic millisecond clock.
    static int64_t steadyMs();

protected:
    void execute() override;

private:
    // Calls onTimer for every period due by Now; lock held.
    void catchUp(int64_t now);

    const std::function<void(int64_t)> onTimer_;
    const Clock clock_;
    mutable std::mutex lock_;
    std::condition_variable changed_;
    int32_t interval_ = 1;
    bool running_ = false;
    int64_t startTick_ = 0;
    int64_t refTick_ = 0;
    int64_t accumulated_ = 0;
    // Bumped by every change of the state above, so the thread re-reads it.
    uint64_t generation_ = 0;
};
