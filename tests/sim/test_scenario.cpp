// Reading scenario files: what each rule means, and every mistake named with
// its line.
#include "SimScenario.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstdio>
#include <fstream>

namespace {

using K = TSimRule::TKind;

TEST(Scenario, RulesReadWithTheirSettings) {
    const char* text =
        "\xEF\xBB\xBF// Kessel\r\n"
        "zahl #5 sinus offset=20 amplitude=2,5 periode=10 rate=4 stellen=1  // Temperatur\r\n"
        "\r\n"
        "   \t\n"
        "zahl 6 zufall\n"
        "text 25 rate=0.5 \"Heizen\" \"Kühlen // kalt\" \"\"\n"
        "antwort 20 -> 21\n"
        "antwort #22 -> #23 wert=1\n";
    TSimScenario s;
    TSimScenarioError e;
    ASSERT_TRUE(ParseScenario(text, s, e)) << e.Line << ": " << e.Message;
    ASSERT_EQ(s.Rules.size(), 5u);

    const TSimRule& sine = s.Rules[0];
    EXPECT_EQ(sine.Kind, K::Number);
    EXPECT_EQ(sine.Line, 2);
    EXPECT_EQ(sine.Channel, 5);
    EXPECT_EQ(sine.Wave, TSimWaveKind::Sine);
    EXPECT_DOUBLE_EQ(sine.Offset, 20);
    EXPECT_DOUBLE_EQ(sine.Amplitude, 2.5);
    EXPECT_DOUBLE_EQ(sine.Period, 10);
    EXPECT_DOUBLE_EQ(sine.Rate, 4);
    EXPECT_EQ(sine.Decimals, 1);

    const TSimRule& walk = s.Rules[1];  // defaults
    EXPECT_EQ(walk.Wave, TSimWaveKind::RandomWalk);
    EXPECT_DOUBLE_EQ(walk.Offset, 0);
    EXPECT_DOUBLE_EQ(walk.Amplitude, 1);
    EXPECT_DOUBLE_EQ(walk.Rate, 1);
    EXPECT_EQ(walk.Decimals, 2);

    const TSimRule& texts = s.Rules[2];
    EXPECT_EQ(texts.Kind, K::Text);
    EXPECT_DOUBLE_EQ(texts.Rate, 0.5);
    EXPECT_EQ(texts.Texts, (std::vector<std::string>{"Heizen", "Kühlen // kalt", ""}));

    EXPECT_EQ(s.Rules[3].Kind, K::Answer);
    EXPECT_EQ(s.Rules[3].FromChannel, 20);
    EXPECT_EQ(s.Rules[3].Channel, 21);
    EXPECT_FALSE(s.Rules[3].HasValue);
    EXPECT_EQ(s.Rules[4].FromChannel, 22);
    EXPECT_EQ(s.Rules[4].Channel, 23);
    EXPECT_TRUE(s.Rules[4].HasValue);
    EXPECT_DOUBLE_EQ(s.Rules[4].Value, 1);
}

TEST(Scenario, EveryWaveByName) {
    const std::pair<const char*, TSimWaveKind> waves[] = {
        {"konstant", TSimWaveKind::Constant}, {"sinus", TSimWaveKind::Sine},
        {"rampe", TSimWaveKind::Ramp},        {"rechteck", TSimWaveKind::Square},
        {"zufall", TSimWaveKind::RandomWalk},
    };
    for (const auto& [name, kind] : waves) {
        TSimScenario s;
        TSimScenarioError e;
        ASSERT_TRUE(ParseScenario(std::string("zahl 1 ") + name, s, e)) << name;
        EXPECT_EQ(s.Rules.at(0).Wave, kind) << name;
    }
}

struct TBad {
    std::string Text;
    int Line;
    const char* Says;
};

TEST(Scenario, MistakesNamedWithTheirLine) {
    const TBad cases[] = {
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
    for (const TBad& c : cases) {
        SCOPED_TRACE(c.Text.substr(0, 40));
        TSimScenario s;
        TSimScenarioError e;
        ASSERT_FALSE(ParseScenario(c.Text, s, e));
        EXPECT_EQ(e.Line, c.Line);
        EXPECT_NE(e.Message.find(c.Says), std::string::npos) << e.Message;
    }
}

TEST(Scenario, FileErrorsNameTheFile) {
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    const std::string bad = folder + "/kaputt.sim";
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
        TSimScenario s;
        std::string error;
        EXPECT_FALSE(LoadScenario(file, s, error)) << file;
        EXPECT_EQ(error.rfind(says, 0), 0u) << error;
    }
}

} // namespace
