// What the user reads when something is wrong: formula messages where the
// formula is edited and on the instrument, connection failures in German,
// a run without any port, and each port's traffic during a run.
#include "AppFixture.h"
#include "LoopbackUdp.h"

#include "ComPort.h"
#include "MessageBox.h"
#include "EditSession.h"
#include "InterfacePage.h"
#include "InOutChannel.h"
#include "NumericDisplay.h"
#include "PortBox.h"
#include "PropertyEditor.h"
#include "TextRows.h"
#include "RunCycle.h"
#include "PageSwitch.h"
#include "Sheets.h"
#include "PageTabBar.h"
#include "ChannelStore.h"
#include "UdpPort.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class ErrorWordsTest : public AppTest {
protected:
    void TearDown() override {
        form->RunCycle->Disconnect();
        for (int fd : sockets)
            ::close(fd);
        AppTest::TearDown();
    }
    template <class K>
    K* Add(const char* Caption) {
        for (const TAddButton& b : form->AddButtons)
            if (b.Caption == QString::fromUtf8(Caption))
                QTest::mouseClick(b.Button, Qt::LeftButton);
        return dynamic_cast<K*>(form->Sheets.Current()->ElementList.back()->IsSubElement
                                    ? form->Sheets.Current()->ElementList.end()[-2]
                                    : form->Sheets.Current()->ElementList.back());
    }
    void OpenProperties(TElement* E) {
        auto* h = static_cast<QWidget*>(E->EditComp);
        QTest::mousePress(h, Qt::LeftButton, {}, QPoint(3, 3));
        QTest::mouseRelease(h, Qt::LeftButton, {}, QPoint(3, 3));
        ASSERT_EQ(Edited(), E);
    }
    static void Type(QLineEdit* Edit, const QString& Text) {
        Edit->selectAll();
        QTest::keyClicks(Edit, Text);
    }
    TInterfacePage* Page() const { return form->InterfaceSheet; }
    TPortBox* BoxOf(TPort* P) const {
        for (TPortBox* b : Page()->PortBoxList)
            if (b->Port == P)
                return b;
        return nullptr;
    }

    std::vector<int> sockets;
};

