#pragma once

#include <atomic>

// Channels below this number pass every port in both directions.
inline constexpr int FirstFilteredChannel = 50;
inline constexpr int ChannelCount = 1000;

// A port's channel filter (the port's settings page edits it, the decoder
// and the port list judge by it). The fields are atomics because the
// interface page may change them while a receive thread reads them.
struct TChannelFilter {
    std::atomic<bool> FilterActive{false};
    std::atomic<int> FilterLow{FirstFilteredChannel};
    std::atomic<int> FilterHigh{ChannelCount - 1};

    // Whether a command for Channel may pass this port.
    bool Admits(int Channel) const noexcept {
        if (Channel < FirstFilteredChannel || !FilterActive.load(std::memory_order_relaxed))
            return true;
        return Channel >= FilterLow.load(std::memory_order_relaxed) &&
               Channel <= FilterHigh.load(std::memory_order_relaxed);
    }
};
