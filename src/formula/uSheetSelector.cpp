#include "uSheetSelector.h"

#include <atomic>

namespace {
// Installed on the main thread, read by whichever thread evaluates.
std::atomic<TSheetSelector*> installed{nullptr};
} // namespace

TSheetSelector::~TSheetSelector() = default;

void SetSheetSelector(TSheetSelector* Selector) noexcept {
    installed.store(Selector, std::memory_order_release);
}

TSheetSelector* SheetSelector() noexcept { return installed.load(std::memory_order_acquire); }
