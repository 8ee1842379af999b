/*
 * Pins the conversions between text and values in both directions: reals, integers, hex, booleans,
 * cut decimals, shown numbers and device text. The tests are largely tables run through one loop,
 * with the row's text as trace. The parsers report success through a bool reference and give 0 or
 * false when they refuse a text. The interface language is global state, so the test that switches
 * it puts German back before it ends.
 */
#include "Convert.h"
#include "UiLanguage.h"

#include <gtest/gtest.h>

#include <QString>

#include <cmath>
#include <limits>
#include <string>

namespace {

// The value is compared for refused texts too, so "12,3x" has to give 0 and not the 12.3 read so
// far.
struct RealCase {
    const char* text;
    bool ok;
    double value;
};

TEST(TextToReal, AcceptsCommaPointSignExponentAndBlanks) {
    const RealCase cases[] = {
        {"12,3", true, 12.3},
        {"12.3", true, 12.3},
        {"-0,5", true, -0.5},
        {"+4", true, 4},
        {"  7  ", true, 7},
        {"\t7", true, 7},
        {"1e3", true, 1000},
        {"1E-3", true, 0.001},
        {"2,5e+2", true, 250},
        {"5.", true, 5},
        {",5", true, 0.5},
        {"007", true, 7},
        {"1e-400", true, 0.0}, // underflow reads as zero
        {"", false, 0},
        {"   ", false, 0},
        {"1.000,5", false, 0},
        {"12,3x", false, 0},
        {"x12", false, 0},
        {"-", false, 0},
        {",", false, 0},
        {"1e", false, 0},
        {"1e+", false, 0},
        {"e5", false, 0},
        {"1 2", false, 0},
        {"--1", false, 0},
        {"nan", false, 0},
        {"inf", false, 0},
        {"0x10", false, 0},
        {"1e400", false, 0}, // overflow
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Starting with the opposite of the expected flag makes a row fail if textToReal leaves ok
        // untouched.
        bool ok = !c.ok;
        const double v = textToReal(c.text, ok);
        EXPECT_EQ(ok, c.ok);
        EXPECT_DOUBLE_EQ(v, c.value);
    }
}

TEST(TextToReal, LongTextsAndQString) {
    bool ok = false;
    // 400 leading zeros add length but no value, so a long text must be neither refused nor cut
    // before its "1,5".
    const std::string longNumber = std::string(400, '0') + "1,5";
    EXPECT_DOUBLE_EQ(textToReal(longNumber, ok), 1.5);
    EXPECT_TRUE(ok);
    // These 400 nines exceed the range of a double and also end in "x"; for either reason the
    // result has to be 0 with ok false.
    EXPECT_EQ(textToReal(std::string(400, '9') + "x", ok), 0.0);
    EXPECT_FALSE(ok);

    EXPECT_DOUBLE_EQ(textToReal(QStringLiteral("3,25"), ok), 3.25);
    EXPECT_TRUE(ok);
    // The euro sign has to make the text invalid. If the conversion from QString dropped it, a
    // valid "3,25" would be left.
    EXPECT_EQ(textToReal(QString::fromUtf8("3,25€"), ok), 0.0);
    EXPECT_FALSE(ok);
}

// Fifteen significant digits are written and trailing zeros dropped: 0.1 + 0.2 is slightly more
// than 0.3 in binary, yet reads "0,3". Exponents start at 1E15 and below 0,0001, and negative zero
// loses its sign.
TEST(RealToText, GeneralFormatWithDecimalComma) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {12.3, "12,3"},
        {-0.5, "-0,5"},
        {1000, "1000"},
        {0.1 + 0.2, "0,3"},
        {1.0 / 3.0, "0,333333333333333"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E15"},
        {1e20, "1E20"},
        {-1.5e20, "-1,5E20"},
        {1e-7, "1E-7"},
        {0.0001, "0,0001"},
        {0.00001, "1E-5"},
        {1.5e-300, "1,5E-300"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {std::numeric_limits<double>::infinity(), "+Inf"},
        {-std::numeric_limits<double>::infinity(), "-Inf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(realToText(c.value), c.text);
    }
}

TEST(RealToText, RoundTripsThroughTextToReal) {
    for (double v : {12.3, -7.25, 1e20, 3.5e-9, 123456.789, 1.0 / 3.0}) {
        bool ok = false;
        const double back = textToReal(realToText(v), ok);
        EXPECT_TRUE(ok) << v;
        // Fifteen digits cannot bring back each double exactly, so the tolerance is relative to
        // the value: for 1e20 it is 1e6.
        EXPECT_NEAR(back, v, std::abs(v) * 1e-14) << v;
    }
}

// Digits only: even a sign or a leading blank is refused. 2147483647 is the largest int, and one
// more must fail instead of wrapping.
TEST(IntegerHelpers, DigitsToInt) {
    const struct {
        const char* text;
        bool ok;
        int value;
    } cases[] = {
        {"0", true, 0},         {"007", true, 7},    {"2147483647", true, 2147483647},
        {"2147483648", false, 0}, {"", false, 0},    {"-1", false, 0},
        {"+1", false, 0},       {" 1", false, 0},    {"1a", false, 0},
        {"99999999999999999999", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        bool ok = !c.ok;
        EXPECT_EQ(digitsToInt(c.text, ok), c.value);
        EXPECT_EQ(ok, c.ok);
    }
}

// Hex after "$" or "0x" is read as a 32-bit pattern, so "$ffffffff" gives -1, while decimal text
// has to fit the signed range. "$100000000" needs a 33rd bit and fails.
TEST(IntegerHelpers, TextToIntDecimalAndHex) {
    const struct {
        const char* text;
        bool ok;
        int value;
    } cases[] = {
        {"42", true, 42},
        {"-42", true, -42},
        {"+42", true, 42},
        {"-2147483648", true, std::numeric_limits<int>::min()},
        {"2147483648", false, 0},
        {"$FF", true, 255},
        {"$00C0C0C0", true, 0xC0C0C0},
        {"$ffffffff", true, -1},
        {"0x1A", true, 26},
        {"$100000000", false, 0},
        {"$", false, 0},
        {"$G1", false, 0},
        {"", false, 0},
        {"12 ", false, 0},
        {"1.5", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        bool ok = !c.ok;
        EXPECT_EQ(textToInt(c.text, ok), c.value);
        EXPECT_EQ(ok, c.ok);
    }
}

TEST(IntegerHelpers, HexTextRoundTrip) {
    EXPECT_EQ(intToHexText(0xC0C0C0), "$00C0C0C0");
    EXPECT_EQ(intToHexText(0), "$00000000");
    EXPECT_EQ(intToHexText(-1), "$FFFFFFFF");
    // Negative values go through their bit pattern: the smallest int becomes "$80000000" and has
    // to come back with its sign.
    for (int v : {0, 1, 0xAFD2AE, 0x7FFFFFFF, -1, std::numeric_limits<int>::min()}) {
        bool ok = false;
        EXPECT_EQ(textToInt(intToHexText(v), ok), v);
        EXPECT_TRUE(ok);
    }
}

TEST(BoolHelpers, TextToBoolComparesFromTheStartWithCase) {
    const struct {
        const char* text;
        bool ok;
        bool value;
    } cases[] = {
        {"true", true, true},  {"trueX", true, true},  {"false", true, false},
        {"falsey", true, false}, {"TRUE", false, false}, {"tru", false, false},
        {"", false, false},    {" true", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        bool ok = !c.ok;
        EXPECT_EQ(textToBool(c.text, ok), c.value);
        EXPECT_EQ(ok, c.ok);
    }
    EXPECT_STREQ(boolToText(true), "true");
    EXPECT_STREQ(boolToText(false), "false");
}

// The cut works on the text, not on the value, so "-2,999" with one decimal gives "-2,9". Only
// digits between separator and exponent are touched. Padding adds a missing separator ahead of the
// exponent, as in "1,00E20", and texts without digits pass unchanged.
TEST(CutDecimals, CutsNeverRoundsAndPads) {
    const struct {
        const char* text;
        int n;
        bool pad;
        const char* result;
    } cases[] = {
        {"3,14159", 2, false, "3,14"},
        {"3,9", 0, false, "3"},
        {"3,1", 3, true, "3,100"},
        {"3,1", 3, false, "3,1"},
        {"7", 2, true, "7,00"},
        {"7", 0, true, "7"},
        {"7", 2, false, "7"},
        {"-2,999", 1, false, "-2,9"},
        {"2.55", 1, true, "2.5"}, // a point in the text stays a point
        {"0,5", 1, true, "0,5"},
        {"1,23456789E20", 2, false, "1,23E20"}, // the exponent survives
        {"1,5E-7", 3, true, "1,500E-7"},
        {"1E20", 2, true, "1,00E20"},
        {"NaN", 2, true, "NaN"},
        {"+Inf", 2, true, "+Inf"},
        {"", 2, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " " + std::to_string(c.n));
        EXPECT_EQ(cutDecimals(c.text, c.n, c.pad), c.result);
    }
}

// Shown numbers follow the interface language; what devices and project
// files get does not.
TEST(ShownNumber, SeparatorFollowsTheLanguageDeviceTextDoesNot) {
    // Holds the language for one scope. The destructor also runs when a test is left early, so
    // later tests in the same process still find German.
    struct Language {
        explicit Language(UiLanguage L) { setUiLanguage(L); }
        ~Language() { setUiLanguage(UiLanguage::German); }
    };
    const struct {
        double value;
        int decimals; // -1: all
        bool pad;
        const char* german;
        const char* english;
    } cases[] = {
        {12.25, -1, false, "12,25", "12.25"},
        {-0.5, -1, false, "-0,5", "-0.5"},
        {1.5e-7, -1, false, "1,5E-7", "1.5E-7"},
        {3.14159, 2, false, "3,14", "3.14"},
        {7, 2, true, "7,00", "7.00"}, // padding a whole number adds the separator
        {1e20, 1, true, "1,0E20", "1.0E20"},
        {std::nan(""), 2, true, "NaN", "NaN"},
        {-std::numeric_limits<double>::infinity(), -1, false, "-Inf", "-Inf"},
    };
    for (const UiLanguage lang : {UiLanguage::German, UiLanguage::English}) {
        const Language speaking(lang);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.german) + (lang == UiLanguage::English ? " en" : " de"));
            const char* want = lang == UiLanguage::English ? c.english : c.german;
            const QString shown =
                c.decimals < 0 ? shownNumber(c.value) : shownNumber(c.value, c.decimals, c.pad);
            EXPECT_EQ(shown.toStdString(), want);
            // shownNumberChars takes no decimals argument, so only the uncut rows can be compared
            // with it.
            if (c.decimals < 0) {
                char buf[realTextMax];
                // The returned count sets the string's length, so no terminating NUL is needed.
                // The buffer is filled before the constructor copies it, as arguments are
                // evaluated first.
                EXPECT_EQ(std::string(buf, shownNumberChars(c.value, buf)), want);
                // The device and the project file always get the comma.
                EXPECT_EQ(realToText(c.value), c.german);
            }
        }
    }
}

// A negative count is treated like 0 and gives an empty string.
TEST(CutDecimals, ZeroString) {
    EXPECT_EQ(zeroString(0), "");
    EXPECT_EQ(zeroString(3), "000");
    EXPECT_EQ(zeroString(-2), "");
}

} // namespace

namespace {

TEST(DeviceText, Utf8WhenValidElseLatin1) {
    EXPECT_EQ(deviceText("Temp"), QStringLiteral("Temp"));
    // The literal is split because "C" is itself a hex digit and would otherwise become part of
    // the escape.
    EXPECT_EQ(deviceText("\xc2\xb0" "C"), QString::fromUtf8("°C"));
    // A lone 0xB0 is a UTF-8 continuation byte without a lead byte, hence invalid, and so the text
    // is read as Latin-1.
    EXPECT_EQ(deviceText("\xb0" "C"), QString::fromUtf8("°C")); // Latin-1 degree sign
    EXPECT_EQ(deviceText(""), QString());
    EXPECT_EQ(toDeviceText(QString::fromUtf8("Größe")), "Gr\xc3\xb6\xc3\x9f" "e");
}

} // namespace
