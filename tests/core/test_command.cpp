/*
 * Checks the wire form of outgoing commands: "#", the channel, the type letter F or S, the payload
 * and a closing ";". Numbers go out with a decimal comma.
 */
#include "ChannelStore.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CommandText, OutgoingCommandsInTheirThreeForms) {
    EXPECT_EQ(CommandText::number(5, 1).view(), "#5F1;");
    EXPECT_EQ(CommandText::number(999, 12.5).view(), "#999F12,5;");
    EXPECT_EQ(CommandText::text(25, "Test").view(), "#25STest;");
    EXPECT_EQ(CommandText::text(5, "").view(), "#5S;");
    // The switch bar's value texts keep their leading zero.
    EXPECT_EQ(CommandText::numberText(5, "01").view(), "#5F01;");
    EXPECT_EQ(CommandText::numberText(0, "1023").view(), "#0F1023;");
    EXPECT_EQ(CommandText::numberText(7, "").view(), "#7F;");
}

TEST(CommandText, NumberTextTooLongIsCutNotOverrun) {
    const std::string digits(100, '9');
    const CommandText command = CommandText::numberText(999, digits);
    const std::string_view c = command.view();
    EXPECT_EQ(c.substr(0, 5), "#999F");
    EXPECT_EQ(c.back(), ';');
    EXPECT_LT(c.size(), digits.size());
    // Five characters of head and the closing ";" leave size - 6 characters of payload, so cutting
    // may drop nines but nothing else.
    EXPECT_EQ(c.substr(5, c.size() - 6), std::string(c.size() - 6, '9'));
}

} // namespace
