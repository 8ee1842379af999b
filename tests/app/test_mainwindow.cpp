#include "AppFixture.h"
#include "WidgetDialogs.h"

#include "NumericDisplay.h"
#include "PortManager.h"
#include "NumberRows.h"
#include "RunCycle.h"
#include "Language.h"
#include "SendAnimation.h"
#include "SheetBackground.h"
#include "Sheets.h"
#include "PageTabBar.h"
#include "SheetTabBar.h"
#include "ChannelStore.h"

#include <QCheckBox>
#include <QFrame>
#include <QImage>
#include <QPainter>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QMessageBox>
#include <QStackedWidget>
#include <QTimer>
#include <QTemporaryDir>
#include <QMessageBox>
#include <QTimer>
#include <QComboBox>
#include <QTest>
#include <QToolButton>

namespace {

TNumericDisplay* AddDisplay(TMainWindow& Form, const QString& Source) {
    for (const TAddButton& b : Form.AddButtons)
        if (b.Caption == QStringLiteral("+ Digitalanzeige"))
            QTest::mouseClick(b.Button, Qt::LeftButton);
    auto* d = static_cast<TNumericDisplay*>(Form.Sheets.Current()->ElementList.back());
    d->SetSource(Source);
    return d;
}

// The colour of the newest send indicator on a strip, or -1 for none.
TColor StripColour(QWidget* Strip) {
    const QList<QWidget*> bars = Strip->findChildren<QWidget*>();
    if (bars.isEmpty())
        return -1;
    return FromQColor(bars.back()->palette().color(QPalette::Window));
}

TEST_F(AppTest, StartsInEditModeWithOneSheet) {
    EXPECT_EQ(form->size(), QSize(954, 509));
    EXPECT_EQ(form->Sheets.List().size(), 1u);
    EXPECT_EQ(form->Sheets.Tabs->TabCount(), 1);
    EXPECT_EQ(form->Sheets.Tabs->GetCaption(0), QStringLiteral("Blatt 1"));
    EXPECT_EQ(form->MainTabs->ActiveIndex(), 1);
    EXPECT_EQ(form->Notebook1->currentIndex(), 1);
    EXPECT_TRUE(EditMode);
    EXPECT_EQ(form->StatusLabel->text(), QStringLiteral("Getrennt"));
    EXPECT_EQ(form->StatusColor(), 0xC0C0C0);
    EXPECT_FALSE(form->Alive->isVisible());
    EXPECT_EQ(ShownTitle(*form), QStringLiteral("Telorix"));
    EXPECT_TRUE(form->CheckBoxCompileState->isChecked());
    EXPECT_FALSE(form->FileHandling->IsModified());
    EXPECT_EQ(form->Sheets.Current()->Background->BckColor, 0xE9DCD1);
    EXPECT_EQ(form->Sheets.Current()->Background->EditColor, 0xD2EAEC);
    EXPECT_EQ(form->Sheets.Current()->Background->PicMode, TSheetBackground::ModeFixWidth);
    EXPECT_TRUE(form->Sheets.Current()->Background->PicFile.isEmpty());
}

// A resource in a static library is easily left out of the program.
TEST_F(AppTest, WindowCarriesTheProgramIconInEveryRenderedSize) {
    const QList<QSize> sizes = form->windowIcon().availableSizes();
    for (int s : {16, 24, 32, 48, 64, 128, 256})
        EXPECT_TRUE(sizes.contains(QSize(s, s))) << s << " px";
}

TEST_F(AppTest, SimulatedReceiveDrawsAtOnceAndColoursTheStrip) {
    TNumericDisplay* d = AddDisplay(*form, QStringLiteral("#1"));
    form->MainTabs->SelectTab(0); // "Ausführen" compiles
    EXPECT_FALSE(EditMode);

    form->EditSimulateReceive->setText(QStringLiteral("#1F10;"));
    QTest::keyClick(form->EditSimulateReceive, Qt::Key_Return);
    EXPECT_EQ(d->ValueText(), QStringLiteral("10"));
    EXPECT_EQ(StripColour(form->ReceiveStrip), 0x008000);

    form->EditSimulateReceive->setText(QStringLiteral("#2F10;"));
    QTest::mouseClick(form->ReceiveButton, Qt::LeftButton);
    EXPECT_EQ(StripColour(form->ReceiveStrip), 0x0000FF);
    EXPECT_EQ(form->EditSimulateReceive->text(), QStringLiteral("#2F10;")); // Enter consumed, text kept
}

TEST_F(AppTest, SimulatedSendWhileDisconnectedIsYellow) {
    QTest::mouseClick(form->BitBtnSendSimu, Qt::LeftButton);
    EXPECT_EQ(StripColour(form->PanelSendSimu), 0x00FFFF);
}

TEST_F(AppTest, ValueResetTouchesInstrumentsNotChannels) {
    TNumericDisplay* d = AddDisplay(*form, QStringLiteral("#3*2"));
    form->MainTabs->SelectTab(0);
    form->EditSimulateReceive->setText(QStringLiteral("#3F4;"));
    form->SimulateReceive();
    EXPECT_EQ(d->ValueText(), QStringLiteral("8"));
    QTest::mouseClick(form->ButtonValReset, Qt::LeftButton);
    EXPECT_EQ(d->ValueText(), QStringLiteral("0"));
    EXPECT_EQ(ChannelStore().Channels[3].Value, 4);
}

TEST_F(AppTest, CompileStateCheckBoxSwitchesTheFrames) {
    TNumericDisplay* bad = AddDisplay(*form, QStringLiteral("#1+"));
    form->MainTabs->SelectTab(0);
    EXPECT_EQ(bad->OutlineColor(), 0xADADD3);
    form->CheckBoxCompileState->click();
    EXPECT_FALSE(CompileStateEnabled);
    EXPECT_EQ(bad->OutlineColor(), 0xC0C0C0);
    form->CheckBoxCompileState->click();
    EXPECT_EQ(bad->OutlineColor(), 0xADADD3);
    form->MainTabs->SelectTab(1); // edit mode restores the frames
    EXPECT_EQ(bad->OutlineColor(), 0xC0C0C0);
}

TEST_F(AppTest, ConnectWithoutPortsRunsAndDisconnectDrawsTheLastValues) {
    form->Ports->RemoveAll();
    TNumericDisplay* d = AddDisplay(*form, QStringLiteral("#4"));
    form->MainTabs->SelectTab(0);
    QTest::mouseClick(form->ButtonConnect, Qt::LeftButton);
    EXPECT_TRUE(ChannelStore().Connected.load());
    // Runs, but does not pass for a working connection.
    EXPECT_EQ(form->StatusLabel->text(), QStringLiteral("Keine Schnittstelle"));
    EXPECT_EQ(form->StatusColor(), 0x00FFFF);
    EXPECT_TRUE(form->Alive->isVisible());

    ChannelStore().DecodeLocked("#4F7,5;"); // as a receive thread would
    EXPECT_EQ(d->ValueText(), QStringLiteral("0"));
    QTest::mouseClick(form->ButtonDisconnect, Qt::LeftButton);
    EXPECT_FALSE(ChannelStore().Connected.load());
    EXPECT_EQ(d->ValueText(), QStringLiteral("7,5"));
    EXPECT_EQ(form->StatusLabel->text(), QStringLiteral("Getrennt"));
    EXPECT_FALSE(form->Alive->isVisible());
}

TEST_F(AppTest, StandardDialogsSpeakGerman) {
    ASSERT_TRUE(InstallGermanQtTranslations());
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Cancel | QMessageBox::Yes);
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), QStringLiteral("Abbrechen"));
    EXPECT_EQ(box.button(QMessageBox::Yes)->text(), QStringLiteral("&Ja"));
}

