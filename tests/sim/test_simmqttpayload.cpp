// A channel on a topic of its own: the plain value out, a command in.
#include "SimMqttPayload.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(SimMqttPayload, PlainValueOfACommand) {
    const struct {
        const char* command;
        const char* value;
    } cases[] = {
        {"#5F23,5;", "23.5"},
        {"#5F23.5;", "23.5"},
        {"#5F-0,001;", "-0.001"},
        {"#5F1E-7;", "1e-07"},
        {"#5F1,5E-7;", "1.5e-07"},
        {"#5F100;", "100"},
        {"#5F0;", "0"},
        {"#5F123456789012345;", "123456789012345"},
        {"#5F0,1;", "0.1"},
        {"#5FnaN;", "naN"},
        {"#5F+Inf;", "+Inf"},
        {"#7SHeizen;", "Heizen"},
        {"#7SKühlen, dann 2,5;", "Kühlen, dann 2,5"},
        {"#7S;", ""},
        {"kein Befehl", "kein Befehl"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        EXPECT_EQ(plainValue(c.command), c.value);
    }
}

TEST(SimMqttPayload, CommandFromAValue) {
    const std::string longText(300, 'x');
    // 250 bytes, then "ä" across the limit of 251 that "#7S" and ";" leave.
    const std::string umlautAtTheEnd = std::string(250, 'y') + "\xc3\xa4" + "z";
    const struct {
        int channel;
        std::string value;
        std::string command;
    } cases[] = {
        {5, "23.5", "#5F23,5;"},
        {5, "23,5", "#5F23,5;"},
        {5, " -0.001 ", "#5F-0,001;"},
        {5, "1e-07", "#5F1E-7;"},
        {999, "7", "#999F7;"},
        {7, "Ein", "#7SEin;"},
        {7, "23.5.1", "#7S23.5.1;"},
        {7, "inf", "#7Sinf;"},
        {7, "Zeile\nzwei", "#7SZeile zwei;"},
        {7, "a;b#c", "#7Sa;b#c;"},
        {7, "", ""},
        {7, longText, "#7S" + longText.substr(0, 251) + ";"},
        {7, umlautAtTheEnd, "#7S" + std::string(250, 'y') + ";"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const std::string got = commandFromValue(c.channel, c.value);
        EXPECT_EQ(got, c.command);
        EXPECT_LE(got.size(), 255u);
    }
}

// What goes out comes back as the same command, so an answer over a value
// topic keeps its value.
TEST(SimMqttPayload, ValuesGoRoundUnchanged) {
    for (const char* command : {"#5F23,5;", "#5F-0,001;", "#5F1E-7;", "#5F3,14159265358979;", "#7SHeizen;"})
        EXPECT_EQ(commandFromValue(command[1] - '0', plainValue(command)), command) << command;
}

} // namespace
