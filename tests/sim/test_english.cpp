// The simulator's mistakes in English: the command line, the scenario and
// the panel's address. The scenario's own words stay as the file has them.
#include "EnglishForTest.h"
#include "LeftoverGerman.h"
#include "SimEndpoint.h"
#include "SimOptions.h"
#include "SimScenario.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>
#include <string>
#include <vector>

namespace {

// Feeds wrong input to the option parser, the scenario parser and the scenario file loader and
// compares each message, word for word, with its English wording. Each test holds an
// EnglishForTest object while it runs. The two parser tests also pass every message through this
// helper, which fails on any German that leftoverGerman finds; the file test compares the wording
// only. The scenario language's own keywords are German and stay so inside English messages.
void expectEnglish(const std::string& text) {
    // Not fatal, and the text is printed, so one bad message does not hide those in later rows.
    EXPECT_TRUE(leftoverGerman(QString::fromStdString(text)).isEmpty()) << text;
}

TEST(EnglishSim, CommandLineMistakes) {
    // A named object lives until the test ends; a nameless temporary would be gone before the
    // first parse.
    const EnglishForTest english;
    // Without the translation the messages come out in German and every row would fail, so the
    // test stops here with the real cause.
    ASSERT_TRUE(english.loaded);
    // The arguments come without the program name. Some rows clash with a value that was never
    // given: --port 15005 alone already equals the peer's port, and telorix/geraet is taken
    // although the row sets neither --topic nor --listen-topic. Rows with ::1:1883 expect a
    // complaint about another option, so that address itself has to be accepted, colons and all.
    const struct {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{"--drop-after", "1", "a.sim"},
         "--drop-after and --back-after go together: how long the device is there and how long it is away"},
        // Numbers shown the English way.
        {{"--drop-after", "0", "--back-after", "1", "a.sim"}, "--drop-after needs a number from 0.01 to 1000000"},
        {{"--duration", "0", "a.sim"}, "--duration needs a number from 0.001 to 1000000000"},
        {{"--link", "/tmp/x", "a.sim"}, "--link only works with --pty"},
        {{"--pty", "--tcp-server", "16000", "a.sim"}, "--tcp-server cannot be combined with --pty (only one kind of connection)"},
        {{"--tcp-connect"}, "--tcp-connect needs HOST:PORT"},
        {{"--pty", "--link"}, "--link needs a path"},
        {{"--flut", "a.sim"}, "unknown option --flut (help: telorix-sim --help)"},
        {{"a.sim", "b.sim"}, "only one scenario, not also b.sim"},
        {{}, "no scenario given (help: telorix-sim --help)"},
        {{"--port", "15005", "a.sim"}, "--port and --peer must differ"},
        {{"--lang", "fr", "a.sim"}, "--lang needs de or en"},
        {{"--tcp-connect", "127.0.0.1", "a.sim"}, "--tcp-connect \"127.0.0.1\" is not an address of the form HOST:PORT"},
        {{"--tcp-connect", "10.1.2.3:15005", "a.sim"},
         "--tcp-connect \"10.1.2.3:15005\": 10.1.2.3 is not a loopback address; the simulator only talks to this "
         "computer (127.0.0.1, ::1 or localhost)"},
        {{"--tcp-connect", "localhost:0", "a.sim"},
         "--tcp-connect \"localhost:0\": the port must be a whole number from 1 to 65535"},
        {{"--qos", "1", "a.sim"}, "--qos only works with --mqtt"},
        {{"--mqtt", "::1:1883", "--qos", "2", "a.sim"}, "--qos needs 0 or 1"},
        {{"--mqtt", "::1:1883", "a.sim", "--topic"}, "--topic needs a topic"},
        {{"--mqtt", "::1:1883", "--listen-topic", "a/+", "a.sim"},
         "--listen-topic \"a/+\": a topic is not empty, has neither + nor # and is valid UTF-8"},
        {{"--mqtt", "::1:1883", "--value-topic", "a", "a.sim"},
         "--value-topic needs TOPIC=CHANNEL, such as house/temperature=5"},
        {{"--mqtt", "::1:1883", "--value-topic", "a=0", "a.sim"},
         "--value-topic \"a=0\": the channel must be a whole number from 1 to 999"},
        {{"--mqtt", "::1:1883", "--value-topic", "a=5", "--value-topic", "b=5", "a.sim"},
         "--value-topic: channel 5 already has the topic \"a\""},
        {{"--mqtt", "::1:1883", "--value-topic", "telorix/geraet=5", "a.sim"},
         "--value-topic: the topic \"telorix/geraet\" is already taken; each channel needs one of its own, apart "
         "from --topic and --listen-topic too"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        // Fresh for each row, so that neither an option nor a message from the row before can
        // carry over.
        SimOptions o;
        std::string error;
        EXPECT_EQ(parseSimOptions(c.args, o, error), SimParse::Mistake);
        EXPECT_EQ(error, c.says);
        // Once the comparison above holds, this also checks the table itself: a German word copied
        // into an expected text is caught here.
        expectEnglish(error);
    }
}

TEST(EnglishSim, ScenarioMistakesKeepTheScenariosWords) {
    const EnglishForTest english;
    ASSERT_TRUE(english.loaded);
    // Channels run from 0 to 999 here, while --value-topic starts at 1. The long text has 250
    // characters, one over the limit of 249. The last row passes its length of 13, because a
    // string built from the bare literal would end at the zero byte and become "zahl 1", which is
    // a different mistake.
    const struct {
        std::string text;
        const char* says;
    } cases[] = {
        {"zahl 1000 sinus", "invalid channel \"1000\" (allowed: 0 to 999)"},
        {"zahl 5", "expected: zahl CHANNEL WAVE [offset=X] [amplitude=X] [periode=S] [rate=N] [stellen=N]"},
        {"zahl 5 sinus rate=abc", "invalid number \"abc\" for rate"},
        {"zahl 5 sinus rate=0", "rate must be greater than 0 and at most 10000"},
        {"zahl 5 sinus periode=-1", "periode must be greater than 0"},
        {"zahl 5 sinus stellen=1,5", "stellen: a whole number from 0 to 15"},
        {"zahl 5 sinus offset=1 offset=2", "setting \"offset\" given twice"},
        {"zahl 5 sinus wert=3", "unknown setting \"wert\" (allowed: offset, amplitude, periode, rate, stellen)"},
        {"zahl 5 sinus 17", "unexpected: \"17\""},
        {"zahl 5 dreieck", "unknown wave \"dreieck\" (allowed: konstant, sinus, rampe, rechteck, zufall)"},
        {"text 7 rate=1", "expected: text CHANNEL [rate=N] \"Text\" [\"Text\" ...]"},
        {"text 7 \"offen", "quotation mark not closed"},
        {"text 7 \"a;b\"", "a text must not contain \";\" (the device reads it as the end of the command)"},
        {"text 7 \"" + std::string(250, 'x') + "\"", "text too long (at most 249 characters)"},
        {"antwort 10 11", "expected: antwort CHANNEL -> CHANNEL [wert=X]"},
        {"welle 1", "unknown rule \"welle\" (allowed: zahl, text, antwort)"},
        {"zahl", "channel missing"},
        {std::string("zahl 1\0 sinus", 13), "not a text file (contains zero bytes)"},
    };
    for (const auto& c : cases) {
        // Cut to 40 characters so that the row with 250 x does not flood the failure output.
        SCOPED_TRACE(c.text.substr(0, 40));
        SimScenario s;
        SimScenarioError e;
        // Fatal: if a row is wrongly accepted, there is no message worth comparing.
        ASSERT_FALSE(parseScenario(c.text, s, e));
        EXPECT_EQ(e.message, c.says);
        // Keywords such as zahl, periode and stellen occur in these messages, so leftoverGerman
        // has to let them pass.
        expectEnglish(e.message);
    }
}

TEST(EnglishSim, ScenarioFilesNameTheFile) {
    const EnglishForTest english;
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    const std::string huge = folder + "/big.sim";
    // 2 << 20 is 2097152 bytes, twice the limit of 1 MiB. The unnamed stream is closed at the end
    // of the statement, so the file is complete before it is loaded. Slashes read as one long
    // comment, which leaves the size as the mistake.
    std::ofstream(huge) << std::string(2 << 20, '/');
    // Each message starts with the path as it was passed in. No line number follows, since these
    // files fail as a whole.
    const std::pair<std::string, std::string> cases[] = {
        {folder + "/missing.sim", folder + "/missing.sim: does not exist"},
        {folder, folder + ": is a folder, not a file"},
        {huge, huge + ": too large for a scenario (over 1 MiB)"},
    };
    for (const auto& [file, says] : cases) {
        SCOPED_TRACE(file);
        SimScenario s;
        std::string error;
        EXPECT_FALSE(loadScenario(file, s, error));
        EXPECT_EQ(error, says);
    }
}

} // namespace
