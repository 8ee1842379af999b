#include "SerialFramer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> FeedSerial(const std::string& Stream, TSerialFramer& F) {
    std::vector<std::string> frames;
    for (char c : Stream)
        if (F.Feed(Blanked(c)))
            frames.emplace_back(F.Frame());
    return frames;
}

TEST(SerialFramer, CutsCommandsOutOfTheStream) {
    const struct {
        std::string stream;
        std::vector<std::string> frames;
    } cases[] = {
        {"xx#5F1;yy#6F2;", {"#5F1;", "#6F2;"}},
        {"#5F1;\r\n#6F2;", {"#5F1;", "#6F2;"}},
        {"#12S;F;", {"#12S;"}},
        {"#5F1#6F2;", {"#5F1#6F2;"}}, // no restart inside a frame
        {"#5S\tA;", {"#5S A;"}},
        {";;;#", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stream);
        TSerialFramer f;
        EXPECT_EQ(FeedSerial(c.stream, f), c.frames);
    }
}

TEST(SerialFramer, LongFrameIsCutAt255AndTheNextCommandStillDecodes) {
    TSerialFramer f;
    const std::string stream = "#" + std::string(299, 'A') + "#5F1;";
    const auto frames = FeedSerial(stream, f);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].size(), 255u);
    EXPECT_EQ(frames[1], "#5F1;");
}

TEST(SerialFramer, StoppingCompletesAHalfFrame) {
    TSerialFramer f;
    FeedSerial("#5F12", f);
    EXPECT_TRUE(f.InFrame());
    ASSERT_TRUE(f.Feed(';')); // what a stopping read delivers
    EXPECT_EQ(f.Frame(), "#5F12;");
}

TEST(DatagramFramer, CommandsStayInsideTheirDatagram) {
    const struct {
        std::string data;
        std::string chars;
        std::vector<std::string> commands;
    } cases[] = {
        {"#5F1;#6F2;#7F", "#5F1;#6F2;#7F", {"#5F1;", "#6F2;"}},
        {"3;", "3;", {}},
        {"ab#5F1;\r\ncd#6SX;", "ab#5F1;  cd#6SX;", {"#5F1;", "#6SX;"}},
        {std::string("#5S\0;", 5), "#5S ;", {"#5S ;"}},
        {"", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data);
        std::string chars;
        std::vector<std::string> commands;
        FrameDatagram(
            c.data, [&](char ch) { chars.push_back(ch); },
            [&](std::string_view cmd) { commands.emplace_back(cmd); });
        EXPECT_EQ(chars, c.chars);
        EXPECT_EQ(commands, c.commands);
    }
}

TEST(DatagramFramer, OverlongCommandIsCutTo255) {
    const std::string data = "#5S" + std::string(300, 'x') + ";#6F1;";
    std::vector<std::string> commands;
    FrameDatagram(
        data, [](char) {}, [&](std::string_view cmd) { commands.emplace_back(cmd); });
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].size(), 255u);
    EXPECT_EQ(commands[0].back(), 'x'); // rejected later by the decoder
    EXPECT_EQ(commands[1], "#6F1;");
}

} // namespace
