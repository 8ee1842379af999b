#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class TRpnStack;

// Operator operations work on the stack alone; function operations also get
// the number of arguments written in the call.
using TOperation = void (*)(TRpnStack&);
using TFunctionOperation = void (*)(TRpnStack&, int ArgCount);

// Token kinds. 6 is unused and must stay free: the numbers are the ones
// tools and traces show.
inline constexpr int32_t KindInt = 1;
inline constexpr int32_t KindReal = 2;
inline constexpr int32_t KindString = 3;
inline constexpr int32_t KindOperator = 4;
inline constexpr int32_t KindFunction = 5;
inline constexpr int32_t KindChannel = 7;

class TToken {
public:
    explicit TToken(int32_t AKind) noexcept : Kind(AKind) {}
    virtual ~TToken() = default;
    TToken(const TToken&) = delete;
    TToken& operator=(const TToken&) = delete;

    int32_t Kind;
};

class TIntToken final : public TToken {
public:
    explicit TIntToken(int32_t AValue) noexcept : TToken(KindInt), Value(AValue) {}
    int32_t Value;
};

class TRealToken final : public TToken {
public:
    explicit TRealToken(double AValue) noexcept : TToken(KindReal), Value(AValue) {}
    double Value;
};

class TStringToken final : public TToken {
public:
    explicit TStringToken(std::string AText) : TToken(KindString), Text(std::move(AText)) {}
    std::string Text;
};

class TOperatorToken final : public TToken {
public:
    TOperatorToken(int32_t ANumber, TOperation AOperation) noexcept
        : TToken(KindOperator), Number(ANumber), Operation(AOperation) {}
    int32_t Number;
    TOperation Operation;
};

class TFunctionToken final : public TToken {
public:
    TFunctionToken(int32_t ANumber, TFunctionOperation AOperation) noexcept
        : TToken(KindFunction), Number(ANumber), Operation(AOperation) {}
    int32_t Number;
    TFunctionOperation Operation;
    int32_t ArgCount = 0; // set by the parser
};

class TChannelToken final : public TToken {
public:
    explicit TChannelToken(int32_t AChannel) noexcept : TToken(KindChannel), Channel(AChannel) {}
    int32_t Channel;
};

// The token list owns its tokens; the Rpn list only points into one.
using TTokenList = std::vector<std::unique_ptr<TToken>>;
using TRpnList = std::vector<TToken*>;

// Frees the tokens from the last to the first, then empties the list.
void ClearTokens(TTokenList& Tokens) noexcept;

// ---------------------------------------------------------------------------
// Vocabulary of the language. Both tables are constant-initialised, so they
// are ready before any static constructor runs and safe to read from any
// thread. Entries are numbered from 1; an entry with Number 0 ends a table.

inline constexpr int MaxTableEntries = 100;
inline constexpr std::size_t MaxNameLength = 20;

struct TOperatorEntry {
    int32_t Number = 0;
    std::string_view Name;
    TOperation Operation = nullptr;
    int32_t Precedence = 0;
    bool IsBinary = false;
};

struct TFunctionEntry {
    int32_t Number = 0;
    std::string_view Name; // lower case
    TFunctionOperation Operation = nullptr;
    bool VarArgs = false;
    int32_t ArgCount = 0; // exact count, or the minimum with VarArgs
    int32_t MaxArgs = 0;  // with VarArgs: the maximum, 0 = none
};

using TOperatorTable = std::array<TOperatorEntry, MaxTableEntries + 1>;
using TFunctionTable = std::array<TFunctionEntry, MaxTableEntries + 1>;

extern const TOperatorTable OperatorTable;
extern const TFunctionTable FunctionTable;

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

int OperatorCount() noexcept;
int FunctionCount() noexcept;

// Null when Number names no entry.
const TOperatorEntry* OperatorByNumber(int32_t Number) noexcept;
const TFunctionEntry* FunctionByNumber(int32_t Number) noexcept;

// The entry's name, or "?" for an unknown number (traces, tools).
std::string_view OperatorName(int32_t Number) noexcept;
std::string_view FunctionName(int32_t Number) noexcept;
