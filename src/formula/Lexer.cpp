#include "Lexer.h"

#include "Trace.h"

#include <charconv>
#include <cstdint>
#include <system_error>

namespace {

constexpr char MsgChannelTooHigh[] = "Lexer: Highest allowed Channel number #999";
constexpr char MsgIncompleteChannel[] =
    "Lexer: Unclassifiable statement, Incomplete Source identifier, ";
constexpr char MsgStringNotEnded[] = "Lexer: Character string started but not ended, ";
constexpr char MsgUnclassifiable[] = "Lexer: Unclassifiable statement, ";
// Number texts the language leaves undefined:
// - an integer literal beyond 32 bits, or a real literal beyond the range of
//   a double: "Lexer: Number out of range";
// - a number with more than one ".", such as 1.2.3: MsgUnclassifiable, as for
//   any other text that is no token;
// - a channel number beyond 32 bits is above #999 all the same:
//   MsgChannelTooHigh.
constexpr char MsgNumberOutOfRange[] = "Lexer: Number out of range";

constexpr bool IsDigit(char c) noexcept { return c >= '0' && c <= '9'; }
constexpr bool IsBlank(char c) noexcept { return c == ' ' || c == '\t'; }
constexpr bool IsQuote(char c) noexcept { return c == '"' || c == '\''; }
constexpr char Lower(char c) noexcept { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::size_t SkipDigits(std::string_view Text, std::size_t Pos) noexcept {
    while (Pos < Text.size() && IsDigit(Text[Pos]))
        ++Pos;
    return Pos;
}

// Digits only, so the sole failure is a value beyond 32 bits.
bool DigitsValue(std::string_view Digits, int32_t& Value) noexcept {
    const auto res = std::from_chars(Digits.data(), Digits.data() + Digits.size(), Value);
    return res.ec == std::errc() && res.ptr == Digits.data() + Digits.size();
}

bool StartsWithNoCase(std::string_view Text, std::string_view Name) noexcept {
    if (Text.size() < Name.size())
        return false;
    for (std::size_t i = 0; i < Name.size(); ++i)
        if (Lower(Text[i]) != Name[i])
            return false;
    return true;
}

} // namespace

void TLexer::Tokenise(std::string_view Source, TTokenList& Tokens, TIntList& Channels, bool& Ok,
                      bool& Empty) {
    Ok = false;
    Empty = false;
    error_.clear();
    tracing_ = TraceEnabled();
    if (tracing_)
        Trace(std::string("## Tokenise ").append(Source));

    std::size_t length = Source.size();
    while (length > 0 && static_cast<unsigned char>(Source[length - 1]) < 33)
        --length;
    text_ = Source.substr(0, length);
    if (text_.empty()) {
        Empty = true;
        return;
    }
    tokens_ = &Tokens;
    channels_ = &Channels;

    std::size_t pos = 0;
    for (;;) {
        while (pos < text_.size() && IsBlank(text_[pos]))
            ++pos;
        if (pos >= text_.size())
            break;
        const char c = text_[pos];
        bool read;
        if (IsDigit(c))
            read = ReadNumber(pos);
        else if (c == '#')
            read = ReadChannel(pos);
        else if (IsQuote(c))
            read = ReadString(pos);
        else if (ReadOperator(pos) || ReadFunction(pos))
            read = true;
        else {
            Fail(MsgUnclassifiable, pos);
            read = false;
        }
        if (!read) {
            tokens_ = nullptr;
            channels_ = nullptr;
            return;
        }
    }
    Ok = true;
    tokens_ = nullptr;
    channels_ = nullptr;
    if (tracing_)
        Trace("## End Tokenise");
}

bool TLexer::ReadNumber(std::size_t& Pos) {
    std::size_t end = Pos;
    int dots = 0;
    for (; end < text_.size() && (IsDigit(text_[end]) || text_[end] == '.'); ++end)
        if (text_[end] == '.')
            ++dots;
    const std::string_view number = text_.substr(Pos, end - Pos);

    if (dots == 0) {
        int32_t value = 0;
        if (!DigitsValue(number, value)) {
            Fail(MsgNumberOutOfRange, Pos);
            return false;
        }
        if (tracing_)
            Trace(std::string("Integer ").append(number));
        tokens_->push_back(std::make_unique<TIntToken>(value));
    } else {
        if (dots > 1) {
            Fail(MsgUnclassifiable, Pos);
            return false;
        }
        // from_chars always reads "." as the decimal point, whatever the
        // user's locale says; "3." is 3.
        double value = 0.0;
        const auto res = std::from_chars(number.data(), number.data() + number.size(), value,
                                         std::chars_format::fixed);
        if (res.ec == std::errc::result_out_of_range) {
            Fail(MsgNumberOutOfRange, Pos);
            return false;
        }
        if (res.ec != std::errc() || res.ptr != number.data() + number.size()) {
            Fail(MsgUnclassifiable, Pos);
            return false;
        }
        if (tracing_)
            Trace(std::string("Float ").append(number));
        tokens_->push_back(std::make_unique<TRealToken>(value));
    }
    Pos = end;
    return true;
}

bool TLexer::ReadChannel(std::size_t& Pos) {
    const std::size_t first = Pos + 1;
    if (first >= text_.size() || !IsDigit(text_[first])) {
        Fail(MsgIncompleteChannel, Pos);
        return false;
    }
    const std::size_t end = SkipDigits(text_, first);
    int32_t channel = 0;
    if (!DigitsValue(text_.substr(first, end - first), channel)) {
        Fail(MsgChannelTooHigh, Pos);
        return false;
    }
    if (tracing_)
        Trace(std::string("Channel ").append(std::to_string(channel)));
    // The token is made even for a too-high number, like every token read
    // before an error it stays in the list.
    tokens_->push_back(std::make_unique<TChannelToken>(channel));
    if (channel >= 1000) {
        Fail(MsgChannelTooHigh, Pos);
        return false;
    }
    channels_->Add(channel);
    Pos = end;
    return true;
}

bool TLexer::ReadString(std::size_t& Pos) {
    std::string collected;
    std::size_t from = Pos + 1; // first character not yet collected
    std::size_t search = from;
    for (;;) {
        std::size_t quote = search;
        while (quote < text_.size() && !IsQuote(text_[quote]))
            ++quote;
        if (quote >= text_.size()) {
            Fail(MsgStringNotEnded, Pos, false);
            return false;
        }
        if (text_[quote - 1] == '/') {
            // "/" escapes the quote: keep the quote, drop the "/".
            collected.append(text_.substr(from, quote - 1 - from));
            collected.push_back(text_[quote]);
            from = search = quote + 1;
            continue;
        }
        collected.append(text_.substr(from, quote - from));
        if (tracing_)
            Trace("String " + collected);
        tokens_->push_back(std::make_unique<TStringToken>(std::move(collected)));
        Pos = quote + 1;
        return true;
    }
}

bool TLexer::ReadOperator(std::size_t& Pos) {
    const std::string_view rest = text_.substr(Pos);
    for (const TOperatorEntry& op : OperatorTable) {
        if (op.Number == 0)
            break;
        if (rest.starts_with(op.Name)) {
            if (tracing_)
                Trace(std::string("Operator ").append(op.Name));
            tokens_->push_back(std::make_unique<TOperatorToken>(op.Number, op.Operation));
            Pos += op.Name.size();
            return true;
        }
    }
    return false;
}

bool TLexer::ReadFunction(std::size_t& Pos) {
    // No look at what follows the name: "pie" is pi and a stray "e".
    const std::string_view rest = text_.substr(Pos);
    for (const TFunctionEntry& fn : FunctionTable) {
        if (fn.Number == 0)
            break;
        if (StartsWithNoCase(rest, fn.Name)) {
            if (tracing_)
                Trace(std::string("Function ").append(fn.Name));
            tokens_->push_back(std::make_unique<TFunctionToken>(fn.Number, fn.Operation));
            Pos += fn.Name.size();
            return true;
        }
    }
    return false;
}

void TLexer::Fail(std::string_view Message, std::size_t Pos, bool TraceError) {
    error_.assign(Message);
    if (!tracing_)
        return;
    if (TraceError)
        Trace("Fehler");
    Trace(Message);
    Trace(text_.substr(0, Pos));
    Trace(text_.substr(Pos));
}

void Tokenise(std::string_view Source, TTokenList& Tokens, TIntList& Channels, bool& Ok, bool& Empty) {
    TLexer lexer;
    lexer.Tokenise(Source, Tokens, Channels, Ok, Empty);
}
