// telorix-sim as an MQTT device: through a real broker on the loopback,
// with a test client as the panel. Commands and plain values both ways,
// nothing lost at QoS 1 while the broker restarts, the device going away
// and coming back, and the calls it refuses. "SimulatorRun": the simulator
// starts beside the client's thread (QProcess, vfork), which ThreadSanitizer
// cannot follow; the sanitized run leaves these out.
#include "SimProcess.h"
#include "TestBroker.h"
#include "TestMqttClient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <thread>

namespace {

// The German lines the tests wait for. They have to follow the simulator's wording, or the waits
// run into their time limit.
QString wentAway() { return QStringLiteral("telorix-sim: Gerät getrennt"); }
QString cameBack() { return QStringLiteral("telorix-sim: Gerät wieder da"); }
// Comes after the first connection and again after each later one the tests cause, so a restart is
// awaited with the same text.
QString connected() { return QStringLiteral("telorix-sim: mit dem Broker verbunden"); }
QString lost() { return QStringLiteral("telorix-sim: Verbindung zum Broker verloren"); }

// The address comes from the running TestBroker, so the caller adds only what differs, the
// scenario file included.
QStringList mqttArgs(const TestBroker& broker, const QStringList& more) {
    return QStringList{QStringLiteral("--mqtt"), QStringLiteral("127.0.0.1:%1").arg(broker.port())} + more;
}

// The panel: subscribed to Topics before the device starts.
bool startPanel(TestMqttClient& panel, const TestBroker& broker, const std::vector<std::string>& topics,
                const TestMqttLogin& login = {}) {
    // connect() gives 0 on success. A failed login or a single refused subscription makes the
    // whole start fail.
    if (panel.connect(broker.port(), login) != 0)
        return false;
    // A session that outlives its connection subscribes at QoS 1, because a broker need not keep
    // QoS 0 messages for a client that is away. A clean session has nothing to resume and takes
    // QoS 0.
    return std::all_of(topics.begin(), topics.end(),
                       [&](const std::string& t) { return panel.subscribe(t, login.cleanSession ? 0 : 1); });
}

// Until a message on Topic has exactly Payload.
bool awaitMessage(TestMqttClient& panel, const std::string& topic, const std::string& payload) {
    // Searches everything received so far, so an earlier message satisfies it at once. To wait for
    // something new, use a payload that has not come before.
    return panel.waitFor([&](const TestMqttClient::Messages& all) {
        return std::any_of(all.begin(), all.end(),
                           [&](const TestMqttMessage& m) { return m.topic == topic && m.payload == payload; });
    });
}

// Keeps the order of arrival and the repeats, which the comparisons of whole lists below depend
// on.
std::vector<std::string> on(const TestMqttClient::Messages& all, const std::string& topic) {
    std::vector<std::string> out;
    for (const TestMqttMessage& m : all)
        if (m.topic == topic)
            out.push_back(m.payload);
    return out;
}

TEST(MqttSimulatorRun, CommandsGoBothWaysOneCommandAMessage) {
    QTemporaryDir dir;
    const QString scenario =
        writeScenario(dir, "mqtt.sim", "zahl 5 konstant offset=4 rate=20\nantwort 10 -> 11\nantwort 5 -> 12\n");
    TestBroker broker;
    ASSERT_TRUE(broker.start()) << broker.error().toStdString();
    const struct {
        QStringList args;
        std::string out;
        std::string in;
    } cases[] = {
        {{}, "telorix/geraet", "telorix/panel"},
        {{QStringLiteral("--topic"), QStringLiteral("anlage/aus"), QStringLiteral("--listen-topic"),
          QStringLiteral("anlage/ein")},
         "anlage/aus",
         "anlage/ein"},
        // One topic both ways: the device never hears itself (its "#5F4;"
        // would be answered with "#12F4;"); the panel does, and drops it below.
        {{QStringLiteral("--topic"), QStringLiteral("anlage"), QStringLiteral("--listen-topic"),
          QStringLiteral("anlage")},
         "anlage",
         "anlage"},
    };
    // The broker is shared, but panel and simulator are new for each case and the simulator is
    // ended before the next, so no answers cross over.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.out + " " + c.in);
        TestMqttClient panel;
        ASSERT_TRUE(startPanel(panel, broker, {c.out})) << panel.error();
        QProcess sim;
        ASSERT_TRUE(startSim(sim, mqttArgs(broker, c.args + QStringList{scenario})))
            << sim.readAllStandardError().toStdString();
        const QString first = QString::fromUtf8(sim.readLine());
        EXPECT_TRUE(first.contains(QStringLiteral("127.0.0.1:%1").arg(broker.port()))) << first.toStdString();
        EXPECT_TRUE(first.contains(QString::fromStdString("\"" + c.out + "\""))) << first.toStdString();
        EXPECT_TRUE(first.contains(QString::fromStdString("\"" + c.in + "\""))) << first.toStdString();
        ASSERT_TRUE(awaitLine(sim, connected()));
        ASSERT_TRUE(awaitMessage(panel, c.out, "#5F4;"));

        // Two commands in one message, with noise around, get two answers.
        TestMqttClient sender;
        ASSERT_EQ(sender.connect(broker.port()), 0);
        ASSERT_TRUE(sender.publish(c.in, "x#10F2,5;\n#10SEin;", 1));
        // The second answer is awaited because answers follow the order of the commands: once it
        // is there, the first must be too.
        ASSERT_TRUE(awaitMessage(panel, c.out, "#11SEin;"));
        std::vector<std::string> got = on(panel.messages(), c.out);
        // With the periodic value and the echo taken out, exactly the two answers may remain. A
        // "#12F4;" from a device hearing itself would stay in the list and fail the comparison.
        got.erase(std::remove(got.begin(), got.end(), "#5F4;"), got.end());
        got.erase(std::remove(got.begin(), got.end(), "x#10F2,5;\n#10SEin;"), got.end());  // the panel's echo
        EXPECT_EQ(got, (std::vector<std::string>{"#11F2,5;", "#11SEin;"}));
        EXPECT_EQ(endSim(sim), 0);
    }
}

