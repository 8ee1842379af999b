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

// Expects rather than asserts, because gtest's fatal asserts need a void function. After a failed
// parse the test goes on with whatever s holds, so a later rules.at(0) may throw on an empty list.
SimScenario scenario(std::string_view text) {
    SimScenario s;
    SimScenarioError e;
    EXPECT_TRUE(parseScenario(text, s, e)) << e.line << ": " << e.message;
    return s;
}

// Everything sent while the clock runs from 0 to Until in steps of Step.
std::vector<std::string> play(SimEngine& E, double until, double step = 0.001) {
    std::vector<std::string> out;
    const SimEngine::Out collect = [&](std::string_view c) { out.emplace_back(c); };
    // The end is left out: with until 1.0 the last call is at about 0.999, so a command due at 1.0
    // is not in the result.
    for (double t = 0; t < until; t += step)
        E.run(t, collect);
    return out;
}

std::map<std::string, int> perChannel(const std::vector<std::string>& commands) {
    std::map<std::string, int> n;
    // The key is the part before the kind letter: "#5F3;" counts under "#5". Without an F or S the
    // whole command becomes the key.
    for (const std::string& c : commands)
        ++n[c.substr(0, c.find_first_of("FS"))];
    return n;
}

TEST(SimEngine, EachRuleAtItsRateInTimeOrder) {
    SimEngine e(scenario("zahl 5 konstant offset=3 rate=10\n"
                          "text 7 rate=2 \"A\" \"B\" \"C\"\n"
                          "antwort 1 -> 2\n"),
                 1);
    // Ten a second over [0, 1) is due at 0, 0.1 ... 0.9, the texts at 0 and 0.5, and the answer
    // rule sends nothing by itself: 10 + 2 = 12.
    const std::vector<std::string> out = play(e, 1.0);
    const auto n = perChannel(out);
    EXPECT_EQ(n.at("#5"), 10);
    EXPECT_EQ(n.at("#7"), 2);
    EXPECT_EQ(out.front(), "#5F3;");
    // Both due at 0 and at 0,5: rules in file order, the texts in turn.
    EXPECT_EQ(out[1], "#7SA;");
    // Index 0 and 1 are the pair at 0, 2 to 5 are channel 5 at 0.1 to 0.4, 6 is channel 5 at 0.5,
    // and then comes the second text.
    EXPECT_EQ(out[7], "#7SB;");
    EXPECT_EQ(e.sentCount(), 12u);
    EXPECT_NEAR(e.nextDue(), 1.0, 1e-9);
}

TEST(SimEngine, FarBehindStartsAfreshInsteadOfABurst) {
    SimEngine e(scenario("zahl 5 rampe rate=100"), 1);
    std::vector<std::string> out;
    const SimEngine::Out collect = [&](std::string_view c) { out.emplace_back(c); };
    e.run(0.0, collect);
    e.run(60.0, collect);  // the machine slept for a minute
    // Catching up on the minute would be 60 * 100 = 6000 commands; at most about one second's
    // worth may come out.
    EXPECT_LE(out.size(), 2u + 100u);
    out.clear();
    // Starts again at 60.0, the time of the last call, to show that the normal rate holds after
    // the gap. The tolerance of 2 leaves room for where the new schedule begins.
    for (double t = 60.0; t < 61.0; t += 0.001)
        e.run(t, collect);
    EXPECT_NEAR(static_cast<double>(out.size()), 100.0, 2.0);
}

