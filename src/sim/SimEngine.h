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
class SimEngine {
public:
    using Out = std::function<void(std::string_view command)>;

    SimEngine(const SimScenario& scenario, std::uint64_t seed);

    // perSecond commands in total, taking the sending rules in turn
    // instead of their own rates (channel 1, a ramp, when there are none).
    void setFlood(double perSecond);

    // Sends every command due up to Now, in order.
    void run(double now, const Out& out);

    // When the next command is due; infinity when nothing ever sends.
    double nextDue() const;

    // A command the panel sent; answers go out through Out at once.
    void received(std::string_view command, const Out& out);

    std::uint64_t sentCount() const { return sent_; }
    std::uint64_t receivedCount() const { return received_; }

private:
    // Commands at a rate: the k-th since Base is due at Base + k / Rate.
    struct Schedule {
        double base = 0.0;
        std::uint64_t count = 0;
        double next = 0.0;  // due time of the next command
        void advance(double rate, double now);
    };
    struct Sender {
        SimRule rule;
        SimWave wave;
        Schedule due{};
        std::size_t textIndex = 0;
    };
    void emitAt(Sender& S, double at, const Out& out);

    std::vector<Sender> senders_;
    std::vector<SimRule> answers_;
    double flood_ = 0.0;
    Schedule floodDue_{0.0, 0, std::numeric_limits<double>::infinity()};
    std::size_t floodTurn_ = 0;
    std::uint64_t sent_ = 0;
    std::uint64_t received_ = 0;
};
