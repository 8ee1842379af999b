#include "Parser.h"

#include "Convert.h"
#include "Trace.h"

namespace {

constexpr char MsgIncomplete[] = "Parser: Statement incomplete";
constexpr char MsgExpectedOperator[] = "Unclassifiable statement, expected operator";
constexpr char MsgWrongOperator[] = "Unclassifiable statement, missing or wrong operator";
constexpr char MsgExpectedOperand[] = "Unclassifiable statement, expected operand";
constexpr char MsgClosingBracket[] = "Closing bracket expected";
constexpr char MsgExpectedBracket[] = "Parser: Expected '(' ";
constexpr char MsgArgumentCount[] = "Parser: Wrong number of arguments!";
constexpr char MsgTooDeep[] = "Parser: Statement too deeply nested";

bool IsOperator(const TToken* Token, int32_t Number) noexcept {
    return Token->Kind == KindOperator && static_cast<const TOperatorToken*>(Token)->Number == Number;
}

int32_t PrecedenceOf(const TToken* Token) noexcept {
    const TOperatorEntry* e = OperatorByNumber(static_cast<const TOperatorToken*>(Token)->Number);
    return e ? e->Precedence : 0;
}

bool ArgumentCountFits(const TFunctionEntry& Entry, int N) noexcept {
    if (!Entry.VarArgs)
        return N == Entry.ArgCount;
    return N >= Entry.ArgCount && (Entry.MaxArgs == 0 || N <= Entry.MaxArgs);
}

} // namespace

bool TParser::Parse(TTokenList& Tokens, TRpnList& Rpn) {
    tokens_ = &Tokens;
    upn_ = &Rpn;
    pos_ = 0;
    ok_ = true;
    depth_ = 0;
    error_.clear();
    tracing_ = TraceEnabled();
    if (tracing_)
        Trace("## Parsing");

    // Whatever follows the top-level expression (a stray ")" or ";") is
    // left unread.
    Expression();

    if (tracing_) {
        if (ok_)
            Trace(RpnText(Rpn));
        Trace("## End Parsing");
    }
    tokens_ = nullptr;
    upn_ = nullptr;
    return ok_;
}

void TParser::Fail(std::string_view Message) {
    if (!ok_)
        return; // the first error is the one that counts
    ok_ = false;
    error_.assign(Message);
    Trace(Message);
}

TToken* TParser::Read() {
    if (AtEnd()) {
        Fail(MsgIncomplete);
        return nullptr;
    }
    return At(pos_);
}

void TParser::Expression() {
    if (tracing_)
        Trace("Expression ");
    if (depth_ >= MaxNesting) {
        Fail(MsgTooDeep);
        return;
    }
    ++depth_;

    if (const TToken* first = Read()) {
        if (IsOperator(first, opMinus))
            LeadingMinus();
        else
            Operand();
    }
    while (ok_ && !AtEnd()) {
        const TToken* t = At(pos_);
        if (t->Kind != KindOperator) {
            Fail(MsgExpectedOperator);
            break;
        }
        if (IsOperator(t, opBracketR) || IsOperator(t, opSemicolon))
            break; // ends the expression, read by whoever opened it
        BinaryOperator();
    }
    --depth_;
}

// Precedence climbing: an operator takes over its right operand only while
// the operators that follow bind more tightly; equal precedence goes left.
void TParser::BinaryOperator() {
    if (tracing_)
        Trace("Operator ");
    auto* op = static_cast<TOperatorToken*>(At(pos_));
    const TOperatorEntry* entry = OperatorByNumber(op->Number);
    if (!entry || !entry->IsBinary) {
        Fail(MsgWrongOperator);
        return;
    }
    ++pos_;
    Operand();
    while (ok_) {
        if (!AtEnd()) {
            const TToken* next = At(pos_);
            if (next->Kind != KindOperator) {
                Fail(MsgExpectedOperator);
                return;
            }
            if (PrecedenceOf(next) > entry->Precedence) {
                BinaryOperator();
                continue;
            }
        }
        upn_->push_back(op);
        return;
    }
}

