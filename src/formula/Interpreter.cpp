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

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Builds a trace line on the stack: evaluation must not allocate, not even
// with the trace switched on. Too long a text is cut, never overrun.
class TTraceLine {
public:
    TTraceLine& operator<<(std::string_view S) noexcept {
        const std::size_t n = S.size() < Room() ? S.size() : Room();
        std::memcpy(buf_ + len_, S.data(), n);
        len_ += n;
        return *this;
    }
    TTraceLine& operator<<(double V) noexcept {
        if (Room() >= RealTextMax)
            len_ += RealToChars(V, buf_ + len_);
        return *this;
    }
    void Send() const noexcept { Trace(std::string_view(buf_, len_)); }

private:
    std::size_t Room() const noexcept { return sizeof buf_ - len_; }
    char buf_[128];
    std::size_t len_ = 0;
};

template <typename F>
inline void Binary(TRpnStack& S, std::string_view TraceName, F Op) noexcept {
    if (S.Tracing())
        Trace(TraceName);
    const double right = S.Pop();
    const double left = S.Pop();
    S.Push(Op(left, right));
    if (S.Tracing())
        Trace("Done");
}

inline void Discard(TRpnStack& S, int N) noexcept {
    for (int i = 0; i < N; ++i)
        S.Pop();
}

// Min and Max: the last argument starts; a NaN among the others never wins
// a strict comparison and is thereby passed over.
template <typename Better>
inline void Extreme(TRpnStack& S, int ArgCount, Better IsBetter) noexcept {
    if (ArgCount < 1) { // the parser never lets this through
        S.Push(NaN);
        return;
    }
    double best = S.Pop();
    for (int i = 1; i < ArgCount; ++i) {
        const double v = S.Pop();
        if (IsBetter(v, best))
            best = v;
    }
    S.Push(best);
}

constexpr double AsTruth(bool B) noexcept { return B ? 1.0 : 0.0; }

} // namespace

void TRpnStack::ReportOverflow() noexcept { Trace("Overflow of UPNStack, max 1000 Items"); }

void TRpnStack::ReportEmpty() noexcept { Trace("Cant perform pop operation from empty UPNstack!"); }

double PowerOf(double Base, double Exponent) noexcept {
    if (Exponent == 0.0)
        return 1.0;
    if (Base == 0.0 && Exponent > 0.0)
        return 0.0;
    if (std::trunc(Exponent) == Exponent && std::fabs(Exponent) <= 2147483647.0) {
        // Squaring instead of n multiplications: the same product up to
        // rounding, and 2^31 steps would stall the receive thread.
        auto n = static_cast<uint32_t>(std::fabs(Exponent));
        double result = 1.0;
        double factor = Base;
        while (n != 0) {
            if (n & 1u)
                result *= factor;
            n >>= 1;
            if (n != 0)
                factor *= factor;
        }
        return Exponent < 0.0 ? 1.0 / result : result;
    }
    // For a positive base pow is exp(Exponent * ln(Base)) rounded once
    // instead of twice (2^0.5 must come out as the double nearest sqrt 2).
    // Everything else keeps the IEEE results of the formula itself: NaN for
    // a negative base, NaN for 1^inf.
    if (Base > 0.0 && std::isfinite(Exponent))
        return std::pow(Base, Exponent);
    return std::exp(Exponent * std::log(Base));
}

void Add(TRpnStack& S) noexcept {
    Binary(S, "Add ... ", [](double l, double r) { return l + r; });
}

void Sub(TRpnStack& S) noexcept {
    Binary(S, "Sub ... ", [](double l, double r) { return l - r; });
}

void Mul(TRpnStack& S) noexcept {
    Binary(S, "Mul ... ", [](double l, double r) { return l * r; });
}

void Div(TRpnStack& S) noexcept {
    Binary(S, "Div ... ", [](double l, double r) {
        if (r == 0.0) {
            Trace("Runtime error: Divide by zero");
            return NaN; // not inf: a zero divisor means "no value", for 0/0 as for 7/0
        }
        return l / r;
    });
}

void Power(TRpnStack& S) noexcept { Binary(S, "Power ... ", PowerOf); }

void IsEqual(TRpnStack& S) noexcept {
    Binary(S, "IsEqual ... ", [](double l, double r) { return AsTruth(l == r); });
}

void IsNotEqual(TRpnStack& S) noexcept {
    Binary(S, "IsNotEqual ... ", [](double l, double r) { return AsTruth(l != r); });
}

void Smaller(TRpnStack& S) noexcept {
    Binary(S, "Smaller ... ", [](double l, double r) { return AsTruth(l < r); });
}