// A short text must not make the box so narrow that the window manager cuts
// its title to "T...": the program's message path widens it.
TEST_F(AppTest, MessageBoxesAreWideEnoughForTheirTitle) {
    int width = 0;
    QString title;
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            width = box->width();
            title = box->windowTitle();
            box->accept();
        }
    });
    TWidgetDialogs().Message(QStringLiteral("OK"));
    EXPECT_EQ(title, QStringLiteral("Telorix"));
    EXPECT_GE(width, 320);
}

TEST_F(AppTest, EnteringEditModeDisconnects) {
    form->Ports->RemoveAll();
    form->MainTabs->SelectTab(0);
    form->RunCycle->Connect();
    ASSERT_TRUE(ChannelStore().Connected.load());
    form->MainTabs->SelectTab(1);
    EXPECT_FALSE(ChannelStore().Connected.load());
    EXPECT_TRUE(EditMode);
}

TEST_F(AppTest, SheetFunctionSelectsASheetFromAFormula) {
    form->Sheets.Tabs->AddTab();
    form->Sheets.Tabs->AddTab();
    AddDisplay(*form, QStringLiteral("sheet(#7)"));
    form->MainTabs->SelectTab(0);
    form->EditSimulateReceive->setText(QStringLiteral("#7F2,9;"));
    form->SimulateReceive();
    EXPECT_EQ(form->Sheets.Tabs->ActiveIndex(), 1);
    EXPECT_EQ(form->Sheets.Current(), form->Sheets.List()[1]);
    auto* d = static_cast<TNumericDisplay*>(form->Sheets.List()[0]->ElementList.back());
    EXPECT_EQ(d->ValueText(), QStringLiteral("2"));

    form->EditSimulateReceive->setText(QStringLiteral("#7F4;")); // no fourth sheet
    form->SimulateReceive();
    EXPECT_EQ(form->Sheets.Tabs->ActiveIndex(), 1);
    EXPECT_EQ(d->ValueText(), QStringLiteral("2"));
}

