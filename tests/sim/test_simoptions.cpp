// The simulator's command line and the panel addresses it takes, without
// starting anything.
#include "SimEndpoint.h"
#include "SimOptions.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>

#include <string>
#include <vector>

namespace {

// Lets a test write a command line as a braced list of words, without a program name in front.
// Both outputs belong to the caller and are not reset here, so a test that parses twice has to
// clear the options itself.
SimParse parse(const std::vector<std::string>& args, SimOptions& o, std::string& error) {
    return parseSimOptions(args, o, error);
}

TEST(SimOptions, LinkKindsAndTheirValues) {
    SimOptions o;
    std::string error;
    ASSERT_EQ(parse({"--tcp-server", "16000", "a.sim"}, o, error), SimParse::Run) << error;
    EXPECT_EQ(o.kind, SimLinkKind::TcpServer);
    EXPECT_EQ(o.tcpPort, 16000);

    // Back to the defaults before each further command line; otherwise a value left by the
    // previous one could satisfy the expectations below.
    o = {};
    // The scenario may stand between options, and a decimal may use a comma or a point: "0,4" is
    // read as 0.4 and "1.5" as 1.5.
    ASSERT_EQ(parse({"--tcp-connect", "[::1]:16001", "a.sim", "--drop-after", "0,4", "--back-after", "1.5"}, o, error),
              SimParse::Run)
        << error;
    EXPECT_EQ(o.kind, SimLinkKind::TcpConnect);
    EXPECT_TRUE(o.panel.ipv6);
    EXPECT_EQ(o.panel.port, 16001);
    EXPECT_DOUBLE_EQ(o.dropAfter, 0.4);
    EXPECT_DOUBLE_EQ(o.backAfter, 1.5);

    o = {};
    ASSERT_EQ(parse({"--pty", "--link", "/tmp/geraet", "a.sim"}, o, error), SimParse::Run) << error;
    EXPECT_EQ(o.kind, SimLinkKind::Pty);
    EXPECT_EQ(o.link, "/tmp/geraet");

    // The same kind twice is no conflict; TCP and UDP share no port rule.
    o = {};
    EXPECT_EQ(parse({"--pty", "--pty", "a.sim"}, o, error), SimParse::Run) << error;
    o = {};
    // The pair 15006 and 15006 is refused on a plain UDP line, as the table of mistakes below
    // shows. With --tcp-server the same pair has to pass.
    EXPECT_EQ(parse({"--tcp-server", "15006", "--port", "15006", "--peer", "15006", "a.sim"}, o, error), SimParse::Run)
        << error;
}

TEST(SimOptions, MqttWithItsTopics) {
    SimOptions o;
    std::string error;
    ASSERT_EQ(parse({"--mqtt", "localhost:1883", "a.sim"}, o, error), SimParse::Run) << error;
    EXPECT_EQ(o.kind, SimLinkKind::Mqtt);
    EXPECT_EQ(o.mqtt.broker.text(), "localhost:1883");
    // Both topics have defaults when only the broker is given. They are taken names too: the table
    // below refuses telorix/panel as a value topic although no --listen-topic is given there.
    EXPECT_EQ(o.mqtt.topic, "telorix/geraet");
    EXPECT_EQ(o.mqtt.listenTopic, "telorix/panel");
    EXPECT_TRUE(o.mqtt.valueTopics.empty());
    EXPECT_EQ(o.mqtt.qos, 0);

    o = {};
    // The first --value-topic comes before --mqtt on purpose: whether an option fits the kind of
    // link can only be decided once the whole command line has been read.
    ASSERT_EQ(parse({"--value-topic", "haus/temp=5", "--mqtt", "[::1]:1884", "--topic", "anlage/aus", "--listen-topic",
                     "anlage/ein", "--value-topic", "a=b/c=999", "--qos", "1", "a.sim"},
                    o, error),
              SimParse::Run)
        << error;
    EXPECT_TRUE(o.mqtt.broker.ipv6);
    EXPECT_EQ(o.mqtt.broker.port, 1884);
    EXPECT_EQ(o.mqtt.topic, "anlage/aus");
    EXPECT_EQ(o.mqtt.listenTopic, "anlage/ein");
    // An ASSERT, because the lines below index the vector and must not run with fewer than two
    // entries. The entries keep the order of the command line.
    ASSERT_EQ(o.mqtt.valueTopics.size(), 2u);
    EXPECT_EQ(o.mqtt.valueTopics[0].topic, "haus/temp");
    EXPECT_EQ(o.mqtt.valueTopics[0].channel, 5);
    // The channel is after the last "=".
    EXPECT_EQ(o.mqtt.valueTopics[1].topic, "a=b/c");
    // 999 is the highest channel that is accepted; 0 and 1000 are among the mistakes below.
    EXPECT_EQ(o.mqtt.valueTopics[1].channel, 999);
    EXPECT_EQ(o.mqtt.qos, 1);

    // One topic both ways is the device's choice.
    o = {};
    // Sending and listening may share a topic, but a value topic may not repeat the sending topic:
    // "--topic x" with "--value-topic x=5" is refused below.
    EXPECT_EQ(parse({"--mqtt", "127.0.0.1:1883", "--topic", "t", "--listen-topic", "t", "a.sim"}, o, error),
              SimParse::Run)
        << error;
}

// Runs command lines that must be refused and checks that the message names the mistake, since a
// wrong reason would send the user looking in the wrong place.
TEST(SimOptions, MistakesSayWhatIsWrong) {
    struct Case {
        std::vector<std::string> args;
        // A part of the expected message, not all of it, so wording around it can change without
        // touching the table.
        const char* says;
    };
    // In a conflict between two kinds of link the later option is the one complained about:
    // "--tcp-server 16000 --pty" blames --pty, and "--pty --tcp-connect ..." blames --tcp-connect.
    // Ports, --qos and channels take whole numbers only, so "1,5", "1,0" and "+5" fail, although
    // --drop-after accepts a comma. A new row should hold a single mistake, or its result depends
    // on which check comes first.
    const Case cases[] = {
        {{"--drop-after", "1", "a.sim"}, "--drop-after und --back-after gehören zusammen"},
        {{"--back-after", "1", "a.sim"}, "--drop-after und --back-after gehören zusammen"},
        {{"--drop-after", "0", "--back-after", "1", "a.sim"}, "--drop-after braucht eine Zahl von 0,01 bis 1000000"},
        {{"--drop-after", "bald", "a.sim"}, "--drop-after braucht eine Zahl"},
        {{"--link", "/tmp/x", "a.sim"}, "--link geht nur mit --pty"},
        {{"--tcp-server", "16000", "--link", "/tmp/x", "a.sim"}, "--link geht nur mit --pty"},
        {{"a.sim", "--link"}, "--link braucht einen Pfad"},
        {{"--tcp-server", "16000", "--pty", "a.sim"}, "--pty geht nicht zusammen mit --tcp-server"},
        {{"--pty", "--tcp-connect", "127.0.0.1:1", "a.sim"}, "--tcp-connect geht nicht zusammen mit --pty"},
        {{"--tcp-server", "0", "a.sim"}, "--tcp-server braucht eine Zahl von 1 bis 65535"},
        {{"--tcp-server", "1,5", "a.sim"}, "--tcp-server braucht eine Zahl von 1 bis 65535"},
        {{"--tcp-connect"}, "--tcp-connect braucht RECHNER:PORT"},
        {{"--tcp-connect", "10.1.2.3:15005", "a.sim"}, "--tcp-connect \"10.1.2.3:15005\": 10.1.2.3 ist keine Loopback"},
        {{"--port", "15006", "--peer", "15006", "a.sim"}, "--port und --peer müssen verschieden sein"},
        {{"--port", "1,5", "a.sim"}, "--port braucht eine Zahl von 1 bis 65535"},
        {{"--mqtt"}, "--mqtt braucht RECHNER:PORT"},
        {{"--mqtt", "broker.example.org:1883", "a.sim"}, "broker.example.org ist keine Loopback-Adresse"},
        {{"--mqtt", "127.0.0.1:1883", "--pty", "a.sim"}, "--pty geht nicht zusammen mit --mqtt"},
        {{"--topic", "a/b", "a.sim"}, "--topic geht nur mit --mqtt"},
        {{"--tcp-server", "16000", "--qos", "1", "a.sim"}, "--qos geht nur mit --mqtt"},
        {{"--mqtt", "127.0.0.1:1883", "--qos", "2", "a.sim"}, "--qos braucht 0 oder 1"},
        {{"--mqtt", "127.0.0.1:1883", "--qos", "1,0", "a.sim"}, "--qos braucht 0 oder 1"},
        {{"--mqtt", "127.0.0.1:1883", "a.sim", "--topic"}, "--topic braucht ein Thema"},
        {{"--mqtt", "127.0.0.1:1883", "--topic", "", "a.sim"}, "--topic \"\": ein Thema ist nicht leer"},
        {{"--mqtt", "127.0.0.1:1883", "--listen-topic", "a/#", "a.sim"}, "--listen-topic \"a/#\": ein Thema"},
        {{"--mqtt", "127.0.0.1:1883", "--topic", "a/+/b", "a.sim"}, "--topic \"a/+/b\": ein Thema"},
        {{"--mqtt", "127.0.0.1:1883", "--topic", "a\xff", "a.sim"}, "gültiges UTF-8"},
        {{"--mqtt", "127.0.0.1:1883", "--value-topic", "haus/temp", "a.sim"}, "--value-topic braucht THEMA=KANAL"},
        {{"--mqtt", "127.0.0.1:1883", "--value-topic", "haus/temp=0", "a.sim"},
         "--value-topic \"haus/temp=0\": der Kanal muss eine ganze Zahl von 1 bis 999 sein"},
        {{"--mqtt", "127.0.0.1:1883", "--value-topic", "haus/temp=1000", "a.sim"}, "von 1 bis 999"},
        {{"--mqtt", "127.0.0.1:1883", "--value-topic", "haus/temp=", "a.sim"}, "von 1 bis 999"},
        {{"--mqtt", "127.0.0.1:1883", "--value-topic", "haus/temp=+5", "a.sim"}, "von 1 bis 999"},
        {{"--mqtt", "127.0.0.1:1883", "--value-topic", "=5", "a.sim"}, "--value-topic \"\": ein Thema"},
        {{"--mqtt", "127.0.0.1:1883", "--value-topic", "haus/#=5", "a.sim"}, "--value-topic \"haus/#\": ein Thema"},
        {{"--mqtt", "127.0.0.1:1883", "--value-topic", "a=5", "--value-topic", "b=5", "a.sim"},
         "--value-topic: Kanal 5 hat schon das Thema \"a\""},
        {{"--mqtt", "127.0.0.1:1883", "--value-topic", "a=5", "--value-topic", "a=6", "a.sim"},
         "das Thema \"a\" ist schon vergeben"},
        {{"--mqtt", "127.0.0.1:1883", "--value-topic", "telorix/panel=5", "a.sim"},
         "das Thema \"telorix/panel\" ist schon vergeben"},
        {{"--mqtt", "127.0.0.1:1883", "--topic", "x", "--value-topic", "x=5", "a.sim"},
         "das Thema \"x\" ist schon vergeben"},
    };
    for (const Case& c : cases) {
        // Fresh objects for each row, so that neither an option nor a message from the row before
        // can leak into this one.
        SimOptions o;
        std::string error;
        std::string joined;
        // The arguments joined with spaces become the trace, which is how a failure shows the row
        // it belongs to.
        for (const std::string& a : c.args)
            joined += a + " ";
        SCOPED_TRACE(joined);
        // EXPECT instead of ASSERT lets the loop go on, so one run reports each row that fails.
        EXPECT_EQ(parse(c.args, o, error), SimParse::Mistake);
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

TEST(SimEndpoint, TakesOnlyLoopbackHosts) {
    struct Case {
        const char* text;
        // For a row with false here the three fields after it are fillers and are not compared.
        bool ok;
        const char* host;
        bool ipv6;
        int port;
    };
    const Case cases[] = {
        {"127.0.0.1:15005", true, "127.0.0.1", false, 15005},
        {"localhost:1", true, "localhost", false, 1},
        {"LocalHost:65535", true, "localhost", false, 65535},
        {"::1:15005", true, "::1", true, 15005},
        {"[::1]:15005", true, "::1", true, 15005},
        {"127.0.0.2:15005", false, "", false, 0},
        {"192.168.2.10:15005", false, "", false, 0},
        {"example.org:80", false, "", false, 0},
        {"[::2]:15005", false, "", false, 0},
        {"127.0.0.1", false, "", false, 0},
        {"[::1]", false, "", false, 0},
        {"127.0.0.1:", false, "", false, 0},
        {":15005", false, "", false, 0},
        {"127.0.0.1:0", false, "", false, 0},
        {"127.0.0.1:65536", false, "", false, 0},
        {"127.0.0.1:+80", false, "", false, 0},
        {"127.0.0.1:15005x", false, "", false, 0},
        {"", false, "", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SimEndpoint e;
        std::string error;
        // Ends the test at the first wrong verdict, because the endpoint and the message are only
        // meaningful when the verdict is the expected one.
        ASSERT_EQ(parseLoopbackEndpoint(c.text, e, error), c.ok) << error;
        if (!c.ok) {
            // A refusal has to quote the text as it was typed, so the user can find it in a long
            // command line.
            EXPECT_NE(error.find(c.text), std::string::npos) << error;
            continue;
        }
        EXPECT_EQ(e.host, c.host);
        EXPECT_EQ(e.ipv6, c.ipv6);
        EXPECT_EQ(e.port, c.port);
    }
}

// Checks the way from text to a socket address and back to text, once for each address family.
TEST(SimEndpoint, SocketAddressIsTheLoopback) {
    SimEndpoint e;
    std::string error;
    // Filled in by address(), which returns storage large enough for both families; the length
    // tells which part of it counts.
    socklen_t length = 0;
    ASSERT_TRUE(parseLoopbackEndpoint("localhost:15005", e, error));
    sockaddr_storage s = e.address(length);
    const auto* v4 = reinterpret_cast<const sockaddr_in*>(&s);
    EXPECT_EQ(length, sizeof(sockaddr_in));
    EXPECT_EQ(v4->sin_family, AF_INET);
    // INADDR_LOOPBACK is in host byte order while the address holds network order, hence the
    // ntohl; the port needs ntohs for the same reason.
    EXPECT_EQ(ntohl(v4->sin_addr.s_addr), INADDR_LOOPBACK);
    EXPECT_EQ(ntohs(v4->sin_port), 15005);
    // The text keeps the name that was given, although the address itself is the numeric loopback.
    EXPECT_EQ(e.text(), "localhost:15005");

    // The same endpoint is parsed into again, so host, family and port of the first address must
    // all be replaced.
    ASSERT_TRUE(parseLoopbackEndpoint("::1:16000", e, error));
    s = e.address(length);
    const auto* v6 = reinterpret_cast<const sockaddr_in6*>(&s);
    EXPECT_EQ(length, sizeof(sockaddr_in6));
    EXPECT_EQ(v6->sin6_family, AF_INET6);
    EXPECT_TRUE(IN6_IS_ADDR_LOOPBACK(&v6->sin6_addr));
    EXPECT_EQ(ntohs(v6->sin6_port), 16000);
    // The brackets are added on output even though the input had none; they keep the port apart
    // from the colons of the address.
    EXPECT_EQ(e.text(), "[::1]:16000");
}

} // namespace

namespace {

// Compares two readers of --lang on the same arguments: the full parse, which checks the value,
// and languageOption, which only looks for it.
TEST(SimOptions, LanguageIsDeOrEnAndIsFoundBeforeReading) {
    const struct {
        std::vector<std::string> args;
        SimParse result;
        // What languageOption must return in each row; it is also what the parsed options must
        // hold when the row runs.
        const char* language;
    } cases[] = {
        {{"--lang", "en", "a.sim"}, SimParse::Run, "en"},
        {{"a.sim", "--lang", "de"}, SimParse::Run, "de"},
        {{"a.sim"}, SimParse::Run, ""},
        {{"--lang", "fr", "a.sim"}, SimParse::Mistake, "fr"},
        {{"--lang", "EN", "a.sim"}, SimParse::Mistake, "EN"},
        {{"a.sim", "--lang"}, SimParse::Mistake, ""},
        // Help in the language asked for, wherever it stands.
        {{"--help", "--lang", "en"}, SimParse::Help, "en"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.back());
        SimOptions o;
        std::string error;
        EXPECT_EQ(parse(c.args, o, error), c.result) << error;
        if (c.result == SimParse::Run) {
            EXPECT_EQ(o.language, c.language);
        } else if (c.result == SimParse::Mistake) {
            // The whole message is compared here, so an unknown language, a wrong case and a
            // missing value must give exactly the same sentence.
            EXPECT_EQ(error, "--lang braucht de oder en");
        }
        // Holds for refused rows too: "fr" comes back unchanged although the parse rejects it, so
        // a caller cannot take the result for a supported language.
        EXPECT_EQ(languageOption(c.args), c.language);
    }
}

} // namespace
