/*
 * Feeds source strings to Lexer::tokenise and checks what it hands back: the token list, the
 * channel list, the ok and empty flags and the error message. The table tests run each string
 * through lex with a fresh Lexed, and describe turns the tokens into text so that a whole list is
 * compared at once. Further tests look at token fields, reuse of one lexer, lists that already
 * hold entries, the locale and the stderr trace.
 */
#include "FormulaTestSupport.h"

#include "Interpreter.h"
#include "Trace.h"

#include <clocale>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using formula_test::describe;

namespace {

// Both flags start as true, so a successful run proves that empty was written and a failed one
// that ok was.
struct Lexed {
    TokenList tokens;
    IntList channels;
    bool ok = true;
    bool empty = true;
    std::string error;
};

// A new Lexer for each call keeps errors of earlier calls out. The lists in R are appended to, not
// replaced, so callers pass a fresh R.
void lex(std::string_view source, Lexed& R) {
    Lexer lexer;
    lexer.tokenise(source, R.tokens, R.channels, R.ok, R.empty);
    R.error = lexer.errorMessage();
}

std::vector<int32_t> channelsOf(const IntList& L) { return {L.begin(), L.end()}; }

struct LexCase {
    std::string source;
    std::string tokens;
    std::vector<int32_t> channels;
};

// Function names match in any case and need no gap between them, so "minmax" is min and max.
// Leading zeros of a channel do not count against its limit. A slash before a quote keeps the
// quote as text, and either quote sign can end a string. Channels are listed in reading order with
// repeats: "#3*#1-#2" gives 3, 1, 2 and "#1+#1" gives 1, 1.
TEST(Lexer, CutsTextIntoTokensAndCollectsChannels) {
    const std::vector<LexCase> cases = {
        {"3", "I:3", {}},
        {"2147483647", "I:2147483647", {}},
        {"3.25", "R:3.25", {}},
        {"3.", "R:3", {}},
        {"0.000001", "R:1e-06", {}},
        {"#5", "C:5", {5}},
        {"#05", "C:5", {5}},
        {"#007+1", "C:7 O:+ I:1", {7}},
        {"#00000000000000000009", "C:9", {9}},
        {"#0", "C:0", {0}},
        {"#999", "C:999", {999}},
        {"#1+#1", "C:1 O:+ C:1", {1, 1}},
        {"#3*#1-#2", "C:3 O:* C:1 O:- C:2", {3, 1, 2}},
        {"MAX(#1;#2)", "F:max O:( C:1 O:; C:2 O:)", {1, 2}},
        {"Pi() sHeEt IF min", "F:pi O:( O:) F:sheet F:if F:min", {}},
        {"minmax", "F:min F:max", {}},
        {"1<=2", "I:1 O:<= I:2", {}},
        {"1=2", "I:1 O:= I:2", {}},
        // Longer operators win over their one-character prefixes.
        {"===", "O:== O:=", {}},
        {"</=>=<>", "O:< O:/= O:>= O:< O:>", {}},
        {"( ) , ; = == /= <= < >= > + - * / ^",
         "O:( O:) O:, O:; O:= O:== O:/= O:<= O:< O:>= O:> O:+ O:- O:* O:/ O:^", {}},
        {"-5", "O:- I:5", {}},
        {"'a/'b'", "S:a'b", {}},
        {"\"x'", "S:x", {}},
        {"'say /\"hi/\"' 1", "S:say \"hi\" I:1", {}},
        {"\"\"", "S:", {}},
        {"'a''b'", "S:a S:b", {}},
        {"  \t1\t+  2", "I:1 O:+ I:2", {}},
        {"#4*2\r\n", "C:4 O:* I:2", {4}},
        {"1 \x01\x1f", "I:1", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        Lexed r;
        lex(c.source, r);
        EXPECT_TRUE(r.ok);
        EXPECT_FALSE(r.empty);
        EXPECT_EQ(r.error, "");
        EXPECT_EQ(describe(r.tokens), c.tokens);
        EXPECT_EQ(channelsOf(r.channels), c.channels);
    }
}

TEST(Lexer, TokensCarryTheirTableEntries) {
    Lexed r;
    lex("max(2.5^#3)", r);
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.tokens.size(), 6u);

    // The kind is asserted before each cast: static_cast does not check, and a wrong kind would
    // read the token as an unrelated type.
    ASSERT_EQ(r.tokens[0]->kind, kindFunction);
    const auto& fn = static_cast<const FunctionToken&>(*r.tokens[0]);
    EXPECT_EQ(fn.number, fnMax);
    EXPECT_EQ(fn.operation, &max);
    // The lexer leaves the count at zero; the parser fills it in.
    EXPECT_EQ(fn.argCount, 0);

    ASSERT_EQ(r.tokens[1]->kind, kindOperator);
    EXPECT_EQ(static_cast<const OperatorToken&>(*r.tokens[1]).number, opBracketL);
    EXPECT_EQ(static_cast<const OperatorToken&>(*r.tokens[1]).operation, nullptr);

    ASSERT_EQ(r.tokens[2]->kind, kindReal);
    EXPECT_EQ(static_cast<const RealToken&>(*r.tokens[2]).value, 2.5);

    ASSERT_EQ(r.tokens[3]->kind, kindOperator);
    EXPECT_EQ(static_cast<const OperatorToken&>(*r.tokens[3]).number, opPower);
    EXPECT_EQ(static_cast<const OperatorToken&>(*r.tokens[3]).operation, &power);

    ASSERT_EQ(r.tokens[4]->kind, kindChannel);
    EXPECT_EQ(static_cast<const ChannelToken&>(*r.tokens[4]).channel, 3);
}

TEST(Lexer, BlankTextIsEmptyAndNotOk) {
    for (const char* source : {"", "   ", "\t \r\n", "\x01\x1f "}) {
        SCOPED_TRACE(testing::PrintToString(source));
        Lexed r;
        // Set to the opposite of what is expected, so the checks below fail if tokenise leaves
        // either flag untouched. Blank text sets no message, so empty is what tells it from an
        // error.
        r.ok = true;
        r.empty = false;
        lex(source, r);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.empty);
        EXPECT_EQ(r.error, "");
        EXPECT_TRUE(r.tokens.empty());
        EXPECT_EQ(r.channels.count(), 0);
    }
}

