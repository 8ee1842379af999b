#pragma once

// What the port benchmarks decode into: a counter as the only reader of
// channel 5.

#include "ChannelStore.h"

#include <atomic>
#include <cstdint>
#include <mutex>

// Counts what the decoder hands to the reader of channel 5.
class DecodeCounter : public RecalcTarget {
public:
    std::atomic<long> N{0};
    void recalcNumber(Element*) override { N.fetch_add(1, std::memory_order_relaxed); }
    void recalcText(Element*) override { N.fetch_add(1, std::memory_order_relaxed); }
};

// Installs the counter for the benchmark's lifetime.
struct DecodeSetup {
    DecodeCounter counter;
    DecodeSetup() {
        std::lock_guard<std::mutex> lock(channelStore().decodeLock);
        channelStore().setRecalcTarget(&counter);
        channelStore().addReader(5, reader());
    }
    ~DecodeSetup() {
        std::lock_guard<std::mutex> lock(channelStore().decodeLock);
        channelStore().setRecalcTarget(nullptr);
        channelStore().clearReaders();
    }
    // Never followed by the decoder: any address names the reader.
    static Element* reader() { return reinterpret_cast<Element*>(static_cast<std::uintptr_t>(0x10000)); }
};
