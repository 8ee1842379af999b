#include "Interpreter.h"

#include "Convert.h"
#include "SheetFunction.h"
#include "ChannelStore.h"
#include "Trace.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>

namespace {

constexpr double naN = std::numeric_limits<double>::quiet_NaN();

// Builds a trace line on the stack: evaluation must not allocate, not even
// with the trace switched on. Too long a text is cut, never overrun.
class TraceLine {
public:
    TraceLine& operator<<(std::string_view S) noexcept {
        const std::size_t n = S.size() < room() ? S.size() : room();
        std::memcpy(buf_ + len_, S.data(), n);
        len_ += n;
        return *this;
    }
    TraceLine& operator<<(double V) noexcept {
        if (room() >= realTextMax)
            len_ += realToChars(V, buf_ + len_);
        return *this;
    }
    void send() const noexcept { trace(std::string_view(buf_, len_)); }

private:
    std::size_t room() const noexcept { return sizeof buf_ - len_; }
    char buf_[128];
    std::size_t len_ = 0;
};

template <typename F>
inline void binary(RpnStack& S, std::string_view traceName, F op) noexcept {
    if (S.tracing())
        trace(traceName);
    const double right = S.pop();
    const double left = S.pop();
    S.push(op(left, right));
    if (S.tracing())
        trace("Done");
}

inline void discard(RpnStack& S, int N) noexcept {
    for (int i = 0; i < N; ++i)
        S.pop();
}

// Min and Max: the last argument starts; a naN among the others never wins
// a strict comparison and is thereby passed over.
template <typename Better>
inline void extreme(RpnStack& S, int argCount, Better isBetter) noexcept {
    if (argCount < 1) { // the parser never lets this through
        S.push(naN);
        return;
    }
    double best = S.pop();
    for (int i = 1; i < argCount; ++i) {
        const double v = S.pop();
        if (isBetter(v, best))
            best = v;
    }
    S.push(best);
}

constexpr double asTruth(bool B) noexcept { return B ? 1.0 : 0.0; }

} // namespace

void RpnStack::reportOverflow() noexcept { trace("Overflow of UPNStack, max 1000 Items"); }

void RpnStack::reportEmpty() noexcept { trace("Cant perform pop operation from empty UPNstack!"); }

double powerOf(double base, double exponent) noexcept {
    if (exponent == 0.0)
        return 1.0;
    if (base == 0.0 && exponent > 0.0)
        return 0.0;
    if (std::trunc(exponent) == exponent && std::fabs(exponent) <= 2147483647.0) {
        // Squaring instead of n multiplications: the same product up to
        // rounding, and 2^31 steps would stall the receive thread.
        auto n = static_cast<uint32_t>(std::fabs(exponent));
        double result = 1.0;
        double factor = base;
        while (n != 0) {
            if (n & 1u)
                result *= factor;
            n >>= 1;
            if (n != 0)
                factor *= factor;
        }
        return exponent < 0.0 ? 1.0 / result : result;
    }
    // For a positive base pow is exp(Exponent * ln(Base)) rounded once
    // instead of twice (2^0.5 must come out as the double nearest sqrt 2).
    // Everything else keeps the IEEE results of the formula itself: naN for
    // a negative base, naN for 1^inf.
    if (base > 0.0 && std::isfinite(exponent))
        return std::pow(base, exponent);
    return std::exp(exponent * std::log(base));
}

void add(RpnStack& S) noexcept {
    binary(S, "Add ... ", [](double l, double r) { return l + r; });
}

void sub(RpnStack& S) noexcept {
    binary(S, "Sub ... ", [](double l, double r) { return l - r; });
}

void mul(RpnStack& S) noexcept {
    binary(S, "Mul ... ", [](double l, double r) { return l * r; });
}

void div(RpnStack& S) noexcept {
    binary(S, "Div ... ", [](double l, double r) {
        if (r == 0.0) {
            trace("Runtime error: Divide by zero");
            return naN; // not inf: a zero divisor means "no value", for 0/0 as for 7/0
        }
        return l / r;
    });
}

void power(RpnStack& S) noexcept { binary(S, "Power ... ", powerOf); }

void isEqual(RpnStack& S) noexcept {
    binary(S, "IsEqual ... ", [](double l, double r) { return asTruth(l == r); });
}

void isNotEqual(RpnStack& S) noexcept {
    binary(S, "IsNotEqual ... ", [](double l, double r) { return asTruth(l != r); });
}

