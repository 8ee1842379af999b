/*
 * Checks the main window as a whole: its starting state, the change between editing and running,
 * simulated traffic, sheets, background pictures and message boxes. Many tests take the same path:
 * a numeric display gets a formula in edit mode, tab 0 compiles it and starts run mode, text fed
 * in as if received changes a channel, and the display's text is compared. Tab 1 leads back to
 * edit mode and ends a connection. Switching to tab 0 before feeding data is therefore required.
 */
#include "AppFixture.h"
#include "MainMenu.h"
#include "MessageBox.h"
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

// Works on the current sheet. The caption has to match exactly, because the cast below is
// unchecked and takes the last element for the new display. setSource only hands over the formula;
// the tests that read a value switch to tab 0 first. The sheet's list holds the display, so
// callers must not delete it.
NumericDisplay* addDisplay(MainWindow& form, const QString& source) {
    for (const AddButton& b : form.addButtons)
        if (b.caption == QStringLiteral("+ Digitalanzeige"))
            QTest::mouseClick(b.button, Qt::LeftButton);
    auto* d = static_cast<NumericDisplay*>(form.sheets.current()->elementList.back());
    d->setSource(source);
    return d;
}

// The colour of the newest send indicator on a strip, or -1 for none.
Color stripColour(QWidget* strip) {
    // The indicators are child widgets of the strip, and Qt lists children in the order they were
    // added, so the last one is the newest.
    const QList<QWidget*> bars = strip->findChildren<QWidget*>();
    if (bars.isEmpty())
        return -1;
    return fromQColor(bars.back()->palette().color(QPalette::Window));
}

// The expected height adds the menu bar's own height, which depends on font and style; only the
// 509 below it is fixed.
TEST_F(AppTest, StartsInEditModeWithOneSheet) {
    // The start size below the menu bar.
    EXPECT_EQ(form->size(), QSize(954, 509 + form->menu->height()));
    EXPECT_EQ(form->sheets.list().size(), 1u);
    EXPECT_EQ(form->sheets.tabs->tabCount(), 1);
    EXPECT_EQ(form->sheets.tabs->getCaption(0), QStringLiteral("Blatt 1"));
    EXPECT_EQ(form->mainTabs->activeIndex(), 1);
    EXPECT_EQ(form->notebook1->currentIndex(), 1);
    EXPECT_TRUE(form->sheets.state().editMode);
    EXPECT_EQ(form->statusLabel->text(), QStringLiteral("Getrennt"));
    EXPECT_EQ(form->statusColor(), 0xC0C0C0);
    EXPECT_FALSE(form->alive->isVisible());
    EXPECT_EQ(shownTitle(*form), QStringLiteral("Telorix"));
    EXPECT_TRUE(form->checkBoxCompileState->isChecked());
    EXPECT_FALSE(form->fileHandling->isModified());
    EXPECT_EQ(form->sheets.current()->background->bckColor, 0xE9DCD1);
    EXPECT_EQ(form->sheets.current()->background->editColor, 0xD2EAEC);
    EXPECT_EQ(form->sheets.current()->background->picMode, SheetBackground::ModeFixWidth);
    EXPECT_TRUE(form->sheets.current()->background->picFile.isEmpty());
}

// A resource in a static library is easily left out of the program.
TEST_F(AppTest, WindowCarriesTheProgramIconInEveryRenderedSize) {
    // availableSizes names the sizes the icon really contains. Asking for a pixmap instead could
    // hide a missing size, because Qt scales a larger one down.
    const QList<QSize> sizes = form->windowIcon().availableSizes();
    for (int s : {16, 24, 32, 48, 64, 128, 256})
        EXPECT_TRUE(sizes.contains(QSize(s, s))) << s << " px";
}

