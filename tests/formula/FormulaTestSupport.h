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
inline std::string Describe(const TToken& T) {
    switch (T.Kind) {
    case KindInt:
        return "I:" + std::to_string(static_cast<const TIntToken&>(T).Value);
    case KindReal: {
        char buf[32];
        const auto res = std::to_chars(buf, buf + sizeof buf, static_cast<const TRealToken&>(T).Value);
        return "R:" + std::string(buf, res.ptr);
    }
    case KindString:
        return "S:" + static_cast<const TStringToken&>(T).Text;
    case KindOperator:
        return "O:" + std::string(OperatorName(static_cast<const TOperatorToken&>(T).Number));
    case KindFunction:
        return "F:" + std::string(FunctionName(static_cast<const TFunctionToken&>(T).Number));
    case KindChannel:
        return "C:" + std::to_string(static_cast<const TChannelToken&>(T).Channel);
    default:
        return "?" + std::to_string(T.Kind);
    }
}

inline std::string Describe(const TTokenList& Tokens) {
    std::string s;
    for (const auto& t : Tokens) {
        if (!s.empty())
            s += ' ';
        s += Describe(*t);
    }
    return s;
}

// A formula through lexer and parser, with everything the tests look at.
struct TCompiled {
    TTokenList Tokens;
    TIntList Channels;
    TRpnList Rpn;
    bool LexOk = false;
    bool ParseOk = false;
    std::string Error;
};

inline void Compile(std::string_view Source, TCompiled& C) {
    TLexer lexer;
    TParser parser;
    bool empty = false;
    lexer.Tokenise(Source, C.Tokens, C.Channels, C.LexOk, empty);
    if (!C.LexOk) {
        C.Error = lexer.ErrorMessage();
        return;
    }
    C.ParseOk = parser.Parse(C.Tokens, C.Rpn);
    C.Error = parser.ErrorMessage();
}

} // namespace formula_test
