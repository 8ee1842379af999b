#pragma once

#include <cstdint>
#include <random>

// The waits between attempts to get a lost line back: 0,5 s, doubling up
// to 10 s, each shortened by a random part of up to a quarter so that
// several panels that lost the same device do not knock in step.
class Backoff {
public:
    static constexpr int64_t firstMs = 500;
    static constexpr int64_t longestMs = 10000;

    Backoff() : random_(std::random_device{}()) {}
    explicit Backoff(uint32_t seed) : random_(seed) {}

    // The wait before the next attempt; each call doubles the next one.
    int64_t next() {
        const int64_t full = current_;
        current_ = current_ >= longestMs / 2 ? longestMs : current_ * 2;
        std::uniform_int_distribution<int64_t> cut(0, full / 4);
        return full - cut(random_);
    }
    // The line is back: the next loss starts at the shortest wait.
    void reset() { current_ = firstMs; }

private:
    int64_t current_ = firstMs;
    std::minstd_rand random_;
};
