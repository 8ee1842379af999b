/*
 * Drives ChannelStore with whole commands and watches what it stores and whom it tells. A valid
 * command is stored in its channel first; then the channel's readers are passed one by one to the
 * recalc target. Channel 0 is the exception and goes to the console instead. Sending takes the
 * other direction, through the port sender, and depends on the connected flag. The fixture plugs
 * in recorders for these three partners, so that tests can compare complete lists of calls.
 */
#include "ChannelStore.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// The decoder only passes instruments around; this stand-in is enough to
// see who was notified, in which order, and what the store held by then.
class Element {
public:
    explicit Element(int id) : id(id) {}
    int id;
};

namespace {

// Holds what the channel contained at the moment of the call. The half that does not apply stays 0
// or empty, so whole records can be compared with ==.
struct Call {
    int id;
    char kind; // 'N' number, 'T' text
    double value;
    std::string text;
    bool operator==(const Call&) const = default;
};

// Reads one fixed channel, whichever command caused the call. The recorded value is therefore
// meaningful only for commands to that channel; the fixture uses 5.
class RecordingRecalc : public RecalcTarget {
public:
    explicit RecordingRecalc(ChannelStore& t, int channel) : terminal(t), channel(channel) {}
    void recalcNumber(Element* e) override {
        calls.push_back({e->id, 'N', terminal.channels[channel].value, {}});
    }
    void recalcText(Element* e) override {
        calls.push_back({e->id, 'T', 0, terminal.channels[channel].text});
    }
    ChannelStore& terminal;
    int channel;
    std::vector<Call> calls;
};

class FakeConsole : public ConsoleSink {
public:
    bool active() const noexcept override { return on; }
    // Copies the view into a string of its own, so the record does not depend on the command's
    // buffer.
    void addText(std::string_view text) override { texts.emplace_back(text); }
    // Off at first, so a test has to switch the console on before channel 0 reaches it.
    bool on = false;
    std::vector<std::string> texts;
};

class FakeSender : public PortSender {
public:
    // Records the command even when it refuses it, so a test can tell a refused command from one
    // that was never handed over.
    bool sendToPorts(int channel, std::string_view command) override {
        sent.emplace_back(channel, std::string(command));
        return accept;
    }
    bool accept = true;
    std::vector<std::pair<int, std::string>> sent;
};

class DecoderTest : public ::testing::Test {
protected:
    void SetUp() override {
        terminal.setRecalcTarget(&recalc);
        terminal.setConsole(&console);
        terminal.setPortSender(&sender);
    }
    // Passing no port stands for a typed command. The flag starts as true, so a false result must
    // have been written by the decoder.
    bool decode(const std::string& cmd, const ChannelFilter* port = nullptr) {
        bool forwarded = true;
        terminal.decoder(cmd, port, forwarded);
        return forwarded;
    }

