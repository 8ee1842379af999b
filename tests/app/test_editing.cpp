// Edit mode, copy and paste and the channel list inside the main window:
// the run sheet's keys and menus, the buttons of the "Bearbeiten" page.
#include "AppFixture.h"

#include "ChannelTable.h"
#include "NumericDisplay.h"
#include "RunPage.h"
#include "Sheets.h"
#include "PageTabBar.h"
#include "SheetTabBar.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <ostream>

// Works edit mode the way a user does, with mouse and key events, and checks the outcome in the
// sheets' element lists, the session's marks and the names read back from a saved project. In edit
// mode a handle lies over each instrument and takes the mouse, so the tests click handles and not
// instruments. A right click opens a menu, and choose() then triggers one of its items. Tab 0 is
// the run page and tab 1 the edit page. This function makes googletest print a QString as text
// when a comparison fails; it stands in the global namespace, where QString is, so that it is
// found.
inline void PrintTo(const QString& S, std::ostream* os) { *os << '"' << S.toStdString() << '"'; }

namespace {

// Helpers that act through the window's own buttons, handles and menus, so that the wiring between
// them is tested as well.
class EditingTest : public AppTest {
protected:
    // A test may end with a menu still open, as ContextMenusHoldTheirItems does. An open popup
    // holds on to mouse and keys, so both menus are closed before the window goes.
    void TearDown() override {
        form->runSheetForm->elementMenu->hide();
        form->runSheetForm->backgroundMenu->hide();
        AppTest::TearDown();
    }

    // Adds a display through its button, then gives it a name and a place. The button also marks
    // the new instrument, so after several calls the last one is the marked one.
    NumericDisplay* add(const QString& name, QPoint at) {
        for (const AddButton& b : form->addButtons)
            if (b.caption == QStringLiteral("+ Digitalanzeige"))
                QTest::mouseClick(b.button, Qt::LeftButton);
        // New instruments go to the end of the list, and this button makes a NumericDisplay, which
        // is what allows the static_cast.
        auto* d = static_cast<NumericDisplay*>(form->sheets.current()->elementList.back());
        d->setDenom(name);
        d->setPosX(at.x());
        d->setPosY(at.y());
        return d;
    }
    // Null as long as the instrument has no handle.
    static EditComp* handle(Element* E) { return static_cast<EditComp*>(E->editComp); }
    // The layer above the sheet on show that carries the handles; it is visible in edit mode and
    // hidden in a run.
    QWidget* panel() const { return session().panelOf(form->sheets.current()); }

    // Both events go straight to W, whatever lies over it at that point.
    static void click(QWidget* W, QPoint local, Qt::MouseButton B = Qt::LeftButton,
                      Qt::KeyboardModifiers M = {}) {
        QTest::mousePress(W, B, M, local);
        QTest::mouseRelease(W, B, M, local);
    }
    // The point (3, 3) is inside the handle, close to its top left corner.
    static void clickHandle(Element* E, Qt::MouseButton B = Qt::LeftButton,
                            Qt::KeyboardModifiers M = {}) {
        click(handle(E), QPoint(3, 3), B, M);
    }
    // Separators come out as "-", so that a menu's grouping can be compared along with its texts.
    static QStringList texts(const QMenu* M) {
        QStringList r;
        for (const QAction* a : M->actions())
            r << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return r;
    }
    // Triggers the item with this text. The menu is hidden first, as it is when a user picks an
    // item. The menu need not be open, which CopyMenuItemIgnoresAnInstrumentOfAnotherSheet relies
    // on. A text that is not in the menu fails the test but does not stop it.
    static void choose(QMenu* M, const QString& text) {
        for (QAction* a : M->actions())
            if (a->text() == text) {
                M->hide();
                a->trigger();
                return;
            }
        ADD_FAILURE() << "no item " << text.toStdString();
    }
    // Names of the instruments in a saved file, in file order.
    QStringList savedNames() {
        // The same file is written anew on each call, so the names are those of the moment.
        saveName = dir.filePath(QStringLiteral("p.tlrx"));
        form->fileHandling->saveProjectAs();
        QFile f(saveName);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QStringList names;
        // "denom " has six characters, so the line denom "a" leaves "a" in quotes, and without the
        // quotes the name a.
        for (const QByteArray& line : f.readAll().split('\n'))
            if (line.startsWith("denom "))
                names << QString::fromUtf8(line.mid(6).trimmed()).remove(QLatin1Char('"'));
        return names;
    }

