#include "SimWave.h"

#include <cmath>
#include <numbers>

TSimWave::TSimWave(const TSimRule& Rule, std::uint64_t Seed)
    : kind_(Rule.Wave), offset_(Rule.Offset), amplitude_(std::fabs(Rule.Amplitude)), period_(Rule.Period),
      walk_(Rule.Offset), random_(Seed) {}

double TSimWave::At(double Seconds) {
    const double phase = Seconds / period_ - std::floor(Seconds / period_);  // 0 <= phase < 1
    switch (kind_) {
    case TSimWaveKind::Constant:
        return offset_;
    case TSimWaveKind::Sine:
        return offset_ + amplitude_ * std::sin(2.0 * std::numbers::pi * phase);
    case TSimWaveKind::Ramp:
        return offset_ + amplitude_ * phase;
    case TSimWaveKind::Square:
        return phase < 0.5 ? offset_ + amplitude_ : offset_ - amplitude_;
    case TSimWaveKind::RandomWalk: {
        // Steps of up to a tenth of the amplitude, reflected at offset +- amplitude.
        std::uniform_real_distribution<double> step(-0.1 * amplitude_, 0.1 * amplitude_);
        walk_ += step(random_);
        const double lo = offset_ - amplitude_;
        const double hi = offset_ + amplitude_;
        if (walk_ > hi)
            walk_ = hi - (walk_ - hi);
        if (walk_ < lo)
            walk_ = lo + (lo - walk_);
        return walk_;
    }
    }
    return offset_;
}

double RoundTo(double Value, int Decimals) {
    const double scale = std::pow(10.0, Decimals);
    const double r = std::round(Value * scale) / scale;
    return std::isfinite(r) ? r : Value;
}