struct LexErrorCase {
    std::string source;
    std::string message;
    std::string tokensBefore; // what stays in the list
    // Can lack a channel that tokensBefore shows: "#1000" leaves its token in the list but adds no
    // channel.
    std::vector<int32_t> channels;
};

// A number is judged as a whole, so "1.2.3" leaves no token, not even a real 1.2. Names match by
// prefix, so "pie" yields pi and then fails at the e. 2147483648 is one above the largest int32_t,
// and a 1 with 400 zeros exceeds the range of a double. A line break is dropped at the end of the
// text, but between 1 and +2 it is an error.
TEST(Lexer, FailsWithItsMessageAndKeepsTokensReadSoFar) {
    const std::string tooHigh = "Lexer: Highest allowed Channel number #999";
    const std::string incomplete = "Lexer: Unclassifiable statement, Incomplete Source identifier, ";
    const std::string notEnded = "Lexer: Character string started but not ended, ";
    const std::string unclassifiable = "Lexer: Unclassifiable statement, ";
    const std::string outOfRange = "Lexer: Number out of range";
    const std::vector<LexErrorCase> cases = {
        {"#1000", tooHigh, "C:1000", {}},
        {"#1+#1000", tooHigh, "C:1 O:+ C:1000", {1}},
        {"#99999999999", tooHigh, "", {}},
        {"#", incomplete, "", {}},
        {"#a", incomplete, "", {}},
        {"#2+# 1", incomplete, "C:2 O:+", {2}},
        {"'abc", notEnded, "", {}},
        {"1+'a/'", notEnded, "I:1 O:+", {}},
        {".5", unclassifiable, "", {}},
        {"x", unclassifiable, "", {}},
        {"e3", unclassifiable, "", {}},
        {"pie", unclassifiable, "F:pi", {}},
        {"1\n+2", unclassifiable, "I:1", {}},
        {"#1 ? 2", unclassifiable, "C:1", {1}},
        // A byte above 127 is no control character to be trimmed.
        {"1\xC3\xA4", unclassifiable, "I:1", {}},
        {"1.2.3", unclassifiable, "", {}},
        {"2+1..5", unclassifiable, "I:2 O:+", {}},
        {"2147483648", outOfRange, "", {}},
        {"#1*99999999999999999999", outOfRange, "C:1 O:*", {1}},
        {"1" + std::string(400, '0') + ".5", outOfRange, "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        Lexed r;
        lex(c.source, r);
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.empty);
        EXPECT_EQ(r.error, c.message);
        EXPECT_EQ(describe(r.tokens), c.tokensBefore);
        EXPECT_EQ(channelsOf(r.channels), c.channels);
    }
}