TEST(SimEngine, WaveValues) {
    struct Case {
        const char* rule;
        double at;
        double expected;
    };
    // A quarter of the sine's period gives 20 + 5, three quarters 20 - 5. The ramp gives 10 + 100
    // * 2.5 / 10 = 35 and the same one period later. The square wave is high in its first half,
    // and a negative amplitude does not turn that round.
    const Case cases[] = {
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
    for (const Case& c : cases) {
        // A new wave for each case, so no case depends on the time or state an earlier one left
        // behind.
        SimWave w(scenario(c.rule).rules.at(0), 1);
        EXPECT_NEAR(w.at(c.at), c.expected, 1e-9) << c.rule << " at " << c.at;
    }
}

TEST(SimEngine, RandomWalkStaysInItsBandAndRepeatsWithItsSeed) {
    const SimRule r = scenario("zahl 1 zufall offset=50 amplitude=10").rules.at(0);
    // Two walks share seed 7 and must agree exactly at each step; the third, with seed 8, must
    // part from them at least once.
    SimWave a(r, 7), b(r, 7), c(r, 8);
    bool differs = false, moved = false;
    for (int i = 0; i < 10000; ++i) {
        const double va = a.at(i), vb = b.at(i), vc = c.at(i);
        ASSERT_GE(va, 40.0);
        ASSERT_LE(va, 60.0);
        ASSERT_EQ(va, vb);
        differs = differs || va != vc;
        // Staying in 40 to 60 would also hold for a walk that stands still, so it must get more
        // than 5 away from the middle at least once.
        moved = moved || std::fabs(va - 50.0) > 5.0;
    }
    EXPECT_TRUE(differs);
    EXPECT_TRUE(moved);
}

TEST(SimEngine, NumbersRoundedToTheRulesDecimalsWithDecimalComma) {
    SimEngine e(scenario("zahl 5 sinus offset=20 amplitude=5 periode=7 rate=1 stellen=2\n"
                          "zahl 6 konstant offset=1,23456 stellen=0\n"),
                 1);
    std::vector<std::string> out;
    // One late call sends what was due at 0 and at 1. The first sine value is 20, so a value
    // belongs to its due time and not to the time of the call. The second rule names no rate and
    // still comes once a second.
    e.run(1.0, [&](std::string_view c) { out.emplace_back(c); });
    // sin(2*pi/7) * 5 + 20 = 23,909...
    EXPECT_EQ(out, (std::vector<std::string>{"#5F20;", "#6F1;", "#5F23,91;", "#6F1;"}));
}

TEST(SimEngine, AnswersThePanel) {
    struct Case {
        const char* received;
        std::vector<std::string> answers;
    };
    // A number is accepted with either point and goes out with a comma. For channel 22 the rule
    // with wert=7 answers 7 whatever came in, while the other echoes the 0.
    const Case cases[] = {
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
    const SimScenario s = scenario("antwort 20 -> 21\nantwort 22 -> 23 wert=7\nantwort 22 -> 24\n");
    for (const Case& c : cases) {
        // A new engine for each case, so sentCount() holds the answers to this one command alone.
        SimEngine e(s, 1);
        std::vector<std::string> out;
        e.received(c.received, [&](std::string_view a) { out.emplace_back(a); });
        EXPECT_EQ(out, c.answers) << c.received;
        EXPECT_EQ(e.sentCount(), c.answers.size());
    }
    SimEngine e(s, 1);
    EXPECT_EQ(e.nextDue(), std::numeric_limits<double>::infinity());  // only answers: sends nothing by itself
}

TEST(SimEngine, FloodTakesTheRulesInTurnAtItsOwnRate) {
    SimEngine e(scenario("zahl 5 konstant offset=1 rate=1\ntext 7 \"x\"\nantwort 1 -> 2\n"), 1);
    e.setFlood(1000);
    std::vector<std::string> flood;
    // At 1000 a second the commands are due 1 ms apart, from 0 to 0.999. Stopping half a step
    // later gives exactly 1000, shared by the two sending rules; the answer rule takes no turn.
    e.run(0.9995, [&](std::string_view c) { flood.emplace_back(c); });
    const auto n = perChannel(flood);
    EXPECT_EQ(n.at("#5"), 500);
    EXPECT_EQ(n.at("#7"), 500);

    SimEngine bare(SimScenario{}, 1);  // no scenario: a ramp on channel 1
    bare.setFlood(200);
    std::vector<std::string> out;
    // The same half step at 200 a second: due 5 ms apart, the last at 0.995, which makes 200.
    bare.run(0.9975, [&](std::string_view c) { out.emplace_back(c); });
    EXPECT_EQ(out.size(), 200u);
    EXPECT_EQ(perChannel(out).at("#1"), 200);
}

} // namespace
