// The records "PXCOMPORT" and "PXUDPPORT" through the project file framework.

#include "PortTestKit.h"
#include "uComPort.h"
#include "uFileLoader.h"
#include "uPortRecords.h"
#include "uUDPPort.h"

#include <QFile>
#include <QTemporaryDir>

using namespace porttest;

namespace {

class PortRecordsTest : public PortsTest {
protected:
    void SetUp() override {
        PortsTest::SetUp();
        PortsFLInit();
        ASSERT_TRUE(dir.isValid());
    }
    // Writes Text as the project file and loads it.
    void Load(const QByteArray& Text) {
        const QString path = dir.filePath(QStringLiteral("ports.tlrx"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Text);
        f.close();
        SetFileName(path);
        ASSERT_TRUE(TFileLoad::LoadProject());
    }
    static QByteArray Saved() { return TFileLoad::ProjectText(WritePortRecords); }
    static QByteArray Lines(std::initializer_list<const char*> L) {
        QByteArray b;
        for (const char* s : L)
            b += QByteArray(s) + "\r\n";
        return b;
    }

    QTemporaryDir dir;
};

TEST_F(PortRecordsTest, NewPortsWriteTheirDefaults) {
    new TComPort;
    new TUDPPort;
    EXPECT_EQ(Saved(), Lines({"PXCOMPORT", "port \"/dev/ttyUSB0\"", "baudrate 115200", "databit 8",
                              "parity \"N\"", "stopbit 0", "filterActive false",
                              "filterBounds x=50 y=999", "PXUDPPORT", "ip \"192.168.2.8\"",
                              "port \"15005\"", "clientIp \"192.168.2.7\"", "clientPort \"15005\"",
                              "filterActive false", "filterBounds x=50 y=999"}));
}

TEST_F(PortRecordsTest, BothKindsRoundTrip) {
    auto* c = new TComPort;
    c->SetPortName(QStringLiteral("/dev/ttyS3"));
    c->SetBaudRate(9600);
    c->SetDataBits(7);
    c->SetParity(QStringLiteral("E"));
    c->SetStopBits(2);
    c->SetFilterActive(true);
    c->SetFilterLow(100);
    c->SetFilterHigh(200);
    auto* u = new TUDPPort;
    u->SetLocalIP(QStringLiteral("127.0.0.1"));
    u->SetLocalPort(QStringLiteral("15010"));
    u->SetClientIP(QStringLiteral("127.0.0.1"));
    u->SetClientPort(QStringLiteral("15011"));
    u->SetFilterLow(60);
    u->SetFilterHigh(70);
    const QByteArray text = Saved();
    EXPECT_EQ(text, Lines({"PXCOMPORT", "port \"/dev/ttyS3\"", "baudrate 9600", "databit 7",
                           "parity \"E\"", "stopbit 2", "filterActive true",
                           "filterBounds x=100 y=200", "PXUDPPORT", "ip \"127.0.0.1\"",
                           "port \"15010\"", "clientIp \"127.0.0.1\"", "clientPort \"15011\"",
                           "filterActive false", "filterBounds x=60 y=70"}));

    RemoveAllPorts();
    Load(text);
    ASSERT_EQ(PortList.size(), 2u);
    auto* c2 = qobject_cast<TComPort*>(PortList[0]);
    auto* u2 = qobject_cast<TUDPPort*>(PortList[1]);
    ASSERT_TRUE(c2);
    ASSERT_TRUE(u2);
    EXPECT_NE(PortRecordOf(c2), nullptr);
    EXPECT_EQ(PortRecordOf(c2)->Key, "PXCOMPORT");
    EXPECT_EQ(PortRecordOf(u2)->Key, "PXUDPPORT");
    EXPECT_EQ(Saved(), text);
}

TEST_F(PortRecordsTest, ALoadedRecordAddsAPortBehindTheOthers) {
    auto* first = new TComPort;
    Load(Lines({"PXUDPPORT", "ip \"127.0.0.1\"", "PXCOMPORT", "port \"/dev/ttyACM0\""}));
    ASSERT_EQ(PortList.size(), 3u);
    EXPECT_EQ(PortList[0], first);
    ASSERT_TRUE(qobject_cast<TUDPPort*>(PortList[1]));
    ASSERT_TRUE(qobject_cast<TComPort*>(PortList[2]));
    QString ip, name;
    static_cast<TUDPPort*>(PortList[1])->GetLocalIP(ip);
    static_cast<TComPort*>(PortList[2])->GetPortName(name);
    EXPECT_EQ(ip, "127.0.0.1");
    EXPECT_EQ(name, "/dev/ttyACM0");
    // Missing entries keep the defaults.
    QString port;
    static_cast<TUDPPort*>(PortList[1])->GetLocalPort(port);
    EXPECT_EQ(port, "15005");
}

TEST_F(PortRecordsTest, InvalidValuesKeepTheDefaults) {
    Load(Lines({"PXCOMPORT", "port \"/dev/ttyACM1\"", "baudrate fast", "databit 9", "parity \"x\"",
                "stopbit 7", "filterActive maybe", "filterBounds x=5 y=2000"}));
    ASSERT_EQ(PortList.size(), 1u);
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
        RemoveAllPorts();
        Load(Lines({"PXCOMPORT", c.line}));
        ASSERT_EQ(PortList.size(), 1u);
        QString p;
        static_cast<TComPort*>(PortList[0])->GetParity(p);
        EXPECT_EQ(p, QString::fromLatin1(c.parity));
    }
}

TEST_F(PortRecordsTest, RecordsAreBuiltOnce) {
    PortsFLInit();
    new TComPort;
    int com = 0, udp = 0;
    for (const auto& set : FLSetList) {
        com += set->Key == "PXCOMPORT";
        udp += set->Key == "PXUDPPORT";
    }
    EXPECT_EQ(com, 1);
    EXPECT_EQ(udp, 1);
}

} // namespace
