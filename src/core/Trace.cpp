#include "Trace.h"

#include <QDebug>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace {

bool EnvWantsTrace() {
    const char* v = std::getenv("TELORIX_TRACE");
    return v && *v && !(v[0] == '0' && v[1] == '\0');
}

std::atomic<bool> traceOn{EnvWantsTrace()};
std::mutex traceMutex;

} // namespace

Q_LOGGING_CATEGORY(lcFormula, "telorix.formula", QtWarningMsg)
Q_LOGGING_CATEGORY(lcPorts, "telorix.ports", QtWarningMsg)
Q_LOGGING_CATEGORY(lcFile, "telorix.file", QtWarningMsg)

bool TraceEnabled() noexcept {
    return traceOn.load(std::memory_order_relaxed) || lcFormula().isDebugEnabled();
}

void SetTraceEnabled(bool On) noexcept { traceOn.store(On, std::memory_order_relaxed); }

void Trace(std::string_view Text) noexcept {
    if (!traceOn.load(std::memory_order_relaxed)) {
        if (lcFormula().isDebugEnabled())
            qCDebug(lcFormula).noquote() << QString::fromUtf8(Text.data(), qsizetype(Text.size()));
        return;
    }
    std::lock_guard<std::mutex> lock(traceMutex);
    std::fwrite(Text.data(), 1, Text.size(), stderr);
    std::fputc('\n', stderr);
}
