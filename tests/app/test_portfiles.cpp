// The ports in the project file: each type's settings written under its
// record, read back through the same records, and the example projects
// saved exactly as they were read.
#include "AppFixture.h"

#include "ComPortRows.h"
#include "UdpPortRows.h"
#include "ComPort.h"
#include "InterfacePage.h"
#include "PortBox.h"
#include "PageSwitch.h"
#include "PageTabBar.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

namespace {

class PortFileTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        answer = TFileHandling::Answer::Discard;
    }
    QByteArray SaveAs(const QString& Name) {
        saveName = dir.filePath(Name);
        form->FileHandling->SaveProjectAs();
        QFile f(saveName);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The port section of a saved project: from the first port record to
    // the first sheet.
    static QByteArray PortPart(const QByteArray& Text) {
        qsizetype from = -1;
        for (const char* key : {"PXCOMPORT", "PXUDPPORT"}) {
            const qsizetype i = Text.indexOf(key);
            if (i >= 0 && (from < 0 || i < from))
                from = i;
        }
        return from < 0 ? QByteArray() : Text.mid(from, Text.indexOf("PXSHEET") - from);
    }
    static void Type(QLineEdit* Edit, const QString& Text) {
        Edit->setFocus();
        Edit->selectAll();
        QTest::keyClicks(Edit, Text);
        QTest::keyClick(Edit, Qt::Key_Return);
    }
    TInterfacePage* Page() const { return form->InterfaceSheet; }

    QTemporaryDir dir;
};

// Settings typed on the interface page go into the file under each type's
// record and keys, and come back from it into new ports of the same types.
TEST_F(PortFileTest, SettingsTypedOnThePageRoundTripThroughTheProjectFile) {
    form->MainTabs->SelectTab(TPageSwitch::PageInterface);
    QWidget* w = form->window();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([w] { return QApplication::activeWindow() == w; }));
    QTest::mouseClick(form->AddPortButtons.at(1), Qt::LeftButton);
    ASSERT_EQ(Page()->PortBoxList.size(), 2u);
    auto* com = static_cast<TComPortRows*>(Page()->Rows.at(0));
    auto* udp = static_cast<TUdpPortRows*>(Page()->Rows.at(1));

    QTest::mouseClick(Page()->PortBoxList[0], Qt::LeftButton);
    Type(com->ComboBoxPort->lineEdit(), QStringLiteral("/dev/ttyS3"));
    Type(com->ComboBoxBaudrate->lineEdit(), QStringLiteral("9600"));
    com->ComboBoxDatenbit->setCurrentIndex(0);
    emit com->ComboBoxDatenbit->activated(0);
    com->ComboBoxParity->setCurrentIndex(1);
    emit com->ComboBoxParity->activated(1);
    com->ComboBoxStoppbit->setCurrentIndex(1);
    emit com->ComboBoxStoppbit->activated(1);
    QTest::mouseClick(com->CheckBoxFilter, Qt::LeftButton);
    Type(com->EditA, QStringLiteral("100"));
    Type(com->EditB, QStringLiteral("200"));

    QTest::mouseClick(Page()->PortBoxList[1], Qt::LeftButton);
    Type(udp->ComboBoxUDPLocalIP->lineEdit(), QStringLiteral("127.0.0.1"));
    Type(udp->EditUDPLocalPort, QStringLiteral("15010"));
    Type(udp->ComboBoxUDPClientIP->lineEdit(), QStringLiteral("::1"));
    Type(udp->EditUDPClientPort, QStringLiteral("15011"));
    Type(udp->EditB, QStringLiteral("70"));

    const QByteArray expected =
        "PXCOMPORT\r\nport \"/dev/ttyS3\"\r\nbaudrate 9600\r\ndatabit 7\r\nparity \"E\"\r\n"
        "stopbit 2\r\nfilterActive true\r\nfilterBounds x=100 y=200\r\n"
        "PXUDPPORT\r\nip \"127.0.0.1\"\r\nport \"15010\"\r\nclientIp \"::1\"\r\n"
        "clientPort \"15011\"\r\nfilterActive false\r\nfilterBounds x=50 y=70\r\n";
    const QByteArray saved = SaveAs(QStringLiteral("ports.tlrx"));
    EXPECT_EQ(PortPart(saved), expected);

    // A new project has no ports; opening brings both back.
    form->FileHandling->NewProject();
    ASSERT_EQ(form->Ports->PortCount(), 0);
    ASSERT_TRUE(form->FileHandling->OpenFile(dir.filePath(QStringLiteral("ports.tlrx"))));
    ASSERT_EQ(form->Ports->PortCount(), 2);
    ASSERT_NE(dynamic_cast<TComPort*>(form->Ports->At(0)), nullptr);
    ASSERT_NE(dynamic_cast<TUdpPort*>(form->Ports->At(1)), nullptr);
    form->MainTabs->SelectTab(TPageSwitch::PageInterface);
    ASSERT_EQ(Page()->PortBoxList.size(), 2u);
    EXPECT_EQ(Page()->PortBoxList[0]->SettingsLabel->text(), QStringLiteral("/dev/ttyS3 | 9600 |"));
    EXPECT_EQ(Page()->PortBoxList[1]->SettingsLabel->text(),
              QStringLiteral("127.0.0.1 /15010 | ::1 /15011 |"));
    QTest::mouseClick(Page()->PortBoxList[0], Qt::LeftButton);
    EXPECT_EQ(com->ComboBoxParity->currentIndex(), 1);
    EXPECT_EQ(com->ComboBoxDatenbit->currentText(), QStringLiteral("7"));
    EXPECT_TRUE(com->CheckBoxFilter->isChecked());
    EXPECT_EQ(SaveAs(QStringLiteral("again.tlrx")), saved);
}

