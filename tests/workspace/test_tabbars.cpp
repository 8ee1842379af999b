/*
 * Exercises two Qt tab bars under googletest: one with a fixed set of tabs, and one whose tabs can
 * be added, deleted, moved, renamed and scrolled. The fixtures build, size and show a new bar for
 * each test, while two standalone tests set up their own. Tests drive a bar by direct calls or
 * simulated mouse and key input, then read back indexes, captions, geometry and pixels. A
 * QSignalSpy counts from its creation onward, so where it is created decides which preparation
 * steps stay out of the count. The fixtures expect German captions, and the last test switches to
 * English.
 */
#include "IconButton.h"
#include "Pictures.h"
#include "SendAnimation.h"
#include "PageTabBar.h"
#include "SheetTabBar.h"
#include "EnglishForTest.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QEnterEvent>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <ostream>
#include <vector>

// Readable failure messages.
inline void PrintTo(const QString& S, std::ostream* os) {
    *os << '"' << S.toStdString() << '"';
}
// googletest finds PrintTo by argument-dependent lookup, so these overloads have to stand in the
// global namespace beside the Qt types. Inside the unnamed namespace below they would not be
// found.
inline void PrintTo(const QRect& R, std::ostream* os) {
    *os << '(' << R.x() << ',' << R.y() << ' ' << R.width() << 'x' << R.height() << ')';
}

