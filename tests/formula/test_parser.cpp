/*
 * Checks how token lists become Rpn lists, in which operands come before their operator or
 * function. compile lexes and parses a source into a Compiled, and rpnText and describe turn the
 * results into text for comparison. The Rpn entries point at tokens owned by the token list, so
 * that list has to outlive them. The tests cover operator order, the leading minus, argument
 * counts, error messages, the nesting limit and reuse of one Parser.
 */
#include "FormulaTestSupport.h"

#include "Interpreter.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using formula_test::compile;
using formula_test::describe;
using formula_test::Compiled;

namespace {

struct ParseCase {
    std::string source;
    std::string rpn;
};

// Comparisons bind weakest, then + and -, then * and /, then ^, and equal ranks group from the
// left: "2^3^2" becomes 2 3 ^ 2 ^, which is 64 and not 512. Brackets only steer the order and do
// not appear in the Rpn. rpnText writes a real with a decimal comma, so 2.5 shows as 2,5.
TEST(Parser, WritesTokensInEvaluationOrder) {
    const std::vector<ParseCase> cases = {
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
        SCOPED_TRACE(c.source);
        Compiled r;
        compile(c.source, r);
        ASSERT_TRUE(r.lexOk);
        EXPECT_TRUE(r.parseOk) << r.error;
        EXPECT_EQ(r.error, "");
        EXPECT_EQ(rpnText(r.rpn), c.rpn);
    }
}

// A leading minus becomes "-1 *" wherever an expression starts: at the
// start, after "(" and at the start of each function argument.
TEST(Parser, LeadingMinusMultipliesByMinusOne) {
    // The minus binds its operand more tightly than even ^: "-2^2" becomes -1 2 * 2 ^, that is
    // (-2)^2 = 4 and not -4.
    const std::vector<ParseCase> cases = {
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
        SCOPED_TRACE(c.source);
        Compiled r;
        compile(c.source, r);
        ASSERT_TRUE(r.parseOk) << r.error;
        EXPECT_EQ(rpnText(r.rpn), c.rpn);
    }
}

TEST(Parser, LeadingMinusInsertsATokenTheListOwns) {
    Compiled r;
    compile("1+(-#5)", r);
    ASSERT_TRUE(r.parseOk) << r.error;
    // The minus token itself is gone: a -1 and a * stand in its place, which puts the * at index
    // 4.
    EXPECT_EQ(describe(r.tokens), "I:1 O:+ O:( I:-1 O:* C:5 O:)");
    const auto& times = static_cast<const OperatorToken&>(*r.tokens[4]);
    EXPECT_EQ(times.number, opMul);
    // The inserted operator carries its function pointer just as one made by the lexer does.
    EXPECT_EQ(times.operation, &mul);
    // Every Rpn entry points at a token of the list.
    for (const Token* t : r.rpn)
        EXPECT_TRUE(std::any_of(r.tokens.begin(), r.tokens.end(),
                                [t](const auto& owned) { return owned.get() == t; }));
}

struct ArgCase {
    std::string source;
    std::vector<int> argCounts; // of the function tokens, in Rpn order
};

// Nested calls are counted apart. In "max(min(1;2;3);pi())" the Rpn order is min, pi, max, so the
// counts are 3, 0, 2: the whole call of min is one argument to max.
TEST(Parser, FunctionTokenGetsNumberOfArgumentsWritten) {
    const std::vector<ArgCase> cases = {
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
        SCOPED_TRACE(c.source);
        Compiled r;
        compile(c.source, r);
        ASSERT_TRUE(r.parseOk) << r.error;
        std::vector<int> counts;
        for (const Token* t : r.rpn)
            if (t->kind == kindFunction)
                counts.push_back(static_cast<const FunctionToken*>(t)->argCount);
        EXPECT_EQ(counts, c.argCounts);
    }
}

struct ParseErrorCase {
    std::string source;
    std::string message;
};

// A minus is taken only where an expression starts, and only once, so "2*-3" and "--1" lack an
// operand. A single = is a token to the lexer but no valid operator here; == compares. By these
// cases and the ones above, pi takes no argument, sheet one, if two or three, and max at least
// one. A function name without its bracket fails on the bracket even at the end of the text, as
// "pi" does.
TEST(Parser, RejectsWithTheFirstErrorsMessage) {
    const std::string incomplete = "Parser: Statement incomplete";
    const std::string expectedOperator = "Unclassifiable statement, expected operator";
    const std::string wrongOperator = "Unclassifiable statement, missing or wrong operator";
    const std::string expectedOperand = "Unclassifiable statement, expected operand";
    const std::string closingBracket = "Closing bracket expected";
    const std::string expectedBracket = "Parser: Expected '(' ";
    const std::string argumentCount = "Parser: Wrong number of arguments!";
    const std::vector<ParseErrorCase> cases = {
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
        SCOPED_TRACE(c.source);
        Compiled r;
        compile(c.source, r);
        ASSERT_TRUE(r.lexOk);
        EXPECT_FALSE(r.parseOk);
        EXPECT_EQ(r.error, c.message);
    }
}

// The empty list goes to Parser directly, because the lexer already answers blank text with ok set
// to false.
TEST(Parser, EmptyTokenListIsIncomplete) {
    TokenList tokens;
    RpnList upn;
    Parser parser;
    EXPECT_FALSE(parser.parse(tokens, upn));
    EXPECT_EQ(parser.errorMessage(), "Parser: Statement incomplete");
    EXPECT_TRUE(upn.empty());
}

// Deep brackets from a hand-edited project must fail, not crash.
TEST(Parser, NestingIsLimited) {
    // Depth 127 gives 127 + 1 + 127 = 255 characters.
    const auto nested = [](int depth) {
        return std::string(static_cast<std::size_t>(depth), '(') + "1" +
               std::string(static_cast<std::size_t>(depth), ')');
    };
    Compiled fits;
    compile(nested(127), fits); // the most a 255-character source holds
    EXPECT_TRUE(fits.parseOk) << fits.error;
    EXPECT_EQ(rpnText(fits.rpn), "1");

    Compiled deep;
    compile(nested(100000), deep);
    // The lexer accepts the text at this depth; the limit belongs to the parser.
    ASSERT_TRUE(deep.lexOk);
    EXPECT_FALSE(deep.parseOk);
    EXPECT_EQ(deep.error, "Parser: Statement too deeply nested");
}

TEST(Parser, AParserReportsItsLastCallOnly) {
    Parser parser;
    Compiled bad;
    // compile serves here to supply tokens, which the parser under test then parses again. Neither
    // source has a leading minus, which would have altered the token list during the first parse.
    compile("1 2", bad);
    RpnList upn;
    EXPECT_FALSE(parser.parse(bad.tokens, upn));
    EXPECT_EQ(parser.errorMessage(), "Unclassifiable statement, expected operator");

    Compiled good;
    compile("1", good);
    // Emptied so that the text compared below stems from this parse alone.
    upn.clear();
    EXPECT_TRUE(parser.parse(good.tokens, upn));
    EXPECT_EQ(parser.errorMessage(), "");
    EXPECT_EQ(rpnText(upn), "1");
    upn.clear();
    EXPECT_TRUE(parse(good.tokens, upn)); // one of its own for a call
    EXPECT_EQ(rpnText(upn), "1");
}

} // namespace
