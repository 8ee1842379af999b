#pragma once

#include <cstdint>
#include <vector>

class Element;

// Removes Item from V, looking from the back: lists of instruments are
// emptied last first, so a whole sheet goes in linear time.
template <class T>
void eraseFromBack(std::vector<T*>& V, const T* item) {
    for (auto it = V.end(); it != V.begin();) {
        --it;
        if (*it == item) {
            V.erase(it);
            return;
        }
    }
}

// Growable list of 32-bit integers: the channel numbers a formula reads.
class IntList {
public:
    explicit IntList(int initialCount = 0) : items_(initialCount > 0 ? initialCount : 0, 0) {}

    int count() const noexcept { return static_cast<int>(items_.size()); }
    int32_t items(int index) const { return items_[index]; }
    int32_t& items(int index) { return items_[index]; }
    int32_t operator[](int index) const { return items_[index]; }
    void add(int32_t item) { items_.push_back(item); }
    void clear() noexcept {
        items_.clear();
        items_.shrink_to_fit();
    }
    bool contains(int32_t item) const noexcept {
        for (int32_t v : items_)
            if (v == item)
                return true;
        return false;
    }

    auto begin() const noexcept { return items_.begin(); }
    auto end() const noexcept { return items_.end(); }

private:
    std::vector<int32_t> items_;
};

// Growable list of instrument references. Never owns what it points to.
class PtrList {
public:
    int count() const noexcept { return static_cast<int>(items_.size()); }
    Element* items(int index) const { return items_[index]; }
    Element* operator[](int index) const { return items_[index]; }
    void add(Element* item) { items_.push_back(item); }
    void clear() noexcept {
        items_.clear();
        items_.shrink_to_fit();
    }
    bool contains(const Element* item) const noexcept {
        for (const Element* p : items_)
            if (p == item)
                return true;
        return false;
    }
    // Removes every occurrence; used when an instrument is destroyed.
    void remove(const Element* item) noexcept {
        std::erase(items_, item);
    }

    auto begin() const noexcept { return items_.begin(); }
    auto end() const noexcept { return items_.end(); }

private:
    std::vector<Element*> items_;
};