// What a user typed into a filter bound and did not confirm goes to the
// port it was typed for when another box is chosen, not to that one.
TEST_F(PortFileTest, ABoundTypedBeforeChoosingAnotherBoxStaysWithItsPort) {
    form->MainTabs->SelectTab(TPageSwitch::PageInterface);
    QWidget* w = form->window();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([w] { return QApplication::activeWindow() == w; }));
    QTest::mouseClick(form->AddPortButtons.at(0), Qt::LeftButton);
    TPort* first = form->Ports->At(0);
    TPort* second = form->Ports->At(1);
    auto* com = static_cast<TComPortRows*>(Page()->Rows.at(0));
    QTest::mouseClick(Page()->PortBoxList[0], Qt::LeftButton);
    com->EditB->setFocus();
    com->EditB->selectAll();
    QTest::keyClicks(com->EditB, QStringLiteral("300"));
    QTest::mouseClick(Page()->PortBoxList[1], Qt::LeftButton);
    EXPECT_EQ(first->FilterHigh.load(), 300);
    EXPECT_EQ(second->FilterHigh.load(), 999);
    EXPECT_EQ(com->EditB->text(), QStringLiteral("#999")); // the second port's
}

// The example projects' port records are written back byte for byte, and
// a saved example saves again exactly as it is. (The examples leave out
// sheet and instrument entries that hold defaults, which a save writes.)
TEST_F(PortFileTest, ExampleProjectsKeepTheirPortRecords) {
    const QDir examples(QStringLiteral(TELORIX_EXAMPLES));
    // Beside their pictures, as they are shipped.
    for (const QString& f : examples.entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(examples.filePath(f), dir.filePath(f)));
    const QStringList projects = examples.entryList({QStringLiteral("*.tlrx")}, QDir::Files);
    ASSERT_FALSE(projects.isEmpty());
    int withPorts = 0;
    for (const QString& name : projects) {
        SCOPED_TRACE(name.toStdString());
        QFile in(examples.filePath(name));
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        const QByteArray original = in.readAll();
        ASSERT_TRUE(form->FileHandling->OpenFile(dir.filePath(name)));
        const QByteArray saved = SaveAs(QStringLiteral("saved-") + name);
        EXPECT_EQ(PortPart(saved), PortPart(original));
        withPorts += !PortPart(original).isEmpty();
        ASSERT_TRUE(form->FileHandling->OpenFile(saveName));
        EXPECT_EQ(SaveAs(QStringLiteral("again-") + name), saved);
    }
    EXPECT_GT(withPorts, 0);
}

} // namespace
