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

class PortRecordsTest : public PortsTest {
protected:
    void SetUp() override {
        PortsTest::SetUp();
        records = std::make_unique<TPortRecords>(Ports, Types, fileRecords);
        ASSERT_TRUE(dir.isValid());
    }
    void TearDown() override {
        records.reset();
        PortsTest::TearDown();
    }
    // Writes Text as the project file and loads it.
    void Load(const QByteArray& Text) {
        const QString path = dir.filePath(QStringLiteral("ports.tlrx"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Text);
        f.close();
        QString reason;
        ASSERT_TRUE(TFileLoad::LoadProject(path, fileRecords, nullptr, reason));
    }
    QByteArray Saved() const {
        return TFileLoad::ProjectText([this](TRecordWriter& Out) { records->WriteAll(Out); });
    }
    static QByteArray Lines(std::initializer_list<const char*> L) {
        QByteArray b;
        for (const char* s : L)
            b += QByteArray(s) + "\r\n";
        return b;
    }

    const std::vector<TPortRecordFactory> Types{&BuildPortRecord<TComPort>,
                                                &BuildPortRecord<TUdpPort>};
    TProjectRecords fileRecords;
    std::unique_ptr<TPortRecords> records;
    QTemporaryDir dir;
};

TEST_F(PortRecordsTest, NewPortsWriteTheirDefaults) {
    Ports.Add<TComPort>();
    Ports.Add<TUdpPort>();
    EXPECT_EQ(Saved(), Lines({"PXCOMPORT", "port \"/dev/ttyUSB0\"", "baudrate 115200", "databit 8",
                              "parity \"N\"", "stopbit 0", "filterActive false",
                              "filterBounds x=50 y=999", "PXUDPPORT", "ip \"192.168.2.8\"",
                              "port \"15005\"", "clientIp \"192.168.2.7\"", "clientPort \"15005\"",
                              "filterActive false", "filterBounds x=50 y=999"}));
}

TEST_F(PortRecordsTest, BothKindsRoundTrip) {
    auto* c = Ports.Add<TComPort>();
    Apply(c, &TComPortSettings::SetPortName, QStringLiteral("/dev/ttyS3"));
    Apply(c, &TComPortSettings::SetBaudRate, 9600);
    Apply(c, &TComPortSettings::SetDataBits, 7);
    Apply(c, &TComPortSettings::SetParity, QStringLiteral("E"));
    Apply(c, &TComPortSettings::SetStopBits, 2);
    c->SetFilterActive(true);
    c->SetFilterLow(100);
    c->SetFilterHigh(200);
    auto* u = Ports.Add<TUdpPort>();
    Apply(u, &TUdpPortSettings::SetLocalIP, QStringLiteral("127.0.0.1"));
    Apply(u, &TUdpPortSettings::SetLocalPort, QStringLiteral("15010"));
    Apply(u, &TUdpPortSettings::SetClientIP, QStringLiteral("127.0.0.1"));
    Apply(u, &TUdpPortSettings::SetClientPort, QStringLiteral("15011"));
    u->SetFilterLow(60);
    u->SetFilterHigh(70);
    const QByteArray text = Saved();
    EXPECT_EQ(text, Lines({"PXCOMPORT", "port \"/dev/ttyS3\"", "baudrate 9600", "databit 7",
                           "parity \"E\"", "stopbit 2", "filterActive true",
                           "filterBounds x=100 y=200", "PXUDPPORT", "ip \"127.0.0.1\"",
                           "port \"15010\"", "clientIp \"127.0.0.1\"", "clientPort \"15011\"",
                           "filterActive false", "filterBounds x=60 y=70"}));

    Ports.RemoveAll();
    Load(text);
    ASSERT_EQ(Ports.PortCount(), 2);
    auto* c2 = qobject_cast<TComPort*>(Ports.At(0));
    auto* u2 = qobject_cast<TUdpPort*>(Ports.At(1));
    ASSERT_TRUE(c2);
    ASSERT_TRUE(u2);
    EXPECT_NE(records->RecordOf(c2), nullptr);
    EXPECT_EQ(records->RecordOf(c2)->Key, "PXCOMPORT");
    EXPECT_EQ(records->RecordOf(u2)->Key, "PXUDPPORT");
    EXPECT_EQ(Saved(), text);
}

TEST_F(PortRecordsTest, ALoadedRecordAddsAPortBehindTheOthers) {
    auto* first = Ports.Add<TComPort>();
    Load(Lines({"PXUDPPORT", "ip \"127.0.0.1\"", "PXCOMPORT", "port \"/dev/ttyACM0\""}));
    ASSERT_EQ(Ports.PortCount(), 3);
    EXPECT_EQ(Ports.At(0), first);
    ASSERT_TRUE(qobject_cast<TUdpPort*>(Ports.At(1)));
    ASSERT_TRUE(qobject_cast<TComPort*>(Ports.At(2)));
    QString ip, name;
    ip = static_cast<TUdpPort*>(Ports.At(1))->Settings().GetLocalIP();
    name = static_cast<TComPort*>(Ports.At(2))->Settings().GetPortName();
    EXPECT_EQ(ip, "127.0.0.1");
    EXPECT_EQ(name, "/dev/ttyACM0");
    // Missing entries keep the defaults.
    QString port;
    port = static_cast<TUdpPort*>(Ports.At(1))->Settings().GetLocalPort();
    EXPECT_EQ(port, "15005");
}

TEST_F(PortRecordsTest, InvalidValuesKeepTheDefaults) {
    Load(Lines({"PXCOMPORT", "port \"/dev/ttyACM1\"", "baudrate fast", "databit 9", "parity \"x\"",
                "stopbit 7", "filterActive maybe", "filterBounds x=5 y=2000"}));
    ASSERT_EQ(Ports.PortCount(), 1);
    EXPECT_EQ(Saved(), Lines({"PXCOMPORT", "port \"/dev/ttyACM1\"", "baudrate 115200", "databit 8",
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
        Ports.RemoveAll();
        Load(Lines({"PXCOMPORT", c.line}));
        ASSERT_EQ(Ports.PortCount(), 1);
        QString p;
        p = static_cast<TComPort*>(Ports.At(0))->Settings().GetParity();
        EXPECT_EQ(p, QString::fromLatin1(c.parity));
    }
}

// Each records object adds one record per type to the project's records
// and takes them away again: a header read after it went makes no port of
// a manager that may be gone.
TEST_F(PortRecordsTest, RecordsLiveWithTheirOwner) {
    Ports.Add<TComPort>();
    EXPECT_EQ(fileRecords.Find("PXCOMPORT"), records->RecordOf(Ports.At(0)));
    EXPECT_NE(fileRecords.Find("PXUDPPORT"), nullptr);
    records.reset();
    EXPECT_EQ(fileRecords.Find("PXCOMPORT"), nullptr);
    EXPECT_EQ(fileRecords.Find("PXUDPPORT"), nullptr);
    Load(Lines({"PXUDPPORT"}));
    EXPECT_EQ(Ports.PortCount(), 1);
    records = std::make_unique<TPortRecords>(Ports, Types, fileRecords);
    Load(Lines({"PXUDPPORT"}));
    EXPECT_EQ(Ports.PortCount(), 2); // into this manager
}

} // namespace
