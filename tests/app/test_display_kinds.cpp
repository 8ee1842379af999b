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

class DisplayKindsTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        form->Ports->RemoveAll(); // the default serial port has no device here
        answer = TFileHandling::Answer::Discard;
    }
    void TearDown() override {
        form->RunCycle->Disconnect();
        if (device >= 0)
            ::close(device);
        SetProjectFolder(QString());
        AppTest::TearDown();
    }

    // The panel's UDP port talking to a socket of the test.
    void NewDevice() {
        device = BindLoopback(0);
        ASSERT_GE(device, 0);
        panelPort = FreeUdpPort();
        NewLoopbackPort(*form->Ports, panelPort, BoundPort(device));
    }
    void Send(const std::string& Text) const {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(static_cast<uint16_t>(panelPort));
        ::sendto(device, Text.data(), Text.size(), 0, reinterpret_cast<sockaddr*>(&a), sizeof a);
    }
    QString Picture(const char* Name, QColor Colour) const {
        QImage image(30, 20, QImage::Format_RGB32);
        image.fill(Colour);
        EXPECT_TRUE(image.save(dir.filePath(QString::fromLatin1(Name))));
        return QString::fromLatin1(Name);
    }
    QColor Shown(const TElement* E, QPoint At) const {
        const QImage shot = form->grab().toImage();
        return QColor(shot.pixel(E->mapTo(form.get(), At) * shot.devicePixelRatio()));
    }
    QByteArray FileBytes(const QString& Name) const {
        QFile f(Name);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }

    QTemporaryDir dir;
    int device = -1;
    int panelPort = 0;
};

TEST_F(DisplayKindsTest, ADeviceDrivesEveryDisplayKind) {
    NewDevice();
    form->MainTabs->SelectTab(TPageSwitch::PageEdit);
    SetProjectFolder(dir.path() + QLatin1Char('/'));
    auto* gauge = Add<TAnalogDisplay>("+ Analoganzeige");
    auto* led = Add<TLedInstrument>("+ LED");
    auto* label = Add<TRemoteLabel>("+ Fernanzeige");
    auto* picture = Add<TPictureDisplay>("+ Bildanzeige");
    ASSERT_TRUE(gauge && led && label && picture);
    gauge->SetSource(QStringLiteral("#5"));
    led->SetSource(QStringLiteral("#5"));
    led->SetColorQty(3);
    led->SetPosY(60);
    label->SetSource(QStringLiteral("#5"));
    label->SetPosY(120);
    picture->SetSource(QStringLiteral("#7"));
    picture->SetPosX(250);
    picture->SetPicQty(3);
    const QColor colours[] = {Qt::red, Qt::green, Qt::blue};
    for (int i = 1; i <= 3; ++i)
        picture->SetPicFile(i, Picture(qPrintable(QStringLiteral("b%1.png").arg(i)), colours[i - 1]));

    form->MainTabs->SelectTab(TPageSwitch::PageRun);
    form->RunCycle->Connect();
    ASSERT_TRUE(ChannelStore().Connected.load());

    Send("#5F50;");
    EXPECT_TRUE(QTest::qWaitFor([&] { return gauge->Display().Value == 50.0; }, 3000));
    EXPECT_EQ(gauge->Display().NeedleX(), 93);

    Send("#5F2;");
    EXPECT_TRUE(QTest::qWaitFor([&] { return led->LampColor() == clRed; }, 3000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Shown(led, {25, 25}) == ToQColor(clRed); }, 3000));

    Send("#5SEins;");
    EXPECT_TRUE(QTest::qWaitFor([&] { return label->ShownText() == "Eins"; }, 3000));

    Send("#7F2,5;");
    EXPECT_TRUE(QTest::qWaitFor([&] { return picture->ShownIndex() == 3; }, 3000));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return Shown(picture, {10, 10}) == QColor(Qt::blue); }, 3000));

    Send("#7F0;");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !picture->isVisible(); }, 3000));

    // "Werte löschen" while the run goes on.
    QTest::mouseClick(form->ButtonValReset, Qt::LeftButton);
    EXPECT_EQ(label->ShownText(), QStringLiteral("leer"));
    EXPECT_EQ(led->LampColor(), led->Color(0));
    EXPECT_EQ(gauge->Display().Value, 0.0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return picture->isVisible(); }, 3000));
    EXPECT_EQ(picture->ShownIndex(), 1);

    // Hidden by 0, shown while editing, hidden again in the next run.
    Send("#7F0;");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !picture->isVisible(); }, 3000));
    form->MainTabs->SelectTab(TPageSwitch::PageEdit);
    EXPECT_TRUE(picture->isVisible());
    form->MainTabs->SelectTab(TPageSwitch::PageRun);
    form->RunCycle->Connect();
    EXPECT_FALSE(picture->isVisible());
    Send("#7F1;");
    EXPECT_TRUE(QTest::qWaitFor([&] { return picture->isVisible(); }, 3000));
}

