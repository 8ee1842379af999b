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
        answer = TFileHandling::Answer::Discard;
    }
    void TearDown() override {
        form->RunCycle->Disconnect();
        if (device >= 0)
            ::close(device);
        AppTest::TearDown();
    }

    // The sample project, talking to a device socket of the test on free
    // loopback ports, opened through "Öffnen".
    void OpenSample() {
        device = BindLoopback(0);
        ASSERT_GE(device, 0);
        panelPort = FreeUdpPort();
        QFile in(QStringLiteral(TELORIX_EXAMPLES "/kessel.tlrx"));
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        QByteArray text = in.readAll();
        text.replace("\"15005\"", "\"" + QByteArray::number(panelPort) + "\"");
        text.replace("\"15006\"", "\"" + QByteArray::number(BoundPort(device)) + "\"");
        openName = dir.filePath(QStringLiteral("kessel.tlrx"));
        QFile out(openName);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text);
        out.close();
        form->FileHandling->OpenProject();
        ASSERT_EQ(form->Sheets.List().size(), 2u);
    }
    void Play(const std::string& Text) const {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(static_cast<uint16_t>(panelPort));
        ::sendto(device, Text.data(), Text.size(), 0, reinterpret_cast<sockaddr*>(&a), sizeof a);
    }
    // The colour the window shows at a point of an instrument.
    QColor Shown(const QImage& Shot, const TElement* E, QPoint At) const {
        const QPoint p = E->mapTo(form.get(), At);
        return QColor(Shot.pixel(p * Shot.devicePixelRatio()));
    }
    void ClickAdd(const char* Caption) {
        for (const TAddButton& b : form->AddButtons)
            if (b.Caption == QString::fromUtf8(Caption))
                QTest::mouseClick(b.Button, Qt::LeftButton);
    }
    static TElement* Last(TSheet* Sheet) { return Sheet->ElementList.back(); }

    QTemporaryDir dir;
    int device = -1;
    int panelPort = 0;
};

// The sample flow of the examples: open, "Ausführen", "Verbinden", the
// device sends, the window shows the value.
TEST_F(ShownTest, AnOpenedPanelShowsItsInstrumentsAndValuesInARun) {
    OpenSample();
    form->MainTabs->SelectTab(TPageSwitch::PageRun);
    QTest::mouseClick(form->ButtonConnect, Qt::LeftButton);
    ASSERT_TRUE(ChannelStore().Connected.load());
    Play("#5F21,5;");

    auto* temp = static_cast<TNumericDisplay*>(form->Sheets.List()[0]->ElementList[0]);
    ASSERT_EQ(temp->Denom, QStringLiteral("Temperatur"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return temp->ValueText() == "21,5 °C"; }, 3000))
        << temp->ValueText().toStdString();

    for (TElement* e : form->Sheets.List()[0]->ElementList) {
        if (e->IsSubElement)
            continue;
        SCOPED_TRACE(e->TypeName.toStdString());
        // The recorder and the in/out channel hide while a panel runs.
        EXPECT_EQ(e->isVisible(), !e->HideInRun);
    }

    const QImage shot = form->grab().toImage();
    // Frame and background of the display, not the sheet's colour.
    EXPECT_EQ(Shown(shot, temp, {2, 2}), ToQColor(clSilver));
    EXPECT_EQ(Shown(shot, temp, {8, 8}), ToQColor(clWhite));
    // Its text is drawn: some pixel of the value's area is dark.
    const QRect area = temp->ValueLabel().geometry();
    bool dark = false;
    for (int x = area.left(); x <= area.right() && !dark; ++x)
        for (int y = area.top(); y <= area.bottom() && !dark; ++y)
            dark = Shown(shot, temp, {x, y}).lightness() < 80;
    EXPECT_TRUE(dark);

    // The second sheet, reached by its tab while the run goes on.
    form->Sheets.Tabs->SelectTab(1);
    TElement* max = form->Sheets.List()[1]->ElementList[0];
    EXPECT_TRUE(max->isVisible());
    EXPECT_EQ(Shown(form->grab().toImage(), max, {8, 8}), ToQColor(clWhite));
}

TEST_F(ShownTest, EveryWayAnInstrumentComesToExistGivesAShownInstrument) {
    form->MainTabs->SelectTab(TPageSwitch::PageEdit);
    ClickAdd("+ Digitalanzeige");
    TElement* added = Last(form->Sheets.Current());

    Session().Clipboard().CopyElement(added);
    TElement* pasted = Session().Clipboard().Paste();
    ASSERT_NE(pasted, nullptr);
    pasted->SetPosX(300);

    ClickAdd("+ Dateischreiber");
    TElement* recorder = Last(form->Sheets.Current());

    form->Sheets.Tabs->AddTab();
    form->Sheets.Tabs->SelectTab(1);
    ClickAdd("+ Digitalanzeige");
    TElement* onNewSheet = Last(form->Sheets.List()[1]);
    form->Sheets.Tabs->SelectTab(0);

    form->MainTabs->SelectTab(TPageSwitch::PageRun);
    form->Ports->RemoveAll(); // the default serial port has no device here
    form->RunCycle->Connect();
    ASSERT_TRUE(ChannelStore().Connected.load());
    EXPECT_TRUE(added->isVisible());
    EXPECT_TRUE(pasted->isVisible());
    EXPECT_FALSE(recorder->isVisible());
    form->Sheets.Tabs->SelectTab(1);
    EXPECT_TRUE(onNewSheet->isVisible());

    // Without a run the compile states show the hidden kinds too.
    form->RunCycle->Disconnect();
    form->Sheets.Tabs->SelectTab(0);
    form->MainTabs->SelectTab(TPageSwitch::PageEdit);
    form->MainTabs->SelectTab(TPageSwitch::PageRun);
    EXPECT_TRUE(recorder->isVisible());
    EXPECT_TRUE(added->isVisible());
}

} // namespace