void SmallerEqual(TRpnStack& S) noexcept {
    Binary(S, "SmallerEqual ... ", [](double l, double r) { return AsTruth(l <= r); });
}

void Greater(TRpnStack& S) noexcept {
    Binary(S, "Greater ... ", [](double l, double r) { return AsTruth(l > r); });
}

void GreaterEqual(TRpnStack& S) noexcept {
    Binary(S, "GreaterEqual ... ", [](double l, double r) { return AsTruth(l >= r); });
}

void Min(TRpnStack& S, int ArgCount) noexcept {
    Extreme(S, ArgCount, [](double v, double best) { return v < best; });
}

void Max(TRpnStack& S, int ArgCount) noexcept {
    Extreme(S, ArgCount, [](double v, double best) { return v > best; });
}

void Pi(TRpnStack& S, int ArgCount) noexcept {
    Discard(S, ArgCount);
    S.Push(3.141592653589793);
}

void SelectSheet(TRpnStack& S, int ArgCount) noexcept {
    if (ArgCount > 1)
        Discard(S, ArgCount - 1);
    const double n = ArgCount >= 1 ? S.Pop() : NaN;
    TSheetFunction* selector = SheetSelector();
    if (!selector) {
        S.Push(1.0); // a program with its single sheet selected
        return;
    }
    const int selected = selector->SelectedSheet();
    // Compared as double: NaN and infinities fail both tests instead of
    // reaching an undefined conversion to int.
    const double index = std::trunc(n) - 1.0;
    if (index >= 0.0 && index < static_cast<double>(selector->SheetCount())) {
        const int wanted = static_cast<int>(index);
        if (wanted != selected) {
            selector->RequestSheet(wanted);
            S.Push(wanted + 1.0);
            return;
        }
    }
    S.Push(selected + 1.0);
}

void IfThenElse(TRpnStack& S, int ArgCount) noexcept {
    if (ArgCount < 2) { // the parser never lets this through
        Discard(S, ArgCount);
        S.Push(NaN);
        return;
    }
    double otherwise = 0.0;
    if (ArgCount >= 3) {
        Discard(S, ArgCount - 3);
        otherwise = S.Pop();
    }
    const double then = S.Pop();
    const double condition = S.Pop();
    S.Push(condition > ConditionThreshold ? then : otherwise);
}

double TInterpreter::Interpret(const TRpnList& Rpn) noexcept { return Interpret(Rpn, ChannelStore()); }

double TInterpreter::Interpret(const TRpnList& Rpn, const TChannelStore& Store) noexcept {
    const bool tracing = TraceEnabled();
    stack_.SetTracing(tracing);
    stack_.Clear();
    if (tracing)
        Trace("## Interpreting");

    for (const TToken* token : Rpn) {
        if (!token)
            continue;
        switch (token->Kind) {
        case KindInt:
            if (tracing)
                Trace("PUSH_Int...");
            stack_.Push(static_cast<const TIntToken*>(token)->Value);
            break;
        case KindReal:
            if (tracing)
                Trace("PUSH_Real...");
            stack_.Push(static_cast<const TRealToken*>(token)->Value);
            break;
        case KindChannel: {
            const int32_t channel = static_cast<const TChannelToken*>(token)->Channel;
            if (tracing)
                (TTraceLine() << "Channel(" << static_cast<double>(channel) << ")...").Send();
            // The lexer never makes such a token for a list that gets here;
            // a hand-built one must still not read outside the store.
            const bool valid = channel >= 0 && channel < ChannelCount;
            stack_.Push(valid ? Store.Channels[static_cast<std::size_t>(channel)].Value : NaN);
            break;
        }
        case KindOperator: {
            const auto* op = static_cast<const TOperatorToken*>(token);
            if (op->Operation) {
                if (tracing)
                    Trace("Operator...");
                op->Operation(stack_);
            } else if (tracing) {
                (TTraceLine() << "Unknown Operator " << OperatorName(op->Number)).Send();
            }
            break;
        }
        case KindFunction: {
            const auto* fn = static_cast<const TFunctionToken*>(token);
            if (fn->Operation) {
                if (tracing)
                    Trace("Function...");
                fn->Operation(stack_, fn->ArgCount);
            } else if (tracing) {
                (TTraceLine() << "Unknown Function " << FunctionName(fn->Number)).Send();
            }
            break;
        }
        default:
            break;
        }
    }

    const double result = stack_.Pop();
    if (tracing) {
        (TTraceLine() << "Result = " << result).Send();
        Trace("## End Interpreting");
    }
    return result;
}

double Interpret(const TRpnList& Rpn) noexcept {
    TInterpreter interpreter;
    return interpreter.Interpret(Rpn);
}
