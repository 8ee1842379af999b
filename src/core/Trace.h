#pragma once

#include <QLoggingCategory>

#include <string_view>

// Diagnostics go through Qt's logging categories, switched on with
// QT_LOGGING_RULES, e.g. "telorix.ports.debug=true" or "telorix.*=true".
// Warnings (a port that failed, a file that could not be read or written)
// are on by default.
Q_DECLARE_LOGGING_CATEGORY(lcFormula) // "telorix.formula"
Q_DECLARE_LOGGING_CATEGORY(lcPorts)   // "telorix.ports"
Q_DECLARE_LOGGING_CATEGORY(lcFile)    // "telorix.file"

// Trace of the lexer, parser and interpreter. Silent unless the environment
// variable TELORIX_TRACE is set (to anything but "0"), in which case every
// text goes to stderr as one line, or telorix.formula's debug output is on.
// Nothing the user must see goes through here.
//
// Callers that would have to build a text first check traceEnabled(), so
// that the silent case costs one load of a flag.

bool traceEnabled() noexcept;
void trace(std::string_view text) noexcept;

// Tests and tools may switch the trace on or off at run time.
void setTraceEnabled(bool on) noexcept;
