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

using formula_test::Compile;
using formula_test::TCompiled;

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

// Exact comparison in which NaN equals NaN.
bool Same(double A, double B) { return (std::isnan(A) && std::isnan(B)) || A == B; }

struct TEvalCase {
    std::string Source;
    double Expected;
};

class Interpreter : public testing::Test {
protected:
    // Compiles and evaluates against the fixture's own channel store.
    double Eval(const std::string& Source) {
        auto c = std::make_unique<TCompiled>();
        Compile(Source, *c);
        EXPECT_TRUE(c->ParseOk) << Source << ": " << c->Error;
        const double v = interpreter.Interpret(c->Rpn, store);
        compiled.push_back(std::move(c)); // tokens must outlive their Rpn lists
        return v;
    }

    void ExpectAll(const std::vector<TEvalCase>& Cases) {
        for (const auto& c : Cases) {
            SCOPED_TRACE(c.Source);
            const double v = Eval(c.Source);
            EXPECT_TRUE(Same(v, c.Expected)) << "got " << v << ", expected " << c.Expected;
        }
    }

    TChannelStore store;
    TInterpreter interpreter;
    std::vector<std::unique_ptr<TCompiled>> compiled;
};

TEST_F(Interpreter, Arithmetic) {
    const std::vector<TEvalCase> cases = {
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
    ExpectAll(cases);
}

TEST_F(Interpreter, ZeroDivisorGivesNaN) {
    store.Channels[1].Value = 6;
    store.Channels[2].Value = 0;
    const std::vector<TEvalCase> cases = {
        {"7/0", NaN},
        {"0/0", NaN},
        {"-7/0", NaN},
        {"7/(-1*0)", NaN}, // -0 is zero as well
        {"#1/#2", NaN},
        {"(7/0)+1", NaN},
        {"#1/3", 2},
    };
    ExpectAll(cases);
}

TEST_F(Interpreter, Power) {
    const std::vector<TEvalCase> cases = {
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
        {"(0-8)^0.5", NaN},
        {"0^(0-1)", Inf},
        {"1.5^2", 2.25},
        {"10^(0-3)", 0.001},
        {"2^3^2", 64},
        {"-2^2", 4},
        {"1^2147483647", 1},
        {"(0-1)^2147483647", -1},
        {"2^2147483647", Inf},
        {"0.5^2147483647", 0},
        {"2^(0-2147483647)", 0},
        {"2^2147483648.0", Inf},
        {"2^(0/0)", NaN},
    };
    ExpectAll(cases);
}

// Whole exponents are multiplied out; squaring must agree with plain
// repeated multiplication up to rounding.
TEST(PowerOf, WholeExponentMatchesRepeatedMultiplication) {
    struct TCase {
        double Base;
        int Exponent;
    };
    for (const TCase c : {TCase{1.1, 37}, TCase{0.9, 100}, TCase{3, -5}, TCase{-1.01, 51},
                          TCase{1.0000001, 100000}, TCase{7, 1}, TCase{-2, -3}}) {
        SCOPED_TRACE(testing::Message() << c.Base << "^" << c.Exponent);
        double product = 1.0;
        for (int i = 0; i < std::abs(c.Exponent); ++i)
            product *= c.Base;
        if (c.Exponent < 0)
            product = 1.0 / product;
        EXPECT_NEAR(PowerOf(c.Base, c.Exponent), product, std::fabs(product) * 1e-9);
    }
}

TEST_F(Interpreter, Comparisons) {
    const std::vector<TEvalCase> cases = {
        {"3>2", 1},        {"3<2", 0},        {"2>2", 0},       {"2<2", 0},
        {"2==2.0", 1},     {"2==3", 0},       {"2/=2", 0},      {"2/=3", 1},
        {"2<=2", 1},       {"3<=2", 0},       {"2>=2", 1},      {"1>=2", 0},
        {"1+2==3", 1},     {"0.1+0.2==0.3", 0}, // exact, no tolerance
        {"(0/0)==(0/0)", 0}, {"(0/0)/=(0/0)", 1}, {"(0/0)/=1", 1},
        {"(0/0)<1", 0},    {"(0/0)<=1", 0},   {"(0/0)>1", 0},   {"(0/0)>=1", 0},
    };
    ExpectAll(cases);
}

TEST_F(Interpreter, Functions) {
    const std::vector<TEvalCase> cases = {
        {"min(3;1;2)", 1},
        {"min(5)", 5},
        {"max(5)", 5},
        {"max(1;3;2)", 3},
        {"max(-1;-3)", -1},
        // A NaN wins only as the last argument.
        {"min(0/0;1)", 1},
        {"min(1;0/0)", NaN},
        {"max(0/0;1;0/0;2)", 2},
        {"max(1;0/0)", NaN},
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
        {"if(1;7/0;3)", NaN}, // both branches are always evaluated
        {"max(1;2)*min(3;4)", 6},
    };
    ExpectAll(cases);
}

TEST_F(Interpreter, ReadsChannelValues) {
    store.Channels[5].Value = 2.5;
    store.Channels[7].Value = 4;
    store.Channels[999].Value = -1;
    store.Channels[3].Text = "only text"; // its number stays 0
    const std::vector<TEvalCase> cases = {
        {"#5", 2.5},
        {"-#5", -2.5},
        {"#007*2", 8},
        {"#5+#5", 5},
        {"#999", -1},
        {"#3", 0},
        {"max(#5;#7;#3)", 4},
        {"if(#7>3;#5;0)", 2.5},
    };
    ExpectAll(cases);
}

TEST_F(Interpreter, SameListFollowsTheChannel) {
    TCompiled c;
    Compile("#1*2+1", c);
    ASSERT_TRUE(c.ParseOk);
    for (double v : {0.0, 1.0, -3.5, 1e6}) {
        store.Channels[1].Value = v;
        EXPECT_EQ(interpreter.Interpret(c.Rpn, store), v * 2 + 1);
    }
}

// Each run has a stack of its own: formulas evaluated on two threads at
// once (a receive thread and the main thread) never see each other's.
TEST(ModuleInterpreter, RunsOnTwoThreadsAtOnceKeepTheirOwnStacks) {
    TCompiled a, b;
    Compile("2*3+max(1;4;2)", a);
    Compile("(10-4)/4-pi()*0", b);
    ASSERT_TRUE(a.ParseOk && b.ParseOk);
    std::atomic<int> wrong{0};
    auto run = [&wrong](const TRpnList& Upn, double Expected) {
        for (int i = 0; i < 20000; ++i)
            if (Interpret(Upn) != Expected)
                wrong.fetch_add(1);
    };
    std::thread other([&] { run(b.Rpn, 1.5); });
    run(a.Rpn, 10);
    other.join();
    EXPECT_EQ(wrong.load(), 0);
}

TEST(ModuleInterpreter, ReadsTheProgramsStore) {
    TCompiled c;
    Compile("#3*2", c);
    ASSERT_TRUE(c.ParseOk);
    const double saved = ChannelStore().Channels[3].Value;
    ChannelStore().Channels[3].Value = 4;
    EXPECT_EQ(Interpret(c.Rpn), 8);
    TInterpreter own;
    EXPECT_EQ(own.Interpret(c.Rpn), 8);
    ChannelStore().Channels[3].Value = saved;
}

// ---------------------------------------------------------------------------
// The stack and lists the parser would never produce.

TEST(RpnStack, KeepsAtMostCapacityValues) {
    auto s = std::make_unique<TRpnStack>();
    for (int i = 1; i <= TRpnStack::Capacity; ++i)
        s->Push(i);
    EXPECT_EQ(s->Count(), TRpnStack::Capacity);
    s->Push(-1); // dropped
    s->Push(-2);
    EXPECT_EQ(s->Count(), TRpnStack::Capacity);
    EXPECT_EQ(s->Pop(), TRpnStack::Capacity);
    EXPECT_EQ(s->Pop(), TRpnStack::Capacity - 1);
    s->Clear();
    EXPECT_EQ(s->Count(), 0);
}

TEST(RpnStack, PopFromEmptyGivesZero) {
    TRpnStack s;
    EXPECT_EQ(s.Pop(), 0.0);
    EXPECT_EQ(s.Count(), 0);
    s.Push(3);
    EXPECT_EQ(s.Pop(), 3);
    EXPECT_EQ(s.Pop(), 0.0);
    EXPECT_EQ(s.Count(), 0);
}

class HandBuiltList : public Interpreter {
protected:
    TToken* Int(int32_t V) { return Own(std::make_unique<TIntToken>(V)); }
    TToken* Op(int32_t Number) {
        return Own(std::make_unique<TOperatorToken>(Number, OperatorByNumber(Number)->Operation));
    }
    TToken* Fn(int32_t Number, int32_t Args, bool WithOperation = true) {
        auto t = std::make_unique<TFunctionToken>(Number,
                                                  WithOperation ? FunctionByNumber(Number)->Operation : nullptr);
        t->ArgCount = Args;
        return Own(std::move(t));
    }
    TToken* Own(std::unique_ptr<TToken> T) {
        tokens.push_back(std::move(T));
        return tokens.back().get();
    }
    TTokenList tokens;
};

TEST_F(HandBuiltList, BrokenListsAreSurvivedAndForgotten) {
    struct TCase {
        std::string Name;
        TRpnList Rpn;
        double Expected;
    };
    TRpnList deep;
    for (int i = 1; i <= 1500; ++i)
        deep.push_back(Int(i));
    const std::vector<TCase> cases = {
        {"empty list", {}, 0},
        {"operator on empty stack", {Op(opPlus)}, 0},
        {"one operand short", {Int(5), Op(opMinus)}, -5},
        {"function short of arguments", {Int(4), Fn(fnMax, 3)}, 4},
        {"values left over", {Int(1), Int(2)}, 2},
        {"operator without operation", {Int(1), Int(2), Op(opAssign)}, 2},
        {"function without operation", {Int(1), Int(2), Fn(fnMax, 2, false)}, 2},
        {"string token skipped", {Int(3), Own(std::make_unique<TStringToken>("x"))}, 3},
        {"channel outside the store", {Own(std::make_unique<TChannelToken>(1000))}, NaN},
        {"negative channel", {Own(std::make_unique<TChannelToken>(-1))}, NaN},
        {"max without arguments", {Fn(fnMax, 0)}, NaN},
        {"deeper than the stack", deep, 1000},
    };
    TCompiled good;
    Compile("max(1;2)*3", good);
    ASSERT_TRUE(good.ParseOk);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_TRUE(Same(interpreter.Interpret(c.Rpn, store), c.Expected));
        // Nothing of the broken run may leak into the next one.
        EXPECT_EQ(interpreter.Interpret(good.Rpn, store), 6);
        EXPECT_EQ(interpreter.Stack().Count(), 0);
    }
}

