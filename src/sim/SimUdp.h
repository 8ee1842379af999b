#pragma once

#include "SimLink.h"

#include <cstdint>

// UDP on 127.0.0.1 only: the socket is connected to the panel's port, so
// datagrams from anyone else never reach the simulator.
class SimUdp : public SimLink {
public:
    SimUdp() = default;
    ~SimUdp() override;
    SimUdp(const SimUdp&) = delete;
    SimUdp& operator=(const SimUdp&) = delete;

    // False with a German Error when the port cannot be taken.
    bool open(std::uint16_t localPort, std::uint16_t peerPort, std::string& error);

    void pollFds(std::vector<pollfd>& out) const override;
    bool send(std::string_view command) override;
    void receive(const OnCommand& onCommand) override;
    std::string description() const override;
    // Away the socket is closed; back it takes the same ports again.
    void goAway() override;
    bool comeBack(std::string& error) override;

private:
    bool bindPorts(std::string& error);

    int fd_ = -1;
    std::uint16_t local_ = 0;
    std::uint16_t peer_ = 0;
};
