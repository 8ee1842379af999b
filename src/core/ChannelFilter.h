#pragma once

#include <atomic>

// Channels below this number pass every port in both directions.
inline constexpr int firstFilteredChannel = 50;
inline constexpr int channelCount = 1000;

// A port's channel filter (the port's settings page edits it, the decoder
// and the port list judge by it). The fields are atomics because the
// interface page may change them while a receive thread reads them.
struct ChannelFilter {
    std::atomic<bool> filterActive{false};
    std::atomic<int> filterLow{firstFilteredChannel};
    std::atomic<int> filterHigh{channelCount - 1};

    // Whether a command for Channel may pass this port.
    bool admits(int channel) const noexcept {
        if (channel < firstFilteredChannel || !filterActive.load(std::memory_order_relaxed))
            return true;
        return channel >= filterLow.load(std::memory_order_relaxed) &&
               channel <= filterHigh.load(std::memory_order_relaxed);
    }
};
