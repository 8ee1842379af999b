// The records "PXCOMPORT" and "PXUDPPORT" through the project file framework.

#include "PortTestKit.h"
#include "ComPort.h"
#include "ProjectReader.h"
#include "PortRecords.h"
#include "UdpPort.h"

#include <QFile>
#include <QTemporaryDir>

#include <memory>

using namespace porttest;

namespace {

// Ties a port manager to the records of a project file. PortRecords enters one record per port
// kind into fileRecords; load() reads text through these and makes ports, and saved() turns the
// present ports back into text.
class PortRecordsTest : public PortsTest {
protected:
    void SetUp() override {
        PortsTest::SetUp();
        // The base part comes first because the records work on its port manager.
        records = std::make_unique<PortRecords>(ports, types, fileRecords);
        ASSERT_TRUE(dir.isValid());
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp: the records go before the base clears up what they
        // refer to.
        records.reset();
        PortsTest::TearDown();
    }
    // Writes Text as the project file and loads it.
    void load(const QByteArray& text) {
        const QString path = dir.filePath(QStringLiteral("ports.tlrx"));
        QFile f(path);
        // A failed ASSERT leaves only this helper, not the test that called it, so callers check
        // the port count before they touch a port.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        // Closing writes out what QFile still buffers; the loader opens the file by its path and
        // would otherwise miss it.
        f.close();
        QString reason;
        ASSERT_TRUE(FileLoad::loadProject(path, fileRecords, nullptr, reason));
    }
    QByteArray saved() const {
        // Only the port records are written, so the text holds nothing but ports and can be
        // compared as a whole.
        return FileLoad::projectText([this](RecordWriter& out) { records->writeAll(out); });
    }
    // Each line ends in CR LF, the last one included, as in the saved text. The comparisons are
    // byte for byte.
    static QByteArray lines(std::initializer_list<const char*> L) {
        QByteArray b;
        for (const char* s : L)
            b += QByteArray(s) + "\r\n";
        return b;
    }

