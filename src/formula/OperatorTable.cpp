// The read-only tables of operators and functions: names for the lexer,
// precedence for the parser, routines for the interpreter. Apart from the
// tokens so that the tokens need not know the interpreter.
#include "Tokens.h"

#include "Interpreter.h"

namespace {

// The order is what the lexer relies on: a two-character operator stands
// before the one-character operator that is its prefix, so the longer wins.
constexpr OperatorEntry operatorList[] = {
    {opEqual, "==", isEqual, 6, true},
    {opAssign, "=", nullptr, 4, false},
    {opBracketL, "(", nullptr, 3, false},
    {opBracketR, ")", nullptr, 3, false},
    {opComma, ",", nullptr, 3, false},
    {opSemicolon, ";", nullptr, 3, false},
    {opNotEqual, "/=", isNotEqual, 6, true},
    {opSmallerEqual, "<=", smallerEqual, 6, true},
    {opSmaller, "<", smaller, 6, true},
    {opGreaterEqual, ">=", greaterEqual, 6, true},
    {opGreater, ">", greater, 6, true},
    {opPlus, "+", add, 8, true},
    {opMinus, "-", sub, 8, true},
    {opMul, "*", mul, 9, true},
    {opDiv, "/", div, 9, true},
    {opPower, "^", power, 10, true},
};

constexpr FunctionEntry functionList[] = {
    {fnMin, "min", min, true, 1, 0},
    {fnMax, "max", max, true, 1, 0},
    {fnPi, "pi", pi, false, 0, 0},
    {fnSheet, "sheet", selectSheet, false, 1, 0},
    {fnIf, "if", ifThenElse, true, 2, 3},
};

constexpr int operatorEntries = static_cast<int>(std::size(operatorList));
constexpr int functionEntries = static_cast<int>(std::size(functionList));

static_assert(operatorEntries <= maxTableEntries, "Internal Error: Operators-Array too small");
static_assert(functionEntries <= maxTableEntries, "Internal Error: Functions-Array too small");

template <typename Entry, std::size_t N>
constexpr std::array<Entry, maxTableEntries + 1> makeTable(const Entry (&list)[N]) {
    std::array<Entry, maxTableEntries + 1> t{}; // the rest has Number 0
    for (std::size_t i = 0; i < N; ++i)
        t[i] = list[i];
    return t;
}

constexpr bool numberedInOrder() {
    for (int i = 0; i < operatorEntries; ++i)
        if (operatorList[i].number != i + 1 || operatorList[i].name.size() > maxNameLength)
            return false;
    for (int i = 0; i < functionEntries; ++i)
        if (functionList[i].number != i + 1 || functionList[i].name.size() > maxNameLength)
            return false;
    return true;
}
static_assert(numberedInOrder(), "table entries must be numbered 1, 2, ... in order");

} // namespace

constinit const OperatorTable operatorTable = makeTable(operatorList);
constinit const FunctionTable functionTable = makeTable(functionList);

int operatorCount() noexcept { return operatorEntries; }
int functionCount() noexcept { return functionEntries; }

const OperatorEntry* operatorByNumber(int32_t number) noexcept {
    if (number < 1 || number > operatorEntries)
        return nullptr;
    return &operatorTable[static_cast<std::size_t>(number - 1)];
}

const FunctionEntry* functionByNumber(int32_t number) noexcept {
    if (number < 1 || number > functionEntries)
        return nullptr;
    return &functionTable[static_cast<std::size_t>(number - 1)];
}

std::string_view operatorName(int32_t number) noexcept {
    const OperatorEntry* e = operatorByNumber(number);
    return e ? e->name : std::string_view("?");
}

std::string_view functionName(int32_t number) noexcept {
    const FunctionEntry* e = functionByNumber(number);
    return e ? e->name : std::string_view("?");
}
