// The program on a real X server (Xvfb, Qt's xcb platform): the sample
// project opened, connected, a device played over loopback UDP, and the
// screen itself grabbed to see that the instruments and the value are shown.
#include "AppFixture.h"
#include "LoopbackUdp.h"

#include "NumericDisplay.h"
#include "RunCycle.h"
#include "PageSwitch.h"
#include "Sheets.h"
#include "PageTabBar.h"
#include "ChannelStore.h"
#include "ElementFont.h"
#include "Sheet.h"
#include "UdpPort.h"

#include <QFile>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Both tests play a device on a loopback UDP socket, let the program receive and paint, then grab
// the screen and compare each element's rectangle with that element's own off-screen rendering.
// The fixture holds the device socket, which each test opens and TearDown closes after
// disconnecting. The order matters: the window is exposed first, the ports are set up, the program
// connects, and only then is a datagram sent, since UDP does not keep one for a port nobody has
// bound. The value text is awaited before the grab, so a later mismatch concerns painting and not
// reception.
class XServerTest : public AppTest {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QStringLiteral("xcb"))
            GTEST_SKIP() << "needs an X server (run through run_on_xvfb.sh)";
        AppTest::SetUp();
    }
    void TearDown() override {
        // GoogleTest calls TearDown even when SetUp skipped; the base SetUp has not run then, and
        // there is no form to disconnect.
        if (!form)
            return;
        form->runCycle->disconnectDevice();
        if (device >= 0)
            ::close(device);
        AppTest::TearDown();
    }
    int device = -1;
};

// Fraction of the pixels of Screen that equal those of Drawn.
double same(const QImage& screen, const QImage& drawn) {
    // Also keeps the division below from being 0/0 for a null image.
    if (screen.size() != drawn.size() || screen.isNull())
        return 0.0;
    // The mask drops the alpha byte: 0xFF102030 and 0x00102030 count as equal.
    long same = 0;
    for (int y = 0; y < screen.height(); ++y)
        for (int x = 0; x < screen.width(); ++x)
            same += (screen.pixel(x, y) & 0xFFFFFF) == (drawn.pixel(x, y) & 0xFFFFFF);
    return double(same) / (screen.width() * screen.height());
}

TEST_F(XServerTest, TheSamplePanelShowsTheReceivedValueOnScreen) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    QTemporaryDir dir;
    device = bindLoopback(0);
    sockaddr_in a{};
    socklen_t len = sizeof a;
    ::getsockname(device, reinterpret_cast<sockaddr*>(&a), &len);
    const int panelPort = freeUdpPort();
    QFile in(QStringLiteral(TELORIX_EXAMPLES "/kessel.tlrx"));
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    QByteArray text = in.readAll();
    // The quotes belong to the match, so only a whole string is replaced, not digits inside a
    // longer number.
    text.replace("\"15005\"", "\"" + QByteArray::number(panelPort) + "\"");
    text.replace("\"15006\"", "\"" + QByteArray::number(ntohs(a.sin_port)) + "\"");
    const QString project = dir.filePath(QStringLiteral("kessel.tlrx"));
    QFile out(project);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(text);
    out.close();

    ASSERT_TRUE(form->fileHandling->openFile(project));
    form->mainTabs->selectTab(PageSwitch::PageRun);
    QTest::mouseClick(form->buttonConnect, Qt::LeftButton);
    // Checked without waiting: connecting has to be complete when the click handler returns.
    ASSERT_TRUE(channelStore().connected.load());
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    to.sin_port = htons(static_cast<uint16_t>(panelPort));
    ::sendto(device, "#5F21,5;", 8, 0, reinterpret_cast<sockaddr*>(&to), sizeof to);

    // The cast is unchecked: the sample's first sheet must keep a NumericDisplay as its first
    // element.
    auto* temp = static_cast<NumericDisplay*>(form->sheets.list()[0]->elementList[0]);
    ASSERT_TRUE(QTest::qWaitFor([&] { return temp->valueText() == "21,5 °C"; }, 3000));
    QTest::qWait(200); // painted and on the server

    const QImage screen = form->screen()->grabWindow(0).toImage();
    for (Element* e : form->sheets.list()[0]->elementList) {
        if (e->isSubElement || e->hideInRun)
            continue;
        SCOPED_TRACE(e->denom.toStdString());
        const QRect onScreen(e->mapToGlobal(QPoint(0, 0)), e->size());
        const QImage shown = screen.copy(onScreen);
        const QImage drawn = e->grab().toImage().convertToFormat(shown.format());
        // Strictly greater: of 4000 pixels, 3960 equal ones fail and 3961 pass.
        EXPECT_GT(same(shown, drawn), 0.99);
        // Two equally black images would pass the comparison above; this pins the background to
        // white.
        EXPECT_EQ(QColor(shown.pixel(8, 8)), toQColor(clWhite));
    }
}