TEST_F(AppTest, SimulatedReceiveDrawsAtOnceAndColoursTheStrip) {
    NumericDisplay* d = addDisplay(*form, QStringLiteral("#1"));
    form->mainTabs->selectTab(0); // "Ausführen" compiles
    EXPECT_FALSE(form->sheets.state().editMode);

    form->editSimulateReceive->setText(QStringLiteral("#1F10;"));
    QTest::keyClick(form->editSimulateReceive, Qt::Key_Return);
    EXPECT_EQ(d->valueText(), QStringLiteral("10"));
    EXPECT_EQ(stripColour(form->receiveStrip), 0x008000);

    // The same command for channel 2, which no formula here reads, gives the strip another colour
    // than the one for channel 1.
    form->editSimulateReceive->setText(QStringLiteral("#2F10;"));
    QTest::mouseClick(form->receiveButton, Qt::LeftButton);
    EXPECT_EQ(stripColour(form->receiveStrip), 0x0000FF);
    EXPECT_EQ(form->editSimulateReceive->text(), QStringLiteral("#2F10;")); // Enter consumed, text kept
}

TEST_F(AppTest, SimulatedSendWhileDisconnectedIsYellow) {
    QTest::mouseClick(form->bitBtnSendSimu, Qt::LeftButton);
    // These colour numbers have blue in the high byte and red in the low one, so 0x00FFFF is green
    // plus red, which is yellow.
    EXPECT_EQ(stripColour(form->panelSendSimu), 0x00FFFF);
}

// Channel 3 holds 4, so the display shows 8. After the reset it shows 0 although the channel still
// holds 4: the reset acts on the display and does not work the formula out again.
TEST_F(AppTest, ValueResetTouchesInstrumentsNotChannels) {
    NumericDisplay* d = addDisplay(*form, QStringLiteral("#3*2"));
    form->mainTabs->selectTab(0);
    form->editSimulateReceive->setText(QStringLiteral("#3F4;"));
    form->simulateReceive();
    EXPECT_EQ(d->valueText(), QStringLiteral("8"));
    QTest::mouseClick(form->buttonValReset, Qt::LeftButton);
    EXPECT_EQ(d->valueText(), QStringLiteral("0"));
    EXPECT_EQ(channelStore().channels[3].value, 4);
}

TEST_F(AppTest, CompileStateCheckBoxSwitchesTheFrames) {
    // The formula ends after the plus sign, so it cannot be compiled, and its frame takes the
    // error colour once tab 0 is selected.
    NumericDisplay* bad = addDisplay(*form, QStringLiteral("#1+"));
    form->mainTabs->selectTab(0);
    EXPECT_EQ(bad->outlineColor(), 0xADADD3);
    form->checkBoxCompileState->click();
    EXPECT_FALSE(form->sheets.state().compileStateEnabled);
    EXPECT_EQ(bad->outlineColor(), 0xC0C0C0);
    form->checkBoxCompileState->click();
    EXPECT_EQ(bad->outlineColor(), 0xADADD3);
    // The check box is on again here, so the plain frame comes from edit mode and not from the
    // box.
    form->mainTabs->selectTab(1); // edit mode restores the frames
    EXPECT_EQ(bad->outlineColor(), 0xC0C0C0);
}

TEST_F(AppTest, ConnectWithoutPortsRunsAndDisconnectDrawsTheLastValues) {
    form->ports->removeAll();
    NumericDisplay* d = addDisplay(*form, QStringLiteral("#4"));
    form->mainTabs->selectTab(0);
    QTest::mouseClick(form->buttonConnect, Qt::LeftButton);
    EXPECT_TRUE(channelStore().connected.load());
    // Runs, but does not pass for a working connection.
    EXPECT_EQ(form->statusLabel->text(), QStringLiteral("Keine Schnittstelle"));
    EXPECT_EQ(form->statusColor(), 0x00FFFF);
    EXPECT_TRUE(form->alive->isVisible());

    // This writes only to the channel store. No events are processed before the next check, so the
    // display still shows 0; disconnecting then draws what arrived last, and 7,5 appears.
    channelStore().decodeLocked("#4F7,5;"); // as a receive thread would
    EXPECT_EQ(d->valueText(), QStringLiteral("0"));
    QTest::mouseClick(form->buttonDisconnect, Qt::LeftButton);
    EXPECT_FALSE(channelStore().connected.load());
    EXPECT_EQ(d->valueText(), QStringLiteral("7,5"));
    EXPECT_EQ(form->statusLabel->text(), QStringLiteral("Getrennt"));
    EXPECT_FALSE(form->alive->isVisible());
}

