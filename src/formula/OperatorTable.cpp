// The read-only tables of operators and functions: names for the lexer,
// precedence for the parser, routines for the interpreter. Apart from the
// tokens so that the tokens need not know the interpreter.
#include "Tokens.h"

#include "Interpreter.h"

namespace {

// The order is what the lexer relies on: a two-character operator stands
// before the one-character operator that is its prefix, so the longer wins.
constexpr TOperatorEntry OperatorList[] = {
    {opEqual, "==", IsEqual, 6, true},
    {opAssign, "=", nullptr, 4, false},
    {opBracketL, "(", nullptr, 3, false},
    {opBracketR, ")", nullptr, 3, false},
    {opComma, ",", nullptr, 3, false},
    {opSemicolon, ";", nullptr, 3, false},
    {opNotEqual, "/=", IsNotEqual, 6, true},
    {opSmallerEqual, "<=", SmallerEqual, 6, true},
    {opSmaller, "<", Smaller, 6, true},
    {opGreaterEqual, ">=", GreaterEqual, 6, true},
    {opGreater, ">", Greater, 6, true},
    {opPlus, "+", Add, 8, true},
    {opMinus, "-", Sub, 8, true},
    {opMul, "*", Mul, 9, true},
    {opDiv, "/", Div, 9, true},
    {opPower, "^", Power, 10, true},
};

constexpr TFunctionEntry FunctionList[] = {
    {fnMin, "min", Min, true, 1, 0},
    {fnMax, "max", Max, true, 1, 0},
    {fnPi, "pi", Pi, false, 0, 0},
    {fnSheet, "sheet", SelectSheet, false, 1, 0},
    {fnIf, "if", IfThenElse, true, 2, 3},
};

constexpr int OperatorEntries = static_cast<int>(std::size(OperatorList));
constexpr int FunctionEntries = static_cast<int>(std::size(FunctionList));

static_assert(OperatorEntries <= MaxTableEntries, "Internal Error: Operators-Array too small");
static_assert(FunctionEntries <= MaxTableEntries, "Internal Error: Functions-Array too small");

template <typename Entry, std::size_t N>
constexpr std::array<Entry, MaxTableEntries + 1> MakeTable(const Entry (&List)[N]) {
    std::array<Entry, MaxTableEntries + 1> t{}; // the rest has Number 0
    for (std::size_t i = 0; i < N; ++i)
        t[i] = List[i];
    return t;
}

constexpr bool NumberedInOrder() {
    for (int i = 0; i < OperatorEntries; ++i)
        if (OperatorList[i].Number != i + 1 || OperatorList[i].Name.size() > MaxNameLength)
            return false;
    for (int i = 0; i < FunctionEntries; ++i)
        if (FunctionList[i].Number != i + 1 || FunctionList[i].Name.size() > MaxNameLength)
            return false;
    return true;
}
static_assert(NumberedInOrder(), "table entries must be numbered 1, 2, ... in order");

} // namespace

constinit const TOperatorTable OperatorTable = MakeTable(OperatorList);
constinit const TFunctionTable FunctionTable = MakeTable(FunctionList);

int OperatorCount() noexcept { return OperatorEntries; }
int FunctionCount() noexcept { return FunctionEntries; }

const TOperatorEntry* OperatorByNumber(int32_t Number) noexcept {
    if (Number < 1 || Number > OperatorEntries)
        return nullptr;
    return &OperatorTable[static_cast<std::size_t>(Number - 1)];
}

const TFunctionEntry* FunctionByNumber(int32_t Number) noexcept {
    if (Number < 1 || Number > FunctionEntries)
        return nullptr;
    return &FunctionTable[static_cast<std::size_t>(Number - 1)];
}

std::string_view OperatorName(int32_t Number) noexcept {
    const TOperatorEntry* e = OperatorByNumber(Number);
    return e ? e->Name : std::string_view("?");
}

std::string_view FunctionName(int32_t Number) noexcept {
    const TFunctionEntry* e = FunctionByNumber(Number);
    return e ? e->Name : std::string_view("?");
}
