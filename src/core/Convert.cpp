#include "Convert.h"

#include <QDateTime>
#include <QString>
#include <QStringDecoder>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

constexpr bool IsDigit(char c) noexcept { return c >= '0' && c <= '9'; }
constexpr bool IsBlank(char c) noexcept { return c == ' ' || c == '\t'; }

int HexValue(char c) noexcept {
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
bool ValidRealSyntax(std::string_view t, bool& expNegative) noexcept {
    std::size_t i = 0;
    const std::size_t n = t.size();
    expNegative = false;
    if (i < n && (t[i] == '+' || t[i] == '-'))
        ++i;
    int digits = 0;
    int seps = 0;
    for (; i < n; ++i) {
        const char c = t[i];
        if (IsDigit(c))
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
    while (i < n && IsDigit(t[i]))
        ++i;
    return i > expStart && i == n;
}

QByteArray AsLatin1(const QString& Text) {
    // Any non-Latin-1 character makes the text invalid anyway; toLatin1
    // maps it to '?', which every reader here rejects.
    return Text.toLatin1();
}

} // namespace

int DigitsToInt(std::string_view Text, bool& Ok) noexcept {
    Ok = false;
    if (Text.empty())
        return 0;
    int64_t v = 0;
    for (char c : Text) {
        if (!IsDigit(c))
            return 0;
        v = v * 10 + (c - '0');
        if (v > std::numeric_limits<int32_t>::max())
            return 0;
    }
    Ok = true;
    return static_cast<int>(v);
}

double TextToReal(std::string_view Text, bool& Ok) noexcept {
    Ok = false;
    while (!Text.empty() && IsBlank(Text.front()))
        Text.remove_prefix(1);
    while (!Text.empty() && IsBlank(Text.back()))
        Text.remove_suffix(1);
    bool expNegative = false;
    if (!ValidRealSyntax(Text, expNegative))
        return 0.0;

    bool negative = false;
    if (Text.front() == '+' || Text.front() == '-') {
        negative = Text.front() == '-';
        Text.remove_prefix(1);
    }

    // from_chars wants "." and no sign; copy with the separator replaced.
    char small[256];
    std::string large;
    char* buf = small;
    if (Text.size() > sizeof small) {
        try {
            large.resize(Text.size());
        } catch (...) {
            return 0.0;
        }
        buf = large.data();
    }
    for (std::size_t i = 0; i < Text.size(); ++i)
        buf[i] = Text[i] == ',' ? '.' : Text[i];

    double value = 0.0;
    const auto res = std::from_chars(buf, buf + Text.size(), value, std::chars_format::general);
    if (res.ec == std::errc::result_out_of_range) {
        if (!expNegative)
            return 0.0; // overflow: not a number we can hold
        value = 0.0;    // underflow
    } else if (res.ec != std::errc() || res.ptr != buf + Text.size()) {
        return 0.0;
    }
    Ok = true;
    return negative ? -value : value;
}

double TextToReal(const QString& Text, bool& Ok) noexcept {
    const QByteArray b = AsLatin1(Text);
    return TextToReal(std::string_view(b.constData(), static_cast<std::size_t>(b.size())), Ok);
}

std::size_t RealToChars(double Value, char* Buffer) noexcept {
    if (std::isnan(Value)) {
        std::memcpy(Buffer, "NaN", 3);
        return 3;
    }
    if (std::isinf(Value)) {
        std::memcpy(Buffer, Value > 0 ? "+Inf" : "-Inf", 4);
        return 4;
    }
    if (Value == 0.0) { // also -0
        Buffer[0] = '0';
        return 1;
    }
    char raw[RealTextMax];
    const auto res = std::to_chars(raw, raw + sizeof raw, Value, std::chars_format::general, 15);
    const std::size_t len = static_cast<std::size_t>(res.ptr - raw);
    std::size_t out = 0;
    for (std::size_t i = 0; i < len; ++i) {
        const char c = raw[i];
        if (c == '.') {
            Buffer[out++] = DecimalSeparator;
        } else if (c == 'e') {
            // "e+20" -> "E20", "e-07" -> "E-7"
            Buffer[out++] = 'E';
            std::size_t j = i + 1;
            if (j < len && (raw[j] == '+' || raw[j] == '-')) {
                if (raw[j] == '-')
                    Buffer[out++] = '-';
                ++j;
            }
            while (j + 1 < len && raw[j] == '0')
                ++j;
            while (j < len)
                Buffer[out++] = raw[j++];
            break;
        } else {
            Buffer[out++] = c;
        }
    }
    return out;
}

std::string RealToText(double Value) {
    char buf[RealTextMax];
    return std::string(buf, RealToChars(Value, buf));
}

int TextToInt(std::string_view Text, bool& Ok) noexcept {
    Ok = false;
    std::size_t i = 0;
    bool negative = false;
    if (i < Text.size() && (Text[i] == '+' || Text[i] == '-')) {
        negative = Text[i] == '-';
        ++i;
    }
    std::string_view rest = Text.substr(i);
    bool hex = false;
    if (!rest.empty() && rest.front() == '$') {
        rest.remove_prefix(1);
        hex = true;
    } else if (rest.size() >= 2 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X')) {
        rest.remove_prefix(2);
        hex = true;
    }
    if (rest.empty())
        return 0;
    int64_t v = 0;
    if (hex) {
        for (char c : rest) {
            const int d = HexValue(c);
            if (d < 0)
                return 0;
            v = v * 16 + d;
            if (v > 0xFFFFFFFFLL)
                return 0;
        }
        // Hex is a 32-bit pattern: $FFFFFFFF is -1, as IntToHexText writes it.
        int32_t bits = static_cast<int32_t>(static_cast<uint32_t>(v));
        Ok = true;
        return negative ? static_cast<int>(-static_cast<int64_t>(bits)) : bits;
    }
    for (char c : rest) {
        if (!IsDigit(c))
            return 0;
        v = v * 10 + (c - '0');
        if (v > static_cast<int64_t>(std::numeric_limits<int32_t>::max()) + 1)
            return 0;
    }
    if (negative)
        v = -v;
    if (v > std::numeric_limits<int32_t>::max() || v < std::numeric_limits<int32_t>::min())
        return 0;
    Ok = true;
    return static_cast<int>(v);
}

int TextToInt(const QString& Text, bool& Ok) noexcept {
    const QByteArray b = AsLatin1(Text);
    return TextToInt(std::string_view(b.constData(), static_cast<std::size_t>(b.size())), Ok);
}

bool TextToBool(std::string_view Text, bool& Ok) noexcept {
    if (Text.starts_with("true")) {
        Ok = true;
        return true;
    }
    Ok = Text.starts_with("false");
    return false;
}

const char* BoolToText(bool B) noexcept { return B ? "true" : "false"; }

std::string IntToHexText(int V) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string s(9, '$');
    uint32_t u = static_cast<uint32_t>(V);
    for (int i = 8; i >= 1; --i) {
        s[i] = digits[u & 0xF];
        u >>= 4;
    }
    return s;
}

