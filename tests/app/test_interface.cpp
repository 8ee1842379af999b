#include "AppFixture.h"
#include "LoopbackUdp.h"

#include "ComPortRows.h"
#include "UdpPortRows.h"
#include "ComPort.h"
#include "DependencyRecalc.h"
#include "InterfacePage.h"
#include "NumericDisplay.h"
#include "PortBox.h"
#include "PortManager.h"
#include "RunCycle.h"
#include "PageSwitch.h"
#include "PageTabBar.h"
#include "ChannelStore.h"
#include "UdpPort.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <pty.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

class InterfaceTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        form->MainTabs->SelectTab(TPageSwitch::PageInterface);
        QWidget* w = form->window();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([w] { return QApplication::activeWindow() == w; }));
        sheet = form->InterfaceSheet;
    }
    TPortBox* Box(int I) const { return sheet->PortBoxList.at(static_cast<std::size_t>(I)); }
    // The settings pages, in the order of the port types.
    TComPortRows* Com() const { return static_cast<TComPortRows*>(sheet->Rows.at(0)); }
    TUdpPortRows* Udp() const { return static_cast<TUdpPortRows*>(sheet->Rows.at(1)); }
    static void Type(QLineEdit* Edit, const QString& Text, bool Enter) {
        Edit->setFocus();
        Edit->selectAll();
        QTest::keyClicks(Edit, Text);
        if (Enter)
            QTest::keyClick(Edit, Qt::Key_Return);
    }
    TInterfacePage* sheet = nullptr;
};

TEST_F(InterfaceTest, StartsWithOneSerialPortAndItsSummary) {
    EXPECT_TRUE(sheet->isVisible());
    ASSERT_EQ(form->Ports->PortCount(), 1);
    ASSERT_EQ(sheet->PortBoxList.size(), 1u);
    EXPECT_EQ(Box(0)->TitleLabel->text(), QStringLiteral("Serielle Schnittstelle"));
    QString name;
    name = static_cast<TComPort*>(form->Ports->At(0))->Settings().GetPortName();
    EXPECT_EQ(Box(0)->SettingsLabel->text(), name + QStringLiteral(" | 115200 |"));
    EXPECT_TRUE(Box(0)->FilterLabel->text().isEmpty());
    EXPECT_FALSE(sheet->Notebook1->isVisible());
    EXPECT_EQ(Box(0)->geometry().top(), 1);
}

TEST_F(InterfaceTest, AddingBoxesStacksThemAndSelectingShowsTheirPage) {
    QTest::mouseClick(form->AddPortButtons.at(1), Qt::LeftButton);
    ASSERT_EQ(sheet->PortBoxList.size(), 2u);
    EXPECT_EQ(Box(1)->TitleLabel->text(), QStringLiteral("IP/UDP Socket"));
    EXPECT_EQ(Box(1)->SettingsLabel->text(),
              QStringLiteral("192.168.2.8 /15005 | 192.168.2.7 /15005 |"));
    EXPECT_EQ(Box(1)->geometry().top(), Box(0)->geometry().bottom() + 2);
    EXPECT_EQ(sheet->Frame->height(), Box(1)->geometry().bottom() + 2);

    QTest::mouseClick(Box(1), Qt::LeftButton);
    EXPECT_EQ(sheet->SelectedBox, Box(1));
    EXPECT_TRUE(sheet->Notebook1->isVisible());
    EXPECT_EQ(sheet->Notebook1->currentIndex(), 1);
    EXPECT_EQ(Udp()->ComboBoxUDPLocalIP->currentText(), QStringLiteral("192.168.2.8"));

    QTest::mouseClick(Box(0), Qt::LeftButton);
    EXPECT_EQ(sheet->Notebook1->currentIndex(), 0);
    EXPECT_EQ(Box(1)->palette().color(QPalette::Window), QColor(0xDE, 0xDE, 0xDE));
    EXPECT_EQ(Box(0)->palette().color(QPalette::Window), QColor(0xC4, 0xDE, 0xE1));

    QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(900, 450)); // the background
    EXPECT_EQ(sheet->SelectedBox, nullptr);
    EXPECT_FALSE(sheet->Notebook1->isVisible());
}

