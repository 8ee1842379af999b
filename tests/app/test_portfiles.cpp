// The ports in the project file: each type's settings written under its
// record, read back through the same records, and the example projects
// saved exactly as they were read.
#include "AppFixture.h"

#include "ComPortRows.h"
#include "MqttPortRows.h"
#include "MqttPort.h"
#include "PasswordStore.h"
#include "SmallDisk.h"
#include "TcpPortRows.h"
#include "UdpPortRows.h"
#include "ComPort.h"
#include "MqttPort.h"
#include "TcpPort.h"
#include "InterfacePage.h"
#include "PortBox.h"
#include "PageSwitch.h"
#include "PageTabBar.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

namespace {

class PortFileTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        answer = FileHandling::Answer::Discard;
    }
    QByteArray saveAs(const QString& name) {
        saveName = dir.filePath(name);
        form->fileHandling->saveProjectAs();
        QFile f(saveName);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The port section of a saved project: from the first port record to
    // the first sheet.
    static QByteArray portPart(const QByteArray& text) {
        qsizetype from = -1;
        for (const char* key : {"PXCOMPORT", "PXUDPPORT", "PXTCPPORT", "PXMQTTPORT"}) {
            const qsizetype i = text.indexOf(key);
            if (i >= 0 && (from < 0 || i < from))
                from = i;
        }
        return from < 0 ? QByteArray() : text.mid(from, text.indexOf("PXSHEET") - from);
    }
    static void type(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    InterfacePage* Page() const { return form->interfaceSheet; }

    QTemporaryDir dir;
};

// Settings typed on the interface page go into the file under each type's
// record and keys, and come back from it into new ports of the same types.
TEST_F(PortFileTest, SettingsTypedOnThePageRoundTripThroughTheProjectFile) {
    form->mainTabs->selectTab(PageSwitch::PageInterface);
    QWidget* w = form->window();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([w] { return QApplication::activeWindow() == w; }));
    QTest::mouseClick(form->addPortButtons.at(1), Qt::LeftButton);
    ASSERT_EQ(Page()->portBoxList.size(), 2u);
    auto* com = static_cast<ComPortRows*>(Page()->rows.at(0));
    auto* udp = static_cast<UdpPortRows*>(Page()->rows.at(1));

    QTest::mouseClick(Page()->portBoxList[0], Qt::LeftButton);
    type(com->comboBoxPort->lineEdit(), QStringLiteral("/dev/ttyS3"));
    type(com->comboBoxBaudrate->lineEdit(), QStringLiteral("9600"));
    com->comboBoxDataBits->setCurrentIndex(0);
    emit com->comboBoxDataBits->activated(0);
    com->comboBoxParity->setCurrentIndex(1);
    emit com->comboBoxParity->activated(1);
    com->comboBoxStopBits->setCurrentIndex(1);
    emit com->comboBoxStopBits->activated(1);
    QTest::mouseClick(com->checkBoxFilter, Qt::LeftButton);
    type(com->editA, QStringLiteral("100"));
    type(com->editB, QStringLiteral("200"));

    QTest::mouseClick(Page()->portBoxList[1], Qt::LeftButton);
    type(udp->comboBoxUDPLocalIP->lineEdit(), QStringLiteral("127.0.0.1"));
    type(udp->editUDPLocalPort, QStringLiteral("15010"));
    type(udp->comboBoxUDPClientIP->lineEdit(), QStringLiteral("::1"));
    type(udp->editUDPClientPort, QStringLiteral("15011"));
    type(udp->editB, QStringLiteral("70"));

    const QByteArray expected =
        "PXCOMPORT\r\nport \"/dev/ttyS3\"\r\nbaudrate 9600\r\ndatabit 7\r\nparity \"E\"\r\n"
        "stopbit 2\r\nfilterActive true\r\nfilterBounds x=100 y=200\r\n"
        "PXUDPPORT\r\nip \"127.0.0.1\"\r\nport \"15010\"\r\nclientIp \"::1\"\r\n"
        "clientPort \"15011\"\r\nfilterActive false\r\nfilterBounds x=50 y=70\r\n";
    const QByteArray saved = saveAs(QStringLiteral("ports.tlrx"));
    EXPECT_EQ(portPart(saved), expected);

    // A new project has no ports; opening brings both back.
    form->fileHandling->newProject();
    ASSERT_EQ(form->ports->portCount(), 0);
    ASSERT_TRUE(form->fileHandling->openFile(dir.filePath(QStringLiteral("ports.tlrx"))));
    ASSERT_EQ(form->ports->portCount(), 2);
    ASSERT_NE(dynamic_cast<ComPort*>(form->ports->at(0)), nullptr);
    ASSERT_NE(dynamic_cast<UdpPort*>(form->ports->at(1)), nullptr);
    form->mainTabs->selectTab(PageSwitch::PageInterface);
    ASSERT_EQ(Page()->portBoxList.size(), 2u);
    EXPECT_EQ(Page()->portBoxList[0]->settingsLabel->text(), QStringLiteral("/dev/ttyS3 | 9600"));
    EXPECT_EQ(Page()->portBoxList[1]->settingsLabel->text(),
              QStringLiteral("127.0.0.1 /15010 | ::1 /15011"));
    QTest::mouseClick(Page()->portBoxList[0], Qt::LeftButton);
    EXPECT_EQ(com->comboBoxParity->currentIndex(), 1);
    EXPECT_EQ(com->comboBoxDataBits->currentText(), QStringLiteral("7"));
    EXPECT_TRUE(com->checkBoxFilter->isChecked());
    EXPECT_EQ(saveAs(QStringLiteral("again.tlrx")), saved);
}