// The answers on channel 11 among the commands.
std::size_t awaitedAnswers(const TestMqttClient::Messages& all) {
    const std::vector<std::string> commands = on(all, "telorix/geraet");
    // rfind(..., 0) == 0 means "starts with". It would count "#110" as well, but the scenario has
    // no such channel.
    return static_cast<std::size_t>(
        std::count_if(commands.begin(), commands.end(), [](const std::string& c) { return c.rfind("#11", 0) == 0; }));
}

TEST(MqttSimulatorRun, ValueTopicsCarryThePlainValueBothWays) {
    QTemporaryDir dir;
    // Channels 5, 7, 30 and 31 get topics of their own below; 8 and 11 do not and use the command
    // topic. Channel 30 has two answers, so one input shows up in both forms.
    const QString scenario = writeScenario(dir, "werte.sim",
                                           "zahl 5 konstant offset=23,5 rate=20\n"
                                           "text 7 rate=20 \"Heizen\"\n"
                                           "zahl 8 konstant offset=4 rate=20\n"
                                           "antwort 30 -> 31\n"
                                           "antwort 30 -> 11\n");
    TestBroker broker;
    ASSERT_TRUE(broker.start()) << broker.error().toStdString();
    TestMqttClient panel;
    // The wildcard also covers haus/soll, so the panel sees the test's own inputs. That is why the
    // checks pick their messages by topic.
    ASSERT_TRUE(startPanel(panel, broker, {"haus/#", "telorix/geraet"})) << panel.error();
    QProcess sim;
    const QString v = QStringLiteral("--value-topic");
    ASSERT_TRUE(startSim(sim, mqttArgs(broker, {v, QStringLiteral("haus/temp=5"), v, QStringLiteral("haus/zustand=7"),
                                                v, QStringLiteral("haus/soll=30"), v, QStringLiteral("haus/ist=31"),
                                                scenario})))
        << sim.readAllStandardError().toStdString();
    EXPECT_TRUE(QString::fromUtf8(sim.readLine()).contains(QStringLiteral("Kanal 5 als Wert auf \"haus/temp\"")));
    ASSERT_TRUE(awaitLine(sim, connected()));
    // The scenario says 23,5, but a value topic carries the number with a point.
    ASSERT_TRUE(awaitMessage(panel, "haus/temp", "23.5"));
    ASSERT_TRUE(awaitMessage(panel, "haus/zustand", "Heizen"));
    ASSERT_TRUE(awaitMessage(panel, "telorix/geraet", "#8F4;"));

    // In: a number with either point, a text; an empty message is dropped.
    const struct {
        const char* in;
        const char* out;     // on haus/ist
        const char* command; // on the command topic
    } cases[] = {
        {"23,5", "23.5", "#11F23,5;"}, {"23.5", "23.5", "#11F23,5;"}, {"-0.001", "-0.001", "#11F-0,001;"},
        {"1e-07", "1e-07", "#11F1E-7;"}, {"Ein", "Ein", "#11SEin;"},  {"", nullptr, nullptr},
        {"7", "7", "#11F7;"},
    };
    TestMqttClient sender;
    ASSERT_EQ(sender.connect(broker.port()), 0);
    std::vector<std::string> expected, answers;
    // One input at a time, each waiting for both its answers, so the two lists grow in step with
    // the cases and can be compared in order.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        ASSERT_TRUE(sender.publish("haus/soll", c.in, 1));
        // There is no answer to wait for here. The next case covers it: an answer to the empty
        // message would be an extra entry on haus/ist and break the comparison after "7".
        if (!c.out)
            continue;
        expected.push_back(c.out);
        answers.push_back(c.command);
        // Both answers of each, and nothing for the empty one.
        ASSERT_TRUE(panel.waitFor([&](const TestMqttClient::Messages& all) {
            // Both counts are needed, as the two answers travel on different topics and either may
            // reach the panel's list first.
            return on(all, "haus/ist").size() >= expected.size() && awaitedAnswers(all) >= answers.size();
        })) << sim.readAllStandardError().toStdString();
        EXPECT_EQ(on(panel.messages(), "haus/ist"), expected);
    }
    EXPECT_EQ(endSim(sim), 0);
    std::vector<std::string> commands = on(panel.messages(), "telorix/geraet");
    // Once channel 8 is removed only the answers on 11 may remain. A command for channel 5, 7 or
    // 31 would show that its value leaked onto the command topic.
    commands.erase(std::remove(commands.begin(), commands.end(), "#8F4;"), commands.end());
    EXPECT_EQ(commands, answers);

    // Channels with a topic of their own never appear as commands (above),
    // and carry nothing but their value.
    const auto temps = on(panel.messages(), "haus/temp");
    // Equal counts mean that not one message on the topic differs from "23.5".
    EXPECT_EQ(std::count(temps.begin(), temps.end(), "23.5"), static_cast<long>(temps.size()));
}

