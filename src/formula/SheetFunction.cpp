#include "SheetFunction.h"

#include <atomic>

namespace {
// Installed on the main thread, read by whichever thread evaluates.
std::atomic<TSheetFunction*> installed{nullptr};
} // namespace

TSheetFunction::~TSheetFunction() = default;

void SetSheetSelector(TSheetFunction* Selector) noexcept {
    installed.store(Selector, std::memory_order_release);
}

TSheetFunction* SheetSelector() noexcept { return installed.load(std::memory_order_acquire); }
