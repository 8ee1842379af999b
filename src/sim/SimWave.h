#pragma once

#include "SimScenario.h"

#include <cstdint>
#include <random>

// The value a number rule sends at a time. The random walk moves one step
// per sample, so it depends on how often it is asked, not on the time.
class SimWave {
public:
    SimWave(const SimRule& rule, std::uint64_t seed);
    double at(double seconds);

private:
    SimWaveKind kind_;
    double offset_;
    double amplitude_;
    double period_;
    double walk_;
    std::mt19937_64 random_;
};

// Rounded to the rule's decimals, so the device sends "20,31" rather than
// fifteen digits.
double roundTo(double value, int decimals);