namespace {

// Converts the whole pixmap to an image on each call, which is acceptable for the few pixels
// sampled here.
Color pixelOf(const QPixmap& P, int X, int Y) {
    return fromQColor(P.toImage().pixelColor(X, Y));
}

// Puts the same level, 0 to 255, into all three colour bytes, so the result does not depend on
// their order: 245 gives 0xF5F5F5.
Color grey(int level) {
    return level | (level << 8) | (level << 16);
}

// ---------------------------------------------------------------------------
// PageTabBar

class TabBarTest : public ::testing::Test {
protected:
    // Captions and widths hold one entry for each of the five tabs the bar is constructed with.
    // They are plain members, so arrange() has to follow the assignments for the layout to use
    // them.
    void SetUp() override {
        bar.resize(600, 30);
        bar.captions = {"Ausführen", "Bearbeiten", "Konsole", "Terminal", "Schnittstelle"};
        bar.widths = {100, 60, 120, 80, 100};
        bar.arrange();
        bar.show();
    }
    PageTabBar bar{nullptr, 5};
};

TEST_F(TabBarTest, ArrangePlacesTabsSideBySideWithTheActiveOneRaised) {
    // Each tab starts one pixel after the end of the previous one, beginning at 2: 2 + 100 + 1 =
    // 103, then 103 + 60 + 1 = 164, and so on. These are the positions of the unraised tabs.
    EXPECT_EQ(bar.positions(), (std::vector<int>{2, 103, 164, 285, 366}));
    // The active tab grows by 2 pixels on either side and takes the full height: position 2 and
    // width 100 become x 0 and width 104. The others start 4 pixels lower and are 26 high.
    const std::vector<QRect> withFirstActive = {
        {0, 0, 104, 30}, {103, 4, 60, 26}, {164, 4, 120, 26}, {285, 4, 80, 26}, {366, 4, 100, 26}};
    for (int I = 0; I < 5; ++I) {
        EXPECT_EQ(bar.tab(I)->geometry(), withFirstActive[I]) << "tab " << I;
        EXPECT_EQ(bar.tab(I)->active(), I == 0);
        EXPECT_EQ(bar.tab(I)->caption(), bar.captions[I]);
    }

    // Moving the selection must also shrink the old tab back to its plain rectangle. Tab 2 goes
    // from x 164, width 120 to x 162, width 124.
    bar.selectTab(2);
    EXPECT_EQ(bar.tab(0)->geometry(), QRect(2, 4, 100, 26));
    EXPECT_EQ(bar.tab(2)->geometry(), QRect(162, 0, 124, 30));
    EXPECT_FALSE(bar.tab(0)->active());
    EXPECT_TRUE(bar.tab(2)->active());
}

TEST_F(TabBarTest, TabImagesShadeRowByRowAndTheActiveOneHasNoBottomLine) {
    const QPixmap& in = bar.tab(2)->inactiveImage();
    ASSERT_EQ(in.size(), QSize(120, 26));
    EXPECT_EQ(pixelOf(in, 0, 0), PageTabBar::lineColour);
    EXPECT_EQ(pixelOf(in, 119, 25), PageTabBar::lineColour);
    EXPECT_EQ(pixelOf(in, 2, 1), clWhite);
    // Column 2 stays clear of the centred caption.
    const struct {
        int row, level;
    } rows[] = {{2, 245}, {3, 242}, {10, 221}, {11, 220}, {12, 219}, {17, 214}, {24, 205}};
    // The rows are sampled on both sides of a bend in the shading: from row 3 to row 10 the level
    // falls by 3 a row (242 to 221), and from row 10 to row 12 by 1 a row.
    for (const auto& R : rows)
        EXPECT_EQ(pixelOf(in, 2, R.row), grey(R.level)) << "row " << R.row;

    const QPixmap& act = bar.tab(2)->activeImage();
    ASSERT_EQ(act.size(), QSize(124, 30));
    EXPECT_EQ(pixelOf(act, 0, 29), PageTabBar::lineColour);
    EXPECT_EQ(pixelOf(act, 123, 29), PageTabBar::lineColour);
    EXPECT_EQ(pixelOf(act, 2, 0), PageTabBar::lineColour);
    // The two bottom corners still belong to the side lines, but between them the last row is
    // white, so the raised tab opens into the area below it.
    EXPECT_EQ(pixelOf(act, 2, 29), clWhite);

    // Resizing has to rebuild the background at the new width. Column 690 lies beyond the old 600
    // pixels and right of the last tab, so only the base line in row 29 and the plain fill above
    // it can appear there.
    bar.resize(700, 30);
    ASSERT_EQ(bar.background().size(), QSize(700, 30));
    EXPECT_EQ(pixelOf(bar.background(), 690, 29), PageTabBar::lineColour);
    EXPECT_EQ(pixelOf(bar.background(), 690, 28), clSilver);
}

TEST_F(TabBarTest, SelectTabFiresOnlyForAnotherTabInRange) {
    QSignalSpy changes(&bar, &PageTabBar::change);
    // The rows run on one bar and build on each other, and events is the running total. Index 0 is
    // active at the start, -1 and 5 lie just outside 0 to 4, and the repeated 4 must not raise the
    // count again.
    const struct {
        int index;
        int active;
        int events;
    } cases[] = {{0, 0, 0}, {-1, 0, 0}, {5, 0, 0}, {4, 4, 1}, {4, 4, 1}, {1, 1, 2}};
    for (const auto& C : cases) {
        bar.selectTab(C.index);
        EXPECT_EQ(bar.activeIndex(), C.active) << "after SelectTab(" << C.index << ")";
        EXPECT_EQ(changes.count(), C.events) << "after SelectTab(" << C.index << ")";
    }
}

TEST_F(TabBarTest, ClickingATabSelectsIt) {
    QSignalSpy changes(&bar, &PageTabBar::change);
    QTest::mouseClick(bar.tab(3), Qt::LeftButton);
    EXPECT_EQ(bar.activeIndex(), 3);
    EXPECT_EQ(changes.count(), 1);
    // A second click on the active tab and a right click on another one both leave the index and
    // the signal count as they were.
    QTest::mouseClick(bar.tab(3), Qt::LeftButton);
    QTest::mouseClick(bar.tab(1), Qt::RightButton);
    EXPECT_EQ(bar.activeIndex(), 3);
    EXPECT_EQ(changes.count(), 1);
}

// ---------------------------------------------------------------------------
// SheetTabBar

class SheetTabBarTest : public ::testing::Test {
protected:
    // 375 wide: the scrolling steps below then depend on each fitting rule
    // (tabs may end 10 pixels under the right arrow; scrolling right wants
    // them clear of it).
    void SetUp() override {
        bar.resize(375, 20);
        bar.show();
    }
    // googletest runs this even when an ASSERT has left the test body early, so a popup menu still
    // open is closed before the bar is destroyed.
    void TearDown() override { bar.menu()->hide(); }

