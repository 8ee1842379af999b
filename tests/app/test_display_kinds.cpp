// The display kinds (gauge, LED, remote label, picture) in the running
// program: added through their buttons, fed by a device the test plays over
// UDP on 127.0.0.1, and saved and reopened through the file commands.
#include "AppFixture.h"
#include "LoopbackUdp.h"

#include "FilePaths.h"
#include "AnalogDisplay.h"
#include "PictureDisplay.h"
#include "RemoteLabel.h"
#include "LedInstrument.h"
#include "RunCycle.h"
#include "PageSwitch.h"
#include "PageTabBar.h"
#include "ChannelStore.h"
#include "UdpPort.h"

#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <string>

namespace {

// Plays the device at the far end of a UDP link and checks what the displays make of its
// datagrams, then takes the same kinds through copy and paste and through a saved project.
// newDevice() has to come before connectDevice() and send(), because it opens the test's socket
// and fills in panelPort, the port send() writes to. Datagrams arrive through the event loop, so a
// check that depends on one waits in QTest::qWaitFor, which keeps that loop running. Pictures and
// project files lie in dir, which is removed with the fixture.
class DisplayKindsTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        form->ports->removeAll(); // the default serial port has no device here
        // Unsaved edits must not hold up a test, so the question about them is answered with
        // Discard.
        answer = FileHandling::Answer::Discard;
    }
    void TearDown() override {
        // The run lets go of the link before the socket at its other end is closed.
        form->runCycle->disconnectDevice();
        // Still -1 in the tests that never call newDevice().
        if (device >= 0)
            ::close(device);
        AppTest::TearDown();
    }

    // The panel's UDP port talking to a socket of the test.
    void newDevice() {
        // Port 0 leaves the choice to the system; boundPort() below reads back which one it was.
        device = bindLoopback(0);
        ASSERT_GE(device, 0);
        panelPort = freeUdpPort();
        newLoopbackPort(*form->ports, panelPort, boundPort(device));
    }
    // Sends the text as one datagram from the device's own socket, so it comes from the port the
    // panel was given as its partner. A datagram that gets lost shows up as the timeout of the
    // wait that follows.
    void send(const std::string& text) const {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        // Address and port go into the structure in network byte order.
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(static_cast<uint16_t>(panelPort));
        ::sendto(device, text.data(), text.size(), 0, reinterpret_cast<sockaddr*>(&a), sizeof a);
    }
    // Writes a 30 x 20 picture of one colour into dir and returns the bare name, not the path. The
    // name can be resolved because the tests make dir the project's folder first, by setting it or
    // by saving there.
    QString picture(const char* name, QColor colour) const {
        QImage image(30, 20, QImage::Format_RGB32);
        image.fill(colour);
        EXPECT_TRUE(image.save(dir.filePath(QString::fromLatin1(name))));
        return QString::fromLatin1(name);
    }
    // Reads the colour the user would see at a point of the instrument. The whole window is
    // grabbed, so anything lying over the instrument counts too. The grab has device pixels: at a
    // ratio of 2 the window point (25, 25) is pixel (50, 50).
    QColor shown(const Element* E, QPoint at) const {
        const QImage shot = form->grab().toImage();
        return QColor(shot.pixel(E->mapTo(form.get(), at) * shot.devicePixelRatio()));
    }
    // Opened without the Text flag, so line ends stay as they are and two files can be compared
    // byte for byte.
    QByteArray fileBytes(const QString& name) const {
        QFile f(name);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }

    QTemporaryDir dir;
    int device = -1;
    int panelPort = 0;
};

