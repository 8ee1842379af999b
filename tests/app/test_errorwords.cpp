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

// Drives the real main window with simulated clicks and keys, then reads back the texts a user
// would see. The helpers find objects by caption, by type or by pointer, so the tests don't depend
// on where things sit in the window.
class ErrorWordsTest : public AppTest {
protected:
    // The run ends while the test's sockets are still open, so no port keeps talking to a socket
    // that is already closed. The base class comes last because form is still needed here.
    void TearDown() override {
        form->runCycle->disconnectDevice();
        for (int fd : sockets)
            ::close(fd);
        AppTest::TearDown();
    }
    template <class K>
    K* add(const char* caption) {
        // The caption has to match a button exactly. The new instrument is then looked up at the
        // end of the element list; if a sub-element was appended after it, the entry before that
        // one is taken. A result of another type than K becomes nullptr, which the callers check.
        for (const AddButton& b : form->addButtons)
            if (b.caption == QString::fromUtf8(caption))
                QTest::mouseClick(b.button, Qt::LeftButton);
        return dynamic_cast<K*>(form->sheets.current()->elementList.back()->isSubElement
                                    ? form->sheets.current()->elementList.end()[-2]
                                    : form->sheets.current()->elementList.back());
    }
    void openProperties(Element* E) {
        // A press and release at the same point count as a click and not as a drag, so the
        // instrument is selected without being moved. The assertion leaves only this helper; the
        // calling test runs on.
        auto* h = static_cast<QWidget*>(E->editComp);
        QTest::mousePress(h, Qt::LeftButton, {}, QPoint(3, 3));
        QTest::mouseRelease(h, Qt::LeftButton, {}, QPoint(3, 3));
        ASSERT_EQ(edited(), E);
    }
    static void type(QLineEdit* edit, const QString& text) {
        // With the old text selected, the first key replaces it. The text arrives one character at
        // a time, so the row also sees the steps in between: "#1+" passes through "#" and "#1".
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    InterfacePage* Page() const { return form->interfaceSheet; }
    // Boxes are matched by the identity of their port. The callers use the result without a null
    // check, so the port must already have its box on the interface page.
    PortBox* boxOf(Port* P) const {
        for (PortBox* b : Page()->portBoxList)
            if (b->port == P)
                return b;
        return nullptr;
    }

    // Descriptors owned by the test. They are put here right after opening, so that TearDown
    // closes them even when a later assertion ends the test early.
    std::vector<int> sockets;
};

TEST_F(ErrorWordsTest, AFormulaSaysWhatIsWrongWhileItIsTypedAndOnTheInstrument) {
    form->mainTabs->selectTab(PageSwitch::PageEdit);
    auto* d = add<NumericDisplay>("+ Digitalanzeige");
    ASSERT_NE(d, nullptr);
    openProperties(d);
    InputChoiceField* row = nullptr;
    for (QObject* o : editor().rows())
        if (auto* r = dynamic_cast<InputChoiceField*>(o))
            row = r;
    ASSERT_NE(row, nullptr);

    const struct {
        const char* typed;
        const char* shown; // "" : no message
    } cases[] = {
        // What the user reads is German; the log keeps the English texts.
        {"#1+", "Formel unvollständig: am Ende fehlt ein Wert"},
        {"#1000", "Kanalnummer zu hoch: höchstens #999"},
        {"#1 #2", "Rechenzeichen erwartet (+, -, *, / …)"},
        {"(#1+2", "Schließende Klammer \")\" fehlt"},
        {"#1+$", "Unbekanntes Zeichen oder Wort in der Formel"},
        {"#+1", "Kanal unvollständig: nach \"#\" fehlt die Nummer, z. B. #5"},
        {"#1+1", ""},
        {"", ""},
    };
    // The cases share one edit field, each typed over the one before. With "#1000" the text is
    // still fine at "#100", and only the last digit takes it above 999. A correct formula after a
    // wrong one shows that the old message goes away again.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        type(row->edit(), QString::fromUtf8(c.typed));
        EXPECT_EQ(row->hint()->text(), QString::fromUtf8(c.shown));
        // An empty hint must also be hidden, so text and visibility are checked separately.
        EXPECT_EQ(row->hint()->isVisible(), *c.shown != '\0');
    }

