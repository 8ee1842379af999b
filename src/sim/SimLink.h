#pragma once

#include <functional>
#include <string>
#include <string_view>

// The simulated device's line to the panel: a file descriptor to wait on,
// sending a command, and the commands that arrived.
class TSimLink {
public:
    using TOnCommand = std::function<void(std::string_view Command)>;

    virtual ~TSimLink() = default;
    virtual int Fd() const = 0;
    // False when the command did not go out (nobody listening, line full).
    virtual bool Send(std::string_view Command) = 0;
    // Reads everything there is without waiting.
    virtual void Receive(const TOnCommand& OnCommand) = 0;
    // Where the panel finds the device, for the start message.
    virtual std::string Description() const = 0;
};
