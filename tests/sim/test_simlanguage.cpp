// telorix-sim speaks the system's language, or the one --lang asks for: its
// help, its mistakes and the lines of a run. German stays as it always was.
#include "LeftoverGerman.h"
#include "LoopbackUdp.h"
#include "SimProcess.h"

#include <gtest/gtest.h>

#include <QProcessEnvironment>

namespace {

// A system whose language is Lang (a locale name as LANG has it).
void speak(QProcess& sim, const char* lang) {
    // Call this before the process starts, as the environment is handed over at the start. The
    // three removed variables normally outrank LANG, so one inherited from the developer's shell
    // would decide the language instead of lang.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* other : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"})
        env.remove(QString::fromLatin1(other));
    env.insert(QStringLiteral("LANG"), QString::fromLatin1(lang));
    sim.setProcessEnvironment(env);
}

struct Finished {
    // Stays -1 when the program did not start or did not end in time, which matches neither of the
    // exit codes 0 and 2 the tests expect.
    int code = -1;
    QByteArray out;
    QString err;
};

// Waits at most five seconds. On a timeout the empty result goes back, and the QProcess destructor
// kills a program that is still running. The standard output stays as raw bytes so the help can be
// compared exactly.
Finished run(const char* lang, const QStringList& args) {
    QProcess sim;
    speak(sim, lang);
    sim.start(QStringLiteral(TELORIX_SIM_BIN), args);
    Finished f;
    if (!sim.waitForFinished(5000))
        return f;
    f.code = sim.exitCode();
    f.out = sim.readAllStandardOutput();
    f.err = QString::fromUtf8(sim.readAllStandardError());
    return f;
}

QByteArray germanHelp() {
    QFile f(QStringLiteral(TELORIX_SIM_DATA "/help_de.txt"));
    // A file that can't be opened gives a visible marker instead of an empty text, so it can't
    // pass as equal to a program that printed nothing.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

TEST(SimLanguage, HelpFollowsTheSystemAndTheCommandLine) {
    const QString help = QStringLiteral("--help"), lang = QStringLiteral("--lang");
    // German is what other languages get too, here French and the C locale. --lang wins over the
    // system in both directions and works before or after --help.
    const struct {
        const char* lang;
        QStringList args;
        bool english;
    } cases[] = {
        {"de_DE.UTF-8", {help}, false},
        {"en_US.UTF-8", {help}, true},
        {"en_GB.UTF-8", {help}, true},
        {"fr_FR.UTF-8", {help}, false},
        {"C.UTF-8", {help}, false},
        {"de_DE.UTF-8", {help, lang, QStringLiteral("en")}, true},
        {"en_US.UTF-8", {lang, QStringLiteral("de"), help}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((QString::fromLatin1(c.lang) + QLatin1Char(' ') + c.args.join(' ')).toStdString());
        const Finished f = run(c.lang, c.args);
        EXPECT_EQ(f.code, 0);
        // The German help must match its file byte for byte. The English one is checked by its
        // first line, its key parts and a search for German words left in it.
        if (!c.english) {
            EXPECT_EQ(f.out.toStdString(), germanHelp().toStdString());
            continue;
        }
        const QString out = QString::fromUtf8(f.out);
        EXPECT_TRUE(out.startsWith(QStringLiteral("Usage: telorix-sim [options] SCENARIO\n"))) << f.out.toStdString();
        for (const char* s : {"zahl CHANNEL WAVE", "antwort CHANNEL -> CHANNEL", "--pty", "--flood N", "--link PATH",
                              "--tcp-server N", "--tcp-connect HOST:PORT", "--mqtt HOST:PORT", "--topic T",
                              "--listen-topic T", "--value-topic T=C", "--qos 0|1", "--drop-after S", "--back-after S",
                              "--lang de|en", "device disconnected", "every 0.5 s", "Exit code: 0"})
            EXPECT_TRUE(out.contains(QString::fromUtf8(s))) << s;
        EXPECT_EQ(leftoverGerman(out).toStdString(), "");
    }
}

TEST(SimLanguage, MistakesInTheChosenLanguage) {
    QTemporaryDir dir;
    const QString broken = writeScenario(dir, "broken.sim", "zahl 5 sinus\nzahl 6 sinus rate=fast\n");
    const QString lang = QStringLiteral("--lang"), en = QStringLiteral("en");
    // The first two cases expect the same text, once through --lang and once through the system. A
    // wrong --lang value can't choose a language, so its own message comes in the system's. With
    // --lang de before it, an unknown option is reported in German on an English system.
    const struct {
        const char* lang;
        QStringList args;
        QString says;
    } cases[] = {
        {"de_DE.UTF-8", {lang, en, broken}, broken + QStringLiteral(":2: invalid number \"fast\" for rate")},
        {"en_US.UTF-8", {broken}, broken + QStringLiteral(":2: invalid number \"fast\" for rate")},
        {"en_US.UTF-8", {dir.filePath(QStringLiteral("missing.sim"))}, QStringLiteral("missing.sim: does not exist")},
        {"en_US.UTF-8", {QStringLiteral("--duration"), QStringLiteral("0"), broken},
         QStringLiteral("--duration needs a number from 0.001 to")},
        {"en_US.UTF-8", {lang, QStringLiteral("fr"), broken}, QStringLiteral("--lang needs de or en")},
        {"de_DE.UTF-8", {lang, QStringLiteral("fr"), broken}, QStringLiteral("--lang braucht de oder en")},
        {"en_US.UTF-8", {lang, QStringLiteral("de"), QStringLiteral("--flut")},
         QStringLiteral("unbekannte Option --flut (Hilfe: telorix-sim --help)")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((QString::fromLatin1(c.lang) + QLatin1Char(' ') + c.args.join(' ')).toStdString());
        const Finished f = run(c.lang, c.args);
        EXPECT_EQ(f.code, 2);
        // Looks for a part only, so stderr may hold more around the message, such as the directory
        // before missing.sim.
        EXPECT_TRUE(f.err.contains(c.says)) << f.err.toStdString();
    }
}

TEST(SimLanguage, ARunTellsItsLinesInEnglish) {
    // Port 0 lets the system pick a free port, which boundPort() then reads back. The socket stays
    // open through the run so the simulator has a peer to send to.
    const int panel = bindLoopback(0);
    const int simPort = freeUdpPort();
    QTemporaryDir dir;
    const QString scenario = writeScenario(dir, "steady.sim", "zahl 5 konstant offset=4 rate=50\n");
    QProcess sim;
    speak(sim, "en_US.UTF-8");
    ASSERT_TRUE(startSim(sim, {QStringLiteral("--port"), QString::number(simPort), QStringLiteral("--peer"),
                               QString::number(boundPort(panel)), QStringLiteral("--drop-after"),
                               QStringLiteral("0.3"), QStringLiteral("--back-after"), QStringLiteral("0.3"), scenario}))
        << sim.readAllStandardError().toStdString();
    // readLine() does not wait, so this relies on startSim() returning only once the first line is
    // there.
    const QString first = QString::fromUtf8(sim.readLine());
    EXPECT_EQ(first.toStdString(), QStringLiteral("telorix-sim: UDP on 127.0.0.1: simulator on port %1, panel on port "
                                                  "%2; stop with Ctrl+C\n")
                                       .arg(simPort)
                                       .arg(boundPort(panel))
                                       .toStdString());
    EXPECT_TRUE(awaitLine(sim, QStringLiteral("telorix-sim: device disconnected")));
    EXPECT_TRUE(awaitLine(sim, QStringLiteral("telorix-sim: device back")));
    // The simulator is ended before the rest of its output is read, since the summary is its
    // closing line.
    EXPECT_EQ(endSim(sim), 0);
    const QString last = QString::fromUtf8(sim.readAllStandardOutput());
    EXPECT_TRUE(last.contains(QStringLiteral("telorix-sim: ended, "))) << last.toStdString();
    // The panel socket sends nothing, so 0 received is certain. The number sent depends on timing
    // and is left open.
    EXPECT_TRUE(last.contains(QStringLiteral(" commands sent, 0 received"))) << last.toStdString();
    ::close(panel);
}

} // namespace
