#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class QDateTime;
class QString;

// Number and text conversions for the whole program. None of them throws;
// failures are reported through Ok. The decimal separator written is
// DecimalSeparator; readers accept both "," and ".".

inline constexpr char DecimalSeparator = ',';

// Only "0123456789", not empty, fits a signed 32-bit integer.
int DigitsToInt(std::string_view Text, bool& Ok) noexcept;

// Blanks around, optional sign, digits with at most one "," or ".", at least
// one digit, optional exponent. Allocation-free for texts up to 256 chars.
double TextToReal(std::string_view Text, bool& Ok) noexcept;
double TextToReal(const QString& Text, bool& Ok) noexcept;
inline double TextToReal(const char* Text, bool& Ok) noexcept {
    return TextToReal(std::string_view(Text), Ok);
}
inline double TextToReal(const std::string& Text, bool& Ok) noexcept {
    return TextToReal(std::string_view(Text), Ok);
}

// General format, up to 15 significant digits, exponent form only for very
// large or small magnitudes ("1E20", "1,5E-7"); "NaN", "+Inf", "-Inf".
std::string RealToText(double Value);
// The same into a caller's buffer of at least RealTextMax chars; returns the
// length. No allocation.
inline constexpr std::size_t RealTextMax = 32;
std::size_t RealToChars(double Value, char* Buffer) noexcept;

// Signed decimal, or "$"/"0x" and hexadecimal digits (32-bit, as written by
// IntToHexText).
int TextToInt(std::string_view Text, bool& Ok) noexcept;
int TextToInt(const QString& Text, bool& Ok) noexcept;
inline int TextToInt(const char* Text, bool& Ok) noexcept {
    return TextToInt(std::string_view(Text), Ok);
}
inline int TextToInt(const std::string& Text, bool& Ok) noexcept {
    return TextToInt(std::string_view(Text), Ok);
}

// Begins with "true" or "false" (case-sensitive).
bool TextToBool(std::string_view Text, bool& Ok) noexcept;
const char* BoolToText(bool B) noexcept;

// "$" and exactly eight upper-case hexadecimal digits.
std::string IntToHexText(int V);

// Cuts (never rounds) a number text to N decimals, optionally padding with
// zeros. An exponent part stays with its mantissa; texts without any digit
// (NaN, Inf) are left alone.
std::string CutDecimals(std::string_view Text, int N, bool Pad);

std::string ZeroString(int N);

// A date and time as the program shows and writes them, German style like
// the decimal comma: "16.12.2026 02:43:34".
QString DateTimeText(const QDateTime& When);

// Texts from and to devices: UTF-8 when the bytes are valid UTF-8, else
// Latin-1 (older devices send 8-bit code pages); sent as UTF-8.
QString DeviceText(std::string_view Bytes);
std::string ToDeviceText(const QString& Text);
