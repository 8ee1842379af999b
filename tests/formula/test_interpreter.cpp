/*
 * Checks the values the interpreter computes, from formulas in source form and from RPN lists
 * built by hand that the parser would not produce. Source formulas go through compile, then
 * interpret reads the resulting list against a channel store. Most tests use the fixture's own
 * store and interpreter, so they start fresh. A few touch state shared by the whole program,
 * namely the channel store, the sheet selector and the trace switch, and put it back afterwards.
 */
#include "FormulaTestSupport.h"

#include "Interpreter.h"
#include "SheetFunction.h"
#include "ChannelStore.h"
#include "Trace.h"

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using formula_test::compile;
using formula_test::Compiled;

namespace {

constexpr double naN = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// Exact comparison in which naN equals naN.
bool same(double A, double B) { return (std::isnan(A) && std::isnan(B)) || A == B; }

// The expected value may be naN or infinite; expectAll compares through same(), since a plain ==
// would reject naN even where it is the right result.
struct EvalCase {
    std::string source;
    double expected;
};

class InterpreterTest : public testing::Test {
protected:
    // Compiles and evaluates against the fixture's own channel store.
    double eval(const std::string& source) {
        auto c = std::make_unique<Compiled>();
        compile(source, *c);
        // An ASSERT cannot be used in a function that returns a value. A formula that does not
        // compile is therefore reported here, and the run goes on with whatever list there is.
        EXPECT_TRUE(c->parseOk) << source << ": " << c->error;
        const double v = interpreter.interpret(c->rpn, store);
        compiled.push_back(std::move(c)); // tokens must outlive their Rpn lists
        return v;
    }

    void expectAll(const std::vector<EvalCase>& cases) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.source);
            const double v = eval(c.source);
            EXPECT_TRUE(same(v, c.expected)) << "got " << v << ", expected " << c.expected;
        }
    }

    ChannelStore store;
    Interpreter interpreter;
    // Keeps each evaluated formula, with the tokens its list points to, until the test ends.
    std::vector<std::unique_ptr<Compiled>> compiled;
};

TEST_F(InterpreterTest, Arithmetic) {
    // The chains pin down grouping from the left: 7-2-1 is (7-2)-1 = 4, where grouping from the
    // right would give 6, and 8/4/2 is 1 rather than 4.
    const std::vector<EvalCase> cases = {
        {"1+2", 3},
        {"5-7", -2},
        {"3*4", 12},
        {"10/4", 2.5},
        {"7-2-1", 4},
        {"8/4/2", 1},
        {"1+2*3", 7},
        {"(1+2)*3", 9},
        {"1.5*4", 6},
        {"-2+3", 1},
        {"2*(-3)", -6},
        {"-(2+3)*2", -10},
    };
    expectAll(cases);
}

TEST_F(InterpreterTest, ZeroDivisorGivesNaN) {
    store.channels[1].value = 6;
    store.channels[2].value = 0;
    // Plain floating-point division would give infinity for 7/0. The interpreter gives naN for any
    // zero divisor instead, and the naN carries on through the rest of the formula, as (7/0)+1
    // shows.
    const std::vector<EvalCase> cases = {
        {"7/0", naN},
        {"0/0", naN},
        {"-7/0", naN},
        {"7/(-1*0)", naN}, // -0 is zero as well
        {"#1/#2", naN},
        {"(7/0)+1", naN},
        {"#1/3", 2},
    };
    expectAll(cases);
}

TEST_F(InterpreterTest, Power) {
    // Powers group from the left, so 2^3^2 is 8^2 = 64 and not 2^9 = 512. A leading minus binds
    // tighter than the power, so -2^2 is (-2)^2 = 4. Exponent 0 gives 1 even for a naN base, and a
    // negative base with a fractional exponent gives naN. The exponents around 2147483647 sit at
    // the upper end of a 32-bit integer, where the whole-number path must neither overflow nor
    // lose the sign.
    const std::vector<EvalCase> cases = {
        {"2^10", 1024},
        {"2^0.5", 1.4142135623730951},
        {"2^(-1)", 0.5},
        {"0^0", 1},
        {"(0/0)^0", 1},
        {"0^3", 0},
        {"0^0.5", 0},
        {"2^(0-2)", 0.25},
        {"(0-2)^3", -8},
        {"(0-2)^2", 4},
        {"(0-8)^0.5", naN},
        {"0^(0-1)", inf},
        {"1.5^2", 2.25},
        {"10^(0-3)", 0.001},
        {"2^3^2", 64},
        {"-2^2", 4},
        {"1^2147483647", 1},
        {"(0-1)^2147483647", -1},
        {"2^2147483647", inf},
        {"0.5^2147483647", 0},
        {"2^(0-2147483647)", 0},
        {"2^2147483648.0", inf},
        {"2^(0/0)", naN},
    };
    expectAll(cases);
}