void smaller(RpnStack& S) noexcept {
    binary(S, "Smaller ... ", [](double l, double r) { return asTruth(l < r); });
}

void smallerEqual(RpnStack& S) noexcept {
    binary(S, "SmallerEqual ... ", [](double l, double r) { return asTruth(l <= r); });
}

void greater(RpnStack& S) noexcept {
    binary(S, "Greater ... ", [](double l, double r) { return asTruth(l > r); });
}

void greaterEqual(RpnStack& S) noexcept {
    binary(S, "GreaterEqual ... ", [](double l, double r) { return asTruth(l >= r); });
}

void min(RpnStack& S, int argCount) noexcept {
    extreme(S, argCount, [](double v, double best) { return v < best; });
}

void max(RpnStack& S, int argCount) noexcept {
    extreme(S, argCount, [](double v, double best) { return v > best; });
}

void pi(RpnStack& S, int argCount) noexcept {
    discard(S, argCount);
    S.push(3.141592653589793);
}

void selectSheet(RpnStack& S, int argCount) noexcept {
    if (argCount > 1)
        discard(S, argCount - 1);
    const double n = argCount >= 1 ? S.pop() : naN;
    SheetFunction* selector = sheetSelector();
    if (!selector) {
        S.push(1.0); // a program with its single sheet selected
        return;
    }
    const int selected = selector->selectedSheet();
    // Compared as double: naN and infinities fail both tests instead of
    // reaching an undefined conversion to int.
    const double index = std::trunc(n) - 1.0;
    if (index >= 0.0 && index < static_cast<double>(selector->sheetCount())) {
        const int wanted = static_cast<int>(index);
        if (wanted != selected) {
            selector->requestSheet(wanted);
            S.push(wanted + 1.0);
            return;
        }
    }
    S.push(selected + 1.0);
}

void ifThenElse(RpnStack& S, int argCount) noexcept {
    if (argCount < 2) { // the parser never lets this through
        discard(S, argCount);
        S.push(naN);
        return;
    }
    double otherwise = 0.0;
    if (argCount >= 3) {
        discard(S, argCount - 3);
        otherwise = S.pop();
    }
    const double then = S.pop();
    const double condition = S.pop();
    S.push(condition > conditionThreshold ? then : otherwise);
}

double Interpreter::interpret(const RpnList& rpn) noexcept { return interpret(rpn, channelStore()); }

double Interpreter::interpret(const RpnList& rpn, const ChannelStore& store) noexcept {
    const bool tracing = traceEnabled();
    stack_.setTracing(tracing);
    stack_.clear();
    if (tracing)
        trace("## Interpreting");

    for (const Token* token : rpn) {
        if (!token)
            continue;
        switch (token->kind) {
        case kindInt:
            if (tracing)
                trace("PUSH_Int...");
            stack_.push(static_cast<const IntToken*>(token)->value);
            break;
        case kindReal:
            if (tracing)
                trace("PUSH_Real...");
            stack_.push(static_cast<const RealToken*>(token)->value);
            break;
        case kindChannel: {
            const int32_t channel = static_cast<const ChannelToken*>(token)->channel;
            if (tracing)
                (TraceLine() << "Channel(" << static_cast<double>(channel) << ")...").send();
            // The lexer never makes such a token for a list that gets here;
            // a hand-built one must still not read outside the store.
            const bool valid = channel >= 0 && channel < channelCount;
            stack_.push(valid ? store.channels[static_cast<std::size_t>(channel)].value : naN);
            break;
        }
        case kindOperator: {
            const auto* op = static_cast<const OperatorToken*>(token);
            if (op->operation) {
                if (tracing)
                    trace("Operator...");
                op->operation(stack_);
            } else if (tracing) {
                (TraceLine() << "Unknown Operator " << operatorName(op->number)).send();
            }
            break;
        }
        case kindFunction: {
            const auto* fn = static_cast<const FunctionToken*>(token);
            if (fn->operation) {
                if (tracing)
                    trace("Function...");
                fn->operation(stack_, fn->argCount);
            } else if (tracing) {
                (TraceLine() << "Unknown Function " << functionName(fn->number)).send();
            }
            break;
        }
        default:
            break;
        }
    }

    const double result = stack_.pop();
    if (tracing) {
        (TraceLine() << "Result = " << result).send();
        trace("## End Interpreting");
    }
    return result;
}

double interpret(const RpnList& rpn) noexcept {
    Interpreter interpreter;
    return interpreter.interpret(rpn);
}
