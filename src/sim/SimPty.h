#pragma once

#include "SerialFramer.h"
#include "SimLink.h"
#include "SimSymlink.h"

#include <chrono>

// A pseudo-terminal standing in for a serial device: the panel opens
// path() (or the link kept to it) as its serial port.
class SimPty : public SimLink {
public:
    SimPty() = default;
    ~SimPty() override;
    SimPty(const SimPty&) = delete;
    SimPty& operator=(const SimPty&) = delete;

    // Before open: keep a symbolic link at Path pointing at the current
    // pseudo-terminal. False with a German Error when Path is taken.
    bool keepLinkAt(const std::string& path, std::string& error) { return link_.claim(path, error); }
    bool open(std::string& error);
    const std::string& path() const { return path_; }

    void pollFds(std::vector<pollfd>& out) const override;
    bool send(std::string_view command) override;
    void receive(const OnCommand& onCommand) override;
    std::string description() const override;
    std::string address() const override { return path_; }
    // Away both ends are closed, so a panel holding the line gets a hang-up
    // as when a USB adapter is pulled; back is a new pseudo-terminal.
    void goAway() override;
    bool comeBack(std::string& error) override { return open(error); }

private:
    int master_ = -1;
    // Kept open so the line does not hang up while no panel has it open;
    // what nobody reads is dropped (see Send).
    int slave_ = -1;
    std::chrono::steady_clock::time_point drained_ = std::chrono::steady_clock::now();
    std::string path_;
    SerialFramer framer_;
    SimSymlink link_;
};
