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

enum class TSimWaveKind { Constant, Sine, Ramp, Square, RandomWalk };

struct TSimRule {
    enum class TKind { Number, Text, Answer };
    TKind Kind = TKind::Number;
    int Channel = 0;        // where it sends
    int Line = 0;           // in the scenario file
    // Number rules
    TSimWaveKind Wave = TSimWaveKind::Constant;
    double Offset = 0.0;
    double Amplitude = 1.0;
    double Period = 10.0;
    int Decimals = 2;
    // Number and text rules
    double Rate = 1.0;
    std::vector<std::string> Texts;
    // Answer rules: what the panel sends on FromChannel comes back on
    // Channel, or the fixed number Value when HasValue.
    int FromChannel = 0;
    bool HasValue = false;
    double Value = 0.0;
};

struct TSimScenario {
    std::vector<TSimRule> Rules;
};

struct TSimScenarioError {
    int Line = 0;           // 0: the file as a whole
    std::string Message;    // German, for the user
};

// Reads a scenario text. False with Error filled on the first mistake.
bool ParseScenario(std::string_view Text, TSimScenario& Scenario, TSimScenarioError& Error);

// Reads a scenario file; the error then names the file ("demo.sim:3: ...").
bool LoadScenario(const std::string& FileName, TSimScenario& Scenario, std::string& Error);

inline constexpr double SimMaxRate = 10000.0;
