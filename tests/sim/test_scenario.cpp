// Reading scenario files: what each rule means, and every mistake named with
// its line.
#include "SimScenario.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstdio>
#include <fstream>

namespace {

using K = SimRule::Kind;

// Parses scenario texts held in memory and checks the resulting rules field by field, or the line
// and wording of the mistake. parseScenario fills either the scenario or the error, and its return
// value tells which one to look at. loadScenario does the same for a file and puts path, line and
// message into one string. No English is loaded here, so the expected messages are German.
TEST(Scenario, RulesReadWithTheirSettings) {
    // The text starts with a UTF-8 byte order mark and mixes both kinds of line ending. A # before
    // the channel is optional, and a decimal may be written with a comma (2,5) or a point (0.5).
    const char* text =
        "\xEF\xBB\xBF// Kessel\r\n"
        "zahl #5 sinus offset=20 amplitude=2,5 periode=10 rate=4 stellen=1  // Temperatur\r\n"
        "\r\n"
        "   \t\n"
        "zahl 6 zufall\n"
        "text 25 rate=0.5 \"Heizen\" \"Kühlen // kalt\" \"\"\n"
        "antwort 20 -> 21\n"
        "antwort #22 -> #23 wert=1\n";
    SimScenario s;
    SimScenarioError e;
    ASSERT_TRUE(parseScenario(text, s, e)) << e.line << ": " << e.message;
    // Eight lines give five rules: the comment, the empty line and the line of blanks add none.
    // Fatal, because the rules are then reached by index.
    ASSERT_EQ(s.rules.size(), 5u);

    const SimRule& sine = s.rules[0];
    EXPECT_EQ(sine.kind, K::Number);
    EXPECT_EQ(sine.line, 2);
    EXPECT_EQ(sine.channel, 5);
    EXPECT_EQ(sine.wave, SimWaveKind::Sine);
    EXPECT_DOUBLE_EQ(sine.offset, 20);
    EXPECT_DOUBLE_EQ(sine.amplitude, 2.5);
    EXPECT_DOUBLE_EQ(sine.period, 10);
    EXPECT_DOUBLE_EQ(sine.rate, 4);
    EXPECT_EQ(sine.decimals, 1);

    const SimRule& walk = s.rules[1];  // defaults
    EXPECT_EQ(walk.wave, SimWaveKind::RandomWalk);
    EXPECT_DOUBLE_EQ(walk.offset, 0);
    EXPECT_DOUBLE_EQ(walk.amplitude, 1);
    EXPECT_DOUBLE_EQ(walk.rate, 1);
    EXPECT_EQ(walk.decimals, 2);

    const SimRule& texts = s.rules[2];
    EXPECT_EQ(texts.kind, K::Text);
    EXPECT_DOUBLE_EQ(texts.rate, 0.5);
    // Inside quotation marks // is ordinary text and starts no comment. An empty text is a valid
    // entry and keeps its place in the list.
    EXPECT_EQ(texts.texts, (std::vector<std::string>{"Heizen", "Kühlen // kalt", ""}));

    EXPECT_EQ(s.rules[3].kind, K::Answer);
    EXPECT_EQ(s.rules[3].fromChannel, 20);
    EXPECT_EQ(s.rules[3].channel, 21);
    // An answer without wert is told apart by this flag, not by some special number in value.
    EXPECT_FALSE(s.rules[3].hasValue);
    EXPECT_EQ(s.rules[4].fromChannel, 22);
    EXPECT_EQ(s.rules[4].channel, 23);
    EXPECT_TRUE(s.rules[4].hasValue);
    EXPECT_DOUBLE_EQ(s.rules[4].value, 1);
}

TEST(Scenario, EveryWaveByName) {
    const std::pair<const char*, SimWaveKind> waves[] = {
        {"konstant", SimWaveKind::Constant}, {"sinus", SimWaveKind::Sine},
        {"rampe", SimWaveKind::Ramp},        {"rechteck", SimWaveKind::Square},
        {"zufall", SimWaveKind::RandomWalk},
    };
    for (const auto& [name, kind] : waves) {
        SimScenario s;
        SimScenarioError e;
        // The shortest number rule: channel and wave are enough, the settings have defaults.
        // Fatal, so that at(0) is not reached with an empty list.
        ASSERT_TRUE(parseScenario(std::string("zahl 1 ") + name, s, e)) << name;
        EXPECT_EQ(s.rules.at(0).wave, kind) << name;
    }
}

// One faulty scenario and the report it must produce.
struct Bad {
    std::string text;
    // Counted from 1; 0 stands for a mistake that belongs to the whole text, such as zero bytes.
    int line;
    // Only a piece of the message, so the rest of its wording may change without breaking the row.
    const char* says;
};

TEST(Scenario, MistakesNamedWithTheirLine) {
    const Bad cases[] = {
        {"zahl 5 sinu", 1, "Unbekannte Welle \"sinu\""},
        {"// ok\nzahlen 5 sinus", 2, "Unbekannte Anweisung \"zahlen\""},
        {"zahl", 1, "Kanal fehlt"},
        {"zahl x sinus", 1, "Ungültiger Kanal \"x\""},
        {"zahl 1000 sinus", 1, "Ungültiger Kanal \"1000\""},
        {"zahl -1 sinus", 1, "Ungültiger Kanal \"-1\""},
        {"zahl 5", 1, "Erwartet: zahl KANAL WELLE"},
        {"zahl 5 sinus rate=abc", 1, "Ungültige Zahl \"abc\" bei rate"},
        {"zahl 5 sinus rate=0", 1, "rate muss größer als 0"},
        {"zahl 5 sinus rate=20000", 1, "höchstens 10000"},
        {"zahl 5 sinus periode=-1", 1, "periode muss größer als 0"},
        {"zahl 5 sinus stellen=1,5", 1, "stellen"},
        {"zahl 5 sinus offset=1 offset=2", 1, "\"offset\" doppelt"},
        {"zahl 5 sinus wert=3", 1, "Unbekannte Angabe \"wert\""},
        {"zahl 5 sinus amplitude=nan", 1, "Ungültige Zahl"},
        {"zahl 5 sinus 17", 1, "Unerwartet: \"17\""},
        {"\n\ntext 7 rate=1", 3, "Erwartet: text KANAL"},
        {"text 7 \"offen", 1, "Anführungszeichen nicht geschlossen"},
        {"text 7 \"a;b\"", 1, "kein \";\""},
        {"text 7 \"" + std::string(250, 'x') + "\"", 1, "Text zu lang"},
        {"antwort 10 11", 1, "Erwartet: antwort KANAL -> KANAL"},
        {"antwort 10 ->", 1, "Erwartet: antwort KANAL -> KANAL"},
        {"antwort 10 -> 11 wert=", 1, "Ungültige Zahl \"\" bei wert"},
        {"zahl 1 sinus\nzahl 2 sinus\r\nzahl 3 dreieck", 3, "Unbekannte Welle \"dreieck\""},
        {std::string("zahl 1\0 sinus", 13), 0, "Null-Bytes"},
    };
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        SimScenario s;
        SimScenarioError e;
        ASSERT_FALSE(parseScenario(c.text, s, e));
        EXPECT_EQ(e.line, c.line);
        EXPECT_NE(e.message.find(c.says), std::string::npos) << e.message;
    }
}

TEST(Scenario, FileErrorsNameTheFile) {
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    const std::string bad = folder + "/kaputt.sim";
    // The first rule is good and the second lacks its text, hence the ":2:" after the path in the
    // expected message. The other rows have no line to name.
    std::ofstream(bad) << "zahl 1 sinus\ntext 2\n";
    const std::string huge = folder + "/gross.sim";
    std::ofstream(huge) << std::string(2 << 20, '/');

    const std::pair<std::string, std::string> cases[] = {
        {bad, bad + ":2: Erwartet: text KANAL"},
        {folder + "/fehlt.sim", folder + "/fehlt.sim: existiert nicht"},
        {folder, folder + ": ist ein Ordner"},
        {huge, huge + ": zu groß"},
    };
    for (const auto& [file, says] : cases) {
        SimScenario s;
        std::string error;
        EXPECT_FALSE(loadScenario(file, s, error)) << file;
        // rfind with start position 0 can match only at the very beginning, so this asks whether
        // the message starts with the expected text.
        EXPECT_EQ(error.rfind(says, 0), 0u) << error;
    }
}

} // namespace
