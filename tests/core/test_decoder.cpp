#include "ChannelStore.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// The decoder only passes instruments around; this stand-in is enough to
// see who was notified, in which order, and what the store held by then.
class TElement {
public:
    explicit TElement(int Id) : id(Id) {}
    int id;
};

namespace {

struct Call {
    int id;
    char kind; // 'N' number, 'T' text
    double value;
    std::string text;
    bool operator==(const Call&) const = default;
};

class RecordingRecalc : public TRecalcTarget {
public:
    explicit RecordingRecalc(TChannelStore& t, int Channel) : terminal(t), channel(Channel) {}
    void RecalcNumber(TElement* e) override {
        calls.push_back({e->id, 'N', terminal.Channels[channel].Value, {}});
    }
    void RecalcText(TElement* e) override {
        calls.push_back({e->id, 'T', 0, terminal.Channels[channel].Text});
    }
    TChannelStore& terminal;
    int channel;
    std::vector<Call> calls;
};

class FakeConsole : public TConsoleSink {
public:
    bool Active() const noexcept override { return active; }
    void AddText(std::string_view Text) override { texts.emplace_back(Text); }
    bool active = false;
    std::vector<std::string> texts;
};

class FakeSender : public TPortSender {
public:
    bool SendToPorts(int Channel, std::string_view Command) override {
        sent.emplace_back(Channel, std::string(Command));
        return accept;
    }
    bool accept = true;
    std::vector<std::pair<int, std::string>> sent;
};

class DecoderTest : public ::testing::Test {
protected:
    void SetUp() override {
        terminal.SetRecalcTarget(&recalc);
        terminal.SetConsole(&console);
        terminal.SetPortSender(&sender);
    }
    bool Decode(const std::string& cmd, const TChannelFilter* port = nullptr) {
        bool forwarded = true;
        terminal.Decoder(cmd, port, forwarded);
        return forwarded;
    }

    TChannelStore terminal;
    RecordingRecalc recalc{terminal, 5};
    FakeConsole console;
    FakeSender sender;
    TElement a{1}, b{2};
};

TEST_F(DecoderTest, StoresNumbersInEitherDecimalNotation) {
    for (const char* cmd : {"#5F12,3;", "#5F12.3;", "#005F12,3;", "#05F12,3;"}) {
        SCOPED_TRACE(cmd);
        terminal.Channels[5].Value = 0;
        EXPECT_FALSE(Decode(cmd)); // stored, but nobody reads channel 5 yet
        EXPECT_DOUBLE_EQ(terminal.Channels[5].Value, 12.3);
    }
    EXPECT_TRUE(recalc.calls.empty());
}

TEST_F(DecoderTest, MalformedCommandsChangeNothing) {
    terminal.AddReader(5, &a);
    terminal.Channels[5].Value = 42;
    terminal.Channels[5].Text = "keep";
    terminal.Channels[1].Value = 42;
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
        EXPECT_FALSE(Decode(cmd));
    }
    EXPECT_DOUBLE_EQ(terminal.Channels[5].Value, 42);
    EXPECT_EQ(terminal.Channels[5].Text, "keep");
    EXPECT_DOUBLE_EQ(terminal.Channels[1].Value, 42);
    EXPECT_TRUE(recalc.calls.empty());
}

TEST_F(DecoderTest, HostileBytesNeverCrashOrStore) {
    terminal.AddReader(5, &a);
    // NUL bytes, high bytes and control characters of every length up to 255.
    std::string junk;
    for (int len = 0; len <= 255; ++len) {
        junk.assign(static_cast<std::size_t>(len), '\0');
        for (int i = 0; i < len; ++i)
            junk[i] = static_cast<char>((i * 37 + len * 11) & 0xFF);
        bool forwarded = true;
        terminal.Decoder(junk, nullptr, forwarded);
        if (!junk.empty())
            junk.front() = '#', junk.back() = ';';
        terminal.Decoder(junk, nullptr, forwarded);
    }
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
        EXPECT_FALSE(Decode(cmd));
    }
    EXPECT_DOUBLE_EQ(terminal.Channels[5].Value, 0);
}

TEST_F(DecoderTest, TextPayloadIsTakenByteForByte) {
    terminal.AddReader(5, &a);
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
        recalc.calls.clear();
        EXPECT_TRUE(Decode(c.cmd));
        EXPECT_EQ(terminal.Channels[5].Text, c.text);
        EXPECT_EQ(recalc.calls, (std::vector<Call>{{1, 'T', 0, c.text}}));
    }
}

TEST_F(DecoderTest, NumberAndTextAreIndependent) {
    EXPECT_FALSE(Decode("#7F3;"));
    EXPECT_FALSE(Decode("#7SHallo;"));
    EXPECT_DOUBLE_EQ(terminal.Channels[7].Value, 3);
    EXPECT_EQ(terminal.Channels[7].Text, "Hallo");
}

