#pragma once

#include "uTokens.h"

#include <cstdint>

class TTerminal;

// Value stack of the interpreter: places 1 to 1000. Overflow and popping an
// empty stack are reported to the trace and evaluation goes on, so a broken
// list can never write outside the array or stop the receive thread.
class TUPNStack {
public:
    static constexpr int32_t Capacity = 1000;

    void Push(double V) noexcept {
        if (count_ < Capacity)
            items_[count_++] = V;
        if (count_ >= Capacity)
            ReportOverflow();
    }

    double Pop() noexcept {
        if (count_ < 1) {
            ReportEmpty();
            return 0.0;
        }
        return items_[--count_];
    }

    void Clear() noexcept { count_ = 0; }
    int32_t Count() const noexcept { return count_; }

    // Cached trace switch, so that the operations need not ask for it at
    // every step; the interpreter refreshes it at the start of each run.
    bool Tracing() const noexcept { return tracing_; }
    void SetTracing(bool On) noexcept { tracing_ = On; }

private:
    static void ReportOverflow() noexcept;
    static void ReportEmpty() noexcept;

    // Not cleared: only the first count_ items are ever read, and a fresh
    // interpreter per run must cost nothing to make.
    double items_[Capacity];
    int32_t count_ = 0;
    bool tracing_ = false;
};

// Operations of the operator table: pop right, then left, push one result.
void Add(TUPNStack& S) noexcept;
void Sub(TUPNStack& S) noexcept;
void Mul(TUPNStack& S) noexcept;
void Div(TUPNStack& S) noexcept;
void Power(TUPNStack& S) noexcept;
void IsEqual(TUPNStack& S) noexcept;
void IsNotEqual(TUPNStack& S) noexcept;
void Smaller(TUPNStack& S) noexcept;
void SmallerEqual(TUPNStack& S) noexcept;
void Greater(TUPNStack& S) noexcept;
void GreaterEqual(TUPNStack& S) noexcept;

// Operations of the function table: pop ArgCount values, push one result.
void Min(TUPNStack& S, int ArgCount) noexcept;
void Max(TUPNStack& S, int ArgCount) noexcept;
void Pi(TUPNStack& S, int ArgCount) noexcept;
void SelectSheet(TUPNStack& S, int ArgCount) noexcept;
void IfThenElse(TUPNStack& S, int ArgCount) noexcept;

// The power rule of the language, also for callers outside a formula.
double PowerOf(double Base, double Exponent) noexcept;

// A condition holds above this value (so negative numbers and NaN are false).
inline constexpr double ConditionThreshold = 0.000001;

class TInterpreter {
public:
    // Evaluates a UPN list with the channel values of the program's store.
    double Interpret(const TUPNList& UPN) noexcept;
    // The same against another store (tests, tools).
    double Interpret(const TUPNList& UPN, const TTerminal& Store) noexcept;

    TUPNStack& Stack() noexcept { return stack_; }

private:
    TUPNStack stack_;
};

// An interpreter of its own for one run, against the program's store: any
// thread may call it at any time.
double Interpret(const TUPNList& UPN) noexcept;
