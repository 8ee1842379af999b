/*
 * Checks how incoming characters are cut into frames that run from "#" to ";" or to a length of
 * 255. SerialFramer keeps its state between calls, so a frame may be spread over several reads,
 * and feeding blocks has to give the same frames as feeding single characters. frameDatagram
 * carries nothing over from one datagram to the next. Framing does not judge the content: that is
 * left to the decoder.
 */
#include "SerialFramer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Feeds one character at a time, each blanked first, so a tab arrives as a space. When feed
// reports a complete frame, it is copied at once, before the next character can change the framer.
// The framer belongs to the caller, who can go on with its state.
std::vector<std::string> feedSerial(const std::string& stream, SerialFramer& F) {
    std::vector<std::string> frames;
    for (char c : stream)
        if (F.feed(blanked(c)))
            frames.emplace_back(F.frame());
    return frames;
}

// Characters outside a frame are dropped: in "#12S;F;" the first ";" ends the frame, and "F;" has
// no "#" to start another.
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
        SerialFramer f;
        EXPECT_EQ(feedSerial(c.stream, f), c.frames);
    }
}

TEST(SerialFramer, LongFrameIsCutAt255AndTheNextCommandStillDecodes) {
    SerialFramer f;
    const std::string stream = "#" + std::string(299, 'A') + "#5F1;";
    const auto frames = feedSerial(stream, f);
    ASSERT_EQ(frames.size(), 2u);
    // Of the 300 characters before "#5F1;", the first 255 form the cut frame. The other 45 lie
    // outside a frame and are skipped up to the next "#".
    EXPECT_EQ(frames[0].size(), 255u);
    EXPECT_EQ(frames[1], "#5F1;");
}

TEST(SerialFramer, StoppingCompletesAHalfFrame) {
    SerialFramer f;
    feedSerial("#5F12", f);
    EXPECT_TRUE(f.inFrame());
    ASSERT_TRUE(f.feed(';')); // what a stopping read delivers
    EXPECT_EQ(f.frame(), "#5F12;");
}

// A stream read in blocks frames exactly as when fed one character at a
// time, wherever the blocks are cut.
TEST(SerialFramer, BlocksFrameAsCharactersDoWhereverTheyAreCut) {
    // Some streams sit right at the limit: "#", 253 letters and ";" make exactly 255, while "#"
    // and 254 letters reach 255 before their ";", which is then skipped.
    const std::string streams[] = {
        "xx#5F1;yy#6F2;",
        "#5F1;\r\n#6F2,5;\r\n",
        "#5F1#6F2;;;#7SA\tB;",
        "#" + std::string(299, 'A') + "#5F1;",
        "#" + std::string(253, 'B') + ";#" + std::string(254, 'C') + ";#9F9;",
        std::string("#5S\0x;", 6) + "#\x01;",
        "no frame at all",
    };
    for (const std::string& stream : streams) {
        SCOPED_TRACE(stream.substr(0, 40));
        SerialFramer byChar;
        const std::vector<std::string> want = feedSerial(stream, byChar);
        // Two blocks, cut at every position; then blocks of every size.
        for (std::size_t cut = 0; cut <= stream.size(); ++cut) {
            // The first and last cut leave one block empty, which must change nothing. Each cut
            // needs a fresh framer, since a half frame would carry over.
            SerialFramer f;
            std::vector<std::string> got;
            auto keep = [&got](std::string_view F) { got.emplace_back(F); };
            // The raw stream goes in without blanked(), so equal frames also show that feedBlock
            // replaces tabs and NUL bytes itself.
            f.feedBlock(std::string_view(stream).substr(0, cut), keep);
            f.feedBlock(std::string_view(stream).substr(cut), keep);
            ASSERT_EQ(got, want) << "cut at " << cut;
        }
        for (std::size_t size = 1; size <= 7; ++size) {
            SerialFramer f;
            std::vector<std::string> got;
            for (std::size_t i = 0; i < stream.size(); i += size)
                f.feedBlock(std::string_view(stream).substr(i, size),
                            [&got](std::string_view F) { got.emplace_back(F); });
            ASSERT_EQ(got, want) << "blocks of " << size;
        }
    }
}

// The first row ends in the middle of "#7F" and the second begins with "3;". If the half command
// were kept, the second would give "#7F3;"; it has to give none. The characters are all reported,
// blanked, whether or not they belong to a command.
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
        frameDatagram(
            c.data, [&](char ch) { chars.push_back(ch); },
            [&](std::string_view cmd) { commands.emplace_back(cmd); });
        EXPECT_EQ(chars, c.chars);
        EXPECT_EQ(commands, c.commands);
    }
}

TEST(DatagramFramer, OverlongCommandIsCutTo255) {
    const std::string data = "#5S" + std::string(300, 'x') + ";#6F1;";
    std::vector<std::string> commands;
    frameDatagram(
        data, [](char) {}, [&](std::string_view cmd) { commands.emplace_back(cmd); });
    ASSERT_EQ(commands.size(), 2u);
    // The head "#5S" and 252 of the 300 letters make 255. The other 48 and the ";" are skipped, so
    // "#6F1;" is found again.
    EXPECT_EQ(commands[0].size(), 255u);
    EXPECT_EQ(commands[0].back(), 'x'); // rejected later by the decoder
    EXPECT_EQ(commands[1], "#6F1;");
}

} // namespace
