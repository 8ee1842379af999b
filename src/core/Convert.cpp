/*
 * Converts numbers, truth values, dates and device texts to and from strings. The readers work on
 * a string_view, set ok to false first and return 0 on bad input, so a caller must look at ok
 * before the value. Real numbers are written by one realToChars with the separator as a parameter:
 * the device form and the form shown to people differ only there. cutDecimals then shortens the
 * finished text instead of rounding the number.
 */
#include "Convert.h"

#include "UiLanguage.h"

#include <QDateTime>
#include <QString>
#include <QStringDecoder>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

// Comparing with ASCII characters ignores the locale and takes negative char values, which
// std::isdigit does not allow.
constexpr bool isDigit(char c) noexcept { return c >= '0' && c <= '9'; }
constexpr bool isBlank(char c) noexcept { return c == ' ' || c == '\t'; }

int hexValue(char c) noexcept {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Validates the number syntax. On success 'expNegative' tells whether an
// exponent with a minus sign was written (to tell underflow from overflow).
bool validRealSyntax(std::string_view t, bool& expNegative) noexcept {
    // Checking the form first keeps out what from_chars would take by itself, such as "inf" and
    // "nan".
    std::size_t i = 0;
    const std::size_t n = t.size();
    expNegative = false;
    if (i < n && (t[i] == '+' || t[i] == '-'))
        ++i;
    // Digits are counted on both sides of the separator together, so "5," and ",5" pass while a
    // lone "," fails. "1.234,5" fails at its second separator, as grouping is not supported.
    int digits = 0;
    int seps = 0;
    for (; i < n; ++i) {
        const char c = t[i];
        if (isDigit(c))
            ++digits;
        else if (c == '.' || c == ',') {
            if (++seps > 1)
                return false;
        } else
            break;
    }
    if (digits == 0)
        return false;
    if (i == n)
        return true;
    if (t[i] != 'E' && t[i] != 'e')
        return false;
    ++i;
    if (i < n && (t[i] == '+' || t[i] == '-')) {
        expNegative = t[i] == '-';
        ++i;
    }
    const std::size_t expStart = i;
    while (i < n && isDigit(t[i]))
        ++i;
    // At least one exponent digit and nothing after it: "1E5" passes, "1E", "1E+" and "1E5x" do
    // not.
    return i > expStart && i == n;
}

QByteArray asLatin1(const QString& text) {
    // Any non-Latin-1 character makes the text invalid anyway; toLatin1
    // maps it to '?', which every reader here rejects.
    return text.toLatin1();
}

} // namespace

int digitsToInt(std::string_view text, bool& ok) noexcept {
    ok = false;
    if (text.empty())
        return 0;
    // 64 bits hold one step beyond the limit: v is at most 2147483647 before it is multiplied by
    // 10. Testing inside the loop therefore stops a text of any length before v can overflow.
    int64_t v = 0;
    for (char c : text) {
        if (!isDigit(c))
            return 0;
        v = v * 10 + (c - '0');
        if (v > std::numeric_limits<int32_t>::max())
            return 0;
    }
    ok = true;
    return static_cast<int>(v);
}

double textToReal(std::string_view text, bool& ok) noexcept {
    ok = false;
    // Only spaces and tabs are dropped; a line break at the end makes the syntax check fail.
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    bool expNegative = false;
    if (!validRealSyntax(text, expNegative))
        return 0.0;

    bool negative = false;
    // The syntax check has ensured at least one digit, so front() exists here and after the sign
    // is removed.
    if (text.front() == '+' || text.front() == '-') {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }

    // from_chars wants "." and no sign; copy with the separator replaced.
    char small[256];
    std::string large;
    char* buf = small;
    // The function is noexcept, so a failed allocation for a text over 256 characters has to be
    // caught here and is reported like a bad number.
    if (text.size() > sizeof small) {
        try {
            large.resize(text.size());
        } catch (...) {
            return 0.0;
        }
        buf = large.data();
    }
    for (std::size_t i = 0; i < text.size(); ++i)
        buf[i] = text[i] == ',' ? '.' : text[i];

    double value = 0.0;
    const auto res = std::from_chars(buf, buf + text.size(), value, std::chars_format::general);
    // from_chars gives the same error for too large and too small and leaves value unchanged. The
    // sign of the exponent decides: "1e400" fails, "1e-400" is read as 0 with ok set.
    if (res.ec == std::errc::result_out_of_range) {
        if (!expNegative)
            return 0.0; // overflow: not a number we can hold
        value = 0.0;    // underflow
    } else if (res.ec != std::errc() || res.ptr != buf + text.size()) {
        return 0.0;
    }
    ok = true;
    // "-0" and a negative underflow give -0.0, which realToChars writes as plain "0".
    return negative ? -value : value;
}

