#pragma once

#include <functional>
#include <string>
#include <string_view>

// The simulated device's line to the panel: a file descriptor to wait on,
// sending a command, and the commands that arrived.
class SimLink {
public:
    using OnCommand = std::function<void(std::string_view command)>;

    virtual ~SimLink() = default;
    virtual int fd() const = 0;
    // False when the command did not go out (nobody listening, line full).
    virtual bool send(std::string_view command) = 0;
    // Reads everything there is without waiting.
    virtual void receive(const OnCommand& onCommand) = 0;
    // Where the panel finds the device, for the start message.
    virtual std::string description() const = 0;
};
