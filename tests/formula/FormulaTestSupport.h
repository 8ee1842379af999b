/*
 * Runs a formula's source through lexer and parser and turns tokens into short text, so that tests
 * can compare token lists as plain strings. compile fills a Compiled with the results of both
 * stages; describe works on the tokens it leaves there.
 */
#pragma once

#include "Lexer.h"
#include "Parser.h"
#include "Lists.h"
#include "Tokens.h"

#include <charconv>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace formula_test {

// One token as "I:3", "R:3.25", "S:text", "O:<=", "F:max", "C:5".
inline std::string describe(const Token& T) {
    switch (T.kind) {
    case kindInt:
        return "I:" + std::to_string(static_cast<const IntToken&>(T).value);
    case kindReal: {
        char buf[32];
        // Without a precision to_chars writes the shortest digits that read back as the same
        // double, whatever the locale. It adds no terminating zero, hence the end taken from
        // res.ptr.
        const auto res = std::to_chars(buf, buf + sizeof buf, static_cast<const RealToken&>(T).value);
        return "R:" + std::string(buf, res.ptr);
    }
    case kindString:
        return "S:" + static_cast<const StringToken&>(T).text;
    case kindOperator:
        return "O:" + std::string(operatorName(static_cast<const OperatorToken&>(T).number));
    case kindFunction:
        return "F:" + std::string(functionName(static_cast<const FunctionToken&>(T).number));
    case kindChannel:
        return "C:" + std::to_string(static_cast<const ChannelToken&>(T).channel);
    default:
        return "?" + std::to_string(T.kind);
    }
}

inline std::string describe(const TokenList& tokens) {
    std::string s;
    for (const auto& t : tokens) {
        if (!s.empty())
            s += ' ';
        s += describe(*t);
    }
    return s;
}

// A formula through lexer and parser, with everything the tests look at.
struct Compiled {
    TokenList tokens;
    IntList channels;
    // Points at tokens owned by the list above, so it is usable only while that list lives.
    RpnList rpn;
    bool lexOk = false;
    bool parseOk = false;
    std::string error;
};

inline void compile(std::string_view source, Compiled& C) {
    Lexer lexer;
    Parser parser;
    bool empty = false;
    lexer.tokenise(source, C.tokens, C.channels, C.lexOk, empty);
    // After a lexer error the parser is not run: parseOk stays false.
    if (!C.lexOk) {
        C.error = lexer.errorMessage();
        return;
    }
    C.parseOk = parser.parse(C.tokens, C.rpn);
    C.error = parser.errorMessage();
}

} // namespace formula_test