TEST_F(DecoderTest, ReadersRunInListOrderAfterTheValueIsStored) {
    terminal.AddReader(5, &b);
    terminal.AddReader(5, &a);
    terminal.AddReader(5, &b); // registered once
    EXPECT_TRUE(Decode("#5F2,5;"));
    EXPECT_EQ(recalc.calls, (std::vector<Call>{{2, 'N', 2.5, {}}, {1, 'N', 2.5, {}}}));
}

TEST_F(DecoderTest, ForwardedNeedsAReaderButNotARecalcTarget) {
    terminal.SetRecalcTarget(nullptr);
    terminal.AddReader(9, &a);
    EXPECT_TRUE(Decode("#9F1;"));
    EXPECT_FALSE(Decode("#10F1;"));
}

TEST_F(DecoderTest, ChannelZeroGoesToTheActiveConsoleOnly) {
    EXPECT_FALSE(Decode("#0F12,3;"));
    EXPECT_TRUE(console.texts.empty());

    console.active = true;
    EXPECT_TRUE(Decode("#0F12,3;"));
    EXPECT_TRUE(Decode("#000SEins\\n;"));
    EXPECT_TRUE(Decode("#0Fkein Wert;")); // the type letter does not matter
    EXPECT_EQ(console.texts, (std::vector<std::string>{"12,3", "Eins\\n", "kein Wert"}));
    EXPECT_DOUBLE_EQ(terminal.Channels[0].Value, 0);
    EXPECT_TRUE(terminal.Channels[0].Text.empty());

    terminal.SetConsole(nullptr);
    EXPECT_FALSE(Decode("#0F1;"));
}

TEST_F(DecoderTest, PortFilterAppliesFromFiftyUpAndNeverToTypedCommands) {
    TChannelFilter port;
    port.FilterActive = true;
    port.FilterLow = 100;
    port.FilterHigh = 200;
    const struct {
        int channel;
        bool stored;
    } cases[] = {{99, false}, {100, true}, {150, true}, {200, true}, {201, false},
                 {49, true},  {50, false}, {1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.channel);
        terminal.Channels[c.channel].Value = 0;
        Decode("#" + std::to_string(c.channel) + "F1;", &port);
        EXPECT_EQ(terminal.Channels[c.channel].Value, c.stored ? 1 : 0);
        // Typed into the main window: never filtered.
        terminal.Channels[c.channel].Value = 0;
        Decode("#" + std::to_string(c.channel) + "F1;", nullptr);
        EXPECT_EQ(terminal.Channels[c.channel].Value, 1);
    }

    port.FilterActive = false;
    Decode("#99F5;", &port);
    EXPECT_EQ(terminal.Channels[99].Value, 5);
}

TEST_F(DecoderTest, ReaderAndWriterLists) {
    terminal.AddReader(3, &a);
    terminal.AddReader(3, &a);
    terminal.AddWriter(3, &b);
    terminal.AddWriter(3, &b);
    terminal.AddReader(1000, &a); // out of range: ignored
    terminal.AddReader(-1, &a);
    EXPECT_EQ(terminal.Channels[3].Readers.Count(), 1);
    EXPECT_EQ(terminal.Channels[3].Writers.Count(), 1);

    terminal.AddReader(4, &b);
    terminal.RemoveInstrument(&b);
    EXPECT_EQ(terminal.Channels[3].Writers.Count(), 0);
    EXPECT_EQ(terminal.Channels[4].Readers.Count(), 0);
    EXPECT_EQ(terminal.Channels[3].Readers.Count(), 1);

    terminal.ClearReaders();
    terminal.AddWriter(8, &a);
    terminal.ClearWriters();
    for (const TChannel& k : terminal.Channels) {
        EXPECT_EQ(k.Readers.Count(), 0);
        EXPECT_EQ(k.Writers.Count(), 0);
    }
}

TEST_F(DecoderTest, SendOnlyWhileConnected) {
    bool sent = true;
    terminal.Send(12, "#12F1;", sent);
    EXPECT_FALSE(sent);
    EXPECT_TRUE(sender.sent.empty());

    terminal.Connected = true;
    terminal.Send(12, "#12F1;", sent);
    EXPECT_TRUE(sent);
    sender.accept = false;
    terminal.Send(1, "#1F2;", sent);
    EXPECT_FALSE(sent);
    EXPECT_EQ(sender.sent, (std::vector<std::pair<int, std::string>>{{12, "#12F1;"}, {1, "#1F2;"}}));

    terminal.SetPortSender(nullptr);
    terminal.Send(1, "#1F2;", sent);
    EXPECT_FALSE(sent);
}

TEST_F(DecoderTest, DecodeLockedTakesTheLock) {
    terminal.AddReader(5, &a);
    EXPECT_TRUE(terminal.DecodeLocked("#5F1;"));
    // The lock is free again afterwards.
    EXPECT_TRUE(terminal.DecodeLock.try_lock());
    terminal.DecodeLock.unlock();
}

} // namespace