TEST_F(DisplayKindsTest, ADeviceDrivesEveryDisplayKind) {
    newDevice();
    form->mainTabs->selectTab(PageSwitch::PageEdit);
    // No project is saved in this test, so the folder for the picture names is set by hand.
    form->sheets.state().folder = dir.path() + QLatin1Char('/');
    auto* gauge = add<AnalogDisplay>("+ Analoganzeige");
    auto* led = add<LedInstrument>("+ LED");
    auto* label = add<RemoteLabel>("+ Fernanzeige");
    auto* pictureDisplay = add<PictureDisplay>("+ Bildanzeige");
    ASSERT_TRUE(gauge && led && label && pictureDisplay);
    gauge->setSource(QStringLiteral("#5"));
    led->setSource(QStringLiteral("#5"));
    led->setColorQty(3);
    // The instruments are moved apart because shown() would otherwise read the colour of whichever
    // lies on top.
    led->setPosY(60);
    label->setSource(QStringLiteral("#5"));
    label->setPosY(120);
    pictureDisplay->setSource(QStringLiteral("#7"));
    pictureDisplay->setPosX(250);
    pictureDisplay->setPicQty(3);
    // Pictures count from 1 and this array from 0: picture 1 is red, 2 green, 3 blue.
    const QColor colours[] = {Qt::red, Qt::green, Qt::blue};
    for (int i = 1; i <= 3; ++i)
        pictureDisplay->setPicFile(i, picture(qPrintable(QStringLiteral("b%1.png").arg(i)), colours[i - 1]));

    form->mainTabs->selectTab(PageSwitch::PageRun);
    form->runCycle->connectDevice();
    ASSERT_TRUE(channelStore().connected.load());

    send("#5F50;");
    EXPECT_TRUE(QTest::qWaitFor([&] { return gauge->display().value == 50.0; }, 3000));
    // The needle's place is checked besides the value, since it is what gets drawn.
    EXPECT_EQ(gauge->display().needleX(), 93);

    send("#5F2;");
    EXPECT_TRUE(QTest::qWaitFor([&] { return led->lampColor() == clRed; }, 3000));
    // lampColor() tells what was chosen, the grabbed pixel whether it has also been painted.
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown(led, {25, 25}) == toQColor(clRed); }, 3000));

    send("#5SEins;");
    EXPECT_TRUE(QTest::qWaitFor([&] { return label->shownText() == "Eins"; }, 3000));

    // The number comes with a decimal comma. 2,5 has to give picture 3, the blue one; cut to 2 it
    // would be green.
    send("#7F2,5;");
    EXPECT_TRUE(QTest::qWaitFor([&] { return pictureDisplay->shownIndex() == 3; }, 3000));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return shown(pictureDisplay, {10, 10}) == QColor(Qt::blue); }, 3000));

    send("#7F0;");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !pictureDisplay->isVisible(); }, 3000));

    // "Werte löschen" while the run goes on.
    QTest::mouseClick(form->buttonValReset, Qt::LeftButton);
    // These three are checked without waiting, so the reset has to take effect within the click.
    EXPECT_EQ(label->shownText(), QStringLiteral("leer"));
    EXPECT_EQ(led->lampColor(), led->color(0));
    EXPECT_EQ(gauge->display().value, 0.0);
    // A reset is not the same as receiving 0: the 0 above hid the picture, while the reset brings
    // it back with picture 1.
    EXPECT_TRUE(QTest::qWaitFor([&] { return pictureDisplay->isVisible(); }, 3000));
    EXPECT_EQ(pictureDisplay->shownIndex(), 1);

    // Hidden by 0, pictureDisplay while editing, hidden again in the next run.
    send("#7F0;");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !pictureDisplay->isVisible(); }, 3000));
    form->mainTabs->selectTab(PageSwitch::PageEdit);
    EXPECT_TRUE(pictureDisplay->isVisible());
    form->mainTabs->selectTab(PageSwitch::PageRun);
    form->runCycle->connectDevice();
    // Nothing has been sent in this run yet, so it is the 0 kept from the run before that hides
    // the picture.
    EXPECT_FALSE(pictureDisplay->isVisible());
    send("#7F1;");
    EXPECT_TRUE(QTest::qWaitFor([&] { return pictureDisplay->isVisible(); }, 3000));
}