    QTemporaryDir dir;
};

// Presses the button directly instead of calling add(), which would move the instrument away from
// the place it was given.
TEST_F(EditingTest, AddButtonPutsAMarkedInstrumentWithItsHandleAtTheTopLeft) {
    for (const AddButton& b : form->addButtons)
        if (b.caption == QStringLiteral("+ Digitalanzeige"))
            QTest::mouseClick(b.button, Qt::LeftButton);
    ASSERT_EQ(form->sheets.current()->elementList.size(), 1u);
    Element* d = form->sheets.current()->elementList[0];
    EXPECT_EQ(d->geometry(), QRect(0, 0, 200, 50));
    ASSERT_NE(handle(d), nullptr);
    EXPECT_EQ(handle(d)->geometry(), QRect(0, 0, 200, 50));
    EXPECT_TRUE(handle(d)->isVisible());
    // The topmost widget there is the handle, so a click at this point reaches the handle and not
    // the instrument.
    EXPECT_EQ(form->sheets.current()->canvas()->childAt(5, 5), handle(d));
    // Marked, so its properties show and the arrow keys move it.
    EXPECT_EQ(session().qtyMarked(), 1);
    EXPECT_EQ(session().marked(0), handle(d));
    EXPECT_FALSE(form->panelProperties->isHidden());
}

TEST_F(EditingTest, HandlesShowWhatHappenedInRunMode) {
    NumericDisplay* d = add("A", {10, 10});
    d->setSource(QStringLiteral("#1"));
    // Kept as a QImage because images can be compared by content, which QPixmap does not offer.
    const QImage before = handle(d)->image().toImage();
    clickHandle(d);
    ASSERT_EQ(session().qtyMarked(), 1);

    form->mainTabs->selectTab(0);
    EXPECT_FALSE(form->sheets.state().editMode);
    EXPECT_EQ(session().qtyMarked(), 0);
    EXPECT_FALSE(panel()->isVisible());
    // Feeds the text in as if a device had sent it, so no port is needed: channel 1, the display's
    // source, gets the number 12345.
    form->editSimulateReceive->setText(QStringLiteral("#1F12345;"));
    QTest::mouseClick(form->receiveButton, Qt::LeftButton);
    ASSERT_EQ(d->valueText(), QStringLiteral("12345"));

    form->mainTabs->selectTab(1);
    EXPECT_TRUE(panel()->isVisible());
    // The handle shows a picture of its instrument. It has to be taken again on return to edit
    // mode, or it would still show the state before the run.
    EXPECT_NE(handle(d)->image().toImage(), before);
    EXPECT_EQ(handle(d)->image().toImage(), d->grab().toImage());
}

TEST_F(EditingTest, ContextMenusHoldTheirItems) {
    NumericDisplay* d = add("A", {10, 10});
    clickHandle(d, Qt::RightButton);
    QMenu* element = form->runSheetForm->elementMenu;
    EXPECT_TRUE(element->isVisible());
    EXPECT_EQ(texts(element), (QStringList{"Nach vorne", "Nach hinten", "-", "Kopieren",
                                           "Einfügen"}));
    // The menu items act on the instrument remembered here, the one that was right-clicked.
    EXPECT_EQ(form->runSheetForm->menuElement, d);
    element->hide();

    // Clear of the instrument, which covers (10, 10) to (209, 59).
    click(panel(), QPoint(400, 300), Qt::RightButton);
    QMenu* background = form->runSheetForm->backgroundMenu;
    EXPECT_TRUE(background->isVisible());
    EXPECT_FALSE(element->isVisible());
    EXPECT_EQ(texts(background), QStringList{"Einfügen"});
}

// The order in the file is the order of drawing, from the bottom up, so one change has to show in
// both.
TEST_F(EditingTest, ToFrontIsDrawnOnTopAndSavedLast) {
    NumericDisplay* low = add("unten", {10, 10});
    // Overlaps the first one: both cover x from 60 to 209 and y from 30 to 59, which includes the
    // point (100, 50) used below.
    add("oben", {60, 30});
    EXPECT_EQ(savedNames(), (QStringList{"unten", "oben"}));

    clickHandle(low, Qt::RightButton);
    choose(form->runSheetForm->elementMenu, QStringLiteral("Nach vorne"));
    EXPECT_EQ(savedNames(), (QStringList{"oben", "unten"}));
    // A run hides the handles, so the search below finds the instruments themselves.
    form->mainTabs->selectTab(0);
    QWidget* hit = form->sheets.current()->canvas()->childAt(100, 50);
    // childAt() returns the innermost widget, which may be a part of the instrument, so the loop
    // climbs to the instrument around it.
    while (hit && !qobject_cast<Element*>(hit))
        hit = hit->parentWidget();
    EXPECT_EQ(hit, low);

    form->mainTabs->selectTab(1);
    clickHandle(low, Qt::RightButton);
    choose(form->runSheetForm->elementMenu, QStringLiteral("Nach hinten"));
    EXPECT_EQ(savedNames(), (QStringList{"unten", "oben"}));
}

TEST_F(EditingTest, DeleteKeyAndRemoveButtonDeleteTheMarked) {
    NumericDisplay* a = add("a", {10, 10});
    NumericDisplay* b = add("b", {100, 10});
    add("c", {200, 10});
    add("d", {300, 10});
    // A plain click replaces the marks, and d, marked since it was added, has to survive. The Ctrl
    // click then adds b to a.
    clickHandle(a);
    clickHandle(b, Qt::LeftButton, Qt::ControlModifier);
    QTest::keyClick(form->sheets.current(), Qt::Key_Delete);
    EXPECT_EQ(savedNames(), (QStringList{"c", "d"}));

    // Two instruments are left, c and d, so entry 1 is d.
    clickHandle(form->sheets.current()->elementList[1]);
    QTest::mouseClick(form->buttonDelete, Qt::LeftButton);
    EXPECT_EQ(savedNames(), QStringList{"c"});
    // With nothing marked the button does nothing.
    QTest::mouseClick(form->buttonDelete, Qt::LeftButton);
    EXPECT_EQ(savedNames(), QStringList{"c"});
}

TEST_F(EditingTest, ArrowKeysReachEditModeThroughTheRunSheet) {
    NumericDisplay* a = add("a", {25, 25});
    clickHandle(a);
    // The keys go to the sheet and not to the handle, so the sheet has to pass them on to edit
    // mode. From (25, 25), Left leads to x = 20 and Down to y = 30.
    QTest::keyClick(form->sheets.current(), Qt::Key_Left);
    QTest::keyClick(form->sheets.current(), Qt::Key_Down);
    EXPECT_EQ(a->pos(), QPoint(20, 30));
    // With the focus in the property editor the keys are its own.
    ASSERT_FALSE(form->panelProperties->isHidden());
    QLineEdit* edit = form->panelProperties->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    QTest::keyClick(edit, Qt::Key_Left);
    EXPECT_EQ(a->pos(), QPoint(20, 30));
}

TEST_F(EditingTest, CopyAndPasteThroughMenusAndKeys) {
    NumericDisplay* a = add("Druck", {120, 80});
    a->setSource(QStringLiteral("#5+1"));
    clickHandle(a, Qt::RightButton);
    choose(form->runSheetForm->elementMenu, QStringLiteral("Kopieren"));

    // Pasted onto the sheet on show, from the background menu.
    form->sheets.tabs->addTab();
    // The copy was made on the first sheet, so pasting here also shows that the clipboard outlasts
    // a change of sheet.
    form->sheets.tabs->selectTab(1);
    ASSERT_EQ(form->sheets.current(), form->sheets.list()[1]);
    click(panel(), QPoint(300, 300), Qt::RightButton);
    choose(form->runSheetForm->backgroundMenu, QStringLiteral("Einfügen"));
    ASSERT_EQ(form->sheets.list()[1]->elementList.size(), 1u);
    Element* copy = form->sheets.list()[1]->elementList[0];
    EXPECT_EQ(copy->denom, QStringLiteral("Druck"));
    EXPECT_EQ(copy->source, QStringLiteral("#5+1"));
    // Where the menu was opened.
    EXPECT_EQ(copy->pos(), QPoint(300, 300));
    EXPECT_EQ(handle(copy)->parentWidget(), panel());

    // Ctrl+V pastes again, once, though nothing takes the key; the element
    // menu's "Einfügen" too.
    QTest::keyClick(form->sheets.current(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(form->sheets.list()[1]->elementList.size(), 2u);
    clickHandle(copy, Qt::RightButton);
    choose(form->runSheetForm->elementMenu, QStringLiteral("Einfügen"));
    EXPECT_EQ(form->sheets.list()[1]->elementList.size(), 3u);
    EXPECT_EQ(form->sheets.list()[0]->elementList.size(), 1u);

    // The original gone, nothing is pasted any more.
    form->sheets.tabs->selectTab(0);
    clickHandle(a);
    QTest::keyClick(form->sheets.current(), Qt::Key_Delete);
    // The clipboard depends on the copied instrument itself: its three copies on the second sheet
    // do not take its place.
    QTest::keyClick(form->sheets.current(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(form->sheets.list()[0]->elementList.empty());
}

// The menu remembers its instrument even after another sheet is chosen. Copying from there must
// then do nothing, and the text put on the clipboard beforehand shows that it was left alone.
TEST_F(EditingTest, CopyMenuItemIgnoresAnInstrumentOfAnotherSheet) {
    NumericDisplay* a = add("a", {10, 10});
    QGuiApplication::clipboard()->setText(QStringLiteral("vorher"));
    clickHandle(a, Qt::RightButton);
    form->runSheetForm->elementMenu->hide();
    form->sheets.tabs->addTab();
    form->sheets.tabs->selectTab(1);
    choose(form->runSheetForm->elementMenu, QStringLiteral("Kopieren"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("vorher"));
}

// Two instruments on different sheets use channel 5, one directly and one in a formula, so the
// list has to bring them together.
TEST_F(EditingTest, ChannelListShowsBesideTheSheetAndMarksAcrossSheets) {
    NumericDisplay* a = add("a", {10, 10});
    a->setSource(QStringLiteral("#5"));
    form->sheets.tabs->addTab();
    form->sheets.tabs->selectTab(1);
    NumericDisplay* b = add("b", {200, 100});
    b->setSource(QStringLiteral("#5*2"));
    clickHandle(b); // the property editor is open

    QTest::mouseClick(form->button6, Qt::LeftButton);
    ASSERT_TRUE(form->panelChannelArea->isVisible());
    // QRect::right() is the last column inside, so a panel flush with the window's edge ends at
    // width - 1.
    EXPECT_EQ(form->panelChannelArea->geometry().right(), form->width() - 1);
    EXPECT_EQ(form->panelChannelArea->width(), 400);
    EXPECT_EQ(form->panel1->width(), form->width() - 400);
    ASSERT_NE(form->channelList, nullptr);
    // "#5" and "#5*2" name the same channel, which gives one entry and not two.
    ASSERT_EQ(form->channelList->inSets.sets.size(), 1u);
    QTest::mouseClick(form->channelList->inSets.sets[0], Qt::LeftButton);
    EXPECT_EQ(session().qtyMarked(), 2);
    // The marks follow the order of the sheets, and the first one is on a sheet not on show.
    EXPECT_EQ(session().marked(0)->element, a);
    EXPECT_EQ(session().marked(1)->element, b);

    // Leaving the page hides the list; so does a click on the sheet.
    form->mainTabs->selectTab(0);
    EXPECT_FALSE(form->panelChannelArea->isVisible());
    form->mainTabs->selectTab(1);
    QTest::mouseClick(form->button6, Qt::LeftButton);
    ASSERT_TRUE(form->panelChannelArea->isVisible());
    // A free spot of the sheet: b covers (200, 100) to (399, 149).
    click(panel(), QPoint(500, 300));
    EXPECT_FALSE(form->panelChannelArea->isVisible());
    // The sheet's area gets back the 400 pixels that the list took.
    EXPECT_EQ(form->panel1->width(), form->width());
}

// Marks belong to the sheet on show, so Delete or an arrow key cannot act on an instrument out of
// sight. Edit mode itself goes on, and the new sheet has its own layer for handles.
TEST_F(EditingTest, ChangingTheSheetRemovesTheMarks) {
    NumericDisplay* a = add("a", {10, 10});
    clickHandle(a);
    form->sheets.tabs->addTab();
    form->sheets.tabs->selectTab(1);
    EXPECT_EQ(session().qtyMarked(), 0);
    EXPECT_TRUE(session().panelOf(form->sheets.list()[1])->isVisible());
}

} // namespace