// A TCP port's settings and the rows every port has (reconnecting, the
// silence watch) go into the file; those two only when used, so a project
// that does not use them is written as before.
TEST_F(PortFileTest, TcpSettingsAndTheLinkRowsRoundTrip) {
    form->mainTabs->selectTab(PageSwitch::PageInterface);
    QWidget* w = form->window();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([w] { return QApplication::activeWindow() == w; }));
    QTest::mouseClick(form->addPortButtons.at(2), Qt::LeftButton);
    ASSERT_EQ(Page()->portBoxList.size(), 2u);
    auto* tcp = static_cast<TcpPortRows*>(Page()->rows.at(2));
    QTest::mouseClick(Page()->portBoxList[1], Qt::LeftButton);
    EXPECT_FALSE(tcp->editListenIP->isEnabled());
    tcp->comboBoxMode->setCurrentIndex(1);
    emit tcp->comboBoxMode->activated(1);
    EXPECT_TRUE(tcp->editListenIP->isEnabled());
    EXPECT_FALSE(tcp->editHost->isEnabled());
    type(tcp->editListenIP, QStringLiteral("0.0.0.0"));
    type(tcp->editListenPort, QStringLiteral("4001"));
    EXPECT_TRUE(tcp->checkBoxReconnect->isEnabled());
    QTest::mouseClick(tcp->checkBoxReconnect, Qt::LeftButton);
    tcp->spinSilence->setValue(12);
    EXPECT_EQ(Page()->portBoxList[1]->settingsLabel->text(), QStringLiteral("Server | 0.0.0.0 /4001"));

    const QByteArray expected =
        "PXCOMPORT\r\nport \"/dev/ttyUSB0\"\r\nbaudrate 115200\r\ndatabit 8\r\nparity \"N\"\r\n"
        "stopbit 0\r\nfilterActive false\r\nfilterBounds x=50 y=999\r\n"
        "PXTCPPORT\r\nmode \"server\"\r\nhost \"192.168.2.7\"\r\nport \"15005\"\r\n"
        "listenIp \"0.0.0.0\"\r\nlistenPort \"4001\"\r\nfilterActive false\r\n"
        "filterBounds x=50 y=999\r\nreconnect true\r\nsilenceWarn 12\r\n";
    const QByteArray saved = saveAs(QStringLiteral("tcp.tlrx"));
    EXPECT_EQ(portPart(saved), expected);

    form->fileHandling->newProject();
    ASSERT_TRUE(form->fileHandling->openFile(dir.filePath(QStringLiteral("tcp.tlrx"))));
    ASSERT_EQ(form->ports->portCount(), 2);
    auto* port = dynamic_cast<TcpPort*>(form->ports->at(1));
    ASSERT_NE(port, nullptr);
    EXPECT_TRUE(port->settings().server());
    EXPECT_TRUE(port->getReconnect());
    EXPECT_EQ(port->getSilenceSeconds(), 12);
    EXPECT_FALSE(form->ports->at(0)->getReconnect());
    form->mainTabs->selectTab(PageSwitch::PageInterface);
    QTest::mouseClick(Page()->portBoxList[1], Qt::LeftButton);
    EXPECT_TRUE(tcp->checkBoxReconnect->isChecked());
    EXPECT_EQ(tcp->spinSilence->value(), 12);
    EXPECT_EQ(tcp->comboBoxMode->currentIndex(), 1);
    EXPECT_EQ(saveAs(QStringLiteral("again.tlrx")), saved);
}

