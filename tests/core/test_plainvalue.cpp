// Plain values as devices on a broker publish them, to and from commands.
#include "PlainValue.h"

#include <gtest/gtest.h>

namespace {

TEST(PlainValue, PayloadsBecomeCommandsOrAreDropped) {
    const struct {
        int channel;
        const char* payload;
        const char* command; // null: dropped
    } cases[] = {
        {5, "23.5", "#5F23,5;"},       {5, "23,5", "#5F23,5;"},    {5, " -1e-3 \n", "#5F-0,001;"},
        {5, "0", "#5F0;"},             {999, "7", "#999F7;"},      {6, "offen", "#6Soffen;"},
        {6, "23.5 °C", "#6S23.5 °C;"}, {6, "a;b", "#6Sa;b;"},      {6, "", nullptr},
        {6, "   ", nullptr},           {6, "a\x01", nullptr},      {6, "zwei\nZeilen", nullptr},
        {0, "1", "#0F1;"},             {1000, "1", nullptr},       {-1, "1", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.payload);
        std::string command;
        EXPECT_EQ(plainValueCommand(c.channel, c.payload, command), c.command != nullptr);
        if (c.command) {
            EXPECT_EQ(command, c.command);
        }
    }
    std::string command;
    EXPECT_FALSE(plainValueCommand(5, std::string(250, '7'), command));
}

TEST(PlainValue, CommandsGiveTheirPlainValue) {
    const struct {
        const char* command;
        int channel;
        const char* value; // null: not a command
    } cases[] = {
        {"#5F7,25;", 5, "7.25"}, {"#5F-1;", 5, "-1"},  {"#12Szu;", 12, "zu"}, {"#7Sa,b;", 7, "a,b"},
        {"#5F1", 0, nullptr},    {"5F1;", 0, nullptr}, {"#5X1;", 0, nullptr},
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

} // namespace
