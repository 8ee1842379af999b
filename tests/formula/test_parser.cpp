#include "FormulaTestSupport.h"

#include "Interpreter.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using formula_test::Compile;
using formula_test::Describe;
using formula_test::TCompiled;

namespace {

struct TParseCase {
    std::string Source;
    std::string Rpn;
};

TEST(Parser, WritesTokensInEvaluationOrder) {
    const std::vector<TParseCase> cases = {
        {"#1", "#1"},
        {"#1+2*#3", "#1 2 #3 * +"},
        {"(#1+2)*#3", "#1 2 + #3 *"},
        {"1+2*3-4", "1 2 3 * + 4 -"},
        {"1*2+3*4", "1 2 * 3 4 * +"},
        {"1-2-3", "1 2 - 3 -"},
        {"8/4/2", "8 4 / 2 /"},
        {"2^3^2", "2 3 ^ 2 ^"},
        {"1+2^3*4", "1 2 3 ^ 4 * +"},
        {"1+2>3", "1 2 + 3 >"},
        {"1<2*3+4", "1 2 3 * 4 + <"},
        {"1==2/=3", "1 2 == 3 /="},
        {"#1==2", "#1 2 =="},
        {"1<=2", "1 2 <="},
        {"1>=2", "1 2 >="},
        {"2.5*2", "2,5 2 *"},
        {"((1))", "1"},
        {"max(#1;#2;#3)", "#1 #2 #3 max"},
        {"min(1;max(2;3))*2", "1 2 3 max min 2 *"},
        {"if(#1>5;1;0)", "#1 5 > 1 0 if"},
        {"if(#1;2)", "#1 2 if"},
        {"pi()", "pi"},
        {"2*pi()", "2 pi *"},
        {"sheet(#7)", "#7 sheet"},
        // What follows the top-level expression is not read.
        {"#1)", "#1"},
        {"#1;#2", "#1"},
        {"1+2)*3", "1 2 +"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Source);
        TCompiled r;
        Compile(c.Source, r);
        ASSERT_TRUE(r.LexOk);
        EXPECT_TRUE(r.ParseOk) << r.Error;
        EXPECT_EQ(r.Error, "");
        EXPECT_EQ(RpnText(r.Rpn), c.Rpn);
    }
}

// A leading minus becomes "-1 *" wherever an expression starts: at the
// start, after "(" and at the start of each function argument.
TEST(Parser, LeadingMinusMultipliesByMinusOne) {
    const std::vector<TParseCase> cases = {
        {"-#5", "-1 #5 *"},
        {"-2^2", "-1 2 * 2 ^"},
        {"-2+3", "-1 2 * 3 +"},
        {"-(1+2)", "-1 1 2 + *"},
        {"2*(-3)", "2 -1 3 * *"},
        {"(-#1)*2", "-1 #1 * 2 *"},
        {"max(-1;-#2)", "-1 1 * -1 #2 * max"},
        {"if(1;2;-pi())", "1 2 -1 pi * if"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Source);
        TCompiled r;
        Compile(c.Source, r);
        ASSERT_TRUE(r.ParseOk) << r.Error;
        EXPECT_EQ(RpnText(r.Rpn), c.Rpn);
    }
}

TEST(Parser, LeadingMinusInsertsATokenTheListOwns) {
    TCompiled r;
    Compile("1+(-#5)", r);
    ASSERT_TRUE(r.ParseOk) << r.Error;
    EXPECT_EQ(Describe(r.Tokens), "I:1 O:+ O:( I:-1 O:* C:5 O:)");
    const auto& mul = static_cast<const TOperatorToken&>(*r.Tokens[4]);
    EXPECT_EQ(mul.Number, opMul);
    EXPECT_EQ(mul.Operation, &Mul);
    // Every Rpn entry points at a token of the list.
    for (const TToken* t : r.Rpn)
        EXPECT_TRUE(std::any_of(r.Tokens.begin(), r.Tokens.end(),
                                [t](const auto& owned) { return owned.get() == t; }));
}

struct TArgCase {
    std::string Source;
    std::vector<int> ArgCounts; // of the function tokens, in Rpn order
};

TEST(Parser, FunctionTokenGetsNumberOfArgumentsWritten) {
    const std::vector<TArgCase> cases = {
        {"pi()", {0}},
        {"min(5)", {1}},
        {"sheet(1)", {1}},
        {"if(1;2)", {2}},
        {"if(1;2;3)", {3}},
        {"max(#1;#2;#3)", {3}},
        {"max(1;2;3;4;5;6;7;8;9;10)", {10}},
        {"max(min(1;2;3);pi())", {3, 0, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Source);
        TCompiled r;
        Compile(c.Source, r);
        ASSERT_TRUE(r.ParseOk) << r.Error;
        std::vector<int> counts;
        for (const TToken* t : r.Rpn)
            if (t->Kind == KindFunction)
                counts.push_back(static_cast<const TFunctionToken*>(t)->ArgCount);
        EXPECT_EQ(counts, c.ArgCounts);
    }
}

struct TParseErrorCase {
    std::string Source;
    std::string Message;
};

TEST(Parser, RejectsWithTheFirstErrorsMessage) {
    const std::string incomplete = "Parser: Statement incomplete";
    const std::string expectedOperator = "Unclassifiable statement, expected operator";
    const std::string wrongOperator = "Unclassifiable statement, missing or wrong operator";
    const std::string expectedOperand = "Unclassifiable statement, expected operand";
    const std::string closingBracket = "Closing bracket expected";
    const std::string expectedBracket = "Parser: Expected '(' ";
    const std::string argumentCount = "Parser: Wrong number of arguments!";
    const std::vector<TParseErrorCase> cases = {
        {"1+", incomplete},
        {"-", incomplete},
        {"2*(", incomplete},
        {"max(", incomplete},
        {"max(1", incomplete},
        {"max(1;", incomplete},
        {"1 2", expectedOperator},
        {"1+2 3", expectedOperator},
        {"(1)#2", expectedOperator},
        {"max(1 2)", expectedOperator},
        {"#1=2", wrongOperator},
        {"1+2=3", wrongOperator},
        {"min(1,2)", wrongOperator},
        {"1(2)", wrongOperator},
        {"2*-3", expectedOperand},
        {"'abc'", expectedOperand},
        {"1+'abc'", expectedOperand},
        {"+1", expectedOperand},
        {")", expectedOperand},
        {"--1", expectedOperand},
        {"max(;1)", expectedOperand},
        {"(1+2", closingBracket},
        {"((1)", closingBracket},
        {"(1;2)", closingBracket},
        {"pi", expectedBracket},
        {"pi+1", expectedBracket},
        {"2*max 1", expectedBracket},
        {"max()", argumentCount},
        {"sheet()", argumentCount},
        {"if(#1)", argumentCount},
        {"if(1;2;3;4)", argumentCount},
        {"sheet(2;3)", argumentCount},
        {"pi(1)", argumentCount},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Source);
        TCompiled r;
        Compile(c.Source, r);
        ASSERT_TRUE(r.LexOk);
        EXPECT_FALSE(r.ParseOk);
        EXPECT_EQ(r.Error, c.Message);
    }
}

TEST(Parser, EmptyTokenListIsIncomplete) {
    TTokenList tokens;
    TRpnList upn;
    TParser parser;
    EXPECT_FALSE(parser.Parse(tokens, upn));
    EXPECT_EQ(parser.ErrorMessage(), "Parser: Statement incomplete");
    EXPECT_TRUE(upn.empty());
}

// Deep brackets from a hand-edited project must fail, not crash.
TEST(Parser, NestingIsLimited) {
    const auto nested = [](int Depth) {
        return std::string(static_cast<std::size_t>(Depth), '(') + "1" +
               std::string(static_cast<std::size_t>(Depth), ')');
    };
    TCompiled fits;
    Compile(nested(127), fits); // the most a 255-character source holds
    EXPECT_TRUE(fits.ParseOk) << fits.Error;
    EXPECT_EQ(RpnText(fits.Rpn), "1");

    TCompiled deep;
    Compile(nested(100000), deep);
    ASSERT_TRUE(deep.LexOk);
    EXPECT_FALSE(deep.ParseOk);
    EXPECT_EQ(deep.Error, "Parser: Statement too deeply nested");
}

TEST(Parser, AParserReportsItsLastCallOnly) {
    TParser parser;
    TCompiled bad;
    Compile("1 2", bad);
    TRpnList upn;
    EXPECT_FALSE(parser.Parse(bad.Tokens, upn));
    EXPECT_EQ(parser.ErrorMessage(), "Unclassifiable statement, expected operator");

    TCompiled good;
    Compile("1", good);
    upn.clear();
    EXPECT_TRUE(parser.Parse(good.Tokens, upn));
    EXPECT_EQ(parser.ErrorMessage(), "");
    EXPECT_EQ(RpnText(upn), "1");
    upn.clear();
    EXPECT_TRUE(Parse(good.Tokens, upn)); // one of its own for a call
    EXPECT_EQ(RpnText(upn), "1");
}

} // namespace
