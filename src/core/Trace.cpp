/*
 * Writes trace lines to stderr while an atomic switch is on; otherwise they go to the formula
 * logging category if its debug level is enabled, or nowhere. The environment sets the switch at
 * startup.
 */
#include "Trace.h"

#include <QDebug>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace {

// Unset, empty and exactly "0" mean off; "00" or "false" mean on.
bool envWantsTrace() {
    const char* v = std::getenv("TELORIX_TRACE");
    return v && *v && !(v[0] == '0' && v[1] == '\0');
}

std::atomic<bool> traceOn{envWantsTrace()};
std::mutex traceMutex;

} // namespace

Q_LOGGING_CATEGORY(lcFormula, "telorix.formula", QtWarningMsg)
Q_LOGGING_CATEGORY(lcPorts, "telorix.ports", QtWarningMsg)
Q_LOGGING_CATEGORY(lcFile, "telorix.file", QtWarningMsg)

bool traceEnabled() noexcept {
    return traceOn.load(std::memory_order_relaxed) || lcFormula().isDebugEnabled();
}

void setTraceEnabled(bool on) noexcept { traceOn.store(on, std::memory_order_relaxed); }

void trace(std::string_view text) noexcept {
    if (!traceOn.load(std::memory_order_relaxed)) {
        if (lcFormula().isDebugEnabled())
            qCDebug(lcFormula).noquote() << QString::fromUtf8(text.data(), qsizetype(text.size()));
        return;
    }
    // Keeps a text and its line break together when several threads trace.
    std::lock_guard<std::mutex> lock(traceMutex);
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fputc('\n', stderr);
}
