#include "FormulaTestSupport.h"

#include "Interpreter.h"
#include "Trace.h"

#include <clocale>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using formula_test::Describe;

namespace {

struct TLexed {
    TTokenList Tokens;
    TIntList Channels;
    bool Ok = true;
    bool Empty = true;
    std::string Error;
};

void Lex(std::string_view Source, TLexed& R) {
    TLexer lexer;
    lexer.Tokenise(Source, R.Tokens, R.Channels, R.Ok, R.Empty);
    R.Error = lexer.ErrorMessage();
}

std::vector<int32_t> ChannelsOf(const TIntList& L) { return {L.begin(), L.end()}; }

struct TLexCase {
    std::string Source;
    std::string Tokens;
    std::vector<int32_t> Channels;
};

TEST(Lexer, CutsTextIntoTokensAndCollectsChannels) {
    const std::vector<TLexCase> cases = {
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
        SCOPED_TRACE(c.Source);
        TLexed r;
        Lex(c.Source, r);
        EXPECT_TRUE(r.Ok);
        EXPECT_FALSE(r.Empty);
        EXPECT_EQ(r.Error, "");
        EXPECT_EQ(Describe(r.Tokens), c.Tokens);
        EXPECT_EQ(ChannelsOf(r.Channels), c.Channels);
    }
}

TEST(Lexer, TokensCarryTheirTableEntries) {
    TLexed r;
    Lex("max(2.5^#3)", r);
    ASSERT_TRUE(r.Ok);
    ASSERT_EQ(r.Tokens.size(), 6u);

    ASSERT_EQ(r.Tokens[0]->Kind, KindFunction);
    const auto& fn = static_cast<const TFunctionToken&>(*r.Tokens[0]);
    EXPECT_EQ(fn.Number, fnMax);
    EXPECT_EQ(fn.Operation, &Max);
    EXPECT_EQ(fn.ArgCount, 0);

    ASSERT_EQ(r.Tokens[1]->Kind, KindOperator);
    EXPECT_EQ(static_cast<const TOperatorToken&>(*r.Tokens[1]).Number, opBracketL);
    EXPECT_EQ(static_cast<const TOperatorToken&>(*r.Tokens[1]).Operation, nullptr);

    ASSERT_EQ(r.Tokens[2]->Kind, KindReal);
    EXPECT_EQ(static_cast<const TRealToken&>(*r.Tokens[2]).Value, 2.5);

    ASSERT_EQ(r.Tokens[3]->Kind, KindOperator);
    EXPECT_EQ(static_cast<const TOperatorToken&>(*r.Tokens[3]).Number, opPower);
    EXPECT_EQ(static_cast<const TOperatorToken&>(*r.Tokens[3]).Operation, &Power);

    ASSERT_EQ(r.Tokens[4]->Kind, KindChannel);
    EXPECT_EQ(static_cast<const TChannelToken&>(*r.Tokens[4]).Channel, 3);
}

TEST(Lexer, BlankTextIsEmptyAndNotOk) {
    for (const char* source : {"", "   ", "\t \r\n", "\x01\x1f "}) {
        SCOPED_TRACE(testing::PrintToString(source));
        TLexed r;
        r.Ok = true;
        r.Empty = false;
        Lex(source, r);
        EXPECT_FALSE(r.Ok);
        EXPECT_TRUE(r.Empty);
        EXPECT_EQ(r.Error, "");
        EXPECT_TRUE(r.Tokens.empty());
        EXPECT_EQ(r.Channels.Count(), 0);
    }
}

struct TLexErrorCase {
    std::string Source;
    std::string Message;
    std::string TokensBefore; // what stays in the list
    std::vector<int32_t> Channels;
};

TEST(Lexer, FailsWithItsMessageAndKeepsTokensReadSoFar) {
    const std::string tooHigh = "Lexer: Highest allowed Channel number #999";
    const std::string incomplete = "Lexer: Unclassifiable statement, Incomplete Source identifier, ";
    const std::string notEnded = "Lexer: Character string started but not ended, ";
    const std::string unclassifiable = "Lexer: Unclassifiable statement, ";
    const std::string outOfRange = "Lexer: Number out of range";
    const std::vector<TLexErrorCase> cases = {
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
        SCOPED_TRACE(c.Source);
        TLexed r;
        Lex(c.Source, r);
        EXPECT_FALSE(r.Ok);
        EXPECT_FALSE(r.Empty);
        EXPECT_EQ(r.Error, c.Message);
        EXPECT_EQ(Describe(r.Tokens), c.TokensBefore);
        EXPECT_EQ(ChannelsOf(r.Channels), c.Channels);
    }
}

TEST(Lexer, AppendsToTheCallersLists) {
    TLexed r;
    r.Tokens.push_back(std::make_unique<TIntToken>(42));
    r.Channels.Add(17);
    TLexer lexer;
    lexer.Tokenise("#3", r.Tokens, r.Channels, r.Ok, r.Empty);
    ASSERT_TRUE(r.Ok);
    EXPECT_EQ(Describe(r.Tokens), "I:42 C:3");
    EXPECT_EQ(ChannelsOf(r.Channels), (std::vector<int32_t>{17, 3}));
}

TEST(Lexer, ALexerReportsItsLastCallOnly) {
    TLexer lexer;
    TTokenList tokens;
    TIntList channels;
    bool ok = true, empty = true;
    lexer.Tokenise("#1+x", tokens, channels, ok, empty);
    EXPECT_FALSE(ok);
    EXPECT_EQ(lexer.ErrorMessage(), "Lexer: Unclassifiable statement, ");

    ClearTokens(tokens);
    channels.Clear();
    lexer.Tokenise("#1+2", tokens, channels, ok, empty);
    EXPECT_TRUE(ok);
    EXPECT_EQ(lexer.ErrorMessage(), "");
    EXPECT_EQ(Describe(tokens), "C:1 O:+ I:2");
}

TEST(Lexer, ClearTokensEmptiesTheList) {
    TLexed r;
    Lex("max(#1;2)", r);
    ASSERT_EQ(r.Tokens.size(), 6u);
    ClearTokens(r.Tokens);
    EXPECT_TRUE(r.Tokens.empty());
}

// Real literals must not follow the user's decimal comma.
TEST(Lexer, RealLiteralIgnoresLocale) {
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    const char* german = nullptr;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "German_Germany.1252"})
        if (std::setlocale(LC_ALL, name)) {
            german = name;
            break;
        }
    if (!german)
        GTEST_SKIP() << "no German locale installed";
    TLexed r;
    Lex("3.25", r);
    std::setlocale(LC_ALL, saved.c_str());
    ASSERT_TRUE(r.Ok);
    EXPECT_EQ(Describe(r.Tokens), "R:3.25");
}

// The error trace names the error with "TraceError", except for an open string.
TEST(Lexer, ErrorTraceSaysFehlerExceptForOpenString) {
    SetTraceEnabled(true);
    testing::internal::CaptureStderr();
    TLexed bad;
    Lex("1+x", bad);
    const std::string unclassifiable = testing::internal::GetCapturedStderr();
    testing::internal::CaptureStderr();
    TLexed open;
    Lex("'abc", open);
    const std::string notEnded = testing::internal::GetCapturedStderr();
    SetTraceEnabled(false);

    EXPECT_NE(unclassifiable.find("Fehler\nLexer: Unclassifiable statement, \n1+\nx\n"), std::string::npos)
        << unclassifiable;
    EXPECT_EQ(notEnded.find("Fehler"), std::string::npos) << notEnded;
    EXPECT_NE(notEnded.find("Lexer: Character string started but not ended, "), std::string::npos);
}

} // namespace
