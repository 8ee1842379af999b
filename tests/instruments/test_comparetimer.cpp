#include "CompareTimer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace {

std::atomic<int64_t> now{0};
int64_t fakeClock() { return now.load(); }

class CompareTimerTest : public ::testing::Test {
protected:
    void SetUp() override { now = 5000; }
    // Polled by the test alone: the thread is never started here.
    CompareTimer timer{[this](int64_t ms) { calls.push_back(ms); }, &fakeClock};
    std::vector<int64_t> calls;

    void start(int32_t interval) {
        timer.setInterval(interval);
        timer.setRunning(true);
    }
};

TEST_F(CompareTimerTest, CatchesUpMissedPeriodsOneByOneWithoutDrift) {
    start(10);
    now += 9;
    EXPECT_EQ(timer.poll(), 5010);
    EXPECT_TRUE(calls.empty());
    // Held up for 3.5 periods: three calls, each at its own period.
    now += 26;
    EXPECT_EQ(timer.poll(), 5040);
    EXPECT_EQ(calls, (std::vector<int64_t>{10, 20, 30}));
    // A late poll does not shift the grid.
    now += 17;
    timer.poll();
    EXPECT_EQ(calls.back(), 50);
    EXPECT_EQ(timer.poll(), 5060);
}

TEST_F(CompareTimerTest, ElapsedTimeContinuesAcrossStops) {
    start(10);
    now += 25;
    // The thread has not looked at the clock before the stop: the two
    // periods due by then still come.
    timer.setRunning(false);
    EXPECT_EQ(calls, (std::vector<int64_t>{10, 20}));
    EXPECT_EQ(timer.elapsed(), 25);
    // Ten seconds disconnected leave no trace.
    now += 10000;
    EXPECT_EQ(timer.poll(), -1);
    EXPECT_EQ(calls.size(), 2u);
    timer.setRunning(true);
    now += 10;
    timer.poll();
    EXPECT_EQ(calls, (std::vector<int64_t>{10, 20, 35}));
    EXPECT_EQ(timer.elapsed(), 35);
}

TEST_F(CompareTimerTest, ResetStartsAtZeroAndIntervalHasAFloor) {
    start(10);
    now += 40;
    timer.poll();
    timer.resetClock();
    EXPECT_EQ(timer.elapsed(), 0);
    now += 10;
    timer.poll();
    EXPECT_EQ(calls.back(), 10);
    timer.setRunning(false);
    timer.resetClock();
    EXPECT_EQ(timer.elapsed(), 0);

    timer.setInterval(0);
    EXPECT_EQ(timer.interval(), 1);
    timer.setInterval(-5);
    EXPECT_EQ(timer.interval(), 1);
}

TEST(CompareTimerThread, EndsPromptlyWhateverItWaitsFor) {
    // Stopped: waits without timeout; running: waits for a minute-long
    // period. Either way destruction returns at once (a hang fails the
    // test by its time-out).
    for (bool running : {false, true}) {
        std::atomic<int> calls{0};
        CompareTimer t([&](int64_t) { ++calls; });
        t.setInterval(60000);
        t.start();
        t.setRunning(true);
        if (!running)
            t.setRunning(false);
        t.shutdown();
        EXPECT_EQ(calls.load(), 0);
    }
}

} // namespace