    // Has to stay ahead of recalc, whose initializer binds a reference to it; members are built in
    // the order of declaration.
    ChannelStore terminal;
    RecordingRecalc recalc{terminal, 5};
    FakeConsole console;
    FakeSender sender;
    Element a{1}, b{2};
};

TEST_F(DecoderTest, StoresNumbersInEitherDecimalNotation) {
    for (const char* cmd : {"#5F12,3;", "#5F12.3;", "#005F12,3;", "#05F12,3;"}) {
        SCOPED_TRACE(cmd);
        // Reset for each spelling, otherwise the value stored by the previous one would satisfy
        // the check.
        terminal.channels[5].value = 0;
        EXPECT_FALSE(decode(cmd)); // stored, but nobody reads channel 5 yet
        EXPECT_DOUBLE_EQ(terminal.channels[5].value, 12.3);
    }
    EXPECT_TRUE(recalc.calls.empty());
}

TEST_F(DecoderTest, MalformedCommandsChangeNothing) {
    terminal.addReader(5, &a);
    // None of the commands below carries 42 or "keep", so even a partly stored command would show.
    terminal.channels[5].value = 42;
    terminal.channels[5].text = "keep";
    // The row "#1F2S3;" addresses channel 1, so that channel needs a known value as well.
    terminal.channels[1].value = 42;
    const std::string cases[] = {
        "#5F;",                               // empty number
        "#5F1.000,5;",                        // two separators
        "#5Fx;",
        "#1234F5;",                           // four digits
        "#5f1;",                              // lower-case type letter
        "5F1;",                               // no "#"
        "#5F1",                               // no ";"
        "#-F1;",
        "#F1;",
        "#5;",
        "#;",
        "#",
        ";",
        "",
        "#5X1;",
        "#1F2S3;",                            // channel 1, number text "2S3"
        " #5F1;",
        "#5F1; ",
        "#5F1#6F2;",                          // a frame with two commands
        "#5S" + std::string(252, 'a') + ";",  // 256 characters
        "#5F" + std::string(252, '1') + ";",
    };
    for (const auto& cmd : cases) {
        SCOPED_TRACE(cmd.substr(0, 40));
        EXPECT_FALSE(decode(cmd));
    }
    EXPECT_DOUBLE_EQ(terminal.channels[5].value, 42);
    EXPECT_EQ(terminal.channels[5].text, "keep");
    EXPECT_DOUBLE_EQ(terminal.channels[1].value, 42);
    EXPECT_TRUE(recalc.calls.empty());
}

TEST_F(DecoderTest, HostileBytesNeverCrashOrStore) {
    terminal.addReader(5, &a);
    // NUL bytes, high bytes and control characters of every length up to 255.
    std::string junk;
    for (int len = 0; len <= 255; ++len) {
        junk.assign(static_cast<std::size_t>(len), '\0');
        // 37 is odd, so no byte value repeats within one string; the length shifts where the
        // sequence starts.
        for (int i = 0; i < len; ++i)
            junk[i] = static_cast<char>((i * 37 + len * 11) & 0xFF);
        bool forwarded = true;
        terminal.decoder(junk, nullptr, forwarded);
        // The second pass puts "#" and ";" around the same junk, so the decoder gets past the
        // frame check and has to refuse what lies between. An empty string has no front or back to
        // write to.
        if (!junk.empty())
            junk.front() = '#', junk.back() = ';';
        terminal.decoder(junk, nullptr, forwarded);
    }
    // The explicit lengths keep the NUL bytes; built from a plain literal, the string would end at
    // the first one.
    const std::string hostile[] = {
        std::string("#5F1\0;", 6),
        std::string("#5\0F1;", 6),
        std::string("#\0\0\0F1;", 7),
        "#5F\xff;",
        "#\xb9" "F1;",
        "#5F1e99999;",
    };
    for (const auto& cmd : hostile) {
        SCOPED_TRACE(cmd);
        EXPECT_FALSE(decode(cmd));
    }
    EXPECT_DOUBLE_EQ(terminal.channels[5].value, 0);
}

// The payload is neither converted nor searched for further commands: "#12F1" inside it stays
// text, and the "F" in "#5SF;" is not taken for a type letter. 251 characters are the longest
// payload, since head and ";" bring the command to 255.
TEST_F(DecoderTest, TextPayloadIsTakenByteForByte) {
    terminal.addReader(5, &a);
    const struct {
        std::string cmd;
        std::string text;
    } cases[] = {
        {"#5STest;", "Test"},
        {"#5S;", ""},
        {"#5SF;", "F"},
        {"#5S\xb0" "C;", "\xb0" "C"},
        {"#5S\xc2\xb0" "C;", "\xc2\xb0" "C"},
        {"#5S#12F1;", "#12F1"},
        {"#5S" + std::string(251, 'x') + ";", std::string(251, 'x')}, // 255 in all
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cmd.substr(0, 20));
        // Each row expects exactly one call, so those of the previous row have to go.
        recalc.calls.clear();
        EXPECT_TRUE(decode(c.cmd));
        EXPECT_EQ(terminal.channels[5].text, c.text);
        EXPECT_EQ(recalc.calls, (std::vector<Call>{{1, 'T', 0, c.text}}));
    }
}

// Both return false because nobody reads channel 7; the number and the text are stored all the
// same, side by side.
TEST_F(DecoderTest, NumberAndTextAreIndependent) {
    EXPECT_FALSE(decode("#7F3;"));
    EXPECT_FALSE(decode("#7SHallo;"));
    EXPECT_DOUBLE_EQ(terminal.channels[7].value, 3);
    EXPECT_EQ(terminal.channels[7].text, "Hallo");
}

TEST_F(DecoderTest, ReadersRunInListOrderAfterTheValueIsStored) {
    terminal.addReader(5, &b);
    terminal.addReader(5, &a);
    terminal.addReader(5, &b); // registered once
    EXPECT_TRUE(decode("#5F2,5;"));
    // Element b was added first and is called first. Both records hold 2.5, which shows that the
    // value was stored before the first call.
    EXPECT_EQ(recalc.calls, (std::vector<Call>{{2, 'N', 2.5, {}}, {1, 'N', 2.5, {}}}));
}

// The flag follows from the reader list alone: channel 9 has a reader, channel 10 has none.
TEST_F(DecoderTest, ForwardedNeedsAReaderButNotARecalcTarget) {
    terminal.setRecalcTarget(nullptr);
    terminal.addReader(9, &a);
    EXPECT_TRUE(decode("#9F1;"));
    EXPECT_FALSE(decode("#10F1;"));
}