// The k-th value of a ramp that rises by 1 a second, sent 20 times a second.
int rampIndex(const std::string& command) {
    bool ok = false;
    // Cuts off "#5F" and the semicolon, so it fits one-digit channels only: "#5F1,25;" gives 1.25,
    // and 1.25 * 20 is index 25. Rounding takes up the floating-point error; a text that is no
    // number gives -1.
    const double v = QString::fromStdString(command.substr(3, command.size() - 4)).replace(',', '.').toDouble(&ok);
    return ok ? static_cast<int>(std::lround(v * 20)) : -1;
}

TEST(MqttSimulatorRun, NothingIsLostAtQos1WhileTheBrokerRestarts) {
    QTemporaryDir dir;
    // Rising 1000 in 1000 s at 20 a second makes steps of 0.05, which two decimals carry exactly,
    // so each value has its own index. The ramp starts over only after 1000 s, long after the test
    // has ended.
    const QString scenario =
        writeScenario(dir, "rampe.sim", "zahl 5 rampe amplitude=1000 periode=1000 rate=20 stellen=2\n");
    // The broker has to keep sessions and waiting messages over its restart, or the loss would be
    // its own and not the simulator's.
    TestBroker broker({.persistence = true});
    ASSERT_TRUE(broker.start()) << broker.error().toStdString();
    TestMqttClient panel;
    // A fixed client id and a session that is not clean let the panel take up its old
    // subscription. Nothing below connects it again, so the client must come back by itself.
    ASSERT_TRUE(startPanel(panel, broker, {"telorix/geraet"}, {.clientId = "panel", .cleanSession = false}))
        << panel.error();
    QProcess sim;
    ASSERT_TRUE(startSim(sim, mqttArgs(broker, {QStringLiteral("--qos"), QStringLiteral("1"), scenario})));
    ASSERT_TRUE(awaitLine(sim, connected()));
    ASSERT_TRUE(panel.waitFor(10));

    broker.stop();
    ASSERT_TRUE(awaitLine(sim, lost()));
    // At 20 a second about 16 values fall due in this time, and they have to be delivered after
    // the restart.
    std::this_thread::sleep_for(std::chrono::milliseconds(800));  // the device goes on meanwhile
    const int beforeBack = static_cast<int>(panel.messages().size());
    ASSERT_TRUE(broker.start()) << broker.error().toStdString();
    ASSERT_TRUE(awaitLine(sim, connected())) << broker.log().toStdString();
    // 40 more is two seconds' worth, more than the roughly 16 of the outage, so values made after
    // the return are checked as well.
    ASSERT_TRUE(panel.waitFor(static_cast<std::size_t>(beforeBack) + 40, 10000));
    EXPECT_EQ(endSim(sim), 0);

    // Every value from the first to the last, in order; QoS 1 may repeat one.
    std::vector<int> seen;
    for (const std::string& c : on(panel.messages(), "telorix/geraet"))
        if (seen.empty() || rampIndex(c) > seen.back())
            seen.push_back(rampIndex(c));
    ASSERT_GT(seen.size(), 40u);
    // The panel subscribed before the device started, so the ramp's very first value must be
    // there.
    EXPECT_EQ(seen.front(), 0);
    for (std::size_t i = 1; i < seen.size(); ++i)
        ASSERT_EQ(seen[i], seen[i - 1] + 1) << "missing after value " << seen[i - 1];
}