TEST_F(DisplayKindsTest, CopiesKeepEveryPropertyOfTheirKind) {
    form->MainTabs->SelectTab(TPageSwitch::PageEdit);
    SetProjectFolder(dir.path() + QLatin1Char('/'));
    auto* gauge = Add<TAnalogDisplay>("+ Analoganzeige");
    gauge->SetSpacing(7);
    gauge->SetNeedleColor(0x00AA00);
    auto* led = Add<TLedInstrument>("+ LED");
    led->SetColorQty(5);
    led->SetLitColor(5, 0x555555);
    auto* label = Add<TRemoteLabel>("+ Fernanzeige");
    label->SetBackColor(0x00EEFF);
    auto* picture = Add<TPictureDisplay>("+ Bildanzeige");
    picture->SetViewMode(TPictureDisplay::ModeOrig);
    picture->SetPicFile(1, Picture("p.png", Qt::cyan));
    ASSERT_EQ(picture->size(), QSize(42, 32));

    for (TElement* e : std::vector<TElement*>{gauge, led, label, picture}) {
        SCOPED_TRACE(e->TypeName.toStdString());
        Session().Clipboard().CopyElement(e);
        TElement* copy = Session().Clipboard().Paste();
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->Kind, e->Kind);
        EXPECT_EQ(copy->size(), e->size());
        EXPECT_TRUE(copy->isVisible());
        EXPECT_NE(copy->EditComp, nullptr);
    }
    const auto& list = form->Sheets.Current()->ElementList;
    auto* g2 = qobject_cast<TAnalogDisplay*>(list[list.size() - 4]);
    auto* l2 = qobject_cast<TLedInstrument*>(list[list.size() - 3]);
    auto* r2 = qobject_cast<TRemoteLabel*>(list[list.size() - 2]);
    auto* p2 = qobject_cast<TPictureDisplay*>(list[list.size() - 1]);
    ASSERT_TRUE(g2 && l2 && r2 && p2);
    EXPECT_EQ(g2->ScaleLabelCount(), 8);
    EXPECT_EQ(g2->Display().NeedleColor, 0x00AA00);
    EXPECT_EQ(l2->Color(5), 0x555555);
    EXPECT_EQ(r2->GetBackColor(), 0x00EEFF);
    EXPECT_EQ(p2->Picture(1).size(), QSize(30, 20));
}

TEST_F(DisplayKindsTest, ProjectWithEveryKindSavesReopensAndSavesTheSame) {
    form->MainTabs->SelectTab(TPageSwitch::PageEdit);
    saveName = dir.filePath(QStringLiteral("alle.tlrx"));
    form->FileHandling->SaveProjectAs(); // the folder pictures are named in
    int kinds = 0;
    for (const TAddButton& b : form->AddButtons) {
        if (!b.Create)
            continue;
        b.Button->click();
        ++kinds;
    }
    ASSERT_GE(kinds, 7);
    // Values that are no defaults, where the kinds keep them in arrays.
    for (TElement* e : form->Sheets.Current()->ElementList) {
        e->SetPosX(20 * e->Kind);
        if (auto* led = qobject_cast<TLedInstrument*>(e)) {
            led->SetColorQty(3);
            led->SetLitColor(3, 0x123456);
        } else if (auto* g = qobject_cast<TAnalogDisplay*>(e)) {
            g->SetScaleLabeling(true);
            g->SetMinScale(-0.5);
            g->SetShowName(true);
            g->SetDenom(QStringLiteral("Druck \u00e4"));
        } else if (auto* p = qobject_cast<TPictureDisplay*>(e)) {
            p->SetViewMode(TPictureDisplay::ModeOrig);
            p->SetPicQty(2);
            p->SetPicFile(2, Picture("zwei.png", Qt::green));
            p->SetInitValue(2);
        }
    }
    form->FileHandling->SaveCurrent();
    const QByteArray first = FileBytes(saveName);
    ASSERT_FALSE(first.isEmpty());
    EXPECT_TRUE(first.contains("picFile2 \"zwei.png\""));
    for (const char* key : {"PXANALOGDISP", "PXLED", "PXREMOTELABEL", "PXPICTURE"})
        EXPECT_TRUE(first.contains(key)) << key;

    const std::size_t count = form->Sheets.Current()->ElementList.size();
    openName = saveName;
    form->FileHandling->OpenProject();
    ASSERT_EQ(form->Sheets.Current()->ElementList.size(), count);
    auto* picture = qobject_cast<TPictureDisplay*>(*std::find_if(
        form->Sheets.Current()->ElementList.begin(), form->Sheets.Current()->ElementList.end(),
        [](TElement* e) { return qobject_cast<TPictureDisplay*>(e) != nullptr; }));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->ShownIndex(), 2);
    EXPECT_EQ(picture->size(), QSize(42, 32));

    saveName = dir.filePath(QStringLiteral("wieder.tlrx"));
    form->FileHandling->SaveProjectAs();
    EXPECT_EQ(FileBytes(saveName), first);
}

} // namespace
