/*
 * Cuts a formula into tokens and collects the channels it names. The main loop skips blanks and
 * lets the first character choose a reader. A reader that succeeds appends its token and moves the
 * position past it; one that fails records the error and leaves the position alone. The first
 * error ends the scan, and tokens read before it stay in the caller's list.
 */
#include "Lexer.h"

#include "Trace.h"

#include <charconv>
#include <cstdint>
#include <system_error>

namespace {

// Number texts the language leaves undefined:
// - an integer literal beyond 32 bits, or a real literal beyond the range of
//   a double: NumberOutOfRange;
// - a number with more than one ".", such as 1.2.3: Unclassifiable, as for
//   any other text that is no token;
// - a channel number beyond 32 bits is above #999 all the same:
//   ChannelTooHigh.

constexpr bool isDigit(char c) noexcept { return c >= '0' && c <= '9'; }
// Skipped between tokens. A line break is not among them, though one at the end of the source is
// trimmed.
constexpr bool isBlank(char c) noexcept { return c == ' ' || c == '\t'; }
// Both quotes count alike, so a string opened with one kind is also closed by the other.
constexpr bool isQuote(char c) noexcept { return c == '"' || c == '\''; }
constexpr char lower(char c) noexcept { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::size_t skipDigits(std::string_view text, std::size_t pos) noexcept {
    while (pos < text.size() && isDigit(text[pos]))
        ++pos;
    return pos;
}

// Digits only, so the sole failure is a value beyond 32 bits.
bool digitsValue(std::string_view digits, int32_t& value) noexcept {
    // 2147483647 still fits, 2147483648 does not. Leading zeros do no harm: 007 is 7.
    const auto res = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return res.ec == std::errc() && res.ptr == digits.data() + digits.size();
}

// Only the text is lowered, so the name itself must be given in lower case to match at all.
bool startsWithNoCase(std::string_view text, std::string_view name) noexcept {
    if (text.size() < name.size())
        return false;
    for (std::size_t i = 0; i < name.size(); ++i)
        if (lower(text[i]) != name[i])
            return false;
    return true;
}

} // namespace

// Appends to both lists without clearing them, so the caller passes them in empty. A blank source
// gives empty = true with ok = false and no error; ok becomes true only after the last token.
void Lexer::tokenise(std::string_view source, TokenList& tokens, IntList& channels, bool& ok,
                      bool& empty) {
    ok = false;
    empty = false;
    error_.clear();
    code_ = FormulaError::None;
    tracing_ = traceEnabled();
    if (tracing_)
        trace(std::string("## Tokenise ").append(source));

    std::size_t length = source.size();
    // Trims blanks, line ends and other control characters. Without the cast, UTF-8 bytes above
    // 127 would be negative where char is signed and be trimmed too.
    while (length > 0 && static_cast<unsigned char>(source[length - 1]) < 33)
        --length;
    text_ = source.substr(0, length);
    if (text_.empty()) {
        empty = true;
        return;
    }
    // Borrowed for this run only; both exits below reset them, so neither outlives the caller's
    // lists.
    tokens_ = &tokens;
    channels_ = &channels;

    std::size_t pos = 0;
    for (;;) {
        while (pos < text_.size() && isBlank(text_[pos]))
            ++pos;
        if (pos >= text_.size())
            break;
        const char c = text_[pos];
        bool read;
        // Operators are tried before functions. Both return false without moving the position, so
        // the second starts where the first did.
        if (isDigit(c))
            read = readNumber(pos);
        else if (c == '#')
            read = readChannel(pos);
        else if (isQuote(c))
            read = readString(pos);
        else if (readOperator(pos) || readFunction(pos))
            read = true;
        else {
            fail(FormulaError::Unclassifiable, pos);
            read = false;
        }
        if (!read) {
            tokens_ = nullptr;
            channels_ = nullptr;
            return;
        }
    }
    ok = true;
    tokens_ = nullptr;
    channels_ = nullptr;
    if (tracing_)
        trace("## End Tokenise");
}

bool Lexer::readNumber(std::size_t& pos) {
    std::size_t end = pos;
    int dots = 0;
    // Takes digits and dots in one run, so 1.2.3 is rejected whole instead of being split into 1.2
    // and a rest. An exponent is not part of it: 1e5 yields the integer 1 and leaves "e5" for the
    // next round.
    for (; end < text_.size() && (isDigit(text_[end]) || text_[end] == '.'); ++end)
        if (text_[end] == '.')
            ++dots;
    const std::string_view number = text_.substr(pos, end - pos);

    if (dots == 0) {
        int32_t value = 0;
        if (!digitsValue(number, value)) {
            fail(FormulaError::NumberOutOfRange, pos);
            return false;
        }
        if (tracing_)
            trace(std::string("Integer ").append(number));
        tokens_->push_back(std::make_unique<IntToken>(value));
    } else {
        if (dots > 1) {
            fail(FormulaError::Unclassifiable, pos);
            return false;
        }
        // from_chars always reads "." as the decimal point, whatever the
        // user's locale says; "3." is 3.
        double value = 0.0;
        const auto res = std::from_chars(number.data(), number.data() + number.size(), value,
                                         std::chars_format::fixed);
        if (res.ec == std::errc::result_out_of_range) {
            fail(FormulaError::NumberOutOfRange, pos);
            return false;
        }
        if (res.ec != std::errc() || res.ptr != number.data() + number.size()) {
            fail(FormulaError::Unclassifiable, pos);
            return false;
        }
        if (tracing_)
            trace(std::string("Float ").append(number));
        tokens_->push_back(std::make_unique<RealToken>(value));
    }
    pos = end;
    return true;
}

bool Lexer::readChannel(std::size_t& pos) {
    const std::size_t first = pos + 1;
    if (first >= text_.size() || !isDigit(text_[first])) {
        fail(FormulaError::IncompleteChannel, pos);
        return false;
    }
    const std::size_t end = skipDigits(text_, first);
    int32_t channel = 0;
    if (!digitsValue(text_.substr(first, end - first), channel)) {
        fail(FormulaError::ChannelTooHigh, pos);
        return false;
    }
    if (tracing_)
        trace(std::string("Channel ").append(std::to_string(channel)));
    // The token is made even for a too-high number, like every token read
    // before an error it stays in the list.
    tokens_->push_back(std::make_unique<ChannelToken>(channel));
    if (channel >= 1000) {
        fail(FormulaError::ChannelTooHigh, pos);
        return false;
    }
    // Reached only by 0 to 999; #1000 leaves a token but no entry here.
    channels_->add(channel);
    pos = end;
    return true;
}

// Collects the text piecewise between escaped quotes. For "a/"b" the first quote found follows a
// "/", so a and the quote are kept and the search goes on behind it; the next quote ends the
// string as a"b.
bool Lexer::readString(std::size_t& pos) {
    std::string collected;
    std::size_t from = pos + 1; // first character not yet collected
    std::size_t search = from;
    for (;;) {
        std::size_t quote = search;
        while (quote < text_.size() && !isQuote(text_[quote]))
            ++quote;
        if (quote >= text_.size()) {
            fail(FormulaError::StringNotEnded, pos, false);
            return false;
        }
        // The index cannot fall before the opening quote, as the search starts one behind it. A
        // "/" has no escape of its own: directly before a quote it always escapes that quote.
        if (text_[quote - 1] == '/') {
            // "/" escapes the quote: keep the quote, drop the "/".
            collected.append(text_.substr(from, quote - 1 - from));
            collected.push_back(text_[quote]);
            from = search = quote + 1;
            continue;
        }
        collected.append(text_.substr(from, quote - from));
        if (tracing_)
            trace("String " + collected);
        tokens_->push_back(std::make_unique<StringToken>(std::move(collected)));
        pos = quote + 1;
        return true;
    }
}

// The first table entry that fits wins, so a name that begins another, as < begins <=, must stand
// after the longer one. Number 0 ends the table.
bool Lexer::readOperator(std::size_t& pos) {
    const std::string_view rest = text_.substr(pos);
    for (const OperatorEntry& op : operatorTable) {
        if (op.number == 0)
            break;
        if (rest.starts_with(op.name)) {
            if (tracing_)
                trace(std::string("Operator ").append(op.name));
            tokens_->push_back(std::make_unique<OperatorToken>(op.number, op.operation));
            pos += op.name.size();
            return true;
        }
    }
    return false;
}

bool Lexer::readFunction(std::size_t& pos) {
    // No look at what follows the name: "pie" is pi and a stray "e".
    const std::string_view rest = text_.substr(pos);
    for (const FunctionEntry& fn : functionTable) {
        if (fn.number == 0)
            break;
        if (startsWithNoCase(rest, fn.name)) {
            if (tracing_)
                trace(std::string("Function ").append(fn.name));
            // Arguments are not counted here; the token gets just its number and operation.
            tokens_->push_back(std::make_unique<FunctionToken>(fn.number, fn.operation));
            pos += fn.name.size();
            return true;
        }
    }
    return false;
}

// Keeps the code and log text even with the trace off. The trace shows the source split at the
// error: for "1 + ?" it writes "1 + " and then "?".
void Lexer::fail(FormulaError error, std::size_t pos, bool traceError) {
    const std::string_view message = formulaErrorLogText(error);
    code_ = error;
    error_.assign(message);
    if (!tracing_)
        return;
    if (traceError)
        trace("Fehler");
    trace(message);
    trace(text_.substr(0, pos));
    trace(text_.substr(pos));
}

// The lexer ends with the call and its error with it; the caller learns only ok and empty.
void tokenise(std::string_view source, TokenList& tokens, IntList& channels, bool& ok, bool& empty) {
    Lexer lexer;
    lexer.tokenise(source, tokens, channels, ok, empty);
}