TEST_F(AppTest, DeletingTheSelectedFirstSheetKeepsItsNeighbour) {
    form->Sheets.Tabs->AddTab();
    AddDisplay(*form, QStringLiteral("#1"));
    TSheet* second = form->Sheets.List()[1];
    ASSERT_EQ(form->Sheets.Tabs->ActiveIndex(), 0);
    // "Blatt Löschen" on the selected first tab.
    form->Sheets.Tabs->RightClickedTab = 0;
    form->Sheets.Tabs->MenuDelete();
    EXPECT_EQ(form->Sheets.Tabs->ActiveIndex(), 0);
    EXPECT_EQ(form->Sheets.List().size(), 1u);
    EXPECT_EQ(form->Sheets.Current(), second);
    EXPECT_TRUE(second->isVisible());
}

TEST_F(AppTest, BackgroundPictureModesGiveTheirSizes) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bild.png"));
    QImage img(400, 300, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(file));
    TSheetBackground* b = form->Sheets.Current()->Background;
    b->SetPicWidth(200);
    b->SetPicHeight(100);
    b->SetPicFile(file);
    const struct {
        int mode;
        QSize size;
    } cases[] = {{TSheetBackground::ModeFixWidth, {200, 150}},
                 {TSheetBackground::ModeFixHeight, {133, 100}},
                 {TSheetBackground::ModeOrig, {400, 300}},
                 {TSheetBackground::ModeStretch, {200, 100}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        b->SetPicMode(c.mode);
        EXPECT_EQ(QSize(b->ResWidth, b->ResHeight), c.size);
        EXPECT_EQ(b->ScaledImage.size(), c.size);
    }
    b->SetPicWidth(9001); // ignored
    EXPECT_EQ(b->PicWidth, 200);

    // A picture that cannot be read keeps the last one on the sheet.
    b->SetPicFile(dir.filePath(QStringLiteral("fehlt.png")));
    EXPECT_TRUE(b->Picture.isNull());
    EXPECT_EQ(b->ScaledImage.size(), QSize(200, 100));

    // A picture larger than the sheet is cut, not scaled down.
    b->SetPicFile(file);
    b->SetPicMode(TSheetBackground::ModeOrig);
    QImage shot(100, 80, QImage::Format_RGB32);
    QPainter p(&shot);
    b->Paint(p, QRect(0, 0, 100, 80));
    EXPECT_EQ(QColor(shot.pixel(99, 79)), QColor(Qt::red));
}

TEST_F(AppTest, BackgroundListingSwitchesTheSizeFields) {
    QPushButton* bg = form->Button7;
    QTest::mouseClick(bg, Qt::LeftButton);
    EXPECT_TRUE(form->PanelProperties->isVisible());
    EXPECT_EQ(Edited(), form->Sheets.Current()->Background);
    TIntPair* size = nullptr;
    TChoiceBox* mode = nullptr;
    for (TPropertyRow* row : Editor().Rows()) {
        if (auto* r = dynamic_cast<TIntPair*>(row))
            size = r;
        if (auto* r = dynamic_cast<TChoiceBox*>(row))
            mode = r;
    }
    ASSERT_TRUE(size && mode);
    EXPECT_FALSE(size->Edit(0)->isReadOnly()); // "Feste Breite"
    EXPECT_TRUE(size->Edit(1)->isReadOnly());
    QTest::keyClick(mode->ComboBox(), Qt::Key_End); // "Originalgröße"
    EXPECT_EQ(form->Sheets.Current()->Background->PicMode, TSheetBackground::ModeOrig);
    EXPECT_TRUE(size->Edit(0)->isReadOnly());
    EXPECT_TRUE(size->Edit(1)->isReadOnly());
    QTest::keyClick(mode->ComboBox(), Qt::Key_Home); // "Strecken"
    EXPECT_FALSE(size->Edit(0)->isReadOnly());
    EXPECT_FALSE(size->Edit(1)->isReadOnly());
}

} // namespace
