#pragma once

#include "Tokens.h"

#include <cstdint>

class TChannelStore;

// Value stack of the interpreter: places 1 to 1000. Overflow and popping an
// empty stack are reported to the trace and evaluation goes on, so a broken
// list can never write outside the array or stop the receive thread.
class TRpnStack {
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
void Add(TRpnStack& S) noexcept;
void Sub(TRpnStack& S) noexcept;
void Mul(TRpnStack& S) noexcept;
void Div(TRpnStack& S) noexcept;
void Power(TRpnStack& S) noexcept;
void IsEqual(TRpnStack& S) noexcept;
void IsNotEqual(TRpnStack& S) noexcept;
void Smaller(TRpnStack& S) noexcept;
void SmallerEqual(TRpnStack& S) noexcept;
void Greater(TRpnStack& S) noexcept;
void GreaterEqual(TRpnStack& S) noexcept;

// Operations of the function table: pop ArgCount values, push one result.
void Min(TRpnStack& S, int ArgCount) noexcept;
void Max(TRpnStack& S, int ArgCount) noexcept;
void Pi(TRpnStack& S, int ArgCount) noexcept;
void SelectSheet(TRpnStack& S, int ArgCount) noexcept;
void IfThenElse(TRpnStack& S, int ArgCount) noexcept;

// The power rule of the language, also for callers outside a formula.
double PowerOf(double Base, double Exponent) noexcept;

// A condition holds above this value (so negative numbers and NaN are false).
inline constexpr double ConditionThreshold = 0.000001;

class TInterpreter {
public:
    // Evaluates a Rpn list with the channel values of the program's store.
    double Interpret(const TRpnList& Rpn) noexcept;
    // The same against another store (tests, tools).
    double Interpret(const TRpnList& Rpn, const TChannelStore& Store) noexcept;

    TRpnStack& Stack() noexcept { return stack_; }

private:
    TRpnStack stack_;
};

// An interpreter of its own for one run, against the program's store: any
// thread may call it at any time.
double Interpret(const TRpnList& Rpn) noexcept;
