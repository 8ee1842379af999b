/*
 * Turns a token list into evaluation order by recursive descent, checking the grammar on the way.
 * The reading methods call each other and share one position; operands are pushed as they are met,
 * an operator or function after its operands. The first failure clears ok_, which ends the loops
 * as the calls return, and the output may then hold a partial result. The output only points at
 * the caller's tokens, so the token list must outlive it.
 */
#include "Parser.h"

#include "Convert.h"
#include "Trace.h"

namespace {

// The kind is tested first because the cast is valid only for an operator token.
bool isOperator(const Token* token, int32_t number) noexcept {
    return token->kind == kindOperator && static_cast<const OperatorToken*>(token)->number == number;
}

// The caller must have checked that the token is an operator. An unknown number gives 0, below
// every table entry, so it never takes over an operand.
int32_t precedenceOf(const Token* token) noexcept {
    const OperatorEntry* e = operatorByNumber(static_cast<const OperatorToken*>(token)->number);
    return e ? e->precedence : 0;
}

// Without varArgs the count must match exactly: pi takes 0. With it, a maxArgs of 0 means no upper
// limit: if takes 2 or 3, min takes 1 or more.
bool argumentCountFits(const FunctionEntry& entry, int N) noexcept {
    if (!entry.varArgs)
        return N == entry.argCount;
    return N >= entry.argCount && (entry.maxArgs == 0 || N <= entry.maxArgs);
}

} // namespace

bool Parser::parse(TokenList& tokens, RpnList& rpn) {
    tokens_ = &tokens;
    upn_ = &rpn;
    pos_ = 0;
    ok_ = true;
    depth_ = 0;
    error_.clear();
    code_ = FormulaError::None;
    tracing_ = traceEnabled();
    if (tracing_)
        trace("## Parsing");

    // Whatever follows the top-level expression (a stray ")" or ";") is
    // left unread.
    expression();

    if (tracing_) {
        if (ok_)
            trace(rpnText(rpn));
        trace("## End Parsing");
    }
    // Both pointers refer to the caller's lists and are valid only during the call.
    tokens_ = nullptr;
    upn_ = nullptr;
    return ok_;
}

void Parser::fail(FormulaError error) {
    if (!ok_)
        return; // the first error is the one that counts
    ok_ = false;
    const std::string_view message = formulaErrorLogText(error);
    code_ = error;
    error_.assign(message);
    trace(message);
}

Token* Parser::read() {
    if (atEnd()) {
        fail(FormulaError::Incomplete);
        return nullptr;
    }
    return at(pos_);
}

// Stops on a ")" or ";" without consuming it. A minus token counts as a sign only at the start of
// an expression, so 2*(-3) parses.
void Parser::expression() {
    if (tracing_)
        trace("Expression ");
    // The outermost expression enters at depth 0, so 255 nested levels pass and the next one
    // fails.
    if (depth_ >= maxNesting) {
        fail(FormulaError::TooDeep);
        return;
    }
    ++depth_;

    if (const Token* first = read()) {
        if (isOperator(first, opMinus))
            leadingMinus();
        else
            operand();
    }
    while (ok_ && !atEnd()) {
        const Token* t = at(pos_);
        if (t->kind != kindOperator) {
            fail(FormulaError::ExpectedOperator);
            break;
        }
        if (isOperator(t, opBracketR) || isOperator(t, opSemicolon))
            break; // ends the expression, read by whoever opened it
        binaryOperator();
    }
    --depth_;
}

// Precedence climbing: an operator takes over its right operand only while
// the operators that follow bind more tightly; equal precedence goes left.
void Parser::binaryOperator() {
    if (tracing_)
        trace("Operator ");
    auto* op = static_cast<OperatorToken*>(at(pos_));
    const OperatorEntry* entry = operatorByNumber(op->number);
    if (!entry || !entry->isBinary) {
        fail(FormulaError::WrongOperator);
        return;
    }
    ++pos_;
    operand();
    while (ok_) {
        if (!atEnd()) {
            const Token* next = at(pos_);
            if (next->kind != kindOperator) {
                fail(FormulaError::ExpectedOperator);
                return;
            }
            // In 1+2*3 the * (9) beats the + (8) and is emitted first: 1 2 3 * +. In 5-2-1 the
            // second minus is not higher, so the first is pushed and the loop in expression takes
            // up the next: 5 2 - 1 -. A ")" or ";" has 3, below every binary operator.
            if (precedenceOf(next) > entry->precedence) {
                binaryOperator();
                continue;
            }
        }
        upn_->push_back(op);
        return;
    }
}

