// What a port's failure says in German: the box after a failed connect, the
// message box of a port that fails during a run, and the log.
#include "AppFixture.h"

#include "PortErrorWords.h"
#include "ComPort.h"
#include "FileHandling.h"
#include "InterfacePage.h"
#include "PortBox.h"
#include "ProgramRun.h"
#include "TestBroker.h"
#include "RunCycle.h"
#include "PageSwitch.h"
#include "SystemError.h"
#include "PageTabBar.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>

namespace {

// Checks how a port's fault becomes a German sentence, first in the text functions alone and then
// in the running window. A fault carries its kind, an error number, the end concerned and that
// end's address; portErrorText turns these into a prefix naming the end and a reason, and
// portMessageText puts LastError and the number before the same sentence. The window tests set up
// a port, select the run page, click the connect button and read the log or the port's box. Their
// checks follow the click without waiting, so the attempt must have ended by the time the click
// returns.
TEST(PortErrorWords, EachFaultInTheWordsTheUserKnows) {
    using E = PortError;
    using End = PortEnd;
    // The kind usually decides the words: CannotResolve reads the same with EINVAL and
    // EADDRNOTAVAIL. ConnectionLost takes them from the error number instead, so EIO, ENODEV and
    // EBADF give three different reasons. The end matters too, as a refused connection reads
    // differently for a broker than for another peer. None gives an empty text, without even the
    // device's name. Append new rows at the end, because the row with index 20 is used again after
    // the loop.
    const struct {
        PortFault fault;
        const char* box;
    } cases[] = {
        {{E::None, 0, End::Device, "/dev/ttyUSB0", {}, PortStage::Connect}, ""},
        {{E::NotFound, ENOENT, End::Device, "/dev/ttyUSB0", {}, PortStage::Connect},
         "/dev/ttyUSB0: existiert nicht"},
        {{E::PermissionDenied, EACCES, End::Device, "/dev/ttyS0", {}, PortStage::Connect},
         "/dev/ttyS0: Zugriff verweigert (fehlende Berechtigung)"},
        {{E::Busy, EBUSY, End::Device, "/dev/ttyACM0", {}, PortStage::Connect},
         "/dev/ttyACM0: wird gerade von einem anderen Programm benutzt"},
        {{E::DeviceMissing, ENXIO, End::Device, "/dev/ttyUSB1", {}, PortStage::Connect},
         "/dev/ttyUSB1: das Gerät ist nicht vorhanden"},
        {{E::NotASerialLine, ENOTTY, End::Device, "/dev/null", {}, PortStage::Connect},
         "/dev/null: ist keine serielle Schnittstelle"},
        {{E::UnsupportedSettings, EINVAL, End::Device, "/dev/ttyS1", {}, PortStage::Connect},
         "/dev/ttyS1: ungültige Einstellung"},
        {{E::IoError, EIO, End::Device, "/dev/ttyUSB0", {}, PortStage::Connect},
         "/dev/ttyUSB0: Ein-/Ausgabefehler am Gerät"},
        {{E::Other, EISDIR, End::Device, "/dev", {}, PortStage::Connect},
         "/dev: ist ein Ordner, keine Datei"},
        {{E::AddressInUse, EADDRINUSE, End::UdpLocal, "127.0.0.1", "15005", PortStage::Connect},
         "UDP-Port 15005 auf 127.0.0.1: die Adresse oder der Port wird schon benutzt"},
        {{E::AddressNotLocal, EADDRNOTAVAIL, End::UdpLocal, "192.168.2.8", "15005",
          PortStage::Connect},
         "UDP-Port 15005 auf 192.168.2.8: die Adresse gehört nicht zu diesem Rechner"},
        {{E::CannotResolve, EINVAL, End::UdpLocal, "127.0.0.1", "abc", PortStage::Connect},
         "UDP-Port abc auf 127.0.0.1: Adresse oder Portnummer ungültig oder unbekannt"},
        {{E::CannotResolve, EADDRNOTAVAIL, End::Peer, "gibtsnicht", "15006", PortStage::Connect},
         "Gegenstelle gibtsnicht Port 15006: Adresse oder Portnummer ungültig oder unbekannt"},
        {{E::NetworkUnreachable, ENETUNREACH, End::Peer, "10.1.1.1", "1", PortStage::Connect},
         "Gegenstelle 10.1.1.1 Port 1: das Netz ist nicht erreichbar"},
        {{E::ConnectionRefused, ECONNREFUSED, End::Peer, "::1", "7", PortStage::Connect},
         "Gegenstelle ::1 Port 7: die Gegenstelle hat die Verbindung abgelehnt"},
        {{E::TimedOut, ETIMEDOUT, End::Peer, "127.0.0.1", "4001", PortStage::Connect},
         "Gegenstelle 127.0.0.1 Port 4001: die Gegenstelle antwortet nicht (Zeitüberschreitung)"},
        {{E::HostUnreachable, EHOSTUNREACH, End::Peer, "geraet", "23", PortStage::Connect},
         "Gegenstelle geraet Port 23: die Gegenstelle ist nicht erreichbar"},
        {{E::AddressInUse, EADDRINUSE, End::TcpLocal, "0.0.0.0", "4001", PortStage::Connect},
         "TCP-Port 4001 auf 0.0.0.0: die Adresse oder der Port wird schon benutzt"},
        {{E::ClosedByPeer, 0, End::Peer, "127.0.0.1", "4001", PortStage::Receive},
         "Gegenstelle 127.0.0.1 Port 4001: die Gegenstelle hat die Verbindung beendet"},
        {{E::ConnectionLost, ECONNRESET, End::Peer, "127.0.0.1", "4001", PortStage::Receive},
         "Gegenstelle 127.0.0.1 Port 4001: die Gegenstelle hat die Verbindung abgebrochen"},
        {{E::ConnectionLost, EIO, End::Device, "/dev/pts/3", {}, PortStage::Receive},
         "/dev/pts/3: Ein-/Ausgabefehler am Gerät"},
        {{E::ConnectionLost, ENODEV, End::Device, "/dev/ttyUSB0", {}, PortStage::Receive},
         "/dev/ttyUSB0: das Gerät ist nicht vorhanden"},
        {{E::ConnectionLost, EBADF, End::Device, "/dev/ttyUSB0", {}, PortStage::Receive},
         "/dev/ttyUSB0: Systemfehler 9 (Bad file descriptor)"},
        {{E::ConnectionRefused, ECONNREFUSED, End::Broker, "localhost", "1883", PortStage::Connect},
         "Broker localhost Port 1883: der Broker nimmt keine Verbindung an (läuft er?)"},
        {{E::ClosedByPeer, 0, End::Broker, "127.0.0.1", "1883", PortStage::Receive},
         "Broker 127.0.0.1 Port 1883: der Broker hat die Verbindung beendet"},
        {{E::NotAuthorized, 0, End::Broker, "broker", "1883", PortStage::Connect},
         "Broker broker Port 1883: der Broker lehnt Benutzername oder Kennwort ab"},
        {{E::TlsFailed, 0, End::Broker, "broker", "8883", PortStage::Connect, "certificate verify failed"},
         "Broker broker Port 8883: das Zertifikat des Brokers wird nicht anerkannt (certificate verify "
         "failed)"},
        {{E::TlsFailed, 0, End::Broker, "broker", "8883", PortStage::Connect, "wrong version number"},
         "Broker broker Port 8883: keine verschlüsselte Verbindung (wrong version number)"},
        {{E::FileUnreadable, 0, End::Broker, "broker", "8883", PortStage::Connect, "/etc/ca.crt"},
         "Broker broker Port 8883: die Datei „/etc/ca.crt“ kann nicht gelesen werden"},
        {{E::SubscribeRefused, 0, End::Broker, "broker", "1883", PortStage::Connect, "anlage/#"},
         "Broker broker Port 1883: der Broker erlaubt nicht, „anlage/#“ zu abonnieren"},
        {{E::ClientIdTaken, 0, End::Broker, "broker", "1883", PortStage::Receive, "leitstand"},
         "Broker broker Port 1883: eine andere Verbindung hat sich mit derselben Client-ID "
         "„leitstand“ angemeldet"},
        {{E::BrokerRefused, 0, End::Broker, "broker", "1883", PortStage::Connect, "Server unavailable"},
         "Broker broker Port 1883: der Broker hat die Verbindung abgelehnt (Server unavailable)"},
    };
    // The trace shows the expected sentence when a row fails, since all rows share one check. The
    // literals hold umlauts and German quotation marks as UTF-8 bytes and must be decoded as such
    // before comparing.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        EXPECT_EQ(portErrorText(c.fault), QString::fromUtf8(c.box));
    }
    // A running port's message: the number as it always was, then the words.
    EXPECT_EQ(portMessageText(cases[20].fault),
              QStringLiteral("LastError:5\n\n/dev/pts/3: Ein-/Ausgabefehler am Gerät"));
    // The same fault kind, number and end as in the table, now at the Receive stage: the sentence
    // stays the same and only the LastError line comes before it. The number is filled in from
    // EACCES, so the test does not depend on its value.
    EXPECT_EQ(portMessageText({E::PermissionDenied, EACCES, End::Device, "/dev/ttyS0", {},
                               PortStage::Receive}),
              QStringLiteral("LastError:%1\n\n/dev/ttyS0: Zugriff verweigert (fehlende "
                             "Berechtigung)")
                  .arg(EACCES));
}