// Whole exponents are multiplied out; squaring must agree with plain
// repeated multiplication up to rounding.
TEST(PowerOf, WholeExponentMatchesRepeatedMultiplication) {
    struct Case {
        double base;
        int exponent;
    };
    for (const Case c : {Case{1.1, 37}, Case{0.9, 100}, Case{3, -5}, Case{-1.01, 51},
                          Case{1.0000001, 100000}, Case{7, 1}, Case{-2, -3}}) {
        SCOPED_TRACE(testing::Message() << c.base << "^" << c.exponent);
        double product = 1.0;
        for (int i = 0; i < std::abs(c.exponent); ++i)
            product *= c.base;
        // A negative exponent is the reciprocal of the positive power: for -2 and -3 the loop
        // gives -8, and this makes it -0.125.
        if (c.exponent < 0)
            product = 1.0 / product;
        // The tolerance is relative, as the results differ widely in size; for 1.1^37, about 34,
        // it is some 3.4e-8. fabs keeps it positive where the product is negative.
        EXPECT_NEAR(powerOf(c.base, c.exponent), product, std::fabs(product) * 1e-9);
    }
}

TEST_F(InterpreterTest, Comparisons) {
    // The operator /= means "not equal". With a naN operand it is the one comparison that gives 1;
    // the others give 0, even naN == naN. 0.1+0.2 comes out slightly above 0.3 in binary, hence
    // the 0.
    const std::vector<EvalCase> cases = {
        {"3>2", 1},        {"3<2", 0},        {"2>2", 0},       {"2<2", 0},
        {"2==2.0", 1},     {"2==3", 0},       {"2/=2", 0},      {"2/=3", 1},
        {"2<=2", 1},       {"3<=2", 0},       {"2>=2", 1},      {"1>=2", 0},
        {"1+2==3", 1},     {"0.1+0.2==0.3", 0}, // exact, no tolerance
        {"(0/0)==(0/0)", 0}, {"(0/0)/=(0/0)", 1}, {"(0/0)/=1", 1},
        {"(0/0)<1", 0},    {"(0/0)<=1", 0},   {"(0/0)>1", 0},   {"(0/0)>=1", 0},
    };
    expectAll(cases);
}

TEST_F(InterpreterTest, Functions) {
    // A condition counts as true only above 0.000001: exactly that value takes the else branch,
    // 0.0000011 does not, and negative numbers and naN count as false. Without a third argument a
    // false condition gives 0.
    const std::vector<EvalCase> cases = {
        {"min(3;1;2)", 1},
        {"min(5)", 5},
        {"max(5)", 5},
        {"max(1;3;2)", 3},
        {"max(-1;-3)", -1},
        // A naN wins only as the last argument.
        {"min(0/0;1)", 1},
        {"min(1;0/0)", naN},
        {"max(0/0;1;0/0;2)", 2},
        {"max(1;0/0)", naN},
        {"max(0/0;3;1)", 3},
        {"pi()", 3.141592653589793},
        {"2*pi()", 6.283185307179586},
        {"if(1;5)", 5},
        {"if(0;5)", 0},
        {"if(1;5;7)", 5},
        {"if(-1;5;7)", 7},
        {"if(0/0;5;7)", 7},
        {"if(0.000001;5)", 0},
        {"if(0.0000011;5)", 5},
        {"if(0.000001;5;7)", 7},
        {"if(3>2;10;20)+1", 11},
        {"if(1;7/0;3)", naN}, // both branches are always evaluated
        {"max(1;2)*min(3;4)", 6},
    };
    expectAll(cases);
}

