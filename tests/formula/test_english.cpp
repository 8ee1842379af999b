// Why a formula did not compile, as an English user reads it; the trace's
// text and the German one stay as they were.
#include "CompiledSource.h"
#include "EnglishForTest.h"
#include "LeftoverGerman.h"

#include <gtest/gtest.h>

namespace {

// The tests below walk from the first to the last error by casting integers, so the enumerators
// between them must be contiguous. An error added outside these two bounds would go unchecked.
constexpr FormulaError firstError = FormulaError::ChannelTooHigh;
constexpr FormulaError lastError = FormulaError::OneChannelExpected;

TEST(EnglishFormula, CompileMessagesSayWhatIsWrong) {
    // The English texts apply while this object lives; GermanIsTheSource below makes none and gets
    // the German ones.
    const EnglishForTest english;
    ASSERT_TRUE(english.loaded);
    // An empty text in says means no error, which holds for an empty source too. The kind matters
    // as well: a bare 5 is rejected as SourceOutput because it names no channel, and #1+#2 as
    // SourceText because it names two.
    const struct {
        const char* source;
        int kind;
        const char* says;
    } cases[] = {
        {"#1000", SourceFormula, "Channel number too high: at most #999"},
        {"#a", SourceFormula, "Channel incomplete: the number after \"#\" is missing, e.g. #5"},
        {"'abc", SourceFormula, "String not ended: the closing quotation mark is missing"},
        {"x", SourceFormula, "Unknown character or word in the formula"},
        {"2147483648", SourceFormula, "Number out of range"},
        {"1+", SourceFormula, "Formula incomplete: a value is missing at the end"},
        {"1 2", SourceFormula, "Operator expected (+, -, *, / …)"},
        {"#1=2", SourceFormula, "Operator missing or not allowed here"},
        {"+1", SourceFormula, "Value expected: a number, a channel such as #5 or a function"},
        {"(1+2", SourceFormula, "Closing bracket \")\" missing"},
        {"pi", SourceFormula, "\"(\" missing after the function name"},
        {"max()", SourceFormula, "Wrong number of arguments for the function"},
        {"#1+#2", SourceText, "Exactly one channel expected, e.g. #25"},
        {"5", SourceOutput, "Exactly one channel expected, e.g. #25"},
        {"#1+2", SourceFormula, ""},
        {"", SourceFormula, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(sourceMessage(c.source, c.kind), c.says);
    }
}

TEST(EnglishFormula, EveryErrorHasEnglishWordsAndTheTraceKeepsItsOwn) {
    // Gathered before the English texts are loaded, because the same function answers in whichever
    // language is active.
    std::vector<std::string> german;
    for (int e = int(firstError); e <= int(lastError); ++e)
        german.push_back(formulaErrorText(FormulaError(e)));
    const EnglishForTest english;
    ASSERT_TRUE(english.loaded);
    EXPECT_EQ(formulaErrorText(FormulaError::None), "");
    for (int e = int(firstError); e <= int(lastError); ++e) {
        SCOPED_TRACE(e);
        const std::string text = formulaErrorText(FormulaError(e));
        EXPECT_FALSE(text.empty());
        // The German list starts at firstError, so its entry 0 belongs to that error. Equal texts
        // would mean that a translation is missing.
        EXPECT_NE(text, german[std::size_t(e - int(firstError))]);
        EXPECT_TRUE(leftoverGerman(QString::fromStdString(text)).isEmpty()) << text;
    }
    // Checked while English is loaded: the log text must not follow the user's language.
    EXPECT_EQ(formulaErrorLogText(FormulaError::ChannelTooHigh), "Lexer: Highest allowed Channel number #999");
}

TEST(EnglishFormula, GermanIsTheSource) {
    EXPECT_EQ(sourceMessage("#1000", SourceFormula), "Kanalnummer zu hoch: höchstens #999");
    EXPECT_EQ(sourceMessage("(1+2", SourceFormula), "Schließende Klammer \")\" fehlt");
}

} // namespace