    void addTabs(int count) {
        for (int I = 0; I < count; ++I)
            bar.addTab();
    }
    QStringList captions() const {
        QStringList L;
        for (int I = 0; I < bar.tabCount(); ++I)
            L << bar.getCaption(I);
        return L;
    }
    // Matches the exact text in the current language and returns null when there is no such entry,
    // which callers have to check.
    QAction* menuEntry(const QString& text) const {
        for (QAction* A : bar.menu()->actions())
            if (A->text() == text)
                return A;
        return nullptr;
    }
    // Picks the entry as the user would after a right click on the tab.
    void choose(int tab, const QString& entry) {
        // The click must return with the menu open but not blocking, otherwise the next lines
        // would not be reached. Hiding the menu first also shows that rightClickedTab survives the
        // closing, since the triggered action works on that index. A failing ASSERT here leaves
        // only this helper, and the calling test goes on.
        QTest::mouseClick(bar.tab(tab), Qt::RightButton, {}, QPoint(40, 10));
        bar.menu()->hide();
        ASSERT_EQ(bar.rightClickedTab, tab);
        QAction* A = menuEntry(entry);
        ASSERT_NE(A, nullptr) << entry.toStdString();
        A->trigger();
    }

    SheetTabBar bar;
};

TEST_F(SheetTabBarTest, StartsWithOneSelectedTabAndTheFullMenu) {
    EXPECT_EQ(captions(), QStringList{"Blatt 1"});
    EXPECT_EQ(bar.activeIndex(), 0);
    EXPECT_TRUE(bar.tab(0)->active());
    EXPECT_EQ(bar.firstVisible(), 0);
    EXPECT_FALSE(bar.leftArrow()->active());
    EXPECT_FALSE(bar.rightArrow()->active());
    EXPECT_EQ(bar.tabColour(), 0xD2EAEC);
    EXPECT_EQ(bar.leftArrow()->geometry(), QRect(0, 0, 21, 20));
    // The right arrow is flush with the right edge: 375 - 21 = 354.
    EXPECT_EQ(bar.rightArrow()->geometry(), QRect(354, 0, 21, 20));
    EXPECT_EQ(bar.dummy()->geometry(), QRect(21, 0, 20, 20));

    QStringList texts;
    for (QAction* A : bar.menu()->actions())
        texts << (A->isSeparator() ? QStringLiteral("-") : A->text());
    EXPECT_EQ(texts, (QStringList{"Neues Blatt", "Blatt löschen", "-", "Nach links", "Nach rechts", "-",
                                  "Umbenennen"}));
}

TEST_F(SheetTabBarTest, NewTabsAreNumberedAppendedAndNotSelected) {
    QSignalSpy news(&bar, &SheetTabBar::newRequested);
    QSignalSpy changes(&bar, &SheetTabBar::change);
    bar.addTab();
    // The entry is picked on tab 0, yet the new tab goes to the end and not beside the clicked
    // one. Both routes, the direct call and the menu, emit newRequested, hence a count of 2 below.
    choose(0, "Neues Blatt");
    EXPECT_EQ(captions(), (QStringList{"Blatt 1", "Blatt 2", "Blatt 3"}));
    EXPECT_EQ(news.count(), 2);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(bar.activeIndex(), 0);
    EXPECT_TRUE(bar.tab(2)->isVisible());
}

TEST_F(SheetTabBarTest, ClickingTheSelectedTabFiresNothing) {
    addTabs(2);
    QSignalSpy changes(&bar, &SheetTabBar::change);
    QTest::mouseClick(bar.tab(0), Qt::LeftButton, {}, QPoint(40, 10));
    EXPECT_EQ(changes.count(), 0);
    QTest::mouseClick(bar.tab(2), Qt::LeftButton, {}, QPoint(40, 10));
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(bar.activeIndex(), 2);
    EXPECT_EQ(bar.prevActive(), 0);
    // With three tabs, -1 and 3 are the nearest indexes out of range, and 2 is already selected.
    // None of them may change the selection or add to the single change counted so far.
    for (const int outside : {-1, 3, 2}) {
        bar.selectTab(outside);
        EXPECT_EQ(bar.activeIndex(), 2);
    }
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(SheetTabBarTest, TheSelectedTabReachesOverItsLeftNeighbour) {
    addTabs(2);
    bar.selectTab(1);
    ASSERT_EQ(bar.overlap(), 10);
    // Arrow 21 + dummy (Overlap + 10) = 41; the plain captions give 80.
    EXPECT_EQ(bar.tab(0)->geometry(), QRect(41, 0, 80, 20));
    // The selected tab is widened by the overlap on its left side only: it starts at 41 + 80 - 10
    // = 111 and is 90 wide. Its right edge stays at 201, where tab 2 follows without a shift.
    EXPECT_EQ(bar.tab(1)->geometry(), QRect(111, 0, 90, 20));
    EXPECT_EQ(bar.tab(2)->geometry(), QRect(201, 0, 80, 20));
}

TEST_F(SheetTabBarTest, TabWidthFollowsTheBoldCaptionWithinLimits) {
    addTabs(1);
    QFont bold = bar.font();
    bold.setBold(true);
    const QString mid = QStringLiteral("Kessel Nord Messung");
    // Covers the upper limit, the lower limit and a caption between them. The middle width is
    // computed from the font in use, because text metrics differ between systems.
    const struct {
        QString caption;
        int width;
    } cases[] = {
        {QString(40, QLatin1Char('W')), 200},
        {QStringLiteral("X"), 80},
        {mid, QFontMetrics(bold).horizontalAdvance(mid) + 10 + 6},
    };
    // Guards the middle case: with a font that pushes its width to a limit, the row would no
    // longer test the formula.
    ASSERT_GT(cases[2].width, 80);
    ASSERT_LT(cases[2].width, 200);
    for (const auto& C : cases) {
        bar.setCaption(1, C.caption);
        EXPECT_EQ(bar.tab(1)->width(), C.width) << C.caption.toStdString();
        // Tab 0 is the selected one, so the overlap is added after the limits are applied and its
        // width can reach 210. Tab 1 is measured in bold although it is not selected.
        bar.setCaption(0, C.caption);
        EXPECT_EQ(bar.tab(0)->width(), C.width + bar.overlap()) << "selected " << C.caption.toStdString();
    }
}

TEST_F(SheetTabBarTest, ArrowsScrollThroughTabsThatDoNotFit) {
    addTabs(9);
    for (int I = 1; I < 10; ++I)
        ASSERT_EQ(bar.tabWidth(I), 80) << "the steps below assume plain tabs";
    // A tab counts as shown while its right edge stays within 375 - 21 + 10.
    EXPECT_EQ(bar.lastVisible(), 3);
    // Four plain widths from x 41 end at 361, within the limit of 364, while a fifth would end at
    // 441. So tabs 0 to 3 count as shown and the right arrow is active.
    EXPECT_TRUE(bar.rightArrow()->active());
    EXPECT_EQ(bar.rightArrow()->pictureName(), "aktiv_rechts");
    EXPECT_EQ(bar.leftArrow()->pictureName(), "inaktiv_links");

    // The steps continue from one another. After the second click tabs 7 to 9 end at 281. Adding
    // tab 6 would end at 361, past the right arrow's edge at 354, so scrolling right stops at 7.
    // Scrolling left from 7 uses the looser limit of 364, so four tabs fit and the first becomes
    // 3.
    const struct {
        TabArrow* arrow;
        int first, last;
        bool leftActive, rightActive;
    } steps[] = {
        {bar.rightArrow(), 4, 7, true, true},   // from the first that did not fit
        {bar.rightArrow(), 7, 9, true, false},  // the rest fits: as far left as it still does
        {bar.rightArrow(), 7, 9, true, false},  // inactive
        {bar.leftArrow(), 3, 6, true, true},    // as many before as fit
        {bar.leftArrow(), 0, 3, false, true},
        {bar.leftArrow(), 0, 3, false, true},   // inactive
    };
    int N = 0;
    for (const auto& S : steps) {
        QTest::mouseClick(S.arrow, Qt::LeftButton);
        SCOPED_TRACE(testing::Message() << "step " << N++);
        EXPECT_EQ(bar.firstVisible(), S.first);
        EXPECT_EQ(bar.lastVisible(), S.last);
        EXPECT_EQ(bar.leftArrow()->active(), S.leftActive);
        EXPECT_EQ(bar.rightArrow()->active(), S.rightActive);
        // The tab after the last one counted as shown stays visible too, cut off by the right
        // edge. At the end of the row last + 1 is 10, which matches no tab.
        for (int I = 0; I < 10; ++I)
            EXPECT_EQ(bar.tab(I)->isVisible(), I >= S.first && I <= S.last + 1) << "tab " << I;
        if (S.first > 0) {
            EXPECT_EQ(bar.tab(S.first)->x(), 41);
        }
    }
}

TEST_F(SheetTabBarTest, SelectingAHiddenTabOnTheRightScrollsItIntoView) {
    addTabs(9);
    QSignalSpy changes(&bar, &SheetTabBar::change);
    // Selecting uses the looser limit: tabs 6 to 9 end at 361, within 364, so the first shown is
    // 6. The right arrow stops at 7 for the same last tab.
    bar.selectTab(9);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(bar.lastVisible(), 9);
    EXPECT_EQ(bar.firstVisible(), 6);
    EXPECT_TRUE(bar.tab(9)->isVisible());
    EXPECT_FALSE(bar.tab(0)->active());
}

TEST_F(SheetTabBarTest, TheDummyBringsBackTheTabBeforeTheFirstShown) {
    addTabs(9);
    QSignalSpy changes(&bar, &SheetTabBar::change);
    QTest::mouseClick(bar.dummy(), Qt::LeftButton);
    EXPECT_EQ(changes.count(), 0) << "nothing hidden on the left yet";

    QTest::mouseClick(bar.rightArrow(), Qt::LeftButton);
    ASSERT_EQ(bar.firstVisible(), 4);
    // With tab 4 first, the click selects tab 3 and scrolls by just that one tab, so tab 2 stays
    // hidden. It is a real selection and emits change once.
    QTest::mouseClick(bar.dummy(), Qt::LeftButton);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(bar.activeIndex(), 3);
    EXPECT_EQ(bar.firstVisible(), 3);
    EXPECT_TRUE(bar.tab(3)->isVisible());
    EXPECT_FALSE(bar.tab(2)->isVisible());
}

// Indexes in active and deleted refer to the three tabs before the deletion, activeAfter to the
// two that remain. changes can be 1 even when the active index stays the same, because another tab
// has moved into that place.
struct DeleteCase {
    int active, deleted;
    int activeAfter, changes;
    QStringList left;
};

TEST_F(SheetTabBarTest, DeletingATabKeepsASensibleSelection) {
    const DeleteCase cases[] = {
        // The selected first tab: the second takes over and becomes tab 0.
        {0, 0, 0, 1, {"Blatt 2", "Blatt 3"}},
        // The selected tab further right: its left neighbour takes over.
        {2, 2, 1, 1, {"Blatt 1", "Blatt 2"}},
        // Left of the selected one: the selection stays on the same tab.
        {2, 0, 1, 0, {"Blatt 2", "Blatt 3"}},
        // Right of the selected one.
        {0, 2, 0, 0, {"Blatt 1", "Blatt 2"}},
    };
    for (const auto& C : cases) {
        SCOPED_TRACE(testing::Message() << "selected " << C.active << ", deleting " << C.deleted);
        bar.reset();
        addTabs(2);
        bar.selectTab(C.active);
        // Created after reset() and selectTab(), so only signals caused by the deletion are
        // counted.
        QSignalSpy changes(&bar, &SheetTabBar::change);
        QSignalSpy deletes(&bar, &SheetTabBar::deleteRequested);
        choose(C.deleted, "Blatt löschen");
        EXPECT_EQ(captions(), C.left);
        EXPECT_EQ(bar.activeIndex(), C.activeAfter);
        EXPECT_TRUE(bar.tab(C.activeAfter)->active());
        // Two tabs remain, so 1 - activeAfter is the other one. This catches a tab left marked as
        // active beside the new selection.
        EXPECT_FALSE(bar.tab(1 - C.activeAfter)->active());
        EXPECT_EQ(changes.count(), C.changes);
        ASSERT_EQ(deletes.count(), 1);
        // The signal carries the index the tab had before it was removed.
        EXPECT_EQ(deletes.at(0).at(0).toInt(), C.deleted);
    }
}

TEST_F(SheetTabBarTest, TheLastTabCannotBeDeleted) {
    QSignalSpy deletes(&bar, &SheetTabBar::deleteRequested);
    choose(0, "Blatt löschen");
    // Calls the menu handler directly with an index beyond the single tab, which must be refused
    // just like the valid index 0.
    bar.rightClickedTab = 3;
    bar.menuDelete();
    EXPECT_EQ(bar.tabCount(), 1);
    EXPECT_EQ(deletes.count(), 0);
}

// exA and exB are the arguments expected from exchange, the lower index first whichever way the
// tab moves. Moving tab 2 left and moving tab 1 right both give 1, 2.
struct MoveCase {
    const char* entry;
    int active, clicked;
    QStringList after;
    int activeAfter;
    int exA, exB; // -1: no exchange
};

TEST_F(SheetTabBarTest, MovingATabSwapsItWithItsNeighbour) {
    const QStringList same{"Blatt 1", "Blatt 2", "Blatt 3"};
    const MoveCase cases[] = {
        {"Nach links", 1, 1, {"Blatt 2", "Blatt 1", "Blatt 3"}, 0, 0, 1},
        {"Nach links", 0, 2, {"Blatt 1", "Blatt 3", "Blatt 2"}, 0, 1, 2},
        {"Nach links", 1, 0, same, 1, -1, -1},
        {"Nach rechts", 1, 0, {"Blatt 2", "Blatt 1", "Blatt 3"}, 0, 0, 1},
        {"Nach rechts", 1, 1, {"Blatt 1", "Blatt 3", "Blatt 2"}, 2, 1, 2},
        {"Nach rechts", 0, 2, same, 0, -1, -1},
    };
    for (const auto& C : cases) {
        SCOPED_TRACE(testing::Message() << C.entry << " on " << C.clicked << ", selected " << C.active);
        bar.reset();
        addTabs(2);
        bar.selectTab(C.active);
        // The selection belongs to the tab and not to the position, so the caption is remembered
        // before the move and compared afterwards. Moving tab 0 right while tab 1 is selected
        // leaves the selected tab at index 0.
        const QString selected = bar.getCaption(C.active);
        QSignalSpy exchanges(&bar, &SheetTabBar::exchange);
        choose(C.clicked, C.entry);
        EXPECT_EQ(captions(), C.after);
        EXPECT_EQ(bar.activeIndex(), C.activeAfter);
        EXPECT_EQ(bar.getCaption(bar.activeIndex()), selected);
        EXPECT_TRUE(bar.tab(C.activeAfter)->active());
        if (C.exA < 0) {
            EXPECT_EQ(exchanges.count(), 0);
        } else {
            ASSERT_EQ(exchanges.count(), 1);
            EXPECT_EQ(exchanges.at(0).at(0).toInt(), C.exA);
            EXPECT_EQ(exchanges.at(0).at(1).toInt(), C.exB);
        }
    }
}

TEST_F(SheetTabBarTest, OneTabCannotMove) {
    QSignalSpy exchanges(&bar, &SheetTabBar::exchange);
    choose(0, "Nach links");
    choose(0, "Nach rechts");
    EXPECT_EQ(exchanges.count(), 0);
}

TEST_F(SheetTabBarTest, OnlyAClickWithoutDraggingSelectsOrOpensTheMenu) {
    // The limit of 10 pixels holds for each axis on its own: 10, -10 still counts as a click
    // although the diagonal is longer, while 11 on one axis makes it a drag.
    const struct {
        Qt::MouseButton button;
        int dx, dy;
        bool acts;
    } cases[] = {
        {Qt::RightButton, 0, 0, true},   {Qt::RightButton, 10, -10, true}, {Qt::RightButton, 11, 0, false},
        {Qt::RightButton, 0, 11, false}, {Qt::LeftButton, -10, 0, true},   {Qt::LeftButton, -11, 0, false},
    };
    addTabs(1);
    for (const auto& C : cases) {
        SCOPED_TRACE(testing::Message() << "button " << C.button << ", moved " << C.dx << "," << C.dy);
        bar.selectTab(0);
        // Set to an impossible index so that a drag wrongly taken for a click shows up as a
        // changed value. selectTab(0) before the spies undoes the selection made by an earlier
        // row.
        bar.rightClickedTab = -1;
        QSignalSpy menus(&bar, &SheetTabBar::contextMenuRequested);
        QSignalSpy changes(&bar, &SheetTabBar::change);
        Tab* tab = bar.tab(1);
        const QPoint from(40, 10), to = from + QPoint(C.dx, C.dy);
        QTest::mousePress(tab, C.button, {}, from);
        // Built by hand so that the event reports the button as held during the move: a move has
        // no button of its own, which is why NoButton is passed first and the pressed one goes
        // into the set of held buttons.
        QMouseEvent move(QEvent::MouseMove, to, tab->mapToGlobal(to), Qt::NoButton, C.button, Qt::NoModifier);
        QApplication::sendEvent(tab, &move);
        QTest::mouseRelease(tab, C.button, {}, to);
        if (C.button == Qt::RightButton) {
            EXPECT_EQ(menus.count(), C.acts ? 1 : 0);
            EXPECT_EQ(bar.menu()->isVisible(), C.acts);
            EXPECT_EQ(bar.rightClickedTab, C.acts ? 1 : -1);
            EXPECT_EQ(changes.count(), 0);
            // Closed before the next row, whose visibility check would otherwise see this menu.
            bar.menu()->hide();
        } else {
            EXPECT_EQ(changes.count(), C.acts ? 1 : 0);
            EXPECT_EQ(menus.count(), 0);
        }
    }
}

TEST_F(SheetTabBarTest, PressingOneButtonAndReleasingAnotherDoesNothing) {
    addTabs(1);
    QSignalSpy menus(&bar, &SheetTabBar::contextMenuRequested);
    QSignalSpy changes(&bar, &SheetTabBar::change);
    QTest::mousePress(bar.tab(1), Qt::RightButton, {}, QPoint(40, 10));
    QTest::mouseRelease(bar.tab(1), Qt::LeftButton, {}, QPoint(40, 10));
    EXPECT_EQ(menus.count(), 0);
    EXPECT_EQ(changes.count(), 0);
}

TEST_F(SheetTabBarTest, RenamingEndsWithEnter) {
    addTabs(1);
    choose(1, "Umbenennen");
    QLineEdit* edit = bar.renameEdit();
    ASSERT_TRUE(edit->isVisible());
    EXPECT_EQ(edit->text(), "Blatt 2");
    // The edit field covers exactly the tab being renamed, so it relies on the layout of that
    // moment.
    EXPECT_EQ(edit->geometry(), bar.tab(1)->geometry());
    edit->setText(QString(30, QLatin1Char('W')));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_FALSE(edit->isVisible());
    EXPECT_EQ(bar.getCaption(1).size(), 30);
    // Thirty wide letters run into the upper limit of 200. Tab 1 is not selected, so no overlap is
    // added.
    EXPECT_EQ(bar.tab(1)->width(), 200) << "laid out again for the longer caption";
}

// Needs a real window with a second widget that can take the focus, so it does without the
// fixture. Both children belong to the window and are deleted with it.
TEST(SheetTabBarFocus, RenamingEndsWhenTheEditLosesFocusOrATabIsPressed) {
    QWidget window;
    auto* bar = new SheetTabBar(&window);
    auto* other = new QLineEdit(&window);
    bar->setGeometry(0, 0, 400, 20);
    other->setGeometry(0, 30, 100, 20);
    bar->addTab();
    window.show();
    window.activateWindow();
    // Qt gives a widget keyboard focus only within the active window, so without this wait the
    // hasFocus() check and the focus change below would be unreliable.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    // Stands in for the right click: menuRename() takes the tab to rename from this index.
    bar->rightClickedTab = 0;
    bar->menuRename();
    ASSERT_TRUE(bar->renameEdit()->hasFocus());
    bar->renameEdit()->setText("Kessel");
    other->setFocus();
    EXPECT_FALSE(bar->renameEdit()->isVisible());
    EXPECT_EQ(bar->getCaption(0), "Kessel");

    bar->rightClickedTab = 1;
    bar->menuRename();
    bar->renameEdit()->setText("Pumpe");
    // Clicks a different tab from the one being renamed. The text must still go to tab 1, so the
    // rename keeps its own target.
    QTest::mousePress(bar->tab(0), Qt::LeftButton, {}, QPoint(40, 10));
    QTest::mouseRelease(bar->tab(0), Qt::LeftButton, {}, QPoint(40, 10));
    EXPECT_FALSE(bar->renameEdit()->isVisible());
    EXPECT_EQ(bar->getCaption(1), "Pumpe");
}

TEST_F(SheetTabBarTest, ResetGoesBackToOneTabSilently) {
    addTabs(9);
    bar.setCaption(0, "Kessel");
    bar.selectTab(9);
    ASSERT_GT(bar.firstVisible(), 0);
    QSignalSpy changes(&bar, &SheetTabBar::change);
    QSignalSpy deletes(&bar, &SheetTabBar::deleteRequested);
    QSignalSpy news(&bar, &SheetTabBar::newRequested);
    // A QPointer turns null when its object is deleted, so the comparison below holds only if
    // reset() keeps the first tab object instead of replacing it.
    QPointer<Tab> kept = bar.tab(0);
    bar.reset();
    EXPECT_EQ(captions(), QStringList{"Blatt 1"});
    EXPECT_EQ(bar.activeIndex(), 0);
    EXPECT_EQ(bar.firstVisible(), 0);
    EXPECT_EQ(bar.tab(0), kept.data());
    EXPECT_TRUE(bar.tab(0)->active());
    EXPECT_TRUE(bar.tab(0)->isVisible());
    EXPECT_FALSE(bar.leftArrow()->active());
    EXPECT_FALSE(bar.rightArrow()->active());
    EXPECT_EQ(changes.count() + deletes.count() + news.count(), 0);
}

TEST_F(SheetTabBarTest, CaptionsOutsideTheTabsAreIgnored) {
    addTabs(1);
    // With two tabs, 2 is the first index past the end. Reading outside the range gives "-", and
    // writing there changes nothing.
    for (const int I : {-1, 2, 100})
        EXPECT_EQ(bar.getCaption(I), "-");
    bar.setCaption(2, "Nirgends");
    bar.setCaption(-1, "Nirgends");
    EXPECT_EQ(captions(), (QStringList{"Blatt 1", "Blatt 2"}));
}

TEST_F(SheetTabBarTest, TheSelectedTabIsFilledWithTheTabColour) {
    addTabs(1);
    // Renders the tab and samples a point near the top right corner, away from the caption text,
    // so that the fill colour is read and not a letter.
    const auto fill = [&](int I) {
        Tab* T = bar.tab(I);
        return fromQColor(T->grab().toImage().pixelColor(T->width() - 4, 3));
    };
    EXPECT_EQ(fill(0), SheetTabBar::defaultTabColour);
    EXPECT_EQ(fill(1), SheetTabBar::idleColour);
    bar.setTabColour(0x80FF80);
    EXPECT_EQ(fill(0), 0x80FF80);
    EXPECT_EQ(fill(1), SheetTabBar::idleColour);
}

TEST(SheetTabBarEnglish, CaptionsAndMenuAreEnglish) {
    // Declared before the bar so that English is in place when the constructor makes the first
    // caption and the menu. Being destroyed in reverse order, it also outlasts the bar.
    const EnglishForTest english;
    ASSERT_TRUE(english.loaded);
    SheetTabBar bar;
    bar.resize(375, 20);
    bar.addTab();
    EXPECT_EQ(bar.getCaption(0), QStringLiteral("Sheet 1"));
    EXPECT_EQ(bar.getCaption(1), QStringLiteral("Sheet 2"));
    QStringList texts;
    for (QAction* A : bar.menu()->actions())
        texts << (A->isSeparator() ? QStringLiteral("-") : A->text());
    EXPECT_EQ(texts, (QStringList{"New sheet", "Delete sheet", "-", "Move left", "Move right", "-",
                                  "Rename"}));
    // The first tab gets a name of its own so that reset() has to produce the English default
    // again, not merely leave it untouched.
    bar.setCaption(0, QStringLiteral("Pumps"));
    bar.reset();
    EXPECT_EQ(bar.getCaption(0), QStringLiteral("Sheet 1"));
}

} // namespace
