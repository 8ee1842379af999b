#pragma once

#include <string>

// A symbolic link the simulator keeps pointing at its current
// pseudo-terminal: the kernel may number a new one differently, the panel
// keeps the name. Never replaces anything but a symbolic link.
class SimSymlink {
public:
    SimSymlink() = default;
    ~SimSymlink() { remove(); }
    SimSymlink(const SimSymlink&) = delete;
    SimSymlink& operator=(const SimSymlink&) = delete;

    // Takes Path for the link. False with a German Error when Path exists
    // and is no symbolic link, or its folder does not exist.
    bool claim(const std::string& path, std::string& error);
    const std::string& path() const { return path_; }
    bool isClaimed() const { return !path_.empty(); }

    // Points the link at Target in one step (a panel never finds it missing
    // or half made).
    bool pointAt(const std::string& target, std::string& error);
    // Removes the link while it still points where we set it.
    void remove();

private:
    // German reason when Path is there and no symbolic link; empty if free.
    std::string occupied() const;

    std::string path_;
    std::string target_;
};
