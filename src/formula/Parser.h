#pragma once

#include "Tokens.h"

#include <cstddef>
#include <string>
#include <string_view>

// Checks a token list against the grammar and writes its tokens in
// evaluation order (Rpn) into a second list.
class TParser {
public:
    // Appends to Rpn (the caller empties it first). A leading minus inserts
    // a TIntToken -1 into Tokens and turns the "-" into "*".
    bool Parse(TTokenList& Tokens, TRpnList& Rpn);

    // Message of the last failed call; empty after success.
    const std::string& ErrorMessage() const noexcept { return error_; }

    // Brackets and function calls deeper than this fail instead of running
    // the stack out; a source of 255 characters cannot get near it.
    static constexpr int MaxNesting = 256;

private:
    void Expression();
    void BinaryOperator();
    void Operand();
    void FunctionCall();
    void LeadingMinus();
    TToken* Read();
    TToken* At(std::size_t Index) const noexcept { return (*tokens_)[Index].get(); }
    bool AtEnd() const noexcept { return pos_ >= tokens_->size(); }
    void Fail(std::string_view Message);

    TTokenList* tokens_ = nullptr;
    TRpnList* upn_ = nullptr;
    std::size_t pos_ = 0;
    bool ok_ = false;
    bool tracing_ = false;
    int depth_ = 0;
    std::string error_;
};

// A parser of its own for one call, for callers that need no message.
bool Parse(TTokenList& Tokens, TRpnList& Rpn);

// A Rpn list as one line: numbers, operator and function names, channels as
// "#n", separated by blanks ("#1 2 #3 * +").
std::string RpnText(const TRpnList& Rpn);