void Parser::operand() {
    if (tracing_)
        trace("Operand ");
    Token* t = read();
    if (!t)
        return;
    switch (t->kind) {
    case kindInt:
    case kindReal:
    case kindChannel:
        upn_->push_back(t);
        ++pos_;
        return;
    case kindFunction:
        functionCall();
        return;
    case kindOperator:
        if (isOperator(t, opBracketL)) {
            if (tracing_)
                trace("BracketL ");
            ++pos_;
            expression();
            if (!ok_)
                return;
            // Reaching the end before a ")" counts as a missing bracket,
            // not as an incomplete statement.
            if (atEnd() || !isOperator(at(pos_), opBracketR)) {
                fail(FormulaError::ClosingBracket);
                return;
            }
            if (tracing_)
                trace("BraR ");
            ++pos_;
            return;
        }
        break;
    // String tokens end up here too and are refused as operands.
    default:
        break;
    }
    fail(FormulaError::ExpectedOperand);
}

// Arguments push themselves while being parsed, so the function lands behind them: max(1;2)
// becomes 1 2 max with a count of 2.
void Parser::functionCall() {
    if (tracing_)
        trace("Function ");
    auto* fn = static_cast<FunctionToken*>(at(pos_));
    ++pos_;
    // A function is always called with brackets, pi() too; a name at the
    // very end is reported the same way.
    if (atEnd() || !isOperator(at(pos_), opBracketL)) {
        fail(FormulaError::ExpectedBracket);
        return;
    }
    ++pos_;
    const Token* t = read();
    if (!t)
        return;
    int count = 0;
    if (!isOperator(t, opBracketR)) {
        for (;;) {
            expression();
            if (!ok_)
                return;
            ++count;
            // A list that ends inside the arguments fails here as incomplete.
            t = read();
            if (!t)
                return;
            if (!isOperator(t, opSemicolon))
                break;
            ++pos_;
        }
        if (!isOperator(t, opBracketR)) { // an expression only stops at ")" or ";"
            fail(FormulaError::ClosingBracket);
            return;
        }
    }
    ++pos_;
    const FunctionEntry* entry = functionByNumber(fn->number);
    if (!entry || !argumentCountFits(*entry, count)) {
        fail(FormulaError::ArgumentCount);
        return;
    }
    // Kept in the token because, with varArgs, the table gives only the limits.
    fn->argCount = count;
    upn_->push_back(fn);
}

// "-x" becomes "-1 * x": the minus binds to the next operand alone, more
// tightly than any binary operator (-2^2 is 4).
void Parser::leadingMinus() {
    const std::size_t here = pos_;
    auto* minus = static_cast<OperatorToken*>(at(here));
    // Number and operation change together: precedence and name come from the first, the routine
    // from the second.
    minus->number = opMul;
    minus->operation = operatorByNumber(opMul)->operation;
    // Inserting moves the owning pointers, not the tokens, so minus and the pointers already in
    // the output stay valid. The list is changed for good: a second parse of -2^2 would read
    // -1*2^2 and group the power first.
    const auto inserted = tokens_->insert(tokens_->begin() + static_cast<std::ptrdiff_t>(here),
                                          std::make_unique<IntToken>(-1));
    upn_->push_back(inserted->get());
    // Skips the inserted -1 and the former minus behind it.
    pos_ = here + 2;
    operand();
    if (ok_)
        upn_->push_back(minus);
}

std::string rpnText(const RpnList& rpn) {
    std::string text;
    for (const Token* t : rpn) {
        if (!text.empty())
            text.push_back(' ');
        if (!t) {
            text.append("?");
            continue;
        }
        switch (t->kind) {
        case kindInt:
            text.append(std::to_string(static_cast<const IntToken*>(t)->value));
            break;
        case kindReal:
            text.append(realToText(static_cast<const RealToken*>(t)->value));
            break;
        case kindChannel:
            text.append("#").append(std::to_string(static_cast<const ChannelToken*>(t)->channel));
            break;
        case kindOperator:
            text.append(operatorName(static_cast<const OperatorToken*>(t)->number));
            break;
        case kindFunction:
            text.append(functionName(static_cast<const FunctionToken*>(t)->number));
            break;
        case kindString:
            text.append("'").append(static_cast<const StringToken*>(t)->text).append("'");
            break;
        default:
            text.append("?");
            break;
        }
    }
    return text;
}

bool parse(TokenList& tokens, RpnList& rpn) {
    Parser parser;
    return parser.parse(tokens, rpn);
}
