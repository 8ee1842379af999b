#pragma once

#include "SimLink.h"

#include <cstdint>

// UDP on 127.0.0.1 only: the socket is connected to the panel's port, so
// datagrams from anyone else never reach the simulator.
class TSimUdp : public TSimLink {
public:
    TSimUdp() = default;
    ~TSimUdp() override;
    TSimUdp(const TSimUdp&) = delete;
    TSimUdp& operator=(const TSimUdp&) = delete;

    // False with a German Error when the port cannot be taken.
    bool Open(std::uint16_t LocalPort, std::uint16_t PeerPort, std::string& Error);

    int Fd() const override { return fd_; }
    bool Send(std::string_view Command) override;
    void Receive(const TOnCommand& OnCommand) override;
    std::string Description() const override;

private:
    int fd_ = -1;
    std::uint16_t local_ = 0;
    std::uint16_t peer_ = 0;
};