TEST(MqttSimulatorRun, WaitsForABrokerThatIsNotThereYet) {
    QTemporaryDir dir;
    const QString scenario = writeScenario(dir, "spaet.sim", "zahl 5 konstant offset=4 rate=20\n");
    TestBroker broker;
    // Starting the broker once fixes the port the simulator is told. The later start must use the
    // same port, or the simulator would go on trying the wrong one.
    ASSERT_TRUE(broker.start()) << broker.error().toStdString();  // its port, then it goes
    broker.stop();
    QProcess sim;
    ASSERT_TRUE(startSim(sim, mqttArgs(broker, {QStringLiteral("--verbose"), scenario})));
    EXPECT_TRUE(awaitLine(sim, QStringLiteral("Broker auf 127.0.0.1:%1 nicht erreichbar (die Gegenstelle hat die "
                                              "Verbindung abgelehnt); neuer Versuch alle 0,5 s")
                                   .arg(broker.port())));
    ASSERT_TRUE(broker.start()) << broker.error().toStdString();
    // The same process connects on one of its own retries; it is not started again.
    EXPECT_TRUE(awaitLine(sim, connected()));
    TestMqttClient panel;
    // Here the panel subscribes after the device has connected. The constant comes 20 times a
    // second, so missing the first ones does no harm.
    ASSERT_TRUE(startPanel(panel, broker, {"telorix/geraet"}));
    EXPECT_TRUE(awaitMessage(panel, "telorix/geraet", "#5F4;"));
    EXPECT_EQ(endSim(sim), 0);
}

// Away the device leaves the broker (no loss of the broker to tell) and is
// silent; back it connects and talks again.
TEST(MqttSimulatorRun, GoesAwayAndComesBack) {
    QTemporaryDir dir;
    const QString scenario = writeScenario(dir, "weg.sim", "zahl 5 konstant offset=4 rate=50\nantwort 10 -> 11\n");
    TestBroker broker;
    ASSERT_TRUE(broker.start()) << broker.error().toStdString();
    TestMqttClient panel;
    ASSERT_TRUE(startPanel(panel, broker, {"telorix/geraet"}));
    QProcess sim;
    ASSERT_TRUE(startSim(sim, mqttArgs(broker, {QStringLiteral("--drop-after"), QStringLiteral("0,8"),
                                                QStringLiteral("--back-after"), QStringLiteral("0,8"), scenario})));
    ASSERT_TRUE(awaitLine(sim, connected()));
    ASSERT_TRUE(awaitMessage(panel, "telorix/geraet", "#5F4;"));
    ASSERT_TRUE(awaitLine(sim, wentAway()));
    // Messages already under way may still arrive, so the count is taken after a short pause. 200
    // + 300 ms stays below the 800 ms away, and a message in the second part would be one sent
    // while away.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // what was on its way
    const std::size_t whileAway = panel.messages().size();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // still away: 0,8 s
    EXPECT_EQ(panel.messages().size(), whileAway);
    // The simulator's client id contains its process id, which QProcess knows only while the
    // program runs, so this has to come before endSim().
    EXPECT_TRUE(broker.log().contains(QStringLiteral("Client telorix-sim-%1 disconnected").arg(sim.processId())))
        << broker.log().toStdString();

    // The next lines: back, and connected; no loss in between.
    QElapsedTimer t;
    t.start();
    QStringList lines;
    // Collects the lines unfiltered, since waiting for one text could pass over a report of a lost
    // broker in between. canReadLine() keeps half a line from being taken, and the time limit ends
    // the loop if nothing comes.
    while (lines.size() < 2 && t.elapsed() < 5000) {
        sim.waitForReadyRead(50);
        while (sim.canReadLine())
            lines << QString::fromUtf8(sim.readLine()).trimmed();
    }
    EXPECT_EQ(lines, (QStringList{cameBack(), connected()}));
    TestMqttClient sender;
    ASSERT_EQ(sender.connect(broker.port()), 0);
    // An answer shows that the device has subscribed to its command topic again and not merely
    // resumed sending. "#11F1;" has not occurred before, so an old message can't satisfy the wait.
    ASSERT_TRUE(sender.publish("telorix/panel", "#10F1;", 1));
    EXPECT_TRUE(awaitMessage(panel, "telorix/geraet", "#11F1;"));
    EXPECT_EQ(endSim(sim), 0);
}

