// Plain values as devices on a broker publish them, to and from commands:
// the panel's MQTT port and the simulated device use the same.
#include "PlainValue.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PlainValue, PayloadsBecomeCommandsOrAreDropped) {
    // 250 bytes, then "ä" across the limit a command leaves.
    const std::string umlautAtTheEnd = std::string(250, 'y') + "\xc3\xa4" + "z";
    const struct {
        int channel;
        std::string payload;
        const char* command; // null: dropped
    } cases[] = {
        {5, "23.5", "#5F23,5;"},       {5, "23,5", "#5F23,5;"},      {5, " -1e-3 \n", "#5F-0,001;"},
        {5, "1e-07", "#5F1E-7;"},      {5, "0", "#5F0;"},            {999, "7", "#999F7;"},
        {6, "offen", "#6Soffen;"},     {6, "23.5 °C", "#6S23.5 °C;"}, {6, "23.5.1", "#6S23.5.1;"},
        {6, "inf", "#6Sinf;"},         {6, "a;b#c", "#6Sa;b#c;"},    {6, "Kühlen, dann 2,5", "#6SKühlen, dann 2,5;"},
        {6, "", nullptr},              {6, "   ", nullptr},          {6, "a\x01", nullptr},
        {6, "zwei\nZeilen", nullptr},  {6, std::string(250, 'x'), nullptr},
        {6, umlautAtTheEnd, nullptr},  {0, "1", "#0F1;"},            {1000, "1", nullptr},
        {-1, "1", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.payload);
        std::string command;
        EXPECT_EQ(plainValueCommand(c.channel, c.payload, command), c.command != nullptr);
        if (c.command) {
            EXPECT_EQ(command, c.command);
        }
    }
}

TEST(PlainValue, CommandsGiveTheirPlainValue) {
    const struct {
        const char* command;
        int channel;
        const char* value; // null: not a command
    } cases[] = {
        {"#5F23,5;", 5, "23.5"},        {"#5F23.5;", 5, "23.5"},          {"#5F-0,001;", 5, "-0.001"},
        {"#5F1E-7;", 5, "1e-07"},       {"#5F1,5E-7;", 5, "1.5e-07"},     {"#5F100;", 5, "100"},
        {"#5F0,1;", 5, "0.1"},          {"#5F123456789012345;", 5, "123456789012345"},
        {"#5FnaN;", 5, "naN"},          {"#5F+Inf;", 5, "+Inf"},          {"#12Szu;", 12, "zu"},
        {"#7SKühlen, dann 2,5;", 7, "Kühlen, dann 2,5"},                  {"#7S;", 7, ""},
        {"#5F1", 0, nullptr},           {"5F1;", 0, nullptr},             {"#5X1;", 0, nullptr},
        {"kein Befehl", 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        int channel = 0;
        std::string value;
        EXPECT_EQ(commandPlainValue(c.command, channel, value), c.value != nullptr);
        if (c.value) {
            EXPECT_EQ(channel, c.channel);
            EXPECT_EQ(value, c.value);
        }
    }
}

// What goes out comes back as the same command, so an answer over a value
// topic keeps its value.
TEST(PlainValue, ValuesGoRoundUnchanged) {
    for (const char* command : {"#5F23,5;", "#5F-0,001;", "#5F1E-7;", "#5F3,14159265358979;", "#7SHeizen;"}) {
        int channel = 0;
        std::string value, back;
        ASSERT_TRUE(commandPlainValue(command, channel, value)) << command;
        ASSERT_TRUE(plainValueCommand(channel, value, back)) << command;
        EXPECT_EQ(back, command);
    }
}

} // namespace
