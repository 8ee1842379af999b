#pragma once

#include "SimEndpoint.h"
#include "SimLink.h"
#include "SimTcpStream.h"

#include <chrono>

// The device connects to a panel that listens. Refused, or closed by the
// panel, it tries again every 0,5 s; the connect never blocks, so the
// scenario and signals go on meanwhile.
class SimTcpClient : public SimLink {
public:
    explicit SimTcpClient(SimEndpoint panel) : panel_(std::move(panel)) {}

    void pollFds(std::vector<pollfd>& out) const override;
    bool send(std::string_view command) override;
    void receive(const OnCommand& onCommand) override;
    std::string description() const override;
    void tick() override;
    // Away the connection is closed and not tried again until back.
    void goAway() override;
    bool comeBack(std::string& error) override;

private:
    using Clock = std::chrono::steady_clock;
    void connect();
    void finishConnect();
    void failed(int error);

    SimEndpoint panel_;
    SimTcpStream stream_;
    bool connecting_ = false;
    bool away_ = false;
    Clock::time_point retryAt_ = Clock::now();
    int lastError_ = -1;  // said once, not on every try
};