// Sets values that a freshly made instrument should not have by itself, copies each kind once and
// looks for those values in the copy.
TEST_F(DisplayKindsTest, CopiesKeepEveryPropertyOfTheirKind) {
    form->mainTabs->selectTab(PageSwitch::PageEdit);
    form->sheets.state().folder = dir.path() + QLatin1Char('/');
    auto* gauge = add<AnalogDisplay>("+ Analoganzeige");
    gauge->setSpacing(7);
    gauge->setNeedleColor(0x00AA00);
    auto* led = add<LedInstrument>("+ LED");
    led->setColorQty(5);
    // The last of the five colours, so a copy that stops one entry short is noticed.
    led->setLitColor(5, 0x555555);
    auto* label = add<RemoteLabel>("+ Fernanzeige");
    label->setBackColor(0x00EEFF);
    auto* pictureDisplay = add<PictureDisplay>("+ Bildanzeige");
    pictureDisplay->setViewMode(PictureDisplay::ModeOrig);
    pictureDisplay->setPicFile(1, picture("p.png", Qt::cyan));
    // In this mode the instrument takes its size from the picture, 12 pixels more each way: 30 x
    // 20 becomes 42 x 32.
    ASSERT_EQ(pictureDisplay->size(), QSize(42, 32));

    // The type is spelled out because a braced list of four different pointer types has no common
    // type to deduce.
    for (Element* e : std::vector<Element*>{gauge, led, label, pictureDisplay}) {
        SCOPED_TRACE(e->typeName.toStdString());
        session().clipboard().copyElement(e);
        Element* copy = session().clipboard().paste();
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->kind, e->kind);
        EXPECT_EQ(copy->size(), e->size());
        EXPECT_TRUE(copy->isVisible());
        EXPECT_NE(copy->editComp, nullptr);
    }
    const auto& list = form->sheets.current()->elementList;
    // Pasted instruments are appended in the order of the loop. With four originals and four
    // copies, the copies are entries 4 to 7.
    auto* g2 = qobject_cast<AnalogDisplay*>(list[list.size() - 4]);
    auto* l2 = qobject_cast<LedInstrument*>(list[list.size() - 3]);
    auto* r2 = qobject_cast<RemoteLabel*>(list[list.size() - 2]);
    auto* p2 = qobject_cast<PictureDisplay*>(list[list.size() - 1]);
    ASSERT_TRUE(g2 && l2 && r2 && p2);
    // Seven spacings have eight ends, and each end carries a label.
    EXPECT_EQ(g2->scaleLabelCount(), 8);
    EXPECT_EQ(g2->display().needleColor, 0x00AA00);
    EXPECT_EQ(l2->color(5), 0x555555);
    EXPECT_EQ(r2->getBackColor(), 0x00EEFF);
    // The copy has to hold the loaded picture, not just its file name.
    EXPECT_EQ(p2->picture(1).size(), QSize(30, 20));
}

TEST_F(DisplayKindsTest, ProjectWithEveryKindSavesReopensAndSavesTheSame) {
    form->mainTabs->selectTab(PageSwitch::PageEdit);
    saveName = dir.filePath(QStringLiteral("alle.tlrx"));
    form->fileHandling->saveProjectAs(); // the folder pictures are named in
    int kinds = 0;
    for (const AddButton& b : form->addButtons) {
        if (!b.create)
            continue;
        b.button->click();
        ++kinds;
    }
    // Keeps the test from passing with hardly any instrument on the sheet.
    ASSERT_GE(kinds, 7);
    // Values that are no defaults, where the kinds keep them in arrays.
    for (Element* e : form->sheets.current()->elementList) {
        // The place depends on the kind, so a mix-up between kinds would change the saved file.
        e->setPosX(20 * e->kind);
        if (auto* led = qobject_cast<LedInstrument*>(e)) {
            led->setColorQty(3);
            led->setLitColor(3, 0x123456);
        } else if (auto* g = qobject_cast<AnalogDisplay*>(e)) {
            g->setScaleLabeling(true);
            g->setMinScale(-0.5);
            g->setShowName(true);
            // A letter outside ASCII shows whether the text survives the file's encoding.
            g->setDenom(QStringLiteral("Druck \u00e4"));
        } else if (auto* p = qobject_cast<PictureDisplay*>(e)) {
            p->setViewMode(PictureDisplay::ModeOrig);
            p->setPicQty(2);
            p->setPicFile(2, picture("zwei.png", Qt::green));
            // Makes picture 2 the one to be shown after reopening, without any value received.
            p->setInitValue(2);
        }
    }
    form->fileHandling->saveCurrent();
    const QByteArray first = fileBytes(saveName);
    ASSERT_FALSE(first.isEmpty());
    EXPECT_TRUE(first.contains("picFile2 \"zwei.png\""));
    for (const char* key : {"PXANALOGDISP", "PXLED", "PXREMOTELABEL", "PXPICTURE"})
        EXPECT_TRUE(first.contains(key)) << key;

    const std::size_t count = form->sheets.current()->elementList.size();
    openName = saveName;
    form->fileHandling->openProject();
    ASSERT_EQ(form->sheets.current()->elementList.size(), count);
    // The sheet has been filled from the file, so the instrument is looked up again.
    auto* shown = qobject_cast<PictureDisplay*>(*std::find_if(
        form->sheets.current()->elementList.begin(), form->sheets.current()->elementList.end(),
        [](Element* e) { return qobject_cast<PictureDisplay*>(e) != nullptr; }));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->shownIndex(), 2);
    EXPECT_EQ(shown->size(), QSize(42, 32));

    saveName = dir.filePath(QStringLiteral("wieder.tlrx"));
    form->fileHandling->saveProjectAs();
    // Equal bytes mean that nothing was lost, changed or reordered on the way through the file. It
    // also means the file must not hold its own name, as the two names differ.
    EXPECT_EQ(fileBytes(saveName), first);
}

} // namespace
