#pragma once

#include <cstddef>
#include <mutex>
#include <vector>

// Two buffers between one producer thread and the main thread. The
// producer appends to one under a short lock; the main thread swaps them
// and works on the taken one outside the lock. They grow as needed, so no
// sample is ever dropped however long the main thread is held up.
template <class T>
class SampleBuffer {
public:
    // A buffer that grew this large in a burst is given back after use.
    static constexpr std::size_t keepCapacity = 64 * 1024;

    void push(const T& sample) {
        std::lock_guard<std::mutex> lock(lock_);
        filling_->push_back(sample);
        ++pushed_;
    }

    // The samples pushed since the last Take, oldest first; the main
    // thread's until its next Take. Empty when nothing came.
    std::vector<T>& take() {
        taken_->clear();
        if (taken_->capacity() > keepCapacity)
            std::vector<T>().swap(*taken_);
        std::lock_guard<std::mutex> lock(lock_);
        std::swap(filling_, taken_);
        return *taken_;
    }

    // Whether samples wait for the next Take.
    bool waiting() const {
        std::lock_guard<std::mutex> lock(lock_);
        return !filling_->empty();
    }
    // Samples pushed since construction or Clear.
    long long pushed() const {
        std::lock_guard<std::mutex> lock(lock_);
        return pushed_;
    }
    // Drops what waits and what was taken.
    void clear() {
        std::lock_guard<std::mutex> lock(lock_);
        a_.clear();
        b_.clear();
        pushed_ = 0;
    }

private:
    mutable std::mutex lock_;
    std::vector<T> a_;
    std::vector<T> b_;
    std::vector<T>* filling_ = &a_;
    std::vector<T>* taken_ = &b_;
    long long pushed_ = 0;
};
