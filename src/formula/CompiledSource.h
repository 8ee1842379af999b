#pragma once

#include "FormulaError.h"
#include "Lists.h"
#include "Tokens.h"

#include <string>
#include <string_view>

// Which kind of source an instrument has.
enum : int {
    SourceNone = 0,
    SourceFormula = 1, // numeric formula
    SourceText = 2,    // exactly one channel, text commands
    SourceOutput = 3,  // exactly one channel to send to
};

// A source compiled for its kind: tokens, reverse Polish list, the channels
// read and the output channel, with the lexer's or parser's message when
// it does not compile. Main thread (the formula language keeps its state
// in module variables).
struct CompiledSource {
    TokenList tokens;
    RpnList rpnList;
    IntList channels;
    int32_t outChannel = 0;
    bool ok = false;
    bool empty = false;
    FormulaError error = FormulaError::None;
    // What the user reads of Error; empty when it compiled or is empty.
    std::string message;
};

void compileSource(std::string_view source, int sourceKind, CompiledSource& result);

// Only the message: what the property editor shows while the user types.
std::string sourceMessage(std::string_view source, int sourceKind);