double textToReal(const QString& text, bool& ok) noexcept {
    const QByteArray b = asLatin1(text);
    return textToReal(std::string_view(b.constData(), static_cast<std::size_t>(b.size())), ok);
}

std::size_t realToChars(double value, char* buffer) noexcept {
    return realToChars(value, buffer, decimalSeparator);
}

// Writes no terminating zero; the returned length is the only end mark.
std::size_t realToChars(double value, char* buffer, char separator) noexcept {
    if (std::isnan(value)) {
        std::memcpy(buffer, "NaN", 3);
        return 3;
    }
    if (std::isinf(value)) {
        std::memcpy(buffer, value > 0 ? "+Inf" : "-Inf", 4);
        return 4;
    }
    if (value == 0.0) { // also -0
        buffer[0] = '0';
        return 1;
    }
    char raw[realTextMax];
    // 15 digits hide the binary remainder: 0.1 + 0.2 becomes "0.3". The longest results, such as
    // "-1.23456789012345e-308", take 22 characters, so the 32 of raw suffice and res.ec needs no
    // check.
    const auto res = std::to_chars(raw, raw + sizeof raw, value, std::chars_format::general, 15);
    const std::size_t len = static_cast<std::size_t>(res.ptr - raw);
    std::size_t out = 0;
    for (std::size_t i = 0; i < len; ++i) {
        const char c = raw[i];
        if (c == '.') {
            buffer[out++] = separator;
        } else if (c == 'e') {
            // "e+20" -> "E20", "e-07" -> "E-7"
            buffer[out++] = 'E';
            std::size_t j = i + 1;
            if (j < len && (raw[j] == '+' || raw[j] == '-')) {
                if (raw[j] == '-')
                    buffer[out++] = '-';
                ++j;
            }
            // Drops leading zeros of the exponent but stops before its last digit, so at least one
            // stays.
            while (j + 1 < len && raw[j] == '0')
                ++j;
            while (j < len)
                buffer[out++] = raw[j++];
            break;
        } else {
            buffer[out++] = c;
        }
    }
    return out;
}

std::string realToText(double value) {
    char buf[realTextMax];
    return std::string(buf, realToChars(value, buf));
}

std::size_t shownNumberChars(double value, char* buffer) noexcept {
    return realToChars(value, buffer, shownDecimalSeparator());
}

QString shownNumber(double value) {
    char buf[realTextMax];
    return QString::fromLatin1(buf, static_cast<qsizetype>(shownNumberChars(value, buf)));
}

QString shownNumber(double value, int decimals, bool pad) {
    char buf[realTextMax];
    // The text is cut, not the double: 0.29 keeps both its decimals, while cutting 0.29 * 100,
    // which is slightly below 29, would lose one.
    const std::size_t len = shownNumberChars(value, buf);
    return QString::fromLatin1(
        cutDecimals(std::string_view(buf, len), decimals, pad, shownDecimalSeparator()));
}

int textToInt(std::string_view text, bool& ok) noexcept {
    ok = false;
    std::size_t i = 0;
    bool negative = false;
    // The sign comes before the hexadecimal prefix, so "-$10" is -16. Blanks are not skipped here,
    // unlike in textToReal.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    std::string_view rest = text.substr(i);
    bool hex = false;
    if (!rest.empty() && rest.front() == '$') {
        rest.remove_prefix(1);
        hex = true;
    } else if (rest.size() >= 2 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X')) {
        rest.remove_prefix(2);
        hex = true;
    }
    // Catches an empty text as well as a sign or prefix with no digits after it, such as "-", "$"
    // or "0x".
    if (rest.empty())
        return 0;
    int64_t v = 0;
    if (hex) {
        for (char c : rest) {
            const int d = hexValue(c);
            if (d < 0)
                return 0;
            v = v * 16 + d;
            // The value is limited, not the number of digits, so extra leading zeros are accepted.
            if (v > 0xFFFFFFFFLL)
                return 0;
        }
        // Hex is a 32-bit pattern: $FFFFFFFF is -1, as intToHexText writes it.
        int32_t bits = static_cast<int32_t>(static_cast<uint32_t>(v));
        ok = true;
        return negative ? static_cast<int>(-static_cast<int64_t>(bits)) : bits;
    }
    for (char c : rest) {
        if (!isDigit(c))
            return 0;
        v = v * 10 + (c - '0');
        // Lets 2147483648 through, because with a minus sign it is the smallest int. Without the
        // sign the range test after the loop refuses it.
        if (v > static_cast<int64_t>(std::numeric_limits<int32_t>::max()) + 1)
            return 0;
    }
    if (negative)
        v = -v;
    if (v > std::numeric_limits<int32_t>::max() || v < std::numeric_limits<int32_t>::min())
        return 0;
    ok = true;
    return static_cast<int>(v);
}