TEST_F(InterpreterTest, ReadsChannelValues) {
    store.channels[5].value = 2.5;
    store.channels[7].value = 4;
    store.channels[999].value = -1;
    store.channels[3].text = "only text"; // its number stays 0
    // Leading zeros do not matter, so #007 is channel 7 and gives 4*2 = 8. In max(#5;#7;#3) the
    // text-only channel 3 takes part as 0.
    const std::vector<EvalCase> cases = {
        {"#5", 2.5},
        {"-#5", -2.5},
        {"#007*2", 8},
        {"#5+#5", 5},
        {"#999", -1},
        {"#3", 0},
        {"max(#5;#7;#3)", 4},
        {"if(#7>3;#5;0)", 2.5},
    };
    expectAll(cases);
}

TEST_F(InterpreterTest, SameListFollowsTheChannel) {
    Compiled c;
    compile("#1*2+1", c);
    ASSERT_TRUE(c.parseOk);
    // The list is compiled once and run four times. Channel values must be read on each run and
    // not kept in the list: -3.5 gives -6, straight after 1 gave 3.
    for (double v : {0.0, 1.0, -3.5, 1e6}) {
        store.channels[1].value = v;
        EXPECT_EQ(interpreter.interpret(c.rpn, store), v * 2 + 1);
    }
}

// Each run has a stack of its own: formulas evaluated on two threads at
// once (a receive thread and the main thread) never see each other's.
TEST(ModuleInterpreter, RunsOnTwoThreadsAtOnceKeepTheirOwnStacks) {
    Compiled a, b;
    compile("2*3+max(1;4;2)", a);
    compile("(10-4)/4-pi()*0", b);
    ASSERT_TRUE(a.parseOk && b.parseOk);
    std::atomic<int> wrong{0};
    auto run = [&wrong](const RpnList& upn, double expected) {
        // The many rounds make it likely that the two threads really overlap. Values mixed between
        // their stacks would change a result from 10 or 1.5 and be counted.
        for (int i = 0; i < 20000; ++i)
            if (interpret(upn) != expected)
                wrong.fetch_add(1);
    };
    std::thread other([&] { run(b.rpn, 1.5); });
    run(a.rpn, 10);
    // The thread uses a, b and wrong by reference, so it must have ended before the count is read
    // and before these locals go away.
    other.join();
    EXPECT_EQ(wrong.load(), 0);
}

TEST(ModuleInterpreter, ReadsTheProgramsStore) {
    Compiled c;
    compile("#3*2", c);
    ASSERT_TRUE(c.parseOk);
    // This is the program's store, not a fixture's, so the old value is put back at the end for
    // later tests.
    const double saved = channelStore().channels[3].value;
    channelStore().channels[3].value = 4;
    EXPECT_EQ(interpret(c.rpn), 8);
    // An Interpreter called without a store reads the program's store too, just as the free
    // function does.
    Interpreter own;
    EXPECT_EQ(own.interpret(c.rpn), 8);
    channelStore().channels[3].value = saved;
}

// ---------------------------------------------------------------------------
// The stack and lists the parser would never produce.

TEST(RpnStack, KeepsAtMostCapacityValues) {
    auto s = std::make_unique<RpnStack>();
    for (int i = 1; i <= RpnStack::capacity; ++i)
        s->push(i);
    EXPECT_EQ(s->count(), RpnStack::capacity);
    // A full stack drops the new value and keeps the old ones, so the next pops give the last two
    // values that still fitted.
    s->push(-1); // dropped
    s->push(-2);
    EXPECT_EQ(s->count(), RpnStack::capacity);
    EXPECT_EQ(s->pop(), RpnStack::capacity);
    EXPECT_EQ(s->pop(), RpnStack::capacity - 1);
    s->clear();
    EXPECT_EQ(s->count(), 0);
}

TEST(RpnStack, PopFromEmptyGivesZero) {
    RpnStack s;
    // Popping an empty stack must not push the count below zero, or the push that follows would
    // land in the wrong place.
    EXPECT_EQ(s.pop(), 0.0);
    EXPECT_EQ(s.count(), 0);
    s.push(3);
    EXPECT_EQ(s.pop(), 3);
    EXPECT_EQ(s.pop(), 0.0);
    EXPECT_EQ(s.count(), 0);
}

