#pragma once

#include "FormulaError.h"
#include "Tokens.h"

#include <cstddef>
#include <string>
#include <string_view>

// Checks a token list against the grammar and writes its tokens in
// evaluation order (Rpn) into a second list.
class Parser {
public:
    // Appends to Rpn (the caller empties it first). A leading minus inserts
    // a IntToken -1 into Tokens and turns the "-" into "*".
    bool parse(TokenList& tokens, RpnList& rpn);

    // Message of the last failed call; empty after success.
    const std::string& errorMessage() const noexcept { return error_; }
    FormulaError error() const noexcept { return code_; }

    // Brackets and function calls deeper than this fail instead of running
    // the stack out; a source of 255 characters cannot get near it.
    static constexpr int maxNesting = 256;

private:
    void expression();
    void binaryOperator();
    void operand();
    void functionCall();
    void leadingMinus();
    Token* read();
    Token* at(std::size_t index) const noexcept { return (*tokens_)[index].get(); }
    bool atEnd() const noexcept { return pos_ >= tokens_->size(); }
    void fail(FormulaError error);

    TokenList* tokens_ = nullptr;
    RpnList* upn_ = nullptr;
    std::size_t pos_ = 0;
    bool ok_ = false;
    bool tracing_ = false;
    int depth_ = 0;
    std::string error_;
    FormulaError code_ = FormulaError::None;
};

// A parser of its own for one call, for callers that need no message.
bool parse(TokenList& tokens, RpnList& rpn);

// A Rpn list as one line: numbers, operator and function names, channels as
// "#n", separated by blanks ("#1 2 #3 * +").
std::string rpnText(const RpnList& rpn);