    // Taken over with Enter; in a run the instrument tells it too.
    type(row->edit(), QStringLiteral("max(#1;"));
    // Enter takes the formula over although it is incomplete; the source keeps the typed text
    // unchanged and the fault is told on the run page.
    QTest::keyClick(row->edit(), Qt::Key_Return);
    EXPECT_EQ(d->source, QStringLiteral("max(#1;"));
    form->mainTabs->selectTab(PageSwitch::PageRun);
    EXPECT_FALSE(d->toolTip().isEmpty());
    EXPECT_EQ(d->toolTip(), d->compileMessage);
    EXPECT_EQ(d->outlineColor(), 0xADADD3); // the colours stay as they were

    form->mainTabs->selectTab(PageSwitch::PageEdit);
    // The same instrument gets a correct formula, so a message left over from "max(#1;" would show
    // up after the switch back.
    d->setSource(QStringLiteral("#2"));
    form->mainTabs->selectTab(PageSwitch::PageRun);
    EXPECT_TRUE(d->toolTip().isEmpty());
}

TEST_F(ErrorWordsTest, AnOutputRowWantsOneChannel) {
    form->mainTabs->selectTab(PageSwitch::PageEdit);
    auto* io = add<InOutChannel>("+ E/A-Kanal");
    ASSERT_NE(io, nullptr);
    openProperties(io);
    OutputField* out = nullptr;
    InputField* in = nullptr;
    for (QObject* o : editor().rows()) {
        if (auto* r = dynamic_cast<OutputField*>(o))
            out = r;
        else if (auto* r = dynamic_cast<InputField*>(o))
            in = r;
    }
    ASSERT_TRUE(out && in);
    // As a formula this would be accepted, like "#1+1" in the test above. As an output it is not,
    // because the value needs one channel to go to.
    type(out->edit(), QStringLiteral("#7+1"));
    EXPECT_EQ(out->hint()->text(), QStringLiteral("Genau ein Kanal erwartet, z. B. #25"));
    // The input of an in/out channel is a formula.
    type(in->edit(), QStringLiteral("#5*2"));
    EXPECT_TRUE(in->hint()->text().isEmpty());
    QTest::keyClick(out->edit(), Qt::Key_Return);
    form->mainTabs->selectTab(PageSwitch::PageRun);
    EXPECT_EQ(io->toolTip(), QStringLiteral("Genau ein Kanal erwartet, z. B. #25"));
}

TEST_F(ErrorWordsTest, AFailedConnectSaysWhyInGerman) {
    form->ports->removeAll();
    auto* com = form->ports->add<ComPort>();
    apply(com, &ComPortSettings::setPortName, QStringLiteral("/dev/telorix-gibt-es-nicht"));
    // A UDP port whose local port someone else holds.
    const int holder = bindLoopback(0);
    ASSERT_GE(holder, 0);
    sockets.push_back(holder);
    const QString busy = QString::number(boundPort(holder));
    auto* udp = newLoopbackPort(*form->ports, boundPort(holder), freeUdpPort());

    // Starting from the run page makes the check of the active tab below meaningful: only the
    // failed connect can have brought the interface page to the front.
    form->mainTabs->selectTab(PageSwitch::PageRun);
    QTest::mouseClick(form->buttonConnect, Qt::LeftButton);
    EXPECT_FALSE(channelStore().connected.load());
    EXPECT_EQ(form->statusLabel->text(), QStringLiteral("Getrennt"));
    EXPECT_EQ(form->mainTabs->activeIndex(), PageSwitch::PageInterface);
    EXPECT_TRUE(messages.isEmpty()); // no message box, the boxes say it
    // Both boxes carry their own reason, so a failure of the first port must not keep the second
    // from being tried and reported.
    EXPECT_EQ(boxOf(com)->stateLabel->text(),
              QStringLiteral("/dev/telorix-gibt-es-nicht: existiert nicht"));
    EXPECT_EQ(boxOf(udp)->stateLabel->text(),
              QStringLiteral("UDP-Port %1 auf 127.0.0.1: die Adresse oder der Port wird schon "
                             "benutzt")
                  .arg(busy));
    // A widget counts as visible only when all its parents are, so this also proves that the page
    // with the boxes is really shown.
    EXPECT_TRUE(boxOf(udp)->stateLabel->isVisible());
}