void TParser::Operand() {
    if (tracing_)
        Trace("Operand ");
    TToken* t = Read();
    if (!t)
        return;
    switch (t->Kind) {
    case KindInt:
    case KindReal:
    case KindChannel:
        upn_->push_back(t);
        ++pos_;
        return;
    case KindFunction:
        FunctionCall();
        return;
    case KindOperator:
        if (IsOperator(t, opBracketL)) {
            if (tracing_)
                Trace("BracketL ");
            ++pos_;
            Expression();
            if (!ok_)
                return;
            // Reaching the end before a ")" counts as a missing bracket,
            // not as an incomplete statement.
            if (AtEnd() || !IsOperator(At(pos_), opBracketR)) {
                Fail(MsgClosingBracket);
                return;
            }
            if (tracing_)
                Trace("BraR ");
            ++pos_;
            return;
        }
        break;
    default:
        break;
    }
    Fail(MsgExpectedOperand);
}

void TParser::FunctionCall() {
    if (tracing_)
        Trace("Function ");
    auto* fn = static_cast<TFunctionToken*>(At(pos_));
    ++pos_;
    // A function is always called with brackets, pi() too; a name at the
    // very end is reported the same way.
    if (AtEnd() || !IsOperator(At(pos_), opBracketL)) {
        Fail(MsgExpectedBracket);
        return;
    }
    ++pos_;
    const TToken* t = Read();
    if (!t)
        return;
    int count = 0;
    if (!IsOperator(t, opBracketR)) {
        for (;;) {
            Expression();
            if (!ok_)
                return;
            ++count;
            t = Read();
            if (!t)
                return;
            if (!IsOperator(t, opSemicolon))
                break;
            ++pos_;
        }
        if (!IsOperator(t, opBracketR)) { // an expression only stops at ")" or ";"
            Fail(MsgClosingBracket);
            return;
        }
    }
    ++pos_;
    const TFunctionEntry* entry = FunctionByNumber(fn->Number);
    if (!entry || !ArgumentCountFits(*entry, count)) {
        Fail(MsgArgumentCount);
        return;
    }
    fn->ArgCount = count;
    upn_->push_back(fn);
}

// "-x" becomes "-1 * x": the minus binds to the next operand alone, more
// tightly than any binary operator (-2^2 is 4).
void TParser::LeadingMinus() {
    const std::size_t at = pos_;
    auto* minus = static_cast<TOperatorToken*>(At(at));
    minus->Number = opMul;
    minus->Operation = OperatorByNumber(opMul)->Operation;
    const auto inserted = tokens_->insert(tokens_->begin() + static_cast<std::ptrdiff_t>(at),
                                          std::make_unique<TIntToken>(-1));
    upn_->push_back(inserted->get());
    pos_ = at + 2;
    Operand();
    if (ok_)
        upn_->push_back(minus);
}

std::string RpnText(const TRpnList& Rpn) {
    std::string text;
    for (const TToken* t : Rpn) {
        if (!text.empty())
            text.push_back(' ');
        if (!t) {
            text.append("?");
            continue;
        }
        switch (t->Kind) {
        case KindInt:
            text.append(std::to_string(static_cast<const TIntToken*>(t)->Value));
            break;
        case KindReal:
            text.append(RealToText(static_cast<const TRealToken*>(t)->Value));
            break;
        case KindChannel:
            text.append("#").append(std::to_string(static_cast<const TChannelToken*>(t)->Channel));
            break;
        case KindOperator:
            text.append(OperatorName(static_cast<const TOperatorToken*>(t)->Number));
            break;
        case KindFunction:
            text.append(FunctionName(static_cast<const TFunctionToken*>(t)->Number));
            break;
        case KindString:
            text.append("'").append(static_cast<const TStringToken*>(t)->Text).append("'");
            break;
        default:
            text.append("?");
            break;
        }
    }
    return text;
}

bool Parse(TTokenList& Tokens, TRpnList& Rpn) {
    TParser parser;
    return parser.Parse(Tokens, Rpn);
}