TEST_F(AppTest, StandardDialogsSpeakGerman) {
    // Installed before the message box is built, so that its standard buttons take their texts
    // from the translation.
    ASSERT_TRUE(installGermanQtTranslations());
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
    // message() does not return until its box is closed. The timer fires inside the box's own
    // event loop, reads width and title while the box is still there, and then accepts it, which
    // lets the test go on.
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<MessageDialog*>(QApplication::activeModalWidget())) {
            width = box->width();
            title = box->windowTitle();
            box->accept();
        }
    });
    WidgetDialogs().message(QStringLiteral("OK"), MessageKind::Information);
    EXPECT_EQ(title, QStringLiteral("Telorix"));
    EXPECT_GE(width, 320);
}

TEST_F(AppTest, EnteringEditModeDisconnects) {
    form->ports->removeAll();
    form->mainTabs->selectTab(0);
    form->runCycle->connectDevice();
    ASSERT_TRUE(channelStore().connected.load());
    form->mainTabs->selectTab(1);
    EXPECT_FALSE(channelStore().connected.load());
    EXPECT_TRUE(form->sheets.state().editMode);
}

// The value loses its fraction and counts sheets from 1: 2,9 becomes 2 and selects tab index 1.
// With three sheets, 4 is out of range, so the selected tab and the displayed 2 both stay as they
// were.
TEST_F(AppTest, SheetFunctionSelectsASheetFromAFormula) {
    form->sheets.tabs->addTab();
    form->sheets.tabs->addTab();
    // addTab leaves the first sheet selected, so the display lands there and is found again below
    // through list()[0].
    addDisplay(*form, QStringLiteral("sheet(#7)"));
    form->mainTabs->selectTab(0);
    form->editSimulateReceive->setText(QStringLiteral("#7F2,9;"));
    form->simulateReceive();
    EXPECT_EQ(form->sheets.tabs->activeIndex(), 1);
    EXPECT_EQ(form->sheets.current(), form->sheets.list()[1]);
    auto* d = static_cast<NumericDisplay*>(form->sheets.list()[0]->elementList.back());
    EXPECT_EQ(d->valueText(), QStringLiteral("2"));

    form->editSimulateReceive->setText(QStringLiteral("#7F4;")); // no fourth sheet
    form->simulateReceive();
    EXPECT_EQ(form->sheets.tabs->activeIndex(), 1);
    EXPECT_EQ(d->valueText(), QStringLiteral("2"));
}

TEST_F(AppTest, DeletingTheSelectedFirstSheetKeepsItsNeighbour) {
    form->sheets.tabs->addTab();
    addDisplay(*form, QStringLiteral("#1"));
    // Kept from before the deletion: the selected index is 0 both before and after it, so only the
    // pointer can show that the neighbour has taken the place.
    Sheet* second = form->sheets.list()[1];
    ASSERT_EQ(form->sheets.tabs->activeIndex(), 0);
    // "Blatt löschen" on the selected first tab.
    form->sheets.tabs->rightClickedTab = 0;
    // Deletes the tab noted in rightClickedTab, which is why that is set first, as a right click
    // would do.
    form->sheets.tabs->menuDelete();
    EXPECT_EQ(form->sheets.tabs->activeIndex(), 0);
    EXPECT_EQ(form->sheets.list().size(), 1u);
    EXPECT_EQ(form->sheets.current(), second);
    EXPECT_TRUE(second->isVisible());
}

