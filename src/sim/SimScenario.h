#pragma once

#include <string>
#include <string_view>
#include <vector>

// A device scenario for the simulator: one rule per line.
//
//   zahl KANAL WELLE [offset=X] [amplitude=X] [periode=S] [rate=N] [stellen=N]
//   text KANAL [rate=N] "Text" ["Text" ...]
//   antwort KANAL -> KANAL [wert=X]
//
// WELLE is konstant, sinus, rampe, rechteck or zufall; rate is commands per
// second, periode seconds. Numbers take "," or ".". A channel may be written
// "5" or "#5". "//" starts a comment.

enum class SimWaveKind { Constant, Sine, Ramp, Square, RandomWalk };

struct SimRule {
    enum class Kind { Number, Text, Answer };
    Kind kind = Kind::Number;
    int channel = 0;        // where it sends
    int line = 0;           // in the scenario file
    // Number rules
    SimWaveKind wave = SimWaveKind::Constant;
    double offset = 0.0;
    double amplitude = 1.0;
    double period = 10.0;
    int decimals = 2;
    // Number and text rules
    double rate = 1.0;
    std::vector<std::string> texts;
    // Answer rules: what the panel sends on fromChannel comes back on
    // Channel, or the fixed number Value when hasValue.
    int fromChannel = 0;
    bool hasValue = false;
    double value = 0.0;
};

struct SimScenario {
    std::vector<SimRule> rules;
};

struct SimScenarioError {
    int line = 0;           // 0: the file as a whole
    std::string message;    // for the user, in their language
};

// Reads a scenario text. False with Error filled on the first mistake.
bool parseScenario(std::string_view text, SimScenario& scenario, SimScenarioError& error);

// Reads a scenario file; the error then names the file ("demo.sim:3: ...").
bool loadScenario(const std::string& fileName, SimScenario& scenario, std::string& error);

inline constexpr double simMaxRate = 10000.0;