    const std::vector<PortRecordFactory> types{&buildPortRecord<ComPort>,
                                                &buildPortRecord<UdpPort>};
    // Declared before records and so destroyed after it, which matters because records takes its
    // entries out of here when it goes.
    ProjectRecords fileRecords;
    std::unique_ptr<PortRecords> records;
    QTemporaryDir dir;
};

TEST_F(PortRecordsTest, NewPortsWriteTheirDefaults) {
    ports.add<ComPort>();
    ports.add<UdpPort>();
    // The entry "port" occurs in both kinds with different content: a device path for the first, a
    // local port number kept as text for the second. The filter bounds are written even while the
    // filter is off.
    EXPECT_EQ(saved(), lines({"PXCOMPORT", "port \"/dev/ttyUSB0\"", "baudrate 115200", "databit 8",
                              "parity \"N\"", "stopbit 0", "filterActive false",
                              "filterBounds x=50 y=999", "PXUDPPORT", "ip \"192.168.2.8\"",
                              "port \"15005\"", "clientIp \"192.168.2.7\"", "clientPort \"15005\"",
                              "filterActive false", "filterBounds x=50 y=999"}));
}

TEST_F(PortRecordsTest, BothKindsRoundTrip) {
    // Nearly every entry gets a value other than its default, so an entry lost on the way would
    // show up. The second port sets bounds but leaves its filter off, which keeps the two entries
    // apart.
    auto* c = ports.add<ComPort>();
    apply(c, &ComPortSettings::setPortName, QStringLiteral("/dev/ttyS3"));
    apply(c, &ComPortSettings::setBaudRate, 9600);
    apply(c, &ComPortSettings::setDataBits, 7);
    apply(c, &ComPortSettings::setParity, QStringLiteral("E"));
    apply(c, &ComPortSettings::setStopBits, 2);
    c->setFilterActive(true);
    c->setFilterLow(100);
    c->setFilterHigh(200);
    auto* u = ports.add<UdpPort>();
    apply(u, &UdpPortSettings::setLocalIP, QStringLiteral("127.0.0.1"));
    apply(u, &UdpPortSettings::setLocalPort, QStringLiteral("15010"));
    apply(u, &UdpPortSettings::setClientIP, QStringLiteral("127.0.0.1"));
    apply(u, &UdpPortSettings::setClientPort, QStringLiteral("15011"));
    u->setFilterLow(60);
    u->setFilterHigh(70);
    const QByteArray text = saved();
    EXPECT_EQ(text, lines({"PXCOMPORT", "port \"/dev/ttyS3\"", "baudrate 9600", "databit 7",
                           "parity \"E\"", "stopbit 2", "filterActive true",
                           "filterBounds x=100 y=200", "PXUDPPORT", "ip \"127.0.0.1\"",
                           "port \"15010\"", "clientIp \"127.0.0.1\"", "clientPort \"15011\"",
                           "filterActive false", "filterBounds x=60 y=70"}));

    // Loading adds to the ports already there, so without this the count below would be 4.
    ports.removeAll();
    load(text);
    ASSERT_EQ(ports.portCount(), 2);
    auto* c2 = qobject_cast<ComPort*>(ports.at(0));
    auto* u2 = qobject_cast<UdpPort*>(ports.at(1));
    ASSERT_TRUE(c2);
    ASSERT_TRUE(u2);
    EXPECT_NE(records->recordOf(c2), nullptr);
    EXPECT_EQ(records->recordOf(c2)->key, "PXCOMPORT");
    EXPECT_EQ(records->recordOf(u2)->key, "PXUDPPORT");
    // Saving the loaded ports must give the same bytes again.
    EXPECT_EQ(saved(), text);
}

TEST_F(PortRecordsTest, ALoadedRecordAddsAPortBehindTheOthers) {
    auto* first = ports.add<ComPort>();
    // The two records stand in the opposite order to the types list: the new ports follow the
    // order in the file.
    load(lines({"PXUDPPORT", "ip \"127.0.0.1\"", "PXCOMPORT", "port \"/dev/ttyACM0\""}));
    ASSERT_EQ(ports.portCount(), 3);
    EXPECT_EQ(ports.at(0), first);
    ASSERT_TRUE(qobject_cast<UdpPort*>(ports.at(1)));
    ASSERT_TRUE(qobject_cast<ComPort*>(ports.at(2)));
    QString ip, name;
    ip = static_cast<UdpPort*>(ports.at(1))->settings().getLocalIP();
    name = static_cast<ComPort*>(ports.at(2))->settings().getPortName();
    EXPECT_EQ(ip, "127.0.0.1");
    EXPECT_EQ(name, "/dev/ttyACM0");
    // Missing entries keep the defaults.
    QString port;
    port = static_cast<UdpPort*>(ports.at(1))->settings().getLocalPort();
    EXPECT_EQ(port, "15005");
}

TEST_F(PortRecordsTest, InvalidValuesKeepTheDefaults) {
    // A bad entry is passed over by itself and neither stops the load nor spoils its neighbours:
    // the valid port name is kept. The bounds are judged one by one, so x = 5 is taken while y =
    // 2000 leaves 999.
    load(lines({"PXCOMPORT", "port \"/dev/ttyACM1\"", "baudrate fast", "databit 9", "parity \"x\"",
                "stopbit 7", "filterActive maybe", "filterBounds x=5 y=2000"}));
    ASSERT_EQ(ports.portCount(), 1);
    EXPECT_EQ(saved(), lines({"PXCOMPORT", "port \"/dev/ttyACM1\"", "baudrate 115200", "databit 8",
                              "parity \"N\"", "stopbit 0", "filterActive false",
                              "filterBounds x=5 y=999"}));
}

TEST_F(PortRecordsTest, ParityIsReadFromItsFirstCharacter) {
    const struct {
        const char* line;
        const char* parity;
    } cases[] = {{"parity \"Odd\"", "O"}, {"parity \"s\"", "S"}, {"parity \"M\"", "M"},
                 {"parity \"\"", "N"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // Empties the manager so that port 0 is the one loaded in this round.
        ports.removeAll();
        load(lines({"PXCOMPORT", c.line}));
        ASSERT_EQ(ports.portCount(), 1);
        QString p;
        p = static_cast<ComPort*>(ports.at(0))->settings().getParity();
        EXPECT_EQ(p, QString::fromLatin1(c.parity));
    }
}

// Each records object adds one record per type to the project's records
// and takes them away again: a header read after it went makes no port of
// a manager that may be gone.
TEST_F(PortRecordsTest, RecordsLiveWithTheirOwner) {
    ports.add<ComPort>();
    EXPECT_EQ(fileRecords.find("PXCOMPORT"), records->recordOf(ports.at(0)));
    EXPECT_NE(fileRecords.find("PXUDPPORT"), nullptr);
    records.reset();
    EXPECT_EQ(fileRecords.find("PXCOMPORT"), nullptr);
    EXPECT_EQ(fileRecords.find("PXUDPPORT"), nullptr);
    // The header is unknown now, yet the load itself still succeeds; it just makes no port, so the
    // count stays 1.
    load(lines({"PXUDPPORT"}));
    EXPECT_EQ(ports.portCount(), 1);
    // The same kinds can be entered again once the earlier records object has gone.
    records = std::make_unique<PortRecords>(ports, types, fileRecords);
    load(lines({"PXUDPPORT"}));
    EXPECT_EQ(ports.portCount(), 2); // into this manager
}

} // namespace
