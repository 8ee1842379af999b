#pragma once

#include "Lists.h"
#include "Tokens.h"

#include <cstddef>
#include <string>
#include <string_view>

// Cuts a formula into tokens and collects the channels it reads.
class TLexer {
public:
    // Appends to Tokens and Channels (the caller empties them first). Ok: the
    // whole text became tokens. Empty: nothing but blanks and control
    // characters. On an error the tokens made so far stay in the list.
    void Tokenise(std::string_view Source, TTokenList& Tokens, TIntList& Channels, bool& Ok,
                  bool& Empty);

    // Message of the last failed call; empty after success or an empty text.
    const std::string& ErrorMessage() const noexcept { return error_; }

private:
    bool ReadNumber(std::size_t& Pos);
    bool ReadChannel(std::size_t& Pos);
    bool ReadString(std::size_t& Pos);
    bool ReadOperator(std::size_t& Pos);
    bool ReadFunction(std::size_t& Pos);
    void Fail(std::string_view Message, std::size_t Pos, bool TraceError = true);

    std::string_view text_;
    TTokenList* tokens_ = nullptr;
    TIntList* channels_ = nullptr;
    bool tracing_ = false;
    std::string error_;
};

// A lexer of its own for one call, for callers that need no message.
void Tokenise(std::string_view Source, TTokenList& Tokens, TIntList& Channels, bool& Ok, bool& Empty);