// An MQTT port typed on the page: its settings in the file, the password
// not: that is kept for the user, and the page says so.
TEST_F(PortFileTest, MqttSettingsRoundTripAndThePasswordStaysOutOfTheProject) {
    form->mainTabs->selectTab(PageSwitch::PageInterface);
    QWidget* w = form->window();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([w] { return QApplication::activeWindow() == w; }));
    QTest::mouseClick(form->addPortButtons.at(3), Qt::LeftButton);
    ASSERT_EQ(Page()->portBoxList.size(), 2u);
    auto* mqtt = static_cast<MqttPortRows*>(Page()->rows.at(3));
    QTest::mouseClick(Page()->portBoxList[1], Qt::LeftButton);
    EXPECT_FALSE(mqtt->editPassword->isEnabled()); // no user yet
    EXPECT_FALSE(mqtt->editStationsTopic->isEnabled());
    type(mqtt->editHost, QStringLiteral("broker.anlage"));
    type(mqtt->editUser, QStringLiteral("leitstand"));
    ASSERT_TRUE(mqtt->editPassword->isEnabled());
    type(mqtt->editPassword, QStringLiteral("geheim"));
    EXPECT_TRUE(mqtt->editPassword->text().isEmpty());
    EXPECT_EQ(mqtt->editPassword->placeholderText(), QStringLiteral("gespeichert"));
    type(mqtt->editCommandFilter, QStringLiteral("anlage/+/aus"));
    mqtt->editValueTopics->setFocus();
    QTest::keyClicks(mqtt->editValueTopics, QStringLiteral("halle/kessel/temp = #5"));
    mqtt->editHost->setFocus(); // leaving the table takes it
    QTest::mouseClick(mqtt->checkBoxGateway, Qt::LeftButton);
    EXPECT_TRUE(mqtt->editStationsTopic->isEnabled());
    // A topic a broker cannot take is refused, said, and the old one kept.
    type(mqtt->editCommandTopic, QStringLiteral("anlage/#"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !messages.isEmpty(); }));
    EXPECT_EQ(mqtt->editCommandTopic->text(), QStringLiteral("telorix/panel"));
    EXPECT_EQ(Page()->portBoxList[1]->settingsLabel->text(), QStringLiteral("broker.anlage /1883 | Gateway"));

    const QByteArray expected =
        "PXMQTTPORT\r\nhost \"broker.anlage\"\r\nport \"1883\"\r\ntls false\r\ncaFile \"\"\r\n"
        "certFile \"\"\r\nkeyFile \"\"\r\nclientId \"\"\r\nuser \"leitstand\"\r\nkeepAlive 30\r\n"
        "qosIn 0\r\nqosOut 0\r\nsubscribe \"anlage/+/aus\"\r\npublish \"telorix/panel\"\r\n"
        "values \"halle/kessel/temp=#5\"\r\ngateway true\r\nstations \"telorix/stationen\"\r\n"
        "filterActive false\r\nfilterBounds x=50 y=999\r\n";
    const QByteArray saved = saveAs(QStringLiteral("mqtt.tlrx"));
    const QByteArray part = portPart(saved);
    EXPECT_EQ(part.mid(part.indexOf("PXMQTTPORT")), expected);
    EXPECT_FALSE(saved.contains("geheim"));

    form->fileHandling->newProject();
    ASSERT_TRUE(form->fileHandling->openFile(dir.filePath(QStringLiteral("mqtt.tlrx"))));
    auto* port = dynamic_cast<MqttPort*>(form->ports->at(1));
    ASSERT_NE(port, nullptr);
    ASSERT_NE(port->passwordStore(), nullptr);
    EXPECT_EQ(port->passwordStore()->password(port->passwordKey()), QStringLiteral("geheim"));
    form->mainTabs->selectTab(PageSwitch::PageInterface);
    QTest::mouseClick(Page()->portBoxList[1], Qt::LeftButton);
    EXPECT_EQ(mqtt->editValueTopics->toPlainText(), QStringLiteral("halle/kessel/temp = #5\n"));
    EXPECT_TRUE(mqtt->checkBoxGateway->isChecked());
    EXPECT_EQ(mqtt->editPassword->placeholderText(), QStringLiteral("gespeichert"));
    EXPECT_EQ(saveAs(QStringLiteral("again.tlrx")), saved);
    port->passwordStore()->setPassword(port->passwordKey(), QString());
}

