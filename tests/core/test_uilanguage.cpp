// Which language the program speaks, from the system's list and from the
// command line.
#include "UiLanguage.h"

#include <gtest/gtest.h>

namespace {

// One row of the table. name becomes part of the test's name, so GoogleTest needs it unique and
// made of letters, digits or underscores.
struct SystemCase {
    const char* name;
    QStringList languages;
    UiLanguage expected;
};

class FromSystem : public testing::TestWithParam<SystemCase> {};

// The list is in order of preference and only the language part counts, with "-" or "_" after it.
// {"fr-FR", "en-GB"} skips French and gives English; a list with neither German nor English, even
// an empty one, gives German.
TEST_P(FromSystem, TakesTheFirstLanguageWeSpeak) {
    EXPECT_EQ(uiLanguageFromSystem(GetParam().languages), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, FromSystem,
    testing::Values(SystemCase{"German", {"de-DE", "en-US"}, UiLanguage::German},
                    SystemCase{"Austrian", {"de-AT"}, UiLanguage::German},
                    SystemCase{"English", {"en-US", "de-DE"}, UiLanguage::English},
                    SystemCase{"British", {"en_GB"}, UiLanguage::English},
                    SystemCase{"FrenchThenEnglish", {"fr-FR", "en-GB"}, UiLanguage::English},
                    SystemCase{"OnlyFrench", {"fr-FR"}, UiLanguage::German},
                    SystemCase{"Nothing", {}, UiLanguage::German},
                    SystemCase{"CLocale", {"C"}, UiLanguage::German}),
    [](const testing::TestParamInfo<SystemCase>& i) { return std::string(i.param.name); });

TEST(UiLanguageCode, OnlyDeAndEnAreTaken) {
    bool ok = false;
    EXPECT_EQ(uiLanguageFromCode(QStringLiteral("en"), ok), UiLanguage::English);
    EXPECT_TRUE(ok);
    EXPECT_EQ(uiLanguageFromCode(QStringLiteral("de"), ok), UiLanguage::German);
    EXPECT_TRUE(ok);
    // Codes must match exactly, so capitals or a region are refused. Only ok is checked here, not
    // the language returned.
    for (const char* bad : {"", "fr", "EN", "english", "en-US"}) {
        uiLanguageFromCode(QString::fromLatin1(bad), ok);
        EXPECT_FALSE(ok) << bad;
    }
    // Each language's own code must lead back to it.
    for (UiLanguage l : {UiLanguage::German, UiLanguage::English})
        EXPECT_EQ(uiLanguageFromCode(uiLanguageCode(l), ok), l);
}

// The language is set for the whole program, so the German set last stays in force for tests that
// run later.
TEST(UiLanguageCode, ShownSeparatorFollowsTheLanguage) {
    setUiLanguage(UiLanguage::English);
    EXPECT_EQ(shownDecimalSeparator(), '.');
    setUiLanguage(UiLanguage::German);
    EXPECT_EQ(shownDecimalSeparator(), ',');
}

} // namespace
