#pragma once

#include "SimScenario.h"
#include "SimWave.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <string_view>
#include <vector>

// What the simulated device sends when, and how it answers the panel.
// Time is seconds since the start; the caller owns the clock.
class TSimEngine {
public:
    using TOut = std::function<void(std::string_view Command)>;

    TSimEngine(const TSimScenario& Scenario, std::uint64_t Seed);

    // PerSecond commands in total, taking the sending rules in turn
    // instead of their own rates (channel 1, a ramp, when there are none).
    void SetFlood(double PerSecond);

    // Sends every command due up to Now, in order.
    void Run(double Now, const TOut& Out);

    // When the next command is due; infinity when nothing ever sends.
    double NextDue() const;

    // A command the panel sent; answers go out through Out at once.
    void Received(std::string_view Command, const TOut& Out);

    std::uint64_t SentCount() const { return sent_; }
    std::uint64_t ReceivedCount() const { return received_; }

private:
    // Commands at a rate: the k-th since Base is due at Base + k / Rate.
    struct TSchedule {
        double Base = 0.0;
        std::uint64_t Count = 0;
        double Next = 0.0;  // due time of the next command
        void Advance(double Rate, double Now);
    };
    struct TSender {
        TSimRule Rule;
        TSimWave Wave;
        TSchedule Due{};
        std::size_t TextIndex = 0;
    };
    void Emit(TSender& S, double At, const TOut& Out);

    std::vector<TSender> senders_;
    std::vector<TSimRule> answers_;
    double flood_ = 0.0;
    TSchedule floodDue_{0.0, 0, std::numeric_limits<double>::infinity()};
    std::size_t floodTurn_ = 0;
    std::uint64_t sent_ = 0;
    std::uint64_t received_ = 0;
};