// A password typed when the disk is full: the user is told where and why,
// and the one kept before stays.
TEST_F(PortFileTest, APasswordThatCannotBeSavedIsSaidAndTheOldOneStays) {
    SmallDisk disk(64);
    if (!disk.mounted())
        GTEST_SKIP() << "needs root for a tmpfs";
    PasswordStore store(disk.path(QStringLiteral("mqtt-kennwoerter")));
    form->mainTabs->selectTab(PageSwitch::PageInterface);
    QWidget* w = form->window();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([w] { return QApplication::activeWindow() == w; }));
    QTest::mouseClick(form->addPortButtons.at(3), Qt::LeftButton);
    auto* port = dynamic_cast<MqttPort*>(form->ports->at(1));
    ASSERT_NE(port, nullptr);
    port->setPasswordStore(&store);
    auto* mqtt = static_cast<MqttPortRows*>(Page()->rows.at(3));
    QTest::mouseClick(Page()->portBoxList[1], Qt::LeftButton);
    type(mqtt->editUser, QStringLiteral("leitstand"));
    type(mqtt->editPassword, QStringLiteral("alt"));
    ASSERT_EQ(store.password(port->passwordKey()), QStringLiteral("alt"));

    ASSERT_TRUE(disk.fill(QStringLiteral("voll"), 0));
    type(mqtt->editPassword, QStringLiteral("neu"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.isEmpty(); }));
    EXPECT_EQ(messages.last(), QStringLiteral("Das Kennwort konnte nicht gespeichert werden: %1: der "
                                              "Datenträger ist voll")
                                   .arg(store.fileName()));
    EXPECT_EQ(store.password(port->passwordKey()), QStringLiteral("alt"));
    EXPECT_EQ(mqtt->editPassword->placeholderText(), QStringLiteral("gespeichert"));
}

// A UDP socket does not lose its line: the check box is there but off.
TEST_F(PortFileTest, AUdpPortOffersOnlyTheSilenceWatch) {
    form->mainTabs->selectTab(PageSwitch::PageInterface);
    QTest::mouseClick(form->addPortButtons.at(1), Qt::LeftButton);
    QTest::mouseClick(Page()->portBoxList[1], Qt::LeftButton);
    auto* udp = static_cast<UdpPortRows*>(Page()->rows.at(1));
    EXPECT_FALSE(udp->checkBoxReconnect->isEnabled());
    EXPECT_FALSE(udp->checkBoxReconnect->isChecked());
    EXPECT_TRUE(udp->spinSilence->isEnabled());
    EXPECT_EQ(udp->spinSilence->text(), QStringLiteral("aus"));
}

// What a user typed into a filter bound and did not confirm goes to the
// port it was typed for when another box is chosen, not to that one.
TEST_F(PortFileTest, ABoundTypedBeforeChoosingAnotherBoxStaysWithItsPort) {
    form->mainTabs->selectTab(PageSwitch::PageInterface);
    QWidget* w = form->window();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([w] { return QApplication::activeWindow() == w; }));
    QTest::mouseClick(form->addPortButtons.at(0), Qt::LeftButton);
    Port* first = form->ports->at(0);
    Port* second = form->ports->at(1);
    auto* com = static_cast<ComPortRows*>(Page()->rows.at(0));
    QTest::mouseClick(Page()->portBoxList[0], Qt::LeftButton);
    com->editB->setFocus();
    com->editB->selectAll();
    QTest::keyClicks(com->editB, QStringLiteral("300"));
    QTest::mouseClick(Page()->portBoxList[1], Qt::LeftButton);
    EXPECT_EQ(first->filterHigh.load(), 300);
    EXPECT_EQ(second->filterHigh.load(), 999);
    EXPECT_EQ(com->editB->text(), QStringLiteral("#999")); // the second port's
}

