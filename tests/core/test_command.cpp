#include "ChannelStore.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CommandText, OutgoingCommandsInTheirThreeForms) {
    EXPECT_EQ(TCommandText::Number(5, 1).View(), "#5F1;");
    EXPECT_EQ(TCommandText::Number(999, 12.5).View(), "#999F12,5;");
    EXPECT_EQ(TCommandText::Text(25, "Test").View(), "#25STest;");
    EXPECT_EQ(TCommandText::Text(5, "").View(), "#5S;");
    // The switch bar's value texts keep their leading zero.
    EXPECT_EQ(TCommandText::NumberText(5, "01").View(), "#5F01;");
    EXPECT_EQ(TCommandText::NumberText(0, "1023").View(), "#0F1023;");
    EXPECT_EQ(TCommandText::NumberText(7, "").View(), "#7F;");
}

TEST(CommandText, NumberTextTooLongIsCutNotOverrun) {
    const std::string digits(100, '9');
    const TCommandText command = TCommandText::NumberText(999, digits);
    const std::string_view c = command.View();
    EXPECT_EQ(c.substr(0, 5), "#999F");
    EXPECT_EQ(c.back(), ';');
    EXPECT_LT(c.size(), digits.size());
    EXPECT_EQ(c.substr(5, c.size() - 6), std::string(c.size() - 6, '9'));
}

} // namespace
