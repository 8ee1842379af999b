// The simulated device on a clock the test drives: what goes out when, the
// waves' values, and the answers to the panel.
#include "SimEngine.h"
#include "SimWave.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

TSimScenario Scenario(std::string_view Text) {
    TSimScenario s;
    TSimScenarioError e;
    EXPECT_TRUE(ParseScenario(Text, s, e)) << e.Line << ": " << e.Message;
    return s;
}

// Everything sent while the clock runs from 0 to Until in steps of Step.
std::vector<std::string> Play(TSimEngine& E, double Until, double Step = 0.001) {
    std::vector<std::string> out;
    const TSimEngine::TOut collect = [&](std::string_view c) { out.emplace_back(c); };
    for (double t = 0; t < Until; t += Step)
        E.Run(t, collect);
    return out;
}

std::map<std::string, int> PerChannel(const std::vector<std::string>& Commands) {
    std::map<std::string, int> n;
    for (const std::string& c : Commands)
        ++n[c.substr(0, c.find_first_of("FS"))];
    return n;
}

TEST(SimEngine, EachRuleAtItsRateInTimeOrder) {
    TSimEngine e(Scenario("zahl 5 konstant offset=3 rate=10\n"
                          "text 7 rate=2 \"A\" \"B\" \"C\"\n"
                          "antwort 1 -> 2\n"),
                 1);
    const std::vector<std::string> out = Play(e, 1.0);
    const auto n = PerChannel(out);
    EXPECT_EQ(n.at("#5"), 10);
    EXPECT_EQ(n.at("#7"), 2);
    EXPECT_EQ(out.front(), "#5F3;");
    // Both due at 0 and at 0,5: rules in file order, the texts in turn.
    EXPECT_EQ(out[1], "#7SA;");
    EXPECT_EQ(out[7], "#7SB;");
    EXPECT_EQ(e.SentCount(), 12u);
    EXPECT_NEAR(e.NextDue(), 1.0, 1e-9);
}

TEST(SimEngine, FarBehindStartsAfreshInsteadOfABurst) {
    TSimEngine e(Scenario("zahl 5 rampe rate=100"), 1);
    std::vector<std::string> out;
    const TSimEngine::TOut collect = [&](std::string_view c) { out.emplace_back(c); };
    e.Run(0.0, collect);
    e.Run(60.0, collect);  // the machine slept for a minute
    EXPECT_LE(out.size(), 2u + 100u);
    out.clear();
    for (double t = 60.0; t < 61.0; t += 0.001)
        e.Run(t, collect);
    EXPECT_NEAR(static_cast<double>(out.size()), 100.0, 2.0);
}

TEST(SimEngine, WaveValues) {
    struct TCase {
        const char* Rule;
        double At;
        double Expected;
    };
    const TCase cases[] = {
        {"zahl 1 konstant offset=3,5", 7.0, 3.5},
        {"zahl 1 sinus offset=20 amplitude=5 periode=4", 0.0, 20.0},
        {"zahl 1 sinus offset=20 amplitude=5 periode=4", 1.0, 25.0},
        {"zahl 1 sinus offset=20 amplitude=5 periode=4", 3.0, 15.0},
        {"zahl 1 rampe offset=10 amplitude=100 periode=10", 2.5, 35.0},
        {"zahl 1 rampe offset=10 amplitude=100 periode=10", 12.5, 35.0},
        {"zahl 1 rechteck offset=1 amplitude=1 periode=2", 0.5, 2.0},
        {"zahl 1 rechteck offset=1 amplitude=1 periode=2", 1.5, 0.0},
        {"zahl 1 rechteck offset=1 amplitude=-1 periode=2", 0.5, 2.0},
    };
    for (const TCase& c : cases) {
        TSimWave w(Scenario(c.Rule).Rules.at(0), 1);
        EXPECT_NEAR(w.At(c.At), c.Expected, 1e-9) << c.Rule << " at " << c.At;
    }
}

TEST(SimEngine, RandomWalkStaysInItsBandAndRepeatsWithItsSeed) {
    const TSimRule r = Scenario("zahl 1 zufall offset=50 amplitude=10").Rules.at(0);
    TSimWave a(r, 7), b(r, 7), c(r, 8);
    bool differs = false, moved = false;
    for (int i = 0; i < 10000; ++i) {
        const double va = a.At(i), vb = b.At(i), vc = c.At(i);
        ASSERT_GE(va, 40.0);
        ASSERT_LE(va, 60.0);
        ASSERT_EQ(va, vb);
        differs = differs || va != vc;
        moved = moved || std::fabs(va - 50.0) > 5.0;
    }
    EXPECT_TRUE(differs);
    EXPECT_TRUE(moved);
}

TEST(SimEngine, NumbersRoundedToTheRulesDecimalsWithDecimalComma) {
    TSimEngine e(Scenario("zahl 5 sinus offset=20 amplitude=5 periode=7 rate=1 stellen=2\n"
                          "zahl 6 konstant offset=1,23456 stellen=0\n"),
                 1);
    std::vector<std::string> out;
    e.Run(1.0, [&](std::string_view c) { out.emplace_back(c); });
    // sin(2*pi/7) * 5 + 20 = 23,909...
    EXPECT_EQ(out, (std::vector<std::string>{"#5F20;", "#6F1;", "#5F23,91;", "#6F1;"}));
}

TEST(SimEngine, AnswersThePanel) {
    struct TCase {
        const char* Received;
        std::vector<std::string> Answers;
    };
    const TCase cases[] = {
        {"#20F1;", {"#21F1;"}},
        {"#20F2,5;", {"#21F2,5;"}},
        {"#20F2.5;", {"#21F2,5;"}},
        {"#20SEin;", {"#21SEin;"}},
        {"#22F0;", {"#23F7;", "#24F0;"}},  // two rules on one channel: both answer
        {"#20Fabc;", {}},                  // no number: nothing to echo
        {"#30F1;", {}},                    // no rule
        {"#20F1", {}},                     // not a command
        {"20F1;", {}},
        {"#2000F1;", {}},
    };
    const TSimScenario s = Scenario("antwort 20 -> 21\nantwort 22 -> 23 wert=7\nantwort 22 -> 24\n");
    for (const TCase& c : cases) {
        TSimEngine e(s, 1);
        std::vector<std::string> out;
        e.Received(c.Received, [&](std::string_view a) { out.emplace_back(a); });
        EXPECT_EQ(out, c.Answers) << c.Received;
        EXPECT_EQ(e.SentCount(), c.Answers.size());
    }
    TSimEngine e(s, 1);
    EXPECT_EQ(e.NextDue(), std::numeric_limits<double>::infinity());  // only answers: sends nothing by itself
}

TEST(SimEngine, FloodTakesTheRulesInTurnAtItsOwnRate) {
    TSimEngine e(Scenario("zahl 5 konstant offset=1 rate=1\ntext 7 \"x\"\nantwort 1 -> 2\n"), 1);
    e.SetFlood(1000);
    std::vector<std::string> flood;
    e.Run(0.9995, [&](std::string_view c) { flood.emplace_back(c); });
    const auto n = PerChannel(flood);
    EXPECT_EQ(n.at("#5"), 500);
    EXPECT_EQ(n.at("#7"), 500);

    TSimEngine bare(TSimScenario{}, 1);  // no scenario: a ramp on channel 1
    bare.SetFlood(200);
    std::vector<std::string> out;
    bare.Run(0.9975, [&](std::string_view c) { out.emplace_back(c); });
    EXPECT_EQ(out.size(), 200u);
    EXPECT_EQ(PerChannel(out).at("#1"), 200);
}

} // namespace