TEST_F(ErrorWordsTest, ARunWithoutPortsDoesNotLookConnected) {
    form->ports->removeAll();
    form->mainTabs->selectTab(PageSwitch::PageRun);
    QTest::mouseClick(form->buttonConnect, Qt::LeftButton);
    // With no port in the list none can fail, so the run does start; only the status text tells it
    // apart from a real connection.
    EXPECT_TRUE(channelStore().connected.load());
    EXPECT_EQ(form->statusLabel->text(), QStringLiteral("Keine Schnittstelle"));
    EXPECT_EQ(form->statusColor(), 0x00FFFF);
    EXPECT_FALSE(form->statusLabel->toolTip().isEmpty());
    // The whole text fits its box.
    EXPECT_LE(form->statusLabel->fontMetrics().horizontalAdvance(form->statusLabel->text()),
              form->statusLabel->width());
    // ... and nothing covers it: its left end is seen, not the tab bar.
    const QPoint left = form->statusLabel->mapTo(form.get(), QPoint(3, 10));
    EXPECT_EQ(form->childAt(left), form->statusLabel);
    QTest::mouseClick(form->buttonDisconnect, Qt::LeftButton);
    EXPECT_EQ(form->statusLabel->text(), QStringLiteral("Getrennt"));
}

TEST_F(ErrorWordsTest, EachPortBoxCountsWhatCameAndWentDuringARun) {
    form->ports->removeAll();
    const int device = bindLoopback(0);
    sockets.push_back(device);
    const int panelPort = freeUdpPort();
    auto* udp = newLoopbackPort(*form->ports, panelPort, boundPort(device));

    form->mainTabs->selectTab(PageSwitch::PageRun);
    QTest::mouseClick(form->buttonConnect, Qt::LeftButton);
    ASSERT_TRUE(channelStore().connected.load());
    // The tick is called by hand so that the box shows the current counts at once, without waiting
    // for the timer.
    form->runCycle->refreshTick();
    EXPECT_EQ(boxOf(udp)->stateLabel->text(),
              QStringLiteral("Empfangen 0 · Gesendet 0 · noch nichts empfangen"));

    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    to.sin_port = htons(static_cast<uint16_t>(panelPort));
    // Two commands in one datagram: the count goes to 2, so commands are counted and not
    // datagrams. The terminating zero is left out when sending.
    const char text[] = "#5F1;#6F2;";
    ::sendto(device, text, sizeof text - 1, 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
    ASSERT_TRUE(QTest::qWaitFor([&] { return udp->traffic().received == 2; }, 3000));
    bool sent = false;
    channelStore().send(7, "#7F1;", sent);
    EXPECT_TRUE(sent);
    form->runCycle->refreshTick();
    // Only the start is compared, since the age at the end depends on how long the test took.
    EXPECT_TRUE(boxOf(udp)->stateLabel->text().startsWith(
        QStringLiteral("Empfangen 2 · Gesendet 1 · zuletzt vor ")))
        << boxOf(udp)->stateLabel->text().toStdString();

    // The age is told in seconds with a decimal comma.
    const Port::Traffic t{5, 3, 1000};
    EXPECT_EQ(PortBox::trafficText(t, 3500),
              QStringLiteral("Empfangen 5 · Gesendet 3 · zuletzt vor 2,5 s"));
}

} // namespace
