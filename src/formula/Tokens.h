#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class RpnStack;

// Operator operations work on the stack alone; function operations also get
// the number of arguments written in the call.
using Operation = void (*)(RpnStack&);
using FunctionOperation = void (*)(RpnStack&, int argCount);

// Token kinds. 6 is unused and must stay free: the numbers are the ones
// tools and traces show.
inline constexpr int32_t kindInt = 1;
inline constexpr int32_t kindReal = 2;
inline constexpr int32_t kindString = 3;
inline constexpr int32_t kindOperator = 4;
inline constexpr int32_t kindFunction = 5;
inline constexpr int32_t kindChannel = 7;

class Token {
public:
    explicit Token(int32_t aKind) noexcept : kind(aKind) {}
    virtual ~Token() = default;
    Token(const Token&) = delete;
    Token& operator=(const Token&) = delete;

    int32_t kind;
};

class IntToken final : public Token {
public:
    explicit IntToken(int32_t aValue) noexcept : Token(kindInt), value(aValue) {}
    int32_t value;
};

class RealToken final : public Token {
public:
    explicit RealToken(double aValue) noexcept : Token(kindReal), value(aValue) {}
    double value;
};

class StringToken final : public Token {
public:
    explicit StringToken(std::string aText) : Token(kindString), text(std::move(aText)) {}
    std::string text;
};

class OperatorToken final : public Token {
public:
    OperatorToken(int32_t aNumber, Operation aOperation) noexcept
        : Token(kindOperator), number(aNumber), operation(aOperation) {}
    int32_t number;
    Operation operation;
};

class FunctionToken final : public Token {
public:
    FunctionToken(int32_t aNumber, FunctionOperation aOperation) noexcept
        : Token(kindFunction), number(aNumber), operation(aOperation) {}
    int32_t number;
    FunctionOperation operation;
    int32_t argCount = 0; // set by the parser
};

class ChannelToken final : public Token {
public:
    explicit ChannelToken(int32_t aChannel) noexcept : Token(kindChannel), channel(aChannel) {}
    int32_t channel;
};

// The token list owns its tokens; the Rpn list only points into one.
using TokenList = std::vector<std::unique_ptr<Token>>;
using RpnList = std::vector<Token*>;

// Frees the tokens from the last to the first, then empties the list.
void clearTokens(TokenList& tokens) noexcept;

// ---------------------------------------------------------------------------
// Vocabulary of the language. Both tables are constant-initialised, so they
// are ready before any static constructor runs and safe to read from any
// thread. Entries are numbered from 1; an entry with Number 0 ends a table.

inline constexpr int maxTableEntries = 100;
inline constexpr std::size_t maxNameLength = 20;

struct OperatorEntry {
    int32_t number = 0;
    std::string_view name;
    Operation operation = nullptr;
    int32_t precedence = 0;
    bool isBinary = false;
};

struct FunctionEntry {
    int32_t number = 0;
    std::string_view name; // lower case
    FunctionOperation operation = nullptr;
    bool varArgs = false;
    int32_t argCount = 0; // exact count, or the minimum with varArgs
    int32_t maxArgs = 0;  // with varArgs: the maximum, 0 = none
};

using OperatorTable = std::array<OperatorEntry, maxTableEntries + 1>;
using FunctionTable = std::array<FunctionEntry, maxTableEntries + 1>;

extern const OperatorTable operatorTable;
extern const FunctionTable functionTable;

// Operator numbers the lexer, parser and tools refer to.
inline constexpr int32_t opEqual = 1;        // ==
inline constexpr int32_t opAssign = 2;       // =
inline constexpr int32_t opBracketL = 3;     // (
inline constexpr int32_t opBracketR = 4;     // )
inline constexpr int32_t opComma = 5;        // ,
inline constexpr int32_t opSemicolon = 6;    // ;
inline constexpr int32_t opNotEqual = 7;     // /=
inline constexpr int32_t opSmallerEqual = 8; // <=
inline constexpr int32_t opSmaller = 9;      // <
inline constexpr int32_t opGreaterEqual = 10; // >=
inline constexpr int32_t opGreater = 11;     // >
inline constexpr int32_t opPlus = 12;        // +
inline constexpr int32_t opMinus = 13;       // -
inline constexpr int32_t opMul = 14;         // *
inline constexpr int32_t opDiv = 15;         // /
inline constexpr int32_t opPower = 16;       // ^

inline constexpr int32_t fnMin = 1;
inline constexpr int32_t fnMax = 2;
inline constexpr int32_t fnPi = 3;
inline constexpr int32_t fnSheet = 4;
inline constexpr int32_t fnIf = 5;

int operatorCount() noexcept;
int functionCount() noexcept;

// Null when Number names no entry.
const OperatorEntry* operatorByNumber(int32_t number) noexcept;
const FunctionEntry* functionByNumber(int32_t number) noexcept;

// The entry's name, or "?" for an unknown number (traces, tools).
std::string_view operatorName(int32_t number) noexcept;
std::string_view functionName(int32_t number) noexcept;