TEST(MqttSimulatorRun, FloodsAndEndsAfterItsDuration) {
    TestBroker broker;
    ASSERT_TRUE(broker.start()) << broker.error().toStdString();
    TestMqttClient panel;
    ASSERT_TRUE(startPanel(panel, broker, {"telorix/geraet"}));
    QProcess sim;
    // Without a scenario the flood sends on channel 1, which the last loop checks. The 2.5 s must
    // cover connecting and the full second measured below.
    ASSERT_TRUE(startSim(sim, mqttArgs(broker, {QStringLiteral("--flood"), QStringLiteral("2000"),
                                                QStringLiteral("--duration"), QStringLiteral("2,5")})));
    ASSERT_TRUE(awaitLine(sim, connected()));
    ASSERT_TRUE(panel.waitFor(1));
    // Counting starts after the first message, so the time taken to connect does not lower the
    // rate.
    const std::size_t start = panel.messages().size();
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const double perSecond = static_cast<double>(panel.messages().size() - start);
    // The wide margin, 1400 to 2600, allows for a busy machine and a sleep that lasts longer than
    // asked.
    EXPECT_NEAR(perSecond, 2000, 600);
    ASSERT_TRUE(sim.waitForFinished(5000));
    // An exit code means something only after a normal exit, so this is checked first.
    EXPECT_EQ(sim.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(sim.exitCode(), 0);
    EXPECT_TRUE(sim.readAll().contains("beendet"));
    for (const std::string& c : on(panel.messages(), "telorix/geraet"))
        ASSERT_EQ(c.rfind("#1F", 0), 0u) << c;
}

TEST(MqttSimulatorRun, RefusesMistakesWithExitCode2) {
    // No broker is started: these calls have to fail on their arguments alone.
    const QString mqtt = QStringLiteral("--mqtt"), broker = QStringLiteral("127.0.0.1:1883");
    const QString flood = QStringLiteral("--flood"), ten = QStringLiteral("10");
    // Each call has a flood as its source of commands, so no scenario is needed and the one
    // mistake is what remains to report. Channel 0 lies just below the allowed 1 to 999.
    const struct {
        QStringList args;
        QString says;
    } cases[] = {
        {{mqtt, QStringLiteral("192.0.2.7:1883"), flood, ten},
         QStringLiteral("192.0.2.7 ist keine Loopback-Adresse; der Simulator spricht nur mit diesem Rechner")},
        {{mqtt, broker, QStringLiteral("--value-topic"), QStringLiteral("haus/temp"), flood, ten},
         QStringLiteral("--value-topic braucht THEMA=KANAL")},
        {{mqtt, broker, QStringLiteral("--value-topic"), QStringLiteral("haus/temp=0"), flood, ten},
         QStringLiteral("der Kanal muss eine ganze Zahl von 1 bis 999 sein")},
        {{mqtt, broker, QStringLiteral("--qos"), QStringLiteral("2"), flood, ten},
         QStringLiteral("--qos braucht 0 oder 1")},
        {{QStringLiteral("--topic"), QStringLiteral("a/b"), flood, ten}, QStringLiteral("--topic geht nur mit --mqtt")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        QProcess sim;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The expected texts are German, so the language is set here and does not depend on the
        // machine running the test.
        env.insert(QStringLiteral("LANGUAGE"), QStringLiteral("de"));
        sim.setProcessEnvironment(env);
        sim.start(QStringLiteral(TELORIX_SIM_BIN), c.args);
        ASSERT_TRUE(sim.waitForFinished(5000));
        // Checked together with the text, so a program that prints the message but ends with
        // another code does not pass.
        EXPECT_EQ(sim.exitCode(), 2);
        const QString err = QString::fromUtf8(sim.readAllStandardError());
        EXPECT_TRUE(err.contains(c.says)) << err.toStdString();
    }
}

} // namespace
