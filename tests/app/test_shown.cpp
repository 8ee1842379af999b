// What the main window shows of a panel, looked at through the program's own
// paths: a project opened through the file commands, a run started with
// "Verbinden", a device played over loopback UDP, and a grab of the window.
#include "AppFixture.h"
#include "LoopbackUdp.h"

#include "FileRecorder.h"
#include "InOutChannel.h"
#include "NumericDisplay.h"
#include "RunCycle.h"
#include "PageSwitch.h"
#include "Sheets.h"
#include "PageTabBar.h"
#include "SheetTabBar.h"
#include "ChannelStore.h"

#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <string>

namespace {

class ShownTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        answer = FileHandling::Answer::Discard;
    }
    void TearDown() override {
        form->runCycle->disconnectDevice();
        if (device >= 0)
            ::close(device);
        AppTest::TearDown();
    }

    // The sample project, talking to a device socket of the test on free
    // loopback ports, opened through "Öffnen".
    void openSample() {
        device = bindLoopback(0);
        ASSERT_GE(device, 0);
        panelPort = freeUdpPort();
        QFile in(QStringLiteral(TELORIX_EXAMPLES "/kessel.tlrx"));
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        QByteArray text = in.readAll();
        text.replace("\"15005\"", "\"" + QByteArray::number(panelPort) + "\"");
        text.replace("\"15006\"", "\"" + QByteArray::number(boundPort(device)) + "\"");
        openName = dir.filePath(QStringLiteral("kessel.tlrx"));
        QFile out(openName);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text);
        out.close();
        form->fileHandling->openProject();
        ASSERT_EQ(form->sheets.list().size(), 2u);
    }
    void play(const std::string& text) const {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(static_cast<uint16_t>(panelPort));
        ::sendto(device, text.data(), text.size(), 0, reinterpret_cast<sockaddr*>(&a), sizeof a);
    }
    // The colour the window shows at a point of an instrument.
    QColor shown(const QImage& shot, const Element* E, QPoint at) const {
        const QPoint p = E->mapTo(form.get(), at);
        return QColor(shot.pixel(p * shot.devicePixelRatio()));
    }
    void clickAdd(const char* caption) {
        for (const AddButton& b : form->addButtons)
            if (b.caption == QString::fromUtf8(caption))
                QTest::mouseClick(b.button, Qt::LeftButton);
    }
    static Element* last(Sheet* sheet) { return sheet->elementList.back(); }

    QTemporaryDir dir;
    int device = -1;
    int panelPort = 0;
};

// The sample flow of the examples: open, "Ausführen", "Verbinden", the
// device sends, the window shows the value.
TEST_F(ShownTest, AnOpenedPanelShowsItsInstrumentsAndValuesInARun) {
    openSample();
    form->mainTabs->selectTab(PageSwitch::PageRun);
    QTest::mouseClick(form->buttonConnect, Qt::LeftButton);
    ASSERT_TRUE(channelStore().connected.load());
    play("#5F21,5;");

    auto* temp = static_cast<NumericDisplay*>(form->sheets.list()[0]->elementList[0]);
    ASSERT_EQ(temp->denom, QStringLiteral("Temperatur"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return temp->valueText() == "21,5 °C"; }, 3000))
        << temp->valueText().toStdString();

    for (Element* e : form->sheets.list()[0]->elementList) {
        if (e->isSubElement)
            continue;
        SCOPED_TRACE(e->typeName.toStdString());
        // The recorder and the in/out channel hide while a panel runs.
        EXPECT_EQ(e->isVisible(), !e->hideInRun);
    }

    const QImage shot = form->grab().toImage();
    // Frame and background of the display, not the sheet's colour.
    EXPECT_EQ(shown(shot, temp, {2, 2}), toQColor(clSilver));
    EXPECT_EQ(shown(shot, temp, {8, 8}), toQColor(clWhite));
    // Its text is drawn: some pixel of the value's area is dark.
    const QRect area = temp->valueLabel().geometry();
    bool dark = false;
    for (int x = area.left(); x <= area.right() && !dark; ++x)
        for (int y = area.top(); y <= area.bottom() && !dark; ++y)
            dark = shown(shot, temp, {x, y}).lightness() < 80;
    EXPECT_TRUE(dark);

    // The second sheet, reached by its tab while the run goes on.
    form->sheets.tabs->selectTab(1);
    Element* max = form->sheets.list()[1]->elementList[0];
    EXPECT_TRUE(max->isVisible());
    EXPECT_EQ(shown(form->grab().toImage(), max, {8, 8}), toQColor(clWhite));
}

TEST_F(ShownTest, EveryWayAnInstrumentComesToExistGivesAShownInstrument) {
    form->mainTabs->selectTab(PageSwitch::PageEdit);
    clickAdd("+ Digitalanzeige");
    Element* added = last(form->sheets.current());

    session().clipboard().copyElement(added);
    Element* pasted = session().clipboard().paste();
    ASSERT_NE(pasted, nullptr);
    pasted->setPosX(300);

    clickAdd("+ Dateischreiber");
    Element* recorder = last(form->sheets.current());

    form->sheets.tabs->addTab();
    form->sheets.tabs->selectTab(1);
    clickAdd("+ Digitalanzeige");
    Element* onNewSheet = last(form->sheets.list()[1]);
    form->sheets.tabs->selectTab(0);

    form->mainTabs->selectTab(PageSwitch::PageRun);
    form->ports->removeAll(); // the default serial port has no device here
    form->runCycle->connectDevice();
    ASSERT_TRUE(channelStore().connected.load());
    EXPECT_TRUE(added->isVisible());
    EXPECT_TRUE(pasted->isVisible());
    EXPECT_FALSE(recorder->isVisible());
    form->sheets.tabs->selectTab(1);
    EXPECT_TRUE(onNewSheet->isVisible());

    // Without a run the compile states show the hidden kinds too.
    form->runCycle->disconnectDevice();
    form->sheets.tabs->selectTab(0);
    form->mainTabs->selectTab(PageSwitch::PageEdit);
    form->mainTabs->selectTab(PageSwitch::PageRun);
    EXPECT_TRUE(recorder->isVisible());
    EXPECT_TRUE(added->isVisible());
}

} // namespace