TEST_F(Interpreter, NaNResultDoesNotAffectTheNextFormula) {
    EXPECT_TRUE(std::isnan(Eval("7/0")));
    EXPECT_EQ(Eval("1+1"), 2);
    EXPECT_TRUE(std::isinf(Eval("2^2000")));
    EXPECT_EQ(Eval("if(1;3)"), 3);
}

// ---------------------------------------------------------------------------
// sheet(n)

class FakeSheets : public TSheetFunction {
public:
    int SheetCount() const override { return Count; }
    int SelectedSheet() const override { return Selected; }
    void RequestSheet(int Index) override { Requests.push_back(Index); }

    int Count = 3;
    int Selected = 0;
    std::vector<int> Requests;
};

class SheetFunction : public Interpreter {
protected:
    void SetUp() override { SetSheetSelector(&sheets); }
    void TearDown() override { SetSheetSelector(nullptr); }
    FakeSheets sheets;
};

TEST_F(SheetFunction, RequestsValidOtherSheetAndGivesItsNumber) {
    struct TCase {
        std::string Source;
        double Expected;
        std::vector<int> Requests;
    };
    const std::vector<TCase> cases = {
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
        SCOPED_TRACE(c.Source);
        sheets.Requests.clear();
        const double v = Eval(c.Source);
        EXPECT_EQ(v, c.Expected);
        EXPECT_EQ(sheets.Requests, c.Requests);
    }
}

