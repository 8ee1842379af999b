#pragma once

#include "Lists.h"
#include "FormulaError.h"
#include "Tokens.h"

#include <cstddef>
#include <string>
#include <string_view>

// Cuts a formula into tokens and collects the channels it reads.
class Lexer {
public:
    // Appends to Tokens and Channels (the caller empties them first). Ok: the
    // whole text became tokens. Empty: nothing but blanks and control
    // characters. On an error the tokens made so far stay in the list.
    void tokenise(std::string_view source, TokenList& tokens, IntList& channels, bool& ok,
                  bool& empty);

    // Message of the last failed call; empty after success or an empty text.
    const std::string& errorMessage() const noexcept { return error_; }
    FormulaError error() const noexcept { return code_; }

private:
    bool readNumber(std::size_t& pos);
    bool readChannel(std::size_t& pos);
    bool readString(std::size_t& pos);
    bool readOperator(std::size_t& pos);
    bool readFunction(std::size_t& pos);
    void fail(FormulaError error, std::size_t pos, bool traceError = true);

    std::string_view text_;
    TokenList* tokens_ = nullptr;
    IntList* channels_ = nullptr;
    bool tracing_ = false;
    std::string error_;
    FormulaError code_ = FormulaError::None;
};

// A lexer of its own for one call, for callers that need no message.
void tokenise(std::string_view source, TokenList& tokens, IntList& channels, bool& ok, bool& empty);
