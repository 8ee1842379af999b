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
    // The same as feeding every character of Data (raw: control characters
    // become blanks here) and handing each completed frame to onFrame, but
    // a block at a time: a frame that lies whole in Data is handed over
    // from there without a copy.
    template <class OnFrame>
    void feedBlock(std::string_view data, OnFrame&& onFrame) {
        if (complete_) {
            frame_.clear();
            complete_ = collecting_ = false;
        }
        std::size_t i = 0;
        const std::size_t n = data.size();
        while (i < n) {
            std::size_t start = std::string_view::npos; // where a frame began in Data
            if (!collecting_) {
                const std::size_t hash = data.find('#', i);
                if (hash == std::string_view::npos)
                    return;
                collecting_ = true;
                frame_.assign(1, '#');
                start = hash;
                i = hash + 1;
            }
            const std::size_t room = maxCommandLength - frame_.size();
            const std::size_t limit = std::min(n - i, room);
            const std::size_t semi = data.substr(i, limit).find(';');
            if (semi == std::string_view::npos && limit < room) {
                appendBlanked(data.substr(i, limit)); // the frame goes on in the next block
                return;
            }
            // Ends at ";" or, without one, where the frame reaches its longest.
            const std::size_t take = semi == std::string_view::npos ? limit : semi + 1;
            if (start != std::string_view::npos && !hasControl(data.substr(start, take + 1))) {
                onFrame(data.substr(start, take + 1));
            } else {
                appendBlanked(data.substr(i, take));
                onFrame(std::string_view(frame_));
            }
            frame_.clear();
            collecting_ = false;
            i += take;
        }
    }
    bool inFrame() const noexcept { return collecting_ && !complete_; }
    std::string_view frame() const noexcept { return frame_; }
    void reset() noexcept {
        frame_.clear();
        collecting_ = complete_ = false;
    }

private:
    static bool hasControl(std::string_view S) noexcept {
        for (char c : S)
            if (static_cast<unsigned char>(c) < 32)
                return true;
        return false;
    }
    void appendBlanked(std::string_view S) {
        for (char c : S)
            frame_.push_back(blanked(c));
    }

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