TEST_F(SheetFunction, InvalidIndexGivesTheSheetShownNow) {
    sheets.Selected = 2;
    EXPECT_EQ(Eval("sheet(7)"), 3);
    EXPECT_EQ(Eval("sheet(3)"), 3);
    EXPECT_TRUE(sheets.Requests.empty());
    store.Channels[7].Value = 1;
    EXPECT_EQ(Eval("sheet(#7)"), 1);
    EXPECT_EQ(sheets.Requests, std::vector<int>{0});
}

TEST_F(Interpreter, SheetWithoutSelectorActsAsSingleSheet) {
    ASSERT_EQ(SheetSelector(), nullptr);
    EXPECT_EQ(Eval("sheet(1)"), 1);
    EXPECT_EQ(Eval("sheet(5)"), 1);
    EXPECT_EQ(Eval("sheet(2)+1"), 2);
}

// ---------------------------------------------------------------------------

// The trace builds its texts on the stack; switching it on must not change
// a result and must report what went wrong.
TEST_F(Interpreter, TraceOnGivesSameResultsAndReportsFaults) {
    store.Channels[12].Value = 3;
    SetTraceEnabled(true);
    testing::internal::CaptureStderr();
    const double quotient = Eval("max(#12;2)/0");
    const double sum = Eval("-#12+0.5");
    TRpnList overflow;
    auto one = std::make_unique<TIntToken>(1);
    overflow.assign(1001, one.get());
    const double deep = interpreter.Interpret(overflow, store);
    const std::string trace = testing::internal::GetCapturedStderr();
    SetTraceEnabled(false);

    EXPECT_TRUE(std::isnan(quotient));
    EXPECT_EQ(sum, -2.5);
    EXPECT_EQ(deep, 1);
    for (const char* line :
         {"## Interpreting\n", "Channel(12)...\n", "Runtime error: Divide by zero\n", "Result = NaN\n",
          "Result = -2,5\n", "## End Interpreting\n", "Overflow of UPNStack, max 1000 Items\n"})
        EXPECT_NE(trace.find(line), std::string::npos) << line;
}

} // namespace
