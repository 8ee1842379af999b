#pragma once

#include "Tokens.h"

#include <cstdint>

class ChannelStore;

// Value stack of the interpreter: places 1 to 1000. Overflow and popping an
// empty stack are reported to the trace and evaluation goes on, so a broken
// list can never write outside the array or stop the receive thread.
class RpnStack {
public:
    static constexpr int32_t capacity = 1000;

    void push(double V) noexcept {
        if (count_ < capacity)
            items_[count_++] = V;
        if (count_ >= capacity)
            reportOverflow();
    }

    double pop() noexcept {
        if (count_ < 1) {
            reportEmpty();
            return 0.0;
        }
        return items_[--count_];
    }

    void clear() noexcept { count_ = 0; }
    int32_t count() const noexcept { return count_; }

    // Cached trace switch, so that the operations need not ask for it at
    // every step; the interpreter refreshes it at the start of each run.
    bool tracing() const noexcept { return tracing_; }
    void setTracing(bool on) noexcept { tracing_ = on; }

private:
    static void reportOverflow() noexcept;
    static void reportEmpty() noexcept;

    // Not cleared: only the first count_ items are ever read, and a fresh
    // interpreter per run must cost nothing to make.
    double items_[capacity];
    int32_t count_ = 0;
    bool tracing_ = false;
};

// Operations of the operator table: pop right, then left, push one result.
void add(RpnStack& S) noexcept;
void sub(RpnStack& S) noexcept;
void mul(RpnStack& S) noexcept;
void div(RpnStack& S) noexcept;
void power(RpnStack& S) noexcept;
void isEqual(RpnStack& S) noexcept;
void isNotEqual(RpnStack& S) noexcept;
void smaller(RpnStack& S) noexcept;
void smallerEqual(RpnStack& S) noexcept;
void greater(RpnStack& S) noexcept;
void greaterEqual(RpnStack& S) noexcept;

// Operations of the function table: pop argCount values, push one result.
void min(RpnStack& S, int argCount) noexcept;
void max(RpnStack& S, int argCount) noexcept;
void pi(RpnStack& S, int argCount) noexcept;
void selectSheet(RpnStack& S, int argCount) noexcept;
void ifThenElse(RpnStack& S, int argCount) noexcept;

// The power rule of the language, also for callers outside a formula.
double powerOf(double base, double exponent) noexcept;

// A condition holds above this value (so negative numbers and naN are false).
inline constexpr double conditionThreshold = 0.000001;

class Interpreter {
public:
    // Evaluates a Rpn list with the channel values of the program's store.
    double interpret(const RpnList& rpn) noexcept;
    // The same against another store (tests, tools).
    double interpret(const RpnList& rpn, const ChannelStore& store) noexcept;

    RpnStack& stack() noexcept { return stack_; }

private:
    RpnStack stack_;
};

// An interpreter of its own for one run, against the program's store: any
// thread may call it at any time.
double interpret(const RpnList& rpn) noexcept;
