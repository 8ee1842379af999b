#pragma once

// When the simulated device is there: Up seconds there, Away seconds gone,
// and again, counted from the start. Without a schedule it stays.
class SimDropSchedule {
public:
    SimDropSchedule() = default;
    SimDropSchedule(double up, double away);

    bool isUp(double now) const;
    // The next time after Now at which isUp changes; infinity if never.
    double nextChange(double now) const;

private:
    double cycle(double now) const;

    double up_ = 0.0;
    double away_ = 0.0;
};
