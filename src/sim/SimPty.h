#pragma once

#include "SerialFramer.h"
#include "SimLink.h"

#include <chrono>

// A pseudo-terminal standing in for a serial device: the panel opens
// Path() as its serial port.
class TSimPty : public TSimLink {
public:
    TSimPty() = default;
    ~TSimPty() override;
    TSimPty(const TSimPty&) = delete;
    TSimPty& operator=(const TSimPty&) = delete;

    bool Open(std::string& Error);
    const std::string& Path() const { return path_; }

    int Fd() const override { return master_; }
    bool Send(std::string_view Command) override;
    void Receive(const TOnCommand& OnCommand) override;
    std::string Description() const override;

private:
    int master_ = -1;
    // Kept open so the line does not hang up while no panel has it open;
    // what nobody reads is dropped (see Send).
    int slave_ = -1;
    std::chrono::steady_clock::time_point drained_ = std::chrono::steady_clock::now();
    std::string path_;
    TSerialFramer framer_;
};
