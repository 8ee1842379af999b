#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class QDateTime;
class QString;

// Number and text conversions for the whole program. None of them throws;
// failures are reported through Ok. The decimal separator sent to devices
// and written to project files is decimalSeparator, whatever the interface
// language; numbers shown to people take shownDecimalSeparator (the
// shown... functions below). Readers accept both "," and ".".

inline constexpr char decimalSeparator = ',';

// Only "0123456789", not empty, fits a signed 32-bit integer.
int digitsToInt(std::string_view text, bool& ok) noexcept;

// Blanks around, optional sign, digits with at most one "," or ".", at least
// one digit, optional exponent. Allocation-free for texts up to 256 chars.
double textToReal(std::string_view text, bool& ok) noexcept;
double textToReal(const QString& text, bool& ok) noexcept;
inline double textToReal(const char* text, bool& ok) noexcept {
    return textToReal(std::string_view(text), ok);
}
inline double textToReal(const std::string& text, bool& ok) noexcept {
    return textToReal(std::string_view(text), ok);
}

// General format, up to 15 significant digits, exponent form only for very
// large or small magnitudes ("1E20", "1,5E-7"); "naN", "+Inf", "-Inf".
std::string realToText(double value);
// The same into a caller's buffer of at least realTextMax chars; returns the
// length. No allocation.
inline constexpr std::size_t realTextMax = 32;
std::size_t realToChars(double value, char* buffer) noexcept;
// The same with Separator as the decimal point.
std::size_t realToChars(double value, char* buffer, char separator) noexcept;

// A number as people read it, on screen and in files written for them
// (displays, the property editor, chart axes, recorders, exports): like
// realToText, with the interface language's separator (shownDecimalSeparator).
QString shownNumber(double value);
// With at most Decimals decimals, cut as cutDecimals does.
QString shownNumber(double value, int decimals, bool pad);
// Into a caller's buffer of at least realTextMax chars; no allocation.
std::size_t shownNumberChars(double value, char* buffer) noexcept;

// Signed decimal, or "$"/"0x" and hexadecimal digits (32-bit, as written by
// intToHexText).
int textToInt(std::string_view text, bool& ok) noexcept;
int textToInt(const QString& text, bool& ok) noexcept;
inline int textToInt(const char* text, bool& ok) noexcept {
    return textToInt(std::string_view(text), ok);
}
inline int textToInt(const std::string& text, bool& ok) noexcept {
    return textToInt(std::string_view(text), ok);
}

// Begins with "true" or "false" (case-sensitive).
bool textToBool(std::string_view text, bool& ok) noexcept;
const char* boolToText(bool B) noexcept;

// "$" and exactly eight upper-case hexadecimal digits.
std::string intToHexText(int V);

// Cuts (never rounds) a number text to N decimals, optionally padding with
// zeros. An exponent part stays with its mantissa; texts without any digit
// (naN, Inf) are left alone. Padding a whole number adds Separator.
std::string cutDecimals(std::string_view text, int N, bool pad, char separator = decimalSeparator);

std::string zeroString(int N);

// A date and time as the program shows and writes them, German style like
// the decimal comma: "16.12.2026 02:43:34".
QString dateTimeText(const QDateTime& when);

// Texts from and to devices: UTF-8 when the bytes are valid UTF-8, else
// Latin-1 (older devices send 8-bit code pages); sent as UTF-8.
QString deviceText(std::string_view bytes);
std::string toDeviceText(const QString& text);