TEST_F(ErrorWordsTest, AFormulaSaysWhatIsWrongWhileItIsTypedAndOnTheInstrument) {
    form->MainTabs->SelectTab(TPageSwitch::PageEdit);
    auto* d = Add<TNumericDisplay>("+ Digitalanzeige");
    ASSERT_NE(d, nullptr);
    OpenProperties(d);
    TInputChoiceField* row = nullptr;
    for (QObject* o : Editor().Rows())
        if (auto* r = dynamic_cast<TInputChoiceField*>(o))
            row = r;
    ASSERT_NE(row, nullptr);

    const struct {
        const char* typed;
        const char* shown; // "" : no message
    } cases[] = {
        {"#1+", "Parser: Statement incomplete"},
        {"#1000", "Lexer: Highest allowed Channel number #999"},
        {"#1+1", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Type(row->Edit(), QString::fromUtf8(c.typed));
        EXPECT_EQ(row->Hint()->text(), QString::fromUtf8(c.shown));
        EXPECT_EQ(row->Hint()->isVisible(), *c.shown != '\0');
    }

    // Taken over with Enter; in a run the instrument tells it too.
    Type(row->Edit(), QStringLiteral("max(#1;"));
    QTest::keyClick(row->Edit(), Qt::Key_Return);
    EXPECT_EQ(d->Source, QStringLiteral("max(#1;"));
    form->MainTabs->SelectTab(TPageSwitch::PageRun);
    EXPECT_FALSE(d->toolTip().isEmpty());
    EXPECT_EQ(d->toolTip(), d->CompileMessage);
    EXPECT_EQ(d->OutlineColor(), 0xADADD3); // the colours stay as they were

    form->MainTabs->SelectTab(TPageSwitch::PageEdit);
    d->SetSource(QStringLiteral("#2"));
    form->MainTabs->SelectTab(TPageSwitch::PageRun);
    EXPECT_TRUE(d->toolTip().isEmpty());
}

TEST_F(ErrorWordsTest, AnOutputRowWantsOneChannel) {
    form->MainTabs->SelectTab(TPageSwitch::PageEdit);
    auto* io = Add<TInOutChannel>("+E/A-Kanal");
    ASSERT_NE(io, nullptr);
    OpenProperties(io);
    TOutputField* out = nullptr;
    TInputField* in = nullptr;
    for (QObject* o : Editor().Rows()) {
        if (auto* r = dynamic_cast<TOutputField*>(o))
            out = r;
        else if (auto* r = dynamic_cast<TInputField*>(o))
            in = r;
    }
    ASSERT_TRUE(out && in);
    Type(out->Edit(), QStringLiteral("#7+1"));
    EXPECT_EQ(out->Hint()->text(), QStringLiteral("Genau ein Kanal erwartet, z. B. #25"));
    // The input of an in/out channel is a formula.
    Type(in->Edit(), QStringLiteral("#5*2"));
    EXPECT_TRUE(in->Hint()->text().isEmpty());
    QTest::keyClick(out->Edit(), Qt::Key_Return);
    form->MainTabs->SelectTab(TPageSwitch::PageRun);
    EXPECT_EQ(io->toolTip(), QStringLiteral("Genau ein Kanal erwartet, z. B. #25"));
}

TEST_F(ErrorWordsTest, AFailedConnectSaysWhyInGerman) {
    form->Ports->RemoveAll();
    auto* com = form->Ports->Add<TComPort>();
    Apply(com, &TComPortSettings::SetPortName, QStringLiteral("/dev/telorix-gibt-es-nicht"));
    // A UDP port whose local port someone else holds.
    const int holder = BindLoopback(0);
    ASSERT_GE(holder, 0);
    sockets.push_back(holder);
    const QString busy = QString::number(BoundPort(holder));
    auto* udp = NewLoopbackPort(*form->Ports, BoundPort(holder), FreeUdpPort());

    form->MainTabs->SelectTab(TPageSwitch::PageRun);
    QTest::mouseClick(form->ButtonConnect, Qt::LeftButton);
    EXPECT_FALSE(ChannelStore().Connected.load());
    EXPECT_EQ(form->StatusLabel->text(), QStringLiteral("Getrennt"));
    EXPECT_EQ(form->MainTabs->ActiveIndex(), TPageSwitch::PageInterface);
    EXPECT_TRUE(messages.isEmpty()); // no message box, the boxes say it
    EXPECT_EQ(BoxOf(com)->StateLabel->text(),
              QStringLiteral("/dev/telorix-gibt-es-nicht: existiert nicht"));
    EXPECT_EQ(BoxOf(udp)->StateLabel->text(),
              QStringLiteral("UDP-Port %1 auf 127.0.0.1: die Adresse oder der Port wird schon "
                             "benutzt")
                  .arg(busy));
    EXPECT_TRUE(BoxOf(udp)->StateLabel->isVisible());
}

TEST_F(ErrorWordsTest, ARunWithoutPortsDoesNotLookConnected) {
    form->Ports->RemoveAll();
    form->MainTabs->SelectTab(TPageSwitch::PageRun);
    QTest::mouseClick(form->ButtonConnect, Qt::LeftButton);
    EXPECT_TRUE(ChannelStore().Connected.load());
    EXPECT_EQ(form->StatusLabel->text(), QStringLiteral("Keine Schnittstelle"));
    EXPECT_EQ(form->StatusColor(), 0x00FFFF);
    EXPECT_FALSE(form->StatusLabel->toolTip().isEmpty());
    // The whole text fits its box.
    EXPECT_LE(form->StatusLabel->fontMetrics().horizontalAdvance(form->StatusLabel->text()),
              form->StatusLabel->width());
    // ... and nothing covers it: its left end is seen, not the tab bar.
    const QPoint left = form->StatusLabel->mapTo(form.get(), QPoint(3, 10));
    EXPECT_EQ(form->childAt(left), form->StatusLabel);
    QTest::mouseClick(form->ButtonDisconnect, Qt::LeftButton);
    EXPECT_EQ(form->StatusLabel->text(), QStringLiteral("Getrennt"));
}

TEST_F(ErrorWordsTest, EachPortBoxCountsWhatCameAndWentDuringARun) {
    form->Ports->RemoveAll();
    const int device = BindLoopback(0);
    sockets.push_back(device);
    const int panelPort = FreeUdpPort();
    auto* udp = NewLoopbackPort(*form->Ports, panelPort, BoundPort(device));

    form->MainTabs->SelectTab(TPageSwitch::PageRun);
    QTest::mouseClick(form->ButtonConnect, Qt::LeftButton);
    ASSERT_TRUE(ChannelStore().Connected.load());
    form->RunCycle->RefreshTick();
    EXPECT_EQ(BoxOf(udp)->StateLabel->text(),
              QStringLiteral("Empfangen 0 · Gesendet 0 · noch nichts empfangen"));

    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    to.sin_port = htons(static_cast<uint16_t>(panelPort));
    const char text[] = "#5F1;#6F2;";
    ::sendto(device, text, sizeof text - 1, 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
    ASSERT_TRUE(QTest::qWaitFor([&] { return udp->Traffic().Received == 2; }, 3000));
    bool sent = false;
    ChannelStore().Send(7, "#7F1;", sent);
    EXPECT_TRUE(sent);
    form->RunCycle->RefreshTick();
    EXPECT_TRUE(BoxOf(udp)->StateLabel->text().startsWith(
        QStringLiteral("Empfangen 2 · Gesendet 1 · zuletzt vor ")))
        << BoxOf(udp)->StateLabel->text().toStdString();

    // The age is told in seconds with a decimal comma.
    const TPort::TTraffic t{5, 3, 1000};
    EXPECT_EQ(TPortBox::TrafficText(t, 3500),
              QStringLiteral("Empfangen 5 · Gesendet 3 · zuletzt vor 2,5 s"));
}

} // namespace

namespace {

// A message box shows its whole text, wrapped, however long; a short one is
// still wide enough for its title.
TEST(MessageBoxes, LongTextsWrapShortOnesKeepTheirWidth) {
    const QString longText = QStringLiteral(
        "Fehler beim Speichern: der Datenträger ist voll.\n\n/home/anwender/Projekte/Anlage "
        "Halle 3/Kesselhaus/steuerung_mit_einem_recht_langen_namen.tlrx: die Datei ist unverändert.");
    for (const QString& text : {longText, QStringLiteral("Kurz.")}) {
        SCOPED_TRACE(text.toStdString());
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Telorix"), text, QMessageBox::Ok);
        WidenMessageBox(box);
        box.show();
        QApplication::processEvents();
        const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        ASSERT_NE(label, nullptr);
        EXPECT_GE(box.width(), 320);
        // Every line of the text fits the label as laid out.
        const int needed = label->wordWrap() ? label->heightForWidth(label->width())
                                             : label->sizeHint().height();
        EXPECT_LE(needed, label->height());
        if (!label->wordWrap()) {
            EXPECT_LE(label->sizeHint().width(), label->width());
        }
        EXPECT_LE(box.x() + label->geometry().right(), box.x() + box.width());
    }
}

} // namespace
