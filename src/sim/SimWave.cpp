/*
 * Computes the samples of a number rule and rounds values to a number of decimals. The periodic
 * waves follow from the time alone, while the random walk carries walk_ and the generator from
 * call to call.
 */
#include "SimWave.h"

#include <cmath>
#include <numbers>

// fabs() keeps the walk's lower bound below its upper one; a ramp therefore rises for a negative
// amplitude too.
SimWave::SimWave(const SimRule& rule, std::uint64_t seed)
    : kind_(rule.wave), offset_(rule.offset), amplitude_(std::fabs(rule.amplitude)), period_(rule.period),
      walk_(rule.offset), random_(seed) {}

double SimWave::at(double seconds) {
    // With a period of 10, 23 s gives 2.3 - 2 = 0.3.
    const double phase = seconds / period_ - std::floor(seconds / period_);  // 0 <= phase < 1
    switch (kind_) {
    case SimWaveKind::Constant:
        return offset_;
    case SimWaveKind::Sine:
        return offset_ + amplitude_ * std::sin(2.0 * std::numbers::pi * phase);
    case SimWaveKind::Ramp:
        return offset_ + amplitude_ * phase;
    case SimWaveKind::Square:
        return phase < 0.5 ? offset_ + amplitude_ : offset_ - amplitude_;
    case SimWaveKind::RandomWalk: {
        // Steps of up to a tenth of the amplitude, reflected at offset +- amplitude.
        std::uniform_real_distribution<double> step(-0.1 * amplitude_, 0.1 * amplitude_);
        walk_ += step(random_);
        const double lo = offset_ - amplitude_;
        const double hi = offset_ + amplitude_;
        // With hi = 10, a walk at 10.4 turns back to 9.6.
        if (walk_ > hi)
            walk_ = hi - (walk_ - hi);
        if (walk_ < lo)
            walk_ = lo + (lo - walk_);
        return walk_;
    }
    }
    return offset_;
}

double roundTo(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    const double r = std::round(value * scale) / scale;
    // If scaling overflows, the value is returned unrounded.
    return std::isfinite(r) ? r : value;
}
