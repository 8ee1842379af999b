#pragma once

#include <cstdint>
#include <vector>

class TElement;

// Removes Item from V, looking from the back: lists of instruments are
// emptied last first, so a whole sheet goes in linear time.
template <class T>
void EraseFromBack(std::vector<T*>& V, const T* Item) {
    for (auto it = V.end(); it != V.begin();) {
        --it;
        if (*it == Item) {
            V.erase(it);
            return;
        }
    }
}

// Growable list of 32-bit integers: the channel numbers a formula reads.
class TIntList {
public:
    explicit TIntList(int InitialCount = 0) : items_(InitialCount > 0 ? InitialCount : 0, 0) {}

    int Count() const noexcept { return static_cast<int>(items_.size()); }
    int32_t Items(int Index) const { return items_[Index]; }
    int32_t& Items(int Index) { return items_[Index]; }
    int32_t operator[](int Index) const { return items_[Index]; }
    void Add(int32_t Item) { items_.push_back(Item); }
    void Clear() noexcept {
        items_.clear();
        items_.shrink_to_fit();
    }
    bool Contains(int32_t Item) const noexcept {
        for (int32_t v : items_)
            if (v == Item)
                return true;
        return false;
    }

    auto begin() const noexcept { return items_.begin(); }
    auto end() const noexcept { return items_.end(); }

private:
    std::vector<int32_t> items_;
};

// Growable list of instrument references. Never owns what it points to.
class TPtrList {
public:
    int Count() const noexcept { return static_cast<int>(items_.size()); }
    TElement* Items(int Index) const { return items_[Index]; }
    TElement* operator[](int Index) const { return items_[Index]; }
    void Add(TElement* Item) { items_.push_back(Item); }
    void Clear() noexcept {
        items_.clear();
        items_.shrink_to_fit();
    }
    bool Contains(const TElement* Item) const noexcept {
        for (const TElement* p : items_)
            if (p == Item)
                return true;
        return false;
    }
    // Removes every occurrence; used when an instrument is destroyed.
    void Remove(const TElement* Item) noexcept {
        std::erase(items_, Item);
    }

    auto begin() const noexcept { return items_.begin(); }
    auto end() const noexcept { return items_.end(); }

private:
    std::vector<TElement*> items_;
};
