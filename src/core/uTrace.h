#pragma once

#include <string_view>

// Diagnostic trace of the lexer, parser and interpreter. Silent unless the
// environment variable TELORIX_TRACE is set (to anything but "0"), in which
// case every text goes to stderr as one line. Nothing the user must see goes
// through here.
//
// Callers that would have to build a text first check TraceEnabled(), so
// that the silent case costs one load of a flag.

bool TraceEnabled() noexcept;
void Trace(std::string_view Text) noexcept;

// Tests and tools may switch the trace on or off at run time.
void SetTraceEnabled(bool On) noexcept;