// Builds RPN lists token by token, past the checks of lexer and parser. The lists hold plain
// pointers; the tokens belong to the fixture and live until the test ends.
class HandBuiltList : public InterpreterTest {
protected:
    Token* integer(int32_t V) { return own(std::make_unique<IntToken>(V)); }
    Token* op(int32_t number) {
        return own(std::make_unique<OperatorToken>(number, operatorByNumber(number)->operation));
    }
    Token* fn(int32_t number, int32_t args, bool withOperation = true) {
        auto t = std::make_unique<FunctionToken>(number,
                                                  withOperation ? functionByNumber(number)->operation : nullptr);
        // The argument count is set freely and need not match the operands in the list, which is
        // how the cases below ask for more than there is.
        t->argCount = args;
        return own(std::move(t));
    }
    Token* own(std::unique_ptr<Token> T) {
        tokens.push_back(std::move(T));
        // The pointer stays good while the list grows, because the list holds owning pointers and
        // the token itself does not move.
        return tokens.back().get();
    }
    TokenList tokens;
};

TEST_F(HandBuiltList, BrokenListsAreSurvivedAndForgotten) {
    struct Case {
        std::string name;
        RpnList rpn;
        double expected;
    };
    // 1500 values for a stack of 1000: the pushes after 1000 are dropped, so the top and thus the
    // result is 1000.
    RpnList deep;
    for (int i = 1; i <= 1500; ++i)
        deep.push_back(integer(i));
    // Missing operands are popped as 0 and the result is the top of the stack. With only 5 there,
    // minus takes 5 as its right side and 0 as its left and gives -5. Tokens without an operation
    // and string tokens are passed over, so the value below them stays the result. A channel
    // number outside the store gives naN.
    const std::vector<Case> cases = {
        {"empty list", {}, 0},
        {"operator on empty stack", {op(opPlus)}, 0},
        {"one operand short", {integer(5), op(opMinus)}, -5},
        {"function short of arguments", {integer(4), fn(fnMax, 3)}, 4},
        {"values left over", {integer(1), integer(2)}, 2},
        {"operator without operation", {integer(1), integer(2), op(opAssign)}, 2},
        {"function without operation", {integer(1), integer(2), fn(fnMax, 2, false)}, 2},
        {"string token skipped", {integer(3), own(std::make_unique<StringToken>("x"))}, 3},
        {"channel outside the store", {own(std::make_unique<ChannelToken>(1000))}, naN},
        {"negative channel", {own(std::make_unique<ChannelToken>(-1))}, naN},
        {"max without arguments", {fn(fnMax, 0)}, naN},
        {"deeper than the stack", deep, 1000},
    };
    Compiled good;
    compile("max(1;2)*3", good);
    ASSERT_TRUE(good.parseOk);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(same(interpreter.interpret(c.rpn, store), c.expected));
        // Nothing of the broken run may leak into the next one.
        EXPECT_EQ(interpreter.interpret(good.rpn, store), 6);
        EXPECT_EQ(interpreter.stack().count(), 0);
    }
}

TEST_F(InterpreterTest, NaNResultDoesNotAffectTheNextFormula) {
    EXPECT_TRUE(std::isnan(eval("7/0")));
    EXPECT_EQ(eval("1+1"), 2);
    // 2^2000 is beyond the range of a double and becomes infinite. Like the naN before it, it must
    // not linger in the interpreter that evaluates the next formula.
    EXPECT_TRUE(std::isinf(eval("2^2000")));
    EXPECT_EQ(eval("if(1;3)"), 3);
}

// ---------------------------------------------------------------------------
// sheet(n)

class FakeSheets : public SheetFunction {
public:
    int sheetCount() const override { return count; }
    int selectedSheet() const override { return selected; }
    // Only notes the request and leaves selected as it is, so later evaluations in a test still
    // see the same sheet as shown.
    void requestSheet(int index) override { requests.push_back(index); }

    int count = 3;
    // Counted from 0, whereas sheet(n) in a formula counts from 1.
    int selected = 0;
    std::vector<int> requests;
};

class SheetFunctionTest : public InterpreterTest {
protected:
    void SetUp() override { setSheetSelector(&sheets); }
    // The selector is a program-wide pointer to this fixture's member, so it has to be withdrawn
    // before the fixture is destroyed. A later test also relies on finding none.
    void TearDown() override { setSheetSelector(nullptr); }
    FakeSheets sheets;
};

