#include "SimDropSchedule.h"

#include <cmath>
#include <limits>

SimDropSchedule::SimDropSchedule(double up, double away) {
    if (up > 0 && away > 0) {
        up_ = up;
        away_ = away;
    }
}

// The cycle Now falls in. Its start and change are always computed the same
// way, so isUp flips exactly at the times nextChange gives, however 0,4 or
// 0,3 round in binary.
double SimDropSchedule::cycle(double now) const {
    const double period = up_ + away_;
    double k = std::floor(now / period);
    while (k > 0 && k * period > now)
        --k;
    while ((k + 1) * period <= now)
        ++k;
    return k;
}

bool SimDropSchedule::isUp(double now) const {
    if (away_ <= 0 || now < 0)
        return true;
    return now < cycle(now) * (up_ + away_) + up_;
}

double SimDropSchedule::nextChange(double now) const {
    if (away_ <= 0)
        return std::numeric_limits<double>::infinity();
    if (now < 0)
        return up_;
    const double k = cycle(now);
    const double away = k * (up_ + away_) + up_;
    return now < away ? away : (k + 1) * (up_ + away_);
}
