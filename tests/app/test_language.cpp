// Which language a run speaks: the system's, the one the user chose in the
// menu (kept for the next start), the command line's; and the menu itself.
#include "AppFixture.h"
#include "EnglishForTest.h"

#include "Language.h"
#include "MainMenu.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QSettings>

#include <ostream>

namespace {

// One row of the choice table. The system languages stand in order of preference, and an empty
// remembered or commandLine means that no choice was made there. The name also becomes part of the
// test's name, so it has to be unique and made of letters, digits and underscores.
struct ChoiceCase {
    const char* name;
    QStringList system;
    const char* remembered;
    const char* commandLine;
    UiLanguage expected;
};

// GoogleTest finds this function through the type's namespace and prints the name when a case
// fails, instead of the raw bytes of the struct.
void PrintTo(const ChoiceCase& C, std::ostream* os) { *os << C.name; }

// Needs no window: chooseUiLanguage gets all it decides on as arguments.
class LanguageChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(LanguageChoice, CommandLineBeatsTheMenuBeatsTheSystem) {
    const ChoiceCase& c = GetParam();
    EXPECT_EQ(chooseUiLanguage(c.system, QString::fromLatin1(c.remembered),
                               QString::fromLatin1(c.commandLine)),
              c.expected);
}

// Short forms for the table below.
constexpr UiLanguage de = UiLanguage::German;
constexpr UiLanguage en = UiLanguage::English;

// Only the language part of a system name counts, so en_GB and en-US both give English. The first
// known one wins: in fr-FR, en-GB, de-DE the French entry is passed over and English is taken
// before German is reached. If none is known, German is used. An unknown remembered value such as
// fr counts as no choice, and the system decides.
INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageChoice,
    ::testing::Values(
        ChoiceCase{"SystemGerman", {"de-DE"}, "", "", de},
        ChoiceCase{"SystemEnglish", {"en-US", "de-DE"}, "", "", en},
        ChoiceCase{"SystemUnderscoreForm", {"en_GB"}, "", "", en},
        ChoiceCase{"FirstSystemLanguageWeSpeak", {"fr-FR", "en-GB", "de-DE"}, "", "", en},
        ChoiceCase{"SystemSpeaksNeither", {"fr-FR", "ja-JP"}, "", "", de},
        ChoiceCase{"PlainCLocale", {"C"}, "", "", de},
        ChoiceCase{"NoSystemLanguage", {}, "", "", de},
        ChoiceCase{"RememberedGermanBeatsEnglishSystem", {"en-US"}, "de", "", de},
        ChoiceCase{"RememberedEnglishBeatsGermanSystem", {"de-DE"}, "en", "", en},
        ChoiceCase{"BrokenRememberedValueIsNoChoice", {"en-US"}, "fr", "", en},
        ChoiceCase{"CommandLineBeatsRemembered", {"de-DE"}, "de", "en", en},
        ChoiceCase{"CommandLineBeatsSystem", {"en-US"}, "", "de", de}),
    [](const auto& info) { return std::string(info.param.name); });

// These tests write to the settings store under the name Telorix, so it is emptied before and
// after each test.
class LanguageMenuTest : public AppTest {
protected:
    // Emptied before the base set-up, so that no choice left behind can reach the window under
    // test.
    void SetUp() override {
        QSettings(QStringLiteral("Telorix"), QStringLiteral("Telorix")).clear();
        AppTest::SetUp();
    }
    // The base goes first, so that anything written while it shuts down is removed as well.
    void TearDown() override {
        AppTest::TearDown();
        QSettings(QStringLiteral("Telorix"), QStringLiteral("Telorix")).clear();
    }
    // The "Sprache" submenu, found the way a user finds it: in the third
    // menu of the bar, the only submenu there.
    QMenu* languageMenu() const {
        // Goes by position, so the lookup works in both languages. The result is null if the menu
        // has no submenu; callers check for that.
        QMenu* view = form->menu->actions().at(2)->menu();
        for (QAction* a : view->actions())
            if (a->menu())
                return a->menu();
        return nullptr;
    }
    // The text must match exactly, including any & for a shortcut key. Returns null if there is no
    // such entry.
    static QAction* entry(QMenu* menu, const QString& text) {
        for (QAction* a : menu->actions())
            if (a->text() == text)
                return a;
        return nullptr;
    }
    // Reads the stored key itself, so the check does not lean on rememberedUiLanguage. A missing
    // key gives an empty string.
    static QString remembered() {
        return QSettings(QStringLiteral("Telorix"), QStringLiteral("Telorix"))
            .value(QStringLiteral("language"))
            .toString();
    }
};

