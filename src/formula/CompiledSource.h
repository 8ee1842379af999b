#pragma once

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
struct TCompiledSource {
    TTokenList Tokens;
    TRpnList RpnList;
    TIntList Channels;
    int32_t OutChannel = 0;
    bool Ok = false;
    bool Empty = false;
    std::string Message; // empty when it compiled or is empty
};

void CompileSource(std::string_view Source, int SourceKind, TCompiledSource& Result);

// Only the message: what the property editor shows while the user types.
std::string SourceMessage(std::string_view Source, int SourceKind);