TEST_F(AppTest, BackgroundPictureModesGiveTheirSizes) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bild.png"));
    QImage img(400, 300, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(file));
    SheetBackground* b = form->sheets.current()->background;
    b->setPicWidth(200);
    b->setPicHeight(100);
    b->setPicFile(file);
    // The picture is 400 by 300. Fixed width 200 gives a height of 200 * 300 / 400 = 150; fixed
    // height 100 gives a width of 100 * 400 / 300, cut to 133. The original mode ignores both
    // fields, and stretching uses both without keeping the proportions.
    const struct {
        int mode;
        QSize size;
    } cases[] = {{SheetBackground::ModeFixWidth, {200, 150}},
                 {SheetBackground::ModeFixHeight, {133, 100}},
                 {SheetBackground::ModeOrig, {400, 300}},
                 {SheetBackground::ModeStretch, {200, 100}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        b->setPicMode(c.mode);
        EXPECT_EQ(QSize(b->resWidth, b->resHeight), c.size);
        EXPECT_EQ(b->scaledImage.size(), c.size);
    }
    b->setPicWidth(9001); // ignored
    EXPECT_EQ(b->picWidth, 200);

    // A picture that cannot be read keeps the last one on the sheet.
    b->setPicFile(dir.filePath(QStringLiteral("fehlt.png")));
    // picture is empty after the failed load, but scaledImage keeps the 200 by 100 result of the
    // stretch mode, the last one set in the loop.
    EXPECT_TRUE(b->picture.isNull());
    EXPECT_EQ(b->scaledImage.size(), QSize(200, 100));

    // A picture larger than the sheet is cut, not scaled down.
    b->setPicFile(file);
    b->setPicMode(SheetBackground::ModeOrig);
    QImage shot(100, 80, QImage::Format_RGB32);
    QPainter p(&shot);
    b->paint(p, QRect(0, 0, 100, 80));
    // Shrinking 400 by 300 to a width of 100 in proportion would give 75 rows and leave row 79
    // bare. Red in the last corner therefore shows that the picture was cut.
    EXPECT_EQ(QColor(shot.pixel(99, 79)), QColor(Qt::red));
}

TEST_F(AppTest, BackgroundListingSwitchesTheSizeFields) {
    QPushButton* bg = form->button7;
    QTest::mouseClick(bg, Qt::LeftButton);
    EXPECT_TRUE(form->panelProperties->isVisible());
    EXPECT_EQ(edited(), form->sheets.current()->background);
    IntPair* size = nullptr;
    ChoiceBox* mode = nullptr;
    // The rows are picked by type, so their order in the editor does not matter; if a type
    // occurred twice, the last one would be used.
    for (PropertyRow* row : editor().rows()) {
        if (auto* r = dynamic_cast<IntPair*>(row))
            size = r;
        if (auto* r = dynamic_cast<ChoiceBox*>(row))
            mode = r;
    }
    ASSERT_TRUE(size && mode);
    // Only the field that the mode uses can be edited: the width for a fixed width, neither for
    // the original size, both for stretching. The End and Home keys pick the last and the first
    // mode as a user would.
    EXPECT_FALSE(size->edit(0)->isReadOnly()); // "Feste Breite"
    EXPECT_TRUE(size->edit(1)->isReadOnly());
    QTest::keyClick(mode->comboBox(), Qt::Key_End); // "Originalgröße"
    EXPECT_EQ(form->sheets.current()->background->picMode, SheetBackground::ModeOrig);
    EXPECT_TRUE(size->edit(0)->isReadOnly());
    EXPECT_TRUE(size->edit(1)->isReadOnly());
    QTest::keyClick(mode->comboBox(), Qt::Key_Home); // "Strecken"
    EXPECT_FALSE(size->edit(0)->isReadOnly());
    EXPECT_FALSE(size->edit(1)->isReadOnly());
}

} // namespace