// Whatever number the system gives, the port says what the program always
// said for it.
TEST(PortErrorWords, EveryErrorNumberKeepsItsWords) {
    // Runs through the numbers 0 to 133 without a gap, so a number that portErrorOf assigns to a
    // kind of its own is held to the same words as one that it does not.
    for (int e = 0; e < 134; ++e) {
        SCOPED_TRACE(e);
        // Going through the kind must not change the words: the number is sorted into a PortError
        // and has to come back as the text systemErrorText gives. Zero is the exception, as it
        // means no error and yields no reason.
        EXPECT_EQ(portErrorReason(portErrorOf(e), e), e == 0 ? QString() : systemErrorText(e));
        // A lost connection passes the number's text straight through. Here zero is no exception:
        // the result must equal systemErrorText(0), not the empty text expected above.
        EXPECT_EQ(portErrorReason(PortError::ConnectionLost, e), systemErrorText(e));
    }
}

// The log names a failed connect by its number, the system's own text and
// the words of the box.
QStringList* loggedPorts = nullptr;
// Qt takes a plain function as its message handler, so the list to fill is reached through
// loggedPorts and not through a capture. Only the category telorix.ports is collected; other
// messages are dropped while this handler is installed, because nothing is passed on to the
// previous one.
void collectPortLog(QtMsgType, const QMessageLogContext& C, const QString& M) {
    if (loggedPorts && C.category && QByteArray(C.category) == "telorix.ports")
        *loggedPorts << M;
}

