#include "SheetFunction.h"

#include <atomic>

namespace {
// Installed on the main thread, read by whichever thread evaluates.
std::atomic<SheetFunction*> installed{nullptr};
} // namespace

SheetFunction::~SheetFunction() = default;

void setSheetSelector(SheetFunction* selector) noexcept {
    installed.store(selector, std::memory_order_release);
}

SheetFunction* sheetSelector() noexcept { return installed.load(std::memory_order_acquire); }
