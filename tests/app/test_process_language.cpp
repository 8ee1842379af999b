// The language of the real program as a user starts it: the system's
// (LANG), the one chosen in the menu (the user's settings), --lang; --help,
// a bad command line and --check in each.
#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <ostream>

namespace {

// Runs the real program once per case in an environment of its own and compares its exit code and
// output with fixed texts. runProgram sets up the system language and the remembered menu choice,
// starts the program and returns what it left behind as a Finished. The cases show the order of
// precedence: --lang first, then the menu's choice, then the system, with German for a system that
// is neither German nor English. The two help texts are compared byte for byte, so a change to the
// program's help must be made here as well.
const char* const germanHelp =
    "Aufruf: telorix [--connect] [PROJEKT.tlrx]\n"
    "        telorix --check PROJEKT.tlrx\n"
    "        telorix --help | --version\n\n"
    "  PROJEKT.tlrx        öffnet das Projekt beim Start\n"
    "  --connect           verbindet gleich nach dem Start (Seite \"Ausführen\")\n"
    "  --check PROJEKT     lädt das Projekt ohne Fenster und prüft die Formeln\n"
    "                      jedes Instruments (0: alles gut, 1: Fehler, 2: Datei\n"
    "                      nicht lesbar)\n"
    "  --help              diese Hilfe\n"
    "  --version           Versionsnummer\n";

// Not a line-by-line translation of the German text: this one also describes --lang. It is
// expected both after --help and after a bad command line.
const char* const englishHelp =
    "Usage: telorix [--connect] [PROJECT.tlrx]\n"
    "       telorix --check PROJECT.tlrx\n"
    "       telorix --help | --version\n\n"
    "  PROJECT.tlrx        opens the project at start\n"
    "  --connect           connects right after the start (\"Run\" page)\n"
    "  --check PROJECT     loads the project without a window and checks the\n"
    "                      formulas of every instrument (0: all good, 1: errors,\n"
    "                      2: file not readable)\n"
    "  --lang de|en        language of the interface: German or English (else the\n"
    "                      one chosen in the \"View\" menu, else the system's)\n"
    "  --help              this help\n"
    "  --version           version number\n";

// The exit code starts at -1, so a run that was cut off cannot pass for one of the expected codes
// 0 and 2. The output is kept as raw bytes, which lets the tests notice encoding errors.
struct Finished {
    int exitCode = -1;
    QByteArray out, err;
};

// The program with LANG = Lang (nothing else that names a language) and
// the user's settings in Settings, where Remembered is the menu's choice
// ("": none).
Finished runProgram(const QString& lang, const char* remembered, const QStringList& args) {
    // A fresh folder for each run keeps the tester's own settings and those of earlier runs out.
    // It is removed on return, when the program has ended.
    QTemporaryDir settings;
    // The text must not be null, as its first character is read. For "de" the file holds the
    // section [General] and the line language=de. The file object ends with this block, which
    // writes the data out before the program starts.
    if (*remembered) {
        // Opening a file for writing does not create its folder, so that has to exist first.
        QDir(settings.path()).mkpath(QStringLiteral("Telorix"));
        QFile f(settings.filePath(QStringLiteral("Telorix/Telorix.conf")));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("[General]\nlanguage=") + remembered + '\n');
    }
    QProcessEnvironment env = programEnvironment();
    // These variables take precedence over LANG. If one were left over from the tester's shell,
    // the case would be run in the wrong language.
    for (const char* v : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
        env.remove(QString::fromLatin1(v));
    env.insert(QStringLiteral("LANG"), lang);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), settings.path());
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(TELORIX_BIN), args);
    Finished r;
    // The process is killed and waited for, so that it is not still running when its QProcess is
    // destroyed. The failure is added without an ASSERT, which cannot be used in a function that
    // returns a value.
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished();
        ADD_FAILURE() << "the program did not end";
        return r;
    }
    r.exitCode = p.exitCode();
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

TEST(ProgramLanguage, HelpInGermanIsAsAlways) {
    const Finished r = runProgram(QStringLiteral("de_DE.UTF-8"), "", {QStringLiteral("--help")});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, QByteArray(germanHelp));
    EXPECT_EQ(r.err, QByteArray());
}

TEST(ProgramLanguage, HelpInEnglishWithAnEnglishSystem) {
    const Finished r = runProgram(QStringLiteral("en_US.UTF-8"), "", {QStringLiteral("--help")});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, QByteArray(englishHelp));
    EXPECT_EQ(r.err, QByteArray());
}

// The name becomes part of the test's name, so it must be unique and consist of letters and
// digits. The flag english picks the help text expected.
struct ChoiceCase {
    const char* name;
    const char* lang;
    const char* remembered;
    QStringList args;
    bool english;
};

// googletest finds this by the parameter's type and shows the name in its messages, not the bytes
// of the struct.
void PrintTo(const ChoiceCase& C, std::ostream* os) { *os << C.name; }

class ProgramLanguageChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(ProgramLanguageChoice, HelpSpeaksTheChosenLanguage) {
    const ChoiceCase& c = GetParam();
    const Finished r = runProgram(QString::fromLatin1(c.lang), c.remembered, c.args);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, QByteArray(c.english ? englishHelp : germanHelp));
}

// The last case has --lang=de after --help: the whole command line must be read before the help is
// printed. It also covers the form with an equals sign, while the case before it passes the
// language as a separate argument.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramLanguageChoice,
    ::testing::Values(
        ChoiceCase{"PlainCSystem", "C.UTF-8", "", {"--help"}, false},
        ChoiceCase{"SystemOfAnotherLanguage", "fr_FR.UTF-8", "", {"--help"}, false},
        ChoiceCase{"BritishSystem", "en_GB.UTF-8", "", {"--help"}, true},
        ChoiceCase{"MenuChoiceBeatsGermanSystem", "de_DE.UTF-8", "en", {"--help"}, true},
        ChoiceCase{"MenuChoiceBeatsEnglishSystem", "en_US.UTF-8", "de", {"--help"}, false},
        ChoiceCase{"CommandLineBeatsMenuChoice", "de_DE.UTF-8", "de", {"--lang", "en", "--help"}, true},
        ChoiceCase{"CommandLineBeatsSystem", "en_US.UTF-8", "", {"--help", "--lang=de"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The error is the whole of the standard error output including its line break, so an extra
// warning fails the case.
struct BadCase {
    const char* name;
    const char* lang;
    QStringList args;
    const char* error;
    bool english;
};

void PrintTo(const BadCase& C, std::ostream* os) { *os << C.name; }

class ProgramBadCommandLine : public ::testing::TestWithParam<BadCase> {};

// Said in the language the run would have had, the usage after it, exit 2.
TEST_P(ProgramBadCommandLine, TellsWhatIsWrong) {
    const BadCase& c = GetParam();
    const Finished r = runProgram(QString::fromLatin1(c.lang), "", c.args);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(QString::fromUtf8(r.err), QString::fromUtf8(c.error));
    // The usage goes to standard output while the error alone goes to standard error.
    EXPECT_EQ(r.out, QByteArray(c.english ? englishHelp : germanHelp));
}

// Language codes are case-sensitive, so EN is refused. A bad language after --help still ends with
// code 2, so help does not hide the error. A refused language leaves the system's in force for the
// message, but a good one counts even when a later option is wrong.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramBadCommandLine,
    ::testing::Values(
        BadCase{"UnknownLanguageGerman", "de_DE.UTF-8", {"--lang", "fr"},
                "Unbekannte Sprache: fr (de oder en)\n", false},
        BadCase{"UnknownLanguageEnglish", "en_US.UTF-8", {"--lang=EN"},
                "Unknown language: EN (de or en)\n", true},
        BadCase{"MissingLanguage", "de_DE.UTF-8", {"--lang"},
                "--lang braucht eine Sprache: de oder en.\n", false},
        BadCase{"BadLanguageBeforeHelp", "en_US.UTF-8", {"--help", "--lang", "xx"},
                "Unknown language: xx (de or en)\n", true},
        BadCase{"UnknownOptionGerman", "de_DE.UTF-8", {"--gibtsnicht"},
                "Unbekannte Option: --gibtsnicht\n", false},
        BadCase{"UnknownOptionInEnglishByCommandLine", "de_DE.UTF-8", {"--lang", "en", "--bogus"},
                "Unknown option: --bogus\n", true}),
    [](const auto& info) { return std::string(info.param.name); });

// --check speaks the run's language; German as before.
TEST(ProgramLanguage, CheckInTheChosenLanguage) {
    QTemporaryDir dir;
    const QString project = dir.filePath(QStringLiteral("leer.tlrx"));
    // The display has a name but no source, which --check reports as empty. That is a finding and
    // not an error, so the exit code stays 0.
    ASSERT_TRUE(writeProjectFile(
        project, QStringLiteral("PXSHEET\r\nname \"Blatt 1\"\r\nPXNUMERICDISP\r\ndenom \"A\"\r\n")));
    Finished r = runProgram(QStringLiteral("en_US.UTF-8"), "", {QStringLiteral("--check"), project});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, QByteArray("Blatt 1\tPXNUMERICDISP\tA\t\tempty\n"));
    // Without a file the code is 2, as for any other bad command line here.
    r = runProgram(QStringLiteral("en_US.UTF-8"), "", {QStringLiteral("--check")});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err, QByteArray("--check needs a project file.\n"));
    // The menu's choice beats the English system for --check too; only the last word of the line
    // changes.
    r = runProgram(QStringLiteral("en_US.UTF-8"), "de", {QStringLiteral("--check"), project});
    EXPECT_EQ(r.out, QByteArray("Blatt 1\tPXNUMERICDISP\tA\t\tleer\n"));
}

} // namespace