TEST_F(SheetFunctionTest, RequestsValidOtherSheetAndGivesItsNumber) {
    struct Case {
        std::string source;
        double expected;
        std::vector<int> requests;
    };
    // sheet(2) asks for index 1 and gives 2; fractions are cut off, so 2.9 acts as 2. With three
    // sheets, a number below 1 or above 3 makes no request and gives the sheet now shown, 1. The
    // same holds for naN, infinities and 2147483648.0, which do not fit a 32-bit integer and so
    // must be caught before any conversion.
    const std::vector<Case> cases = {
        {"sheet(2)", 2, {1}},
        {"sheet(2.9)", 2, {1}},
        {"sheet(3)", 3, {2}},
        {"sheet(1)", 1, {}}, // already shown
        {"sheet(1.5)", 1, {}},
        {"sheet(0)", 1, {}},
        {"sheet(0.9)", 1, {}},
        {"sheet(4)", 1, {}},
        {"sheet(-2)", 1, {}},
        {"sheet(0/0)", 1, {}},
        {"sheet(2^2000)", 1, {}},
        {"sheet(-(2^2000))", 1, {}},
        {"sheet(2147483648.0)", 1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        // The fake collects requests across evaluations, so each case starts with an empty list.
        sheets.requests.clear();
        const double v = eval(c.source);
        EXPECT_EQ(v, c.expected);
        EXPECT_EQ(sheets.requests, c.requests);
    }
}

TEST_F(SheetFunctionTest, InvalidIndexGivesTheSheetShownNow) {
    // Index 2 is sheet 3, so the invalid sheet(7) gives 3, and sheet(3) asks for nothing because
    // it is already shown.
    sheets.selected = 2;
    EXPECT_EQ(eval("sheet(7)"), 3);
    EXPECT_EQ(eval("sheet(3)"), 3);
    EXPECT_TRUE(sheets.requests.empty());
    // The argument may come from a channel: the value 1 selects sheet 1, which is requested as
    // index 0.
    store.channels[7].value = 1;
    EXPECT_EQ(eval("sheet(#7)"), 1);
    EXPECT_EQ(sheets.requests, std::vector<int>{0});
}

TEST_F(InterpreterTest, SheetWithoutSelectorActsAsSingleSheet) {
    // The results below hold only without a selector. Any number then gives 1, so sheet(2)+1 is 2.
    ASSERT_EQ(sheetSelector(), nullptr);
    EXPECT_EQ(eval("sheet(1)"), 1);
    EXPECT_EQ(eval("sheet(5)"), 1);
    EXPECT_EQ(eval("sheet(2)+1"), 2);
}

// ---------------------------------------------------------------------------

// The trace builds its texts on the stack; switching it on must not change
// a result and must report what went wrong.
TEST_F(InterpreterTest, TraceOnGivesSameResultsAndReportsFaults) {
    store.channels[12].value = 3;
    setTraceEnabled(true);
    testing::internal::CaptureStderr();
    const double quotient = eval("max(#12;2)/0");
    const double sum = eval("-#12+0.5");
    RpnList overflow;
    auto one = std::make_unique<IntToken>(1);
    // The same token 1001 times is one more than the stack holds, enough to set off the overflow
    // message while the result stays 1. The token must outlive the run, as the list only points to
    // it.
    overflow.assign(1001, one.get());
    const double deep = interpreter.interpret(overflow, store);
    const std::string trace = testing::internal::GetCapturedStderr();
    // Capture and trace both end before the checks, so the checks' own output does not get into
    // the captured text.
    setTraceEnabled(false);

    EXPECT_TRUE(std::isnan(quotient));
    EXPECT_EQ(sum, -2.5);
    EXPECT_EQ(deep, 1);
    // The trace writes numbers with a decimal comma: -#12+0.5 with channel 12 at 3 is logged as
    // -2,5.
    for (const char* line :
         {"## Interpreting\n", "Channel(12)...\n", "Runtime error: Divide by zero\n", "Result = NaN\n",
          "Result = -2,5\n", "## End Interpreting\n", "Overflow of UPNStack, max 1000 Items\n"})
        EXPECT_NE(trace.find(line), std::string::npos) << line;
}

} // namespace