TEST(Lexer, AppendsToTheCallersLists) {
    Lexed r;
    r.tokens.push_back(std::make_unique<IntToken>(42));
    r.channels.add(17);
    Lexer lexer;
    lexer.tokenise("#3", r.tokens, r.channels, r.ok, r.empty);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(describe(r.tokens), "I:42 C:3");
    EXPECT_EQ(channelsOf(r.channels), (std::vector<int32_t>{17, 3}));
}

TEST(Lexer, ALexerReportsItsLastCallOnly) {
    Lexer lexer;
    TokenList tokens;
    IntList channels;
    bool ok = true, empty = true;
    lexer.tokenise("#1+x", tokens, channels, ok, empty);
    EXPECT_FALSE(ok);
    EXPECT_EQ(lexer.errorMessage(), "Lexer: Unclassifiable statement, ");

    // tokenise appends, so without this the second result would follow the leftovers C:1 O:+ of
    // the failed call.
    clearTokens(tokens);
    channels.clear();
    lexer.tokenise("#1+2", tokens, channels, ok, empty);
    EXPECT_TRUE(ok);
    EXPECT_EQ(lexer.errorMessage(), "");
    EXPECT_EQ(describe(tokens), "C:1 O:+ I:2");
}

TEST(Lexer, ClearTokensEmptiesTheList) {
    Lexed r;
    lex("max(#1;2)", r);
    ASSERT_EQ(r.tokens.size(), 6u);
    clearTokens(r.tokens);
    EXPECT_TRUE(r.tokens.empty());
}

// Real literals must not follow the user's decimal comma.
TEST(Lexer, RealLiteralIgnoresLocale) {
    // A null argument only queries. The result is copied because later setlocale calls may
    // overwrite the buffer it points to.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    const char* german = nullptr;
    // The name of the locale differs between systems. A failed setlocale changes nothing, so the
    // skip below has nothing to restore.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "German_Germany.1252"})
        if (std::setlocale(LC_ALL, name)) {
            german = name;
            break;
        }
    if (!german)
        GTEST_SKIP() << "no German locale installed";
    Lexed r;
    lex("3.25", r);
    // Restored before the assertion, which returns on failure and would otherwise leave the German
    // locale to later tests.
    std::setlocale(LC_ALL, saved.c_str());
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(describe(r.tokens), "R:3.25");
}

// The error trace names the error with "traceError", except for an open string.
TEST(Lexer, ErrorTraceSaysFehlerExceptForOpenString) {
    setTraceEnabled(true);
    testing::internal::CaptureStderr();
    Lexed bad;
    lex("1+x", bad);
    const std::string unclassifiable = testing::internal::GetCapturedStderr();
    testing::internal::CaptureStderr();
    Lexed open;
    lex("'abc", open);
    const std::string notEnded = testing::internal::GetCapturedStderr();
    setTraceEnabled(false);

    // For "1+x" the trace has the message, then the text already read, "1+", and the rest, "x",
    // each on a line of its own.
    EXPECT_NE(unclassifiable.find("Fehler\nLexer: Unclassifiable statement, \n1+\nx\n"), std::string::npos)
        << unclassifiable;
    EXPECT_EQ(notEnded.find("Fehler"), std::string::npos) << notEnded;
    EXPECT_NE(notEnded.find("Lexer: Character string started but not ended, "), std::string::npos);
}

} // namespace