TEST_F(InterfaceTest, FilterBoundsAreClampedAndShownInTheBox) {
    QTest::mouseClick(Box(0), Qt::LeftButton);
    Com()->CheckBoxFilter->click();
    EXPECT_EQ(Com()->Panel->height(), 344);
    const struct {
        QLineEdit* edit;
        const char* typed;
        const char* left;
        int low, high;
    } cases[] = {
        {Com()->EditA, "0", "#1", 1, 999},
        {Com()->EditA, "1234", "#999", 999, 999},
        {Com()->EditA, "100", "#100", 100, 999},
        {Com()->EditB, "200", "#200", 100, 200},
        {Com()->EditB, "abc", "#200", 100, 200}, // letters never arrive
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Type(c.edit, QString::fromLatin1(c.typed), false);
        Com()->ComboBoxPort->setFocus(); // leaving the edit takes the bound
        EXPECT_EQ(c.edit->text(), QString::fromLatin1(c.left));
        EXPECT_EQ(form->Ports->At(0)->FilterLow.load(), c.low);
        EXPECT_EQ(form->Ports->At(0)->FilterHigh.load(), c.high);
    }
    Type(Com()->EditB, QStringLiteral("200"), true); // Enter leaves the bare number
    EXPECT_EQ(Com()->EditB->text(), QStringLiteral("200"));
    EXPECT_EQ(Box(0)->FilterLabel->text(), QStringLiteral("100 - 200"));
    Com()->CheckBoxFilter->click();
    EXPECT_TRUE(Box(0)->FilterLabel->text().isEmpty());
    EXPECT_EQ(Com()->Panel->height(), 270);
    EXPECT_FALSE(form->Ports->At(0)->FilterActive.load());
}

TEST_F(InterfaceTest, SerialSettingsTakeWhatIsValid) {
    QTest::mouseClick(Box(0), Qt::LeftButton);
    auto* com = static_cast<TComPort*>(form->Ports->At(0));
    Type(Com()->ComboBoxBaudrate->lineEdit(), QStringLiteral("abc"), true);
    int baud = 0;
    baud = com->Settings().GetBaudRate();
    EXPECT_EQ(baud, 115200);
    Type(Com()->ComboBoxBaudrate->lineEdit(), QStringLiteral("9600"), true);
    baud = com->Settings().GetBaudRate();
    EXPECT_EQ(baud, 9600);
    Type(Com()->ComboBoxPort->lineEdit(), QStringLiteral("/dev/ttyUSB3"), true);
    Com()->ComboBoxParity->setCurrentIndex(2);
    emit Com()->ComboBoxParity->activated(2);
    Com()->ComboBoxStoppbit->setCurrentIndex(1);
    emit Com()->ComboBoxStoppbit->activated(1);
    QString name, parity;
    int stop = 0;
    name = com->Settings().GetPortName();
    parity = com->Settings().GetParity();
    stop = com->Settings().GetStopBits();
    EXPECT_EQ(name, QStringLiteral("/dev/ttyUSB3"));
    EXPECT_EQ(parity, QStringLiteral("O"));
    EXPECT_EQ(stop, 2);
    EXPECT_EQ(Box(0)->SettingsLabel->text(), QStringLiteral("/dev/ttyUSB3 | 9600 |"));
}

TEST_F(InterfaceTest, RemovingTheOnlyPortEmptiesTheColumn) {
    QTest::mouseClick(Box(0), Qt::LeftButton);
    QTest::keyClick(Box(0), Qt::Key_Delete);
    EXPECT_EQ(form->Ports->PortCount(), 0);
    EXPECT_TRUE(sheet->PortBoxList.empty());
    EXPECT_EQ(sheet->Frame->height(), 1);
    EXPECT_FALSE(sheet->Notebook1->isVisible());
    form->RunCycle->Connect(); // a run without ports is possible
    EXPECT_TRUE(ChannelStore().Connected.load());
    form->RunCycle->Disconnect();
}

TEST_F(InterfaceTest, PortListShowsWhatIsPresent) {
    Com()->ListPorts({});
    ASSERT_EQ(Com()->PortsList->count(), 1);
    EXPECT_EQ(Com()->PortsList->item(0)->text(), QStringLiteral("Keine Schnittstellen verfügbar"));
    QStringList many;
    for (int i = 0; i < 120; ++i)
        many << QStringLiteral("/dev/ttyX%1").arg(i);
    Com()->ListPorts(many);
    EXPECT_EQ(Com()->PortsList->count(), 100);
    const QStringList offered = TComPortRows::OfferedPortNames({QStringLiteral("/dev/ttyUSB1")});
    EXPECT_EQ(offered.front(), QStringLiteral("/dev/ttyUSB1")); // present ones first
    EXPECT_EQ(offered.count(QStringLiteral("/dev/ttyUSB1")), 1);
    EXPECT_TRUE(offered.contains(QStringLiteral("/dev/ttyS0")));
}