int textToInt(const QString& text, bool& ok) noexcept {
    const QByteArray b = asLatin1(text);
    return textToInt(std::string_view(b.constData(), static_cast<std::size_t>(b.size())), ok);
}

bool textToBool(std::string_view text, bool& ok) noexcept {
    // Only the beginning counts, so "true;" is true as well. An unknown text also returns false,
    // and only ok tells it from "false".
    if (text.starts_with("true")) {
        ok = true;
        return true;
    }
    ok = text.starts_with("false");
    return false;
}

const char* boolToText(bool B) noexcept { return B ? "true" : "false"; }

std::string intToHexText(int V) {
    static constexpr char digits[] = "0123456789ABCDEF";
    // The string starts as nine "$"; the loop replaces positions 8 down to 1 with digits from the
    // lowest four bits up and leaves the first "$". 255 gives "$000000FF", -1 gives "$FFFFFFFF".
    std::string s(9, '$');
    uint32_t u = static_cast<uint32_t>(V);
    for (int i = 8; i >= 1; --i) {
        s[i] = digits[u & 0xF];
        u >>= 4;
    }
    return s;
}

std::string cutDecimals(std::string_view text, int N, bool pad, char separator) {
    if (N < 0)
        N = 0;
    bool anyDigit = false;
    for (char c : text)
        anyDigit = anyDigit || isDigit(c);
    if (!anyDigit)
        return std::string(text);

    const std::size_t sep = text.find_first_of(",.");
    if (sep == std::string_view::npos) {
        std::string s(text);
        // The new decimals go before an exponent: "1E20" with N = 2 and a comma becomes "1,00E20".
        if (pad && N > 0) {
            const std::size_t e = s.find_first_of("Ee");
            const std::string tail = zeroString(N);
            s.insert(e == std::string::npos ? s.size() : e, separator + tail);
        }
        return s;
    }
    // Keep an exponent apart so cutting decimals never cuts the magnitude.
    std::size_t expPos = text.find_first_of("Ee", sep + 1);
    if (expPos == std::string_view::npos)
        expPos = text.size();
    const std::string_view mantissa = text.substr(0, expPos);
    const std::string_view exponent = text.substr(expPos);
    const std::size_t decimals = mantissa.size() - sep - 1;

    std::string s;
    // "1,2345E-7" has 4 decimals; N = 2 keeps "1,23" and gives "1,23E-7". With N = 0 the separator
    // goes too, giving "1E-7". The separator found in the text is kept, whatever the parameter
    // says.
    if (decimals > static_cast<std::size_t>(N)) {
        s.assign(mantissa.substr(0, N == 0 ? sep : sep + 1 + N));
    } else {
        s.assign(mantissa);
        if (pad)
            s.append(static_cast<std::size_t>(N) - decimals, '0');
    }
    s.append(exponent);
    return s;
}

// A negative N must become 0 before the cast, or it would turn into a huge length.
std::string zeroString(int N) { return std::string(N > 0 ? static_cast<std::size_t>(N) : 0, '0'); }

QString deviceText(std::string_view bytes) {
    // Stateless makes a sequence cut off at the end an error instead of holding it for a next
    // call, so such bytes take the Latin-1 way too.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString s = utf8.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    if (!utf8.hasError())
        return s;
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string toDeviceText(const QString& text) { return text.toStdString(); }

QString dateTimeText(const QDateTime& when) {
    return when.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
}
