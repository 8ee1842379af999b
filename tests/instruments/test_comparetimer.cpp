#include "CompareTimer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace {

std::atomic<int64_t> now{0};
int64_t FakeClock() { return now.load(); }

class CompareTimerTest : public ::testing::Test {
protected:
    void SetUp() override { now = 5000; }
    // Polled by the test alone: the thread is never started here.
    TCompareTimer timer{[this](int64_t Ms) { calls.push_back(Ms); }, &FakeClock};
    std::vector<int64_t> calls;

    void Start(int32_t Interval) {
        timer.SetInterval(Interval);
        timer.SetRunning(true);
    }
};

TEST_F(CompareTimerTest, CatchesUpMissedPeriodsOneByOneWithoutDrift) {
    Start(10);
    now += 9;
    EXPECT_EQ(timer.Poll(), 5010);
    EXPECT_TRUE(calls.empty());
    // Held up for 3.5 periods: three calls, each at its own period.
    now += 26;
    EXPECT_EQ(timer.Poll(), 5040);
    EXPECT_EQ(calls, (std::vector<int64_t>{10, 20, 30}));
    // A late poll does not shift the grid.
    now += 17;
    timer.Poll();
    EXPECT_EQ(calls.back(), 50);
    EXPECT_EQ(timer.Poll(), 5060);
}

TEST_F(CompareTimerTest, ElapsedTimeContinuesAcrossStops) {
    Start(10);
    now += 25;
    // The thread has not looked at the clock before the stop: the two
    // periods due by then still come.
    timer.SetRunning(false);
    EXPECT_EQ(calls, (std::vector<int64_t>{10, 20}));
    EXPECT_EQ(timer.Elapsed(), 25);
    // Ten seconds disconnected leave no trace.
    now += 10000;
    EXPECT_EQ(timer.Poll(), -1);
    EXPECT_EQ(calls.size(), 2u);
    timer.SetRunning(true);
    now += 10;
    timer.Poll();
    EXPECT_EQ(calls, (std::vector<int64_t>{10, 20, 35}));
    EXPECT_EQ(timer.Elapsed(), 35);
}

TEST_F(CompareTimerTest, ResetStartsAtZeroAndIntervalHasAFloor) {
    Start(10);
    now += 40;
    timer.Poll();
    timer.ResetClock();
    EXPECT_EQ(timer.Elapsed(), 0);
    now += 10;
    timer.Poll();
    EXPECT_EQ(calls.back(), 10);
    timer.SetRunning(false);
    timer.ResetClock();
    EXPECT_EQ(timer.Elapsed(), 0);

    timer.SetInterval(0);
    EXPECT_EQ(timer.Interval(), 1);
    timer.SetInterval(-5);
    EXPECT_EQ(timer.Interval(), 1);
}

TEST(CompareTimerThread, EndsPromptlyWhateverItWaitsFor) {
    // Stopped: waits without timeout; running: waits for a minute-long
    // period. Either way destruction returns at once (a hang fails the
    // test by its time-out).
    for (bool running : {false, true}) {
        std::atomic<int> calls{0};
        TCompareTimer t([&](int64_t) { ++calls; });
        t.SetInterval(60000);
        t.Start();
        t.SetRunning(true);
        if (!running)
            t.SetRunning(false);
        t.Shutdown();
        EXPECT_EQ(calls.load(), 0);
    }
}

} // namespace