// A sheet filled with 1000 small displays, each showing channel 5 plus its
// number, and a device that sends a burst of values as fast as it can: once
// the last one has arrived and a refresh tick has passed, every display on
// the screen shows the last value, none an older one.
TEST_F(XServerTest, AThousandDisplaysShowTheLastValueOfABurst) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->ports->removeAll();
    device = bindLoopback(0);
    ASSERT_GE(device, 0);
    const int panelPort = freeUdpPort();
    newLoopbackPort(*form->ports, panelPort, boundPort(device));
    form->mainTabs->selectTab(PageSwitch::PageEdit);
    form->resize(form->screen()->availableSize() - QSize(20, 40));
    // Lets the resize reach the layout before the cell size is taken from the viewport.
    QCoreApplication::processEvents();
    Sheet* sheet = form->sheets.current();
    constexpr int columns = 25, rows = 40;
    const QSize cell(sheet->viewport()->width() / columns, sheet->viewport()->height() / rows);
    ASSERT_GE(cell.height(), 10) << "the window is too small for the panel";
    std::vector<NumericDisplay*> displays;
    ElementFont small;
    small.size = 7;
    for (int i = 0; i < columns * rows; ++i) {
        auto* d = static_cast<NumericDisplay*>(Element::make<NumericDisplay>(sheet->canvas()));
        // Each display adds its own index, so no two show the same text and a swapped one is
        // noticed.
        d->setSource(QStringLiteral("#5+%1").arg(i));
        d->setElementFont(small);
        d->setFrameWidth(1);
        d->setSizeW(cell.width());
        d->setSizeH(cell.height());
        // Row by row: display 27 lands in column 2, row 1.
        d->setPosX(i % columns * cell.width());
        d->setPosY(i / columns * cell.height());
        displays.push_back(d);
    }
    form->mainTabs->selectTab(PageSwitch::PageRun);
    form->runCycle->connectDevice();
    ASSERT_TRUE(channelStore().connected.load());

    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    to.sin_port = htons(static_cast<uint16_t>(panelPort));
    constexpr int last = 300;
    for (int v = 1; v <= last; ++v) {
        const std::string command = "#5F" + std::to_string(v) + ";";
        ::sendto(device, command.data(), command.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
    }
    // The last display has index 999, so it must reach 300 + 999 = 1299.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return displays.back()->valueText() == QString::number(last + columns * rows - 1); }, 5000));
    // A refresh tick draws it, the server shows it.
    QTest::qWait(RunCycle::refreshInterval + 200);

    const QImage screen = form->screen()->grabWindow(0).toImage();
    int wrong = 0;
    for (int i = 0; i < columns * rows; ++i) {
        NumericDisplay* d = displays[static_cast<std::size_t>(i)];
        ASSERT_EQ(d->valueText(), QString::number(last + i));
        const QImage shown = screen.copy(QRect(d->mapToGlobal(QPoint(0, 0)), d->size()));
        // QImage counts images of different formats as unequal, whatever their pixels, hence the
        // conversion.
        const QImage drawn = d->grab().toImage().convertToFormat(shown.format());
        // No tolerance here, unlike the sample panel. Only the first five mismatches are reported
        // singly; wrong counts on for the total.
        if (shown != drawn && ++wrong <= 5)
            ADD_FAILURE() << "display " << i << " does not show " << last + i << " on screen";
    }
    EXPECT_EQ(wrong, 0);
}

} // namespace