// Without an active console the command is dropped and not stored. The payload reaches the console
// unparsed, so "kein Wert" passes behind an F, and "\\n" arrives as a backslash and an "n". "#000"
// counts as channel 0 too.
TEST_F(DecoderTest, ChannelZeroGoesToTheActiveConsoleOnly) {
    EXPECT_FALSE(decode("#0F12,3;"));
    EXPECT_TRUE(console.texts.empty());

    console.on = true;
    EXPECT_TRUE(decode("#0F12,3;"));
    EXPECT_TRUE(decode("#000SEins\\n;"));
    EXPECT_TRUE(decode("#0Fkein Wert;")); // the type letter does not matter
    EXPECT_EQ(console.texts, (std::vector<std::string>{"12,3", "Eins\\n", "kein Wert"}));
    EXPECT_DOUBLE_EQ(terminal.channels[0].value, 0);
    EXPECT_TRUE(terminal.channels[0].text.empty());

    terminal.setConsole(nullptr);
    EXPECT_FALSE(decode("#0F1;"));
}

TEST_F(DecoderTest, PortFilterAppliesFromFiftyUpAndNeverToTypedCommands) {
    ChannelFilter port;
    port.filterActive = true;
    port.filterLow = 100;
    port.filterHigh = 200;
    const struct {
        int channel;
        // Both bounds belong to the range. 49 lies outside 100 to 200 but passes because the
        // filter starts at 50, where the next row is already dropped.
        bool stored;
    } cases[] = {{99, false}, {100, true}, {150, true}, {200, true}, {201, false},
                 {49, true},  {50, false}, {1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.channel);
        terminal.channels[c.channel].value = 0;
        // The result is ignored on purpose: none of these channels has a reader, so only the
        // stored value tells whether the filter let the command through.
        decode("#" + std::to_string(c.channel) + "F1;", &port);
        EXPECT_EQ(terminal.channels[c.channel].value, c.stored ? 1 : 0);
        // Typed into the main window: never filtered.
        terminal.channels[c.channel].value = 0;
        decode("#" + std::to_string(c.channel) + "F1;", nullptr);
        EXPECT_EQ(terminal.channels[c.channel].value, 1);
    }

    port.filterActive = false;
    decode("#99F5;", &port);
    EXPECT_EQ(terminal.channels[99].value, 5);
}

TEST_F(DecoderTest, ReaderAndWriterLists) {
    terminal.addReader(3, &a);
    terminal.addReader(3, &a);
    terminal.addWriter(3, &b);
    terminal.addWriter(3, &b);
    terminal.addReader(1000, &a); // out of range: ignored
    terminal.addReader(-1, &a);
    EXPECT_EQ(terminal.channels[3].readers.count(), 1);
    EXPECT_EQ(terminal.channels[3].writers.count(), 1);

    terminal.addReader(4, &b);
    // Takes the instrument out of both kinds of list in all channels: b was a writer of 3 and a
    // reader of 4. The other instrument keeps its entry in channel 3.
    terminal.removeInstrument(&b);
    EXPECT_EQ(terminal.channels[3].writers.count(), 0);
    EXPECT_EQ(terminal.channels[4].readers.count(), 0);
    EXPECT_EQ(terminal.channels[3].readers.count(), 1);

    terminal.clearReaders();
    terminal.addWriter(8, &a);
    terminal.clearWriters();
    for (const Channel& k : terminal.channels) {
        EXPECT_EQ(k.readers.count(), 0);
        EXPECT_EQ(k.writers.count(), 0);
    }
}

TEST_F(DecoderTest, SendOnlyWhileConnected) {
    // Starts as true, so the call made while not connected has to clear it.
    bool sent = true;
    terminal.send(12, "#12F1;", sent);
    EXPECT_FALSE(sent);
    EXPECT_TRUE(sender.sent.empty());

    terminal.connected = true;
    terminal.send(12, "#12F1;", sent);
    EXPECT_TRUE(sent);
    // A refusing sender still gets the command, which is why the list below holds both, but the
    // caller is told that nothing was sent.
    sender.accept = false;
    terminal.send(1, "#1F2;", sent);
    EXPECT_FALSE(sent);
    EXPECT_EQ(sender.sent, (std::vector<std::pair<int, std::string>>{{12, "#12F1;"}, {1, "#1F2;"}}));

    terminal.setPortSender(nullptr);
    terminal.send(1, "#1F2;", sent);
    EXPECT_FALSE(sent);
}

TEST_F(DecoderTest, DecodeLockedTakesTheLock) {
    terminal.addReader(5, &a);
    // Returns the forwarded flag, which is true here because channel 5 has a reader.
    EXPECT_TRUE(terminal.decodeLocked("#5F1;"));
    // The lock is free again afterwards.
    EXPECT_TRUE(terminal.decodeLock.try_lock());
    // try_lock has taken the lock, so it is given back before the fixture destroys the store.
    terminal.decodeLock.unlock();
}

} // namespace