std::string CutDecimals(std::string_view Text, int N, bool Pad) {
    if (N < 0)
        N = 0;
    bool anyDigit = false;
    for (char c : Text)
        anyDigit = anyDigit || IsDigit(c);
    if (!anyDigit)
        return std::string(Text);

    const std::size_t sep = Text.find_first_of(",.");
    if (sep == std::string_view::npos) {
        std::string s(Text);
        if (Pad && N > 0) {
            const std::size_t e = s.find_first_of("Ee");
            const std::string tail = ZeroString(N);
            s.insert(e == std::string::npos ? s.size() : e, DecimalSeparator + tail);
        }
        return s;
    }
    // Keep an exponent apart so cutting decimals never cuts the magnitude.
    std::size_t expPos = Text.find_first_of("Ee", sep + 1);
    if (expPos == std::string_view::npos)
        expPos = Text.size();
    const std::string_view mantissa = Text.substr(0, expPos);
    const std::string_view exponent = Text.substr(expPos);
    const std::size_t decimals = mantissa.size() - sep - 1;

    std::string s;
    if (decimals > static_cast<std::size_t>(N)) {
        s.assign(mantissa.substr(0, N == 0 ? sep : sep + 1 + N));
    } else {
        s.assign(mantissa);
        if (Pad)
            s.append(static_cast<std::size_t>(N) - decimals, '0');
    }
    s.append(exponent);
    return s;
}

std::string ZeroString(int N) { return std::string(N > 0 ? static_cast<std::size_t>(N) : 0, '0'); }

QString DeviceText(std::string_view Bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString s = utf8.decode(QByteArrayView(Bytes.data(), static_cast<qsizetype>(Bytes.size())));
    if (!utf8.hasError())
        return s;
    return QString::fromLatin1(Bytes.data(), static_cast<qsizetype>(Bytes.size()));
}

std::string ToDeviceText(const QString& Text) { return Text.toStdString(); }

QString DateTimeText(const QDateTime& When) {
    return When.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
}