// The example projects' port records are written back byte for byte, and
// a saved example saves again exactly as it is. (The examples leave out
// sheet and instrument entries that hold defaults, which a save writes.)
TEST_F(PortFileTest, ExampleProjectsKeepTheirPortRecords) {
    const QDir examples(QStringLiteral(TELORIX_EXAMPLES));
    // Beside their pictures, in their folders, as they are shipped.
    QStringList projects;
    for (QDirIterator it(examples.path(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString name = examples.relativeFilePath(it.next());
        ASSERT_TRUE(QDir().mkpath(QFileInfo(dir.filePath(name)).path()));
        ASSERT_TRUE(QFile::copy(examples.filePath(name), dir.filePath(name)));
        if (name.endsWith(QStringLiteral(".tlrx")))
            projects << name;
    }
    ASSERT_FALSE(projects.isEmpty());
    int withPorts = 0;
    for (const QString& name : projects) {
        SCOPED_TRACE(name.toStdString());
        QFile in(examples.filePath(name));
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        const QByteArray original = in.readAll();
        ASSERT_TRUE(form->fileHandling->openFile(dir.filePath(name)));
        const QString flat = QString(name).replace(QLatin1Char('/'), QLatin1Char('-'));
        const QByteArray saved = saveAs(QStringLiteral("saved-") + flat);
        EXPECT_EQ(portPart(saved), portPart(original));
        withPorts += !portPart(original).isEmpty();
        ASSERT_TRUE(form->fileHandling->openFile(saveName));
        EXPECT_EQ(saveAs(QStringLiteral("again-") + flat), saved);
    }
    EXPECT_GT(withPorts, 0);
}

// The MQTT example meets itself: the viewer reads where the gateway
// publishes and publishes where the gateway takes the stations' commands,
// both at the broker the example's mosquitto.conf starts.
TEST_F(PortFileTest, MqttExampleViewerMeetsTheGatewayAtTheExampleBroker) {
    const QDir mqtt(QStringLiteral(TELORIX_EXAMPLES "/mqtt"));
    const auto load = [this, &mqtt](const char* name) -> MqttPortSettings {
        if (!form->fileHandling->openFile(mqtt.filePath(QString::fromLatin1(name))))
            return {};
        for (int i = 0; i < form->ports->portCount(); ++i)
            if (auto* p = dynamic_cast<MqttPort*>(form->ports->at(i))) {
                EXPECT_TRUE(p->getReconnect()) << name; // the broker may come later
                return p->settings();
            }
        ADD_FAILURE() << name << " has no MQTT port";
        return {};
    };
    const MqttPortSettings gateway = load("gateway.tlrx");
    ASSERT_EQ(form->ports->portCount(), 2);
    EXPECT_NE(dynamic_cast<UdpPort*>(form->ports->at(0)), nullptr);
    const MqttPortSettings viewer = load("viewer.tlrx");
    ASSERT_EQ(form->ports->portCount(), 1);

    EXPECT_TRUE(gateway.getGateway());
    EXPECT_FALSE(viewer.getGateway());
    EXPECT_TRUE(gateway.getCommandFilter().isEmpty());
    EXPECT_EQ(gateway.getCommandTopic(), QStringLiteral("anlage/geraete"));
    EXPECT_EQ(viewer.getCommandFilter(), gateway.getCommandTopic());
    EXPECT_EQ(gateway.getStationsTopic(), QStringLiteral("anlage/stationen"));
    EXPECT_EQ(viewer.getCommandTopic(), gateway.getStationsTopic());
    // A click at a viewer still arrives after the gateway's link was down.
    EXPECT_EQ(viewer.getQosOut(), 1);
    EXPECT_EQ(gateway.getQosIn(), 1);

    QFile conf(mqtt.filePath(QStringLiteral("mosquitto.conf")));
    ASSERT_TRUE(conf.open(QIODevice::ReadOnly));
    QStringList listeners;
    for (const QByteArray& line : conf.readAll().split('\n'))
        if (line.startsWith("listener "))
            listeners << QString::fromUtf8(line.trimmed());
    ASSERT_EQ(listeners.size(), 1);
    for (const MqttPortSettings& s : {gateway, viewer})
        EXPECT_EQ(listeners[0], QStringLiteral("listener %1 %2").arg(s.getPort(), s.getHost()));
}

} // namespace
