#pragma once

#include "ChannelStore.h"

#include <algorithm>
#include <string>
#include <string_view>

// Cutting received characters into commands: from "#" to the first ";",
// at most 255 characters. Control characters have become blanks before.

// A character below 32 is shown and decoded as a blank.
inline char blanked(char C) noexcept {
    return static_cast<unsigned char>(C) < 32 ? ' ' : C;
}

// Serial lines: a character stream, fed one character at a time. Outside
// a frame everything up to the next "#" is skipped; a "#" inside a frame
// does not restart it.
class SerialFramer {
public:
    // True when C completed a frame; frame() then holds it until the next Feed.
    bool feed(char C) {
        if (complete_) {
            frame_.clear();
            complete_ = false;
            collecting_ = false;
        }
        if (!collecting_) {
            if (C != '#')
                return false;
            collecting_ = true;
            frame_.assign(1, '#');
            return false;
        }
        frame_.push_back(C);
        complete_ = C == ';' || frame_.size() >= maxCommandLength;
        return complete_;
    }
    bool inFrame() const noexcept { return collecting_ && !complete_; }
    std::string_view frame() const noexcept { return frame_; }
    void reset() noexcept {
        frame_.clear();
        collecting_ = complete_ = false;
    }

private:
    std::string frame_;
    bool collecting_ = false;
    bool complete_ = false;
};

// UDP: one datagram at a time; commands never span datagrams. onChar gets
// every character (control characters as blanks), OnCommand every command
// cut to 255 characters, in order.
template <class CharFn, class CommandFn>
void frameDatagram(std::string_view data, CharFn&& onChar, CommandFn&& onCommand) {
    std::size_t start = std::string_view::npos;
    for (std::size_t i = 0; i < data.size(); ++i) {
        const char c = blanked(data[i]);
        onChar(c);
        if (start == std::string_view::npos) {
            if (c == '#')
                start = i;
        } else if (c == ';') {
            const std::size_t len = std::min(i - start + 1, maxCommandLength);
            // Control characters inside a command arrive as blanks as well.
            char buf[maxCommandLength];
            for (std::size_t k = 0; k < len; ++k)
                buf[k] = blanked(data[start + k]);
            onCommand(std::string_view(buf, len));
            start = std::string_view::npos;
        }
    }
}