TEST_F(LanguageMenuTest, ChoiceIsKeptForTheNextStartAndNothingChangesNow) {
    QMenu* menu = languageMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title(), QStringLiteral("&Sprache"));
    QAction* german = entry(menu, QStringLiteral("Deutsch"));
    QAction* english = entry(menu, QStringLiteral("English"));
    QAction* note = entry(menu, QStringLiteral("Wirkt beim nächsten Start"));
    ASSERT_TRUE(german && english && note);
    EXPECT_TRUE(german->isCheckable() && english->isCheckable());
    EXPECT_TRUE(german->isChecked());
    EXPECT_FALSE(english->isChecked());
    EXPECT_FALSE(note->isEnabled());
    EXPECT_EQ(remembered(), QString()); // nothing chosen yet: the system decides

    // trigger() does what a click on the entry does. The choice is stored at once, and the two
    // check marks exclude each other.
    english->trigger();
    EXPECT_EQ(remembered(), QStringLiteral("en"));
    EXPECT_EQ(rememberedUiLanguage(), QStringLiteral("en"));
    EXPECT_TRUE(english->isChecked());
    EXPECT_FALSE(german->isChecked());
    // This run keeps its language.
    EXPECT_EQ(uiLanguage(), UiLanguage::German);
    EXPECT_EQ(form->menu->actions().at(2)->text(), QStringLiteral("&Ansicht"));

    // Going back stores "de" rather than removing the key. Otherwise an English system would
    // decide at the next start.
    german->trigger();
    EXPECT_EQ(remembered(), QStringLiteral("de"));
    EXPECT_TRUE(german->isChecked());
    EXPECT_FALSE(english->isChecked());
}

// Settings that cannot be written (here a folder stands where the file
// goes): the choice is not lost without a word; the user is told where it
// failed and how to have the language anyway.
TEST_F(LanguageMenuTest, AChoiceThatCannotBeKeptIsSaid) {
    const QString file = userSettingsFile();
    // A folder cannot be made where a file stands, so the file has to go first.
    QFile::remove(file);
    ASSERT_TRUE(QDir().mkpath(file));
    QAction* english = entry(languageMenu(), QStringLiteral("English"));
    ASSERT_NE(english, nullptr);
    english->trigger();
    // Removed before the first ASSERT, since a failure there would leave the test and the folder
    // would block the settings for the tests that follow.
    QDir(file).removeRecursively();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(
        QStringLiteral("Die gewählte Sprache kann nicht für den nächsten Start gespeichert werden: ")))
        << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains(QDir::toNativeSeparators(file))) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains(QStringLiteral("\"--lang en\""))) << messages[0].toStdString();
    // Written as it should be, nothing is said.
    messages.clear();
    // With the folder gone the same path can be written again.
    entry(languageMenu(), QStringLiteral("Deutsch"))->trigger();
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(remembered(), QStringLiteral("de"));
}

// The member is built with the fixture object, before SetUp runs, and lives until after TearDown.
// English is therefore in force while the window is created and while it is taken down.
class EnglishMenuTest : public LanguageMenuTest {
protected:
    EnglishForTest english_;
};

TEST_F(EnglishMenuTest, EnglishRunChecksEnglishAndSaysSoInEnglish) {
    // Without the translation, each text comparison below would fail and hide the real cause.
    ASSERT_TRUE(english_.loaded);
    QMenu* menu = languageMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(form->menu->actions().at(2)->text(), QStringLiteral("&View"));
    EXPECT_EQ(menu->title(), QStringLiteral("&Language"));
    // Each language by its own name.
    QAction* german = entry(menu, QStringLiteral("Deutsch"));
    QAction* english = entry(menu, QStringLiteral("English"));
    ASSERT_TRUE(german && english);
    EXPECT_TRUE(english->isChecked());
    EXPECT_FALSE(german->isChecked());
    QAction* note = entry(menu, QStringLiteral("Takes effect at the next start"));
    ASSERT_NE(note, nullptr);
    EXPECT_FALSE(note->isEnabled());

    // The reverse of the German case: "de" is stored for the next start while this run stays
    // English.
    german->trigger();
    EXPECT_EQ(remembered(), QStringLiteral("de"));
    EXPECT_EQ(uiLanguage(), UiLanguage::English);
}

} // namespace
