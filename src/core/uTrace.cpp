/*
 * Writes trace texts to stderr behind an atomic flag that starts from the environment; the mutex
 * keeps a text and its newline together when several threads trace.
 */
#include "uTrace.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace {

bool EnvWantsTrace() {
    const char* v = std::getenv("TELORIX_TRACE");
    // Unset, empty and exactly "0" mean off; "00" switches on.
    return v && *v && !(v[0] == '0' && v[1] == '\0');
}

std::atomic<bool> traceOn{EnvWantsTrace()};
std::mutex traceMutex;

} // namespace

bool TraceEnabled() noexcept { return traceOn.load(std::memory_order_relaxed); }

void SetTraceEnabled(bool On) noexcept { traceOn.store(On, std::memory_order_relaxed); }

void Trace(std::string_view Text) noexcept {
    if (!TraceEnabled())
        return;
    std::lock_guard<std::mutex> lock(traceMutex);
    std::fwrite(Text.data(), 1, Text.size(), stderr);
    std::fputc('\n', stderr);
}