// --- the run cycle with real lines ---

TEST_F(InterfaceTest, FailedConnectShowsTheInterfacePageWithARedBox) {
    Apply(static_cast<TComPort*>(form->Ports->At(0)), &TComPortSettings::SetPortName,
          QStringLiteral("/dev/telorix-gibt-es-nicht"));
    form->MainTabs->SelectTab(TPageSwitch::PageRun);
    QTest::mouseClick(form->ButtonConnect, Qt::LeftButton);
    EXPECT_FALSE(ChannelStore().Connected.load());
    EXPECT_EQ(form->StatusLabel->text(), QStringLiteral("Getrennt"));
    EXPECT_EQ(form->MainTabs->ActiveIndex(), TPageSwitch::PageInterface);
    EXPECT_TRUE(Box(0)->Indicator->isVisible());
    EXPECT_EQ(Box(0)->Indicator->palette().color(QPalette::Window), QColor(0xFF, 0, 0));
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(InterfaceTest, SecondPortFailingClosesTheFirst) {
    form->Ports->RemoveAll();
    const int a = FreeUdpPort(), peer = FreeUdpPort();
    TUdpPort* first = NewLoopbackPort(*form->Ports, a, peer);
    TUdpPort* second = NewLoopbackPort(*form->Ports, a, peer); // the same local port: in use
    form->MainTabs->SelectTab(TPageSwitch::PageRun);
    form->RunCycle->Connect();
    EXPECT_FALSE(ChannelStore().Connected.load());
    EXPECT_FALSE(first->Connected.load());
    EXPECT_FALSE(second->Connected.load());
    EXPECT_EQ(Box(0)->Indicator->palette().color(QPalette::Window), QColor(0, 0x80, 0));
    EXPECT_EQ(Box(1)->Indicator->palette().color(QPalette::Window), QColor(0xFF, 0, 0));
}

TEST_F(InterfaceTest, SerialDeviceDrivesADisplayUntilItIsGone) {
    int master = -1, slave = -1;
    char name[256];
    ASSERT_EQ(::openpty(&master, &slave, name, nullptr, nullptr), 0);
    ::close(slave);
    form->Ports->RemoveAll();
    auto* com = form->Ports->Add<TComPort>();
    Apply(com, &TComPortSettings::SetPortName, QString::fromLocal8Bit(name));

    form->MainTabs->SelectTab(TPageSwitch::PageEdit);
    for (const TAddButton& b : form->AddButtons)
        if (b.Create == &TElement::Make<TNumericDisplay>)
            b.Button->click();
    auto* d = static_cast<TNumericDisplay*>(form->Sheets.Current()->ElementList.back());
    d->SetSource(QStringLiteral("#5*2"));
    form->MainTabs->SelectTab(TPageSwitch::PageRun);
    form->RunCycle->Connect();
    ASSERT_TRUE(ChannelStore().Connected.load());

    const char data[] = "xx#5F1,5;\r\n";
    ASSERT_EQ(::write(master, data, sizeof data - 1), static_cast<ssize_t>(sizeof data - 1));
    EXPECT_TRUE(QTest::qWaitFor([d] { return d->ValueText() == QStringLiteral("3"); }, 5000));

    // The panel's own commands reach the device whole.
    form->EditSimulateSend->setText(QStringLiteral("#25STest;"));
    form->SimulateSend();
    std::string got;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            char buf[64];
            const ssize_t n = ::read(master, buf, sizeof buf);
            if (n > 0)
                got.append(buf, static_cast<std::size_t>(n));
            return got.find("#25STest;") != std::string::npos;
        },
        5000));

    messages.clear();
    ::close(master); // the device disappears
    EXPECT_TRUE(QTest::qWaitFor([] { return !ChannelStore().Connected.load(); }, 5000));
    EXPECT_EQ(form->StatusLabel->text(), QStringLiteral("Getrennt"));
    // The user is told once which line went, in the words of old.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !messages.isEmpty(); }, 5000));
    QTest::qWait(50);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], QStringLiteral("LastError:5\n\n%1: Ein-/Ausgabefehler am Gerät")
                              .arg(QString::fromLocal8Bit(name)));
}

} // namespace
