#pragma once

#include "SerialFramer.h"
#include "SimLink.h"

#include <chrono>

// A pseudo-terminal standing in for a serial device: the panel opens
// path() as its serial port.
class SimPty : public SimLink {
public:
    SimPty() = default;
    ~SimPty() override;
    SimPty(const SimPty&) = delete;
    SimPty& operator=(const SimPty&) = delete;

    bool open(std::string& error);
    const std::string& path() const { return path_; }

    int fd() const override { return master_; }
    bool send(std::string_view command) override;
    void receive(const OnCommand& onCommand) override;
    std::string description() const override;

private:
    int master_ = -1;
    // Kept open so the line does not hang up while no panel has it open;
    // what nobody reads is dropped (see Send).
    int slave_ = -1;
    std::chrono::steady_clock::time_point drained_ = std::chrono::steady_clock::now();
    std::string path_;
    SerialFramer framer_;
};