TEST_F(AppTest, AFailedConnectIsLoggedWithTheSystemsText) {
    // The cast is unchecked, so this relies on the form's first port being a ComPort. The device
    // name is one that no system should have, which makes opening it fail with ENOENT.
    apply(static_cast<ComPort*>(form->ports->at(0)), &ComPortSettings::setPortName,
          QStringLiteral("/dev/ttyTelorixMissing"));
    form->mainTabs->selectTab(PageSwitch::PageRun);
    QStringList logged;
    // The list is local, so the pointer is set before the handler goes in and cleared after the
    // old handler is back. The handler is in place for the click alone, which keeps messages from
    // the setup out of the count below.
    loggedPorts = &logged;
    const QtMessageHandler before = qInstallMessageHandler(collectPortLog);
    QTest::mouseClick(form->buttonConnect, Qt::LeftButton);
    qInstallMessageHandler(before);
    loggedPorts = nullptr;
    EXPECT_FALSE(form->runCycle->connected());
    // Exactly one entry: a second message for the same failed connect would be an error too. It
    // has to be an ASSERT because the next check reads logged[0].
    ASSERT_EQ(logged.size(), 1);
    // With ENOENT being 2 and an English system text this reads "LastError:2 (No such file or
    // directory) /dev/ttyTelorixMissing: existiert nicht". The middle part follows the system's
    // locale, so it is fetched from strerror and not written out.
    EXPECT_EQ(logged[0], QStringLiteral("LastError:%1 (%2) /dev/ttyTelorixMissing: existiert nicht")
                             .arg(ENOENT)
                             .arg(QString::fromLocal8Bit(std::strerror(ENOENT))));
    EXPECT_TRUE(messages.isEmpty()); // the box says it, no message box
}

