#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <poll.h>

// The simulated device's line to the panel: the descriptors to wait on,
// sending a command, and the commands that arrived. A line can go away
// (unplugged) and come back.
class SimLink {
public:
    using OnCommand = std::function<void(std::string_view command)>;
    using OnReport = std::function<void(const std::string& text)>;

    virtual ~SimLink() = default;
    // What to wait on; nothing while the line is away or between tries.
    virtual void pollFds(std::vector<pollfd>& out) const = 0;
    // False when the command did not go out (nobody listening, line full,
    // line away).
    virtual bool send(std::string_view command) = 0;
    // Handles everything there is without waiting: commands, panels
    // connecting, connections ending.
    virtual void receive(const OnCommand& onCommand) = 0;
    // Where the panel finds the device, for the start message.
    virtual std::string description() const = 0;
    // The path the panel opens, when it changes from one line to the next
    // (a pseudo-terminal's); empty otherwise.
    virtual std::string address() const { return {}; }

    // Closes everything the panel could reach.
    virtual void goAway() {}
    // Opens it again; false with a German Error when that failed.
    virtual bool comeBack(std::string& error) {
        (void)error;
        return true;
    }
    // Called on every pass of the main loop (at least every 100 ms), for
    // what is due by time, such as trying to connect again.
    virtual void tick() {}

    // What happens to the connection, for --verbose.
    void setReport(OnReport report) { report_ = std::move(report); }
    // What is always said, a line each, at once (a broker connection made or
    // lost): whoever waits for it learns of it.
    void setNotice(OnReport notice) { notice_ = std::move(notice); }

protected:
    void report(const std::string& text) const {
        if (report_)
            report_(text);
    }
    void notice(const std::string& text) const {
        if (notice_)
            notice_(text);
    }

private:
    OnReport report_;
    OnReport notice_;
};
