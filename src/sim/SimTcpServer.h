#pragma once

#include "SimLink.h"
#include "SimTcpStream.h"

#include <cstdint>

// The device listens on 127.0.0.1 and talks with one panel at a time;
// another panel connecting meanwhile is closed at once.
class SimTcpServer : public SimLink {
public:
    SimTcpServer() = default;
    ~SimTcpServer() override { goAway(); }
    SimTcpServer(const SimTcpServer&) = delete;
    SimTcpServer& operator=(const SimTcpServer&) = delete;

    // False with a German Error when the port cannot be taken.
    bool open(std::uint16_t port, std::string& error);

    void pollFds(std::vector<pollfd>& out) const override;
    bool send(std::string_view command) override { return panel_.send(command); }
    void receive(const OnCommand& onCommand) override;
    std::string description() const override;
    // Away the connection and the listening socket are closed, so a panel
    // trying meanwhile is refused; back it listens on the same port.
    void goAway() override;
    bool comeBack(std::string& error) override { return listen(error); }

private:
    bool listen(std::string& error);
    void acceptPanels();

    int listen_ = -1;
    std::uint16_t port_ = 0;
    SimTcpStream panel_;
};