// Named for the broker it starts: a child process (see scripts/test.sh).
class BrokerWordsTest : public AppTest {};

// A broker that refuses: the box says which broker and why, in German, as
// the user meets it after opening a project and clicking "Verbinden".
TEST_F(BrokerWordsTest, ABrokerThatRefusesIsNamedInTheBox) {
    // One broker serves both cases, with a plain port for the password and a TLS port for the
    // certificate. The user is added before the start.
    TestBroker broker({.passwords = true, .tls = true});
    broker.addUser(QStringLiteral("leitstand"), QStringLiteral("richtig"));
    ASSERT_TRUE(broker.start()) << broker.log().toStdString();
    QTemporaryDir dir;
    // The first record names the user but gives no password, so the broker has to turn the login
    // down. The second needs no user: the certificate is checked in the TLS handshake, before any
    // login is sent.
    struct {
        const char* name;
        QString record;
        QString box;
    } const cases[] = {
        {"wrong password",
         QStringLiteral("port \"%1\"\r\nuser \"leitstand\"\r\n").arg(broker.port()),
         QStringLiteral("Broker 127.0.0.1 Port %1: der Broker lehnt Benutzername oder Kennwort ab")
             .arg(broker.port())},
        {"foreign certificate",
         QStringLiteral("port \"%1\"\r\ntls true\r\ncaFile \"%2\"\r\n")
             .arg(broker.tlsPort())
             .arg(broker.foreignCaFile()),
         QStringLiteral("Broker 127.0.0.1 Port %1: das Zertifikat des Brokers wird nicht anerkannt "
                        "(certificate verify failed)")
             .arg(broker.tlsPort())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString project = dir.filePath(QStringLiteral("station.tlrx"));
        // The case's lines go between the host and the PXSHEET record, so they belong to the
        // port's record, and each must end with its own line break. Both cases write to the same
        // path, the second replacing the first.
        ASSERT_TRUE(writeProjectFile(project, QStringLiteral("PXMQTTPORT\r\nhost \"127.0.0.1\"\r\n") +
                                                  c.record + QStringLiteral("PXSHEET\r\nname \"A\"\r\n")));
        ASSERT_TRUE(form->fileHandling->openFile(project));
        form->mainTabs->selectTab(PageSwitch::PageRun);
        QTest::mouseClick(form->buttonConnect, Qt::LeftButton);
        EXPECT_FALSE(form->runCycle->connected());
        // The project has one port, so there must be one box, also after the second project was
        // opened over the first. This guards the index in the next line.
        ASSERT_EQ(form->interfaceSheet->portBoxList.size(), 1u);
        const QLabel* state = form->interfaceSheet->portBoxList[0]->stateLabel;
        // The sentence may stand in the label or in its tooltip, and either will do. Both are
        // printed on failure.
        EXPECT_TRUE(state->text().contains(c.box) || state->toolTip().contains(c.box))
            << state->text().toStdString() << " / " << state->toolTip().toStdString();
    }
}

} // namespace
