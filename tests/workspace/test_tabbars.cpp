#include "IconButton.h"
#include "Pictures.h"
#include "SendAnimation.h"
#include "PageTabBar.h"
#include "SheetTabBar.h"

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
inline void PrintTo(const QString& S, std::ostream* Os) {
    *Os << '"' << S.toStdString() << '"';
}
inline void PrintTo(const QRect& R, std::ostream* Os) {
    *Os << '(' << R.x() << ',' << R.y() << ' ' << R.width() << 'x' << R.height() << ')';
}

namespace {

TColor PixelOf(const QPixmap& P, int X, int Y) {
    return FromQColor(P.toImage().pixelColor(X, Y));
}

TColor Grey(int Level) {
    return Level | (Level << 8) | (Level << 16);
}

// ---------------------------------------------------------------------------
// TPageTabBar

class TabBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        Bar.resize(600, 30);
        Bar.Captions = {"Ausführen", "Bearbeiten", "Konsole", "Terminal", "Schnittstelle"};
        Bar.Widths = {100, 60, 120, 80, 100};
        Bar.Arrange();
        Bar.show();
    }
    TPageTabBar Bar{nullptr, 5};
};

TEST_F(TabBarTest, ArrangePlacesTabsSideBySideWithTheActiveOneRaised) {
    EXPECT_EQ(Bar.Positions(), (std::vector<int>{2, 103, 164, 285, 366}));
    const std::vector<QRect> WithFirstActive = {
        {0, 0, 104, 30}, {103, 4, 60, 26}, {164, 4, 120, 26}, {285, 4, 80, 26}, {366, 4, 100, 26}};
    for (int I = 0; I < 5; ++I) {
        EXPECT_EQ(Bar.Tab(I)->geometry(), WithFirstActive[I]) << "tab " << I;
        EXPECT_EQ(Bar.Tab(I)->Active(), I == 0);
        EXPECT_EQ(Bar.Tab(I)->Caption(), Bar.Captions[I]);
    }

    Bar.SelectTab(2);
    EXPECT_EQ(Bar.Tab(0)->geometry(), QRect(2, 4, 100, 26));
    EXPECT_EQ(Bar.Tab(2)->geometry(), QRect(162, 0, 124, 30));
    EXPECT_FALSE(Bar.Tab(0)->Active());
    EXPECT_TRUE(Bar.Tab(2)->Active());
}

TEST_F(TabBarTest, TabImagesShadeRowByRowAndTheActiveOneHasNoBottomLine) {
    const QPixmap& In = Bar.Tab(2)->InactiveImage();
    ASSERT_EQ(In.size(), QSize(120, 26));
    EXPECT_EQ(PixelOf(In, 0, 0), TPageTabBar::LineColour);
    EXPECT_EQ(PixelOf(In, 119, 25), TPageTabBar::LineColour);
    EXPECT_EQ(PixelOf(In, 2, 1), clWhite);
    // Column 2 stays clear of the centred caption.
    const struct {
        int Row, Level;
    } Rows[] = {{2, 245}, {3, 242}, {10, 221}, {11, 220}, {12, 219}, {17, 214}, {24, 205}};
    for (const auto& R : Rows)
        EXPECT_EQ(PixelOf(In, 2, R.Row), Grey(R.Level)) << "row " << R.Row;

    const QPixmap& Act = Bar.Tab(2)->ActiveImage();
    ASSERT_EQ(Act.size(), QSize(124, 30));
    EXPECT_EQ(PixelOf(Act, 0, 29), TPageTabBar::LineColour);
    EXPECT_EQ(PixelOf(Act, 123, 29), TPageTabBar::LineColour);
    EXPECT_EQ(PixelOf(Act, 2, 0), TPageTabBar::LineColour);
    EXPECT_EQ(PixelOf(Act, 2, 29), clWhite);

    Bar.resize(700, 30);
    ASSERT_EQ(Bar.Background().size(), QSize(700, 30));
    EXPECT_EQ(PixelOf(Bar.Background(), 690, 29), TPageTabBar::LineColour);
    EXPECT_EQ(PixelOf(Bar.Background(), 690, 28), clSilver);
}

TEST_F(TabBarTest, SelectTabFiresOnlyForAnotherTabInRange) {
    QSignalSpy Changes(&Bar, &TPageTabBar::Change);
    const struct {
        int Index;
        int Active;
        int Events;
    } Cases[] = {{0, 0, 0}, {-1, 0, 0}, {5, 0, 0}, {4, 4, 1}, {4, 4, 1}, {1, 1, 2}};
    for (const auto& C : Cases) {
        Bar.SelectTab(C.Index);
        EXPECT_EQ(Bar.ActiveIndex(), C.Active) << "after SelectTab(" << C.Index << ")";
        EXPECT_EQ(Changes.count(), C.Events) << "after SelectTab(" << C.Index << ")";
    }
}

TEST_F(TabBarTest, ClickingATabSelectsIt) {
    QSignalSpy Changes(&Bar, &TPageTabBar::Change);
    QTest::mouseClick(Bar.Tab(3), Qt::LeftButton);
    EXPECT_EQ(Bar.ActiveIndex(), 3);
    EXPECT_EQ(Changes.count(), 1);
    QTest::mouseClick(Bar.Tab(3), Qt::LeftButton);
    QTest::mouseClick(Bar.Tab(1), Qt::RightButton);
    EXPECT_EQ(Bar.ActiveIndex(), 3);
    EXPECT_EQ(Changes.count(), 1);
}

// ---------------------------------------------------------------------------
// TSheetTabBar

class SheetTabBarTest : public ::testing::Test {
protected:
    // 375 wide: the scrolling steps below then depend on each fitting rule
    // (tabs may end 10 pixels under the right arrow; scrolling right wants
    // them clear of it).
    void SetUp() override {
        Bar.resize(375, 20);
        Bar.show();
    }
    void TearDown() override { Bar.Menu()->hide(); }

    void AddTabs(int Count) {
        for (int I = 0; I < Count; ++I)
            Bar.AddTab();
    }
    QStringList Captions() const {
        QStringList L;
        for (int I = 0; I < Bar.TabCount(); ++I)
            L << Bar.GetCaption(I);
        return L;
    }
    QAction* MenuEntry(const QString& Text) const {
        for (QAction* A : Bar.Menu()->actions())
            if (A->text() == Text)
                return A;
        return nullptr;
    }
    // Picks the entry as the user would after a right click on the tab.
    void Choose(int Tab, const QString& Entry) {
        QTest::mouseClick(Bar.Tab(Tab), Qt::RightButton, {}, QPoint(40, 10));
        Bar.Menu()->hide();
        ASSERT_EQ(Bar.RightClickedTab, Tab);
        QAction* A = MenuEntry(Entry);
        ASSERT_NE(A, nullptr) << Entry.toStdString();
        A->trigger();
    }

    TSheetTabBar Bar;
};

TEST_F(SheetTabBarTest, StartsWithOneSelectedTabAndTheFullMenu) {
    EXPECT_EQ(Captions(), QStringList{"Blatt 1"});
    EXPECT_EQ(Bar.ActiveIndex(), 0);
    EXPECT_TRUE(Bar.Tab(0)->Active());
    EXPECT_EQ(Bar.FirstVisible(), 0);
    EXPECT_FALSE(Bar.LeftArrow()->Active());
    EXPECT_FALSE(Bar.RightArrow()->Active());
    EXPECT_EQ(Bar.TabColour(), 0xD2EAEC);
    EXPECT_EQ(Bar.LeftArrow()->geometry(), QRect(0, 0, 21, 20));
    EXPECT_EQ(Bar.RightArrow()->geometry(), QRect(354, 0, 21, 20));
    EXPECT_EQ(Bar.Dummy()->geometry(), QRect(21, 0, 20, 20));

    QStringList Texts;
    for (QAction* A : Bar.Menu()->actions())
        Texts << (A->isSeparator() ? QStringLiteral("-") : A->text());
    EXPECT_EQ(Texts, (QStringList{"Neues Blatt", "Blatt Löschen", "-", "Nach Links", "Nach Rechts", "-",
                                  "Umbenennen"}));
}

TEST_F(SheetTabBarTest, NewTabsAreNumberedAppendedAndNotSelected) {
    QSignalSpy News(&Bar, &TSheetTabBar::New);
    QSignalSpy Changes(&Bar, &TSheetTabBar::Change);
    Bar.AddTab();
    Choose(0, "Neues Blatt");
    EXPECT_EQ(Captions(), (QStringList{"Blatt 1", "Blatt 2", "Blatt 3"}));
    EXPECT_EQ(News.count(), 2);
    EXPECT_EQ(Changes.count(), 0);
    EXPECT_EQ(Bar.ActiveIndex(), 0);
    EXPECT_TRUE(Bar.Tab(2)->isVisible());
}

TEST_F(SheetTabBarTest, ClickingTheSelectedTabFiresNothing) {
    AddTabs(2);
    QSignalSpy Changes(&Bar, &TSheetTabBar::Change);
    QTest::mouseClick(Bar.Tab(0), Qt::LeftButton, {}, QPoint(40, 10));
    EXPECT_EQ(Changes.count(), 0);
    QTest::mouseClick(Bar.Tab(2), Qt::LeftButton, {}, QPoint(40, 10));
    EXPECT_EQ(Changes.count(), 1);
    EXPECT_EQ(Bar.ActiveIndex(), 2);
    EXPECT_EQ(Bar.PrevActive(), 0);
    for (const int Outside : {-1, 3, 2}) {
        Bar.SelectTab(Outside);
        EXPECT_EQ(Bar.ActiveIndex(), 2);
    }
    EXPECT_EQ(Changes.count(), 1);
}

TEST_F(SheetTabBarTest, TheSelectedTabReachesOverItsLeftNeighbour) {
    AddTabs(2);
    Bar.SelectTab(1);
    ASSERT_EQ(Bar.Overlap(), 10);
    // Arrow 21 + dummy (Overlap + 10) = 41; the plain captions give 80.
    EXPECT_EQ(Bar.Tab(0)->geometry(), QRect(41, 0, 80, 20));
    EXPECT_EQ(Bar.Tab(1)->geometry(), QRect(111, 0, 90, 20));
    EXPECT_EQ(Bar.Tab(2)->geometry(), QRect(201, 0, 80, 20));
}

TEST_F(SheetTabBarTest, TabWidthFollowsTheBoldCaptionWithinLimits) {
    AddTabs(1);
    QFont Bold = Bar.font();
    Bold.setBold(true);
    const QString Mid = QStringLiteral("Kessel Nord Messung");
    const struct {
        QString Caption;
        int Width;
    } Cases[] = {
        {QString(40, QLatin1Char('W')), 200},
        {QStringLiteral("X"), 80},
        {Mid, QFontMetrics(Bold).horizontalAdvance(Mid) + 10 + 6},
    };
    ASSERT_GT(Cases[2].Width, 80);
    ASSERT_LT(Cases[2].Width, 200);
    for (const auto& C : Cases) {
        Bar.SetCaption(1, C.Caption);
        EXPECT_EQ(Bar.Tab(1)->width(), C.Width) << C.Caption.toStdString();
        Bar.SetCaption(0, C.Caption);
        EXPECT_EQ(Bar.Tab(0)->width(), C.Width + Bar.Overlap()) << "selected " << C.Caption.toStdString();
    }
}

TEST_F(SheetTabBarTest, ArrowsScrollThroughTabsThatDoNotFit) {
    AddTabs(9);
    for (int I = 1; I < 10; ++I)
        ASSERT_EQ(Bar.TabWidth(I), 80) << "the steps below assume plain tabs";
    // A tab counts as shown while its right edge stays within 375 - 21 + 10.
    EXPECT_EQ(Bar.LastVisible(), 3);
    EXPECT_TRUE(Bar.RightArrow()->Active());
    EXPECT_EQ(Bar.RightArrow()->PictureName(), "aktiv_rechts");
    EXPECT_EQ(Bar.LeftArrow()->PictureName(), "inaktiv_links");

    const struct {
        TTabArrow* Arrow;
        int First, Last;
        bool LeftActive, RightActive;
    } Steps[] = {
        {Bar.RightArrow(), 4, 7, true, true},   // from the first that did not fit
        {Bar.RightArrow(), 7, 9, true, false},  // the rest fits: as far left as it still does
        {Bar.RightArrow(), 7, 9, true, false},  // inactive
        {Bar.LeftArrow(), 3, 6, true, true},    // as many before as fit
        {Bar.LeftArrow(), 0, 3, false, true},
        {Bar.LeftArrow(), 0, 3, false, true},   // inactive
    };
    int N = 0;
    for (const auto& S : Steps) {
        QTest::mouseClick(S.Arrow, Qt::LeftButton);
        SCOPED_TRACE(testing::Message() << "step " << N++);
        EXPECT_EQ(Bar.FirstVisible(), S.First);
        EXPECT_EQ(Bar.LastVisible(), S.Last);
        EXPECT_EQ(Bar.LeftArrow()->Active(), S.LeftActive);
        EXPECT_EQ(Bar.RightArrow()->Active(), S.RightActive);
        for (int I = 0; I < 10; ++I)
            EXPECT_EQ(Bar.Tab(I)->isVisible(), I >= S.First && I <= S.Last + 1) << "tab " << I;
        if (S.First > 0) {
            EXPECT_EQ(Bar.Tab(S.First)->x(), 41);
        }
    }
}

TEST_F(SheetTabBarTest, SelectingAHiddenTabOnTheRightScrollsItIntoView) {
    AddTabs(9);
    QSignalSpy Changes(&Bar, &TSheetTabBar::Change);
    Bar.SelectTab(9);
    EXPECT_EQ(Changes.count(), 1);
    EXPECT_EQ(Bar.LastVisible(), 9);
    EXPECT_EQ(Bar.FirstVisible(), 6);
    EXPECT_TRUE(Bar.Tab(9)->isVisible());
    EXPECT_FALSE(Bar.Tab(0)->Active());
}

TEST_F(SheetTabBarTest, TheDummyBringsBackTheTabBeforeTheFirstShown) {
    AddTabs(9);
    QSignalSpy Changes(&Bar, &TSheetTabBar::Change);
    QTest::mouseClick(Bar.Dummy(), Qt::LeftButton);
    EXPECT_EQ(Changes.count(), 0) << "nothing hidden on the left yet";

    QTest::mouseClick(Bar.RightArrow(), Qt::LeftButton);
    ASSERT_EQ(Bar.FirstVisible(), 4);
    QTest::mouseClick(Bar.Dummy(), Qt::LeftButton);
    EXPECT_EQ(Changes.count(), 1);
    EXPECT_EQ(Bar.ActiveIndex(), 3);
    EXPECT_EQ(Bar.FirstVisible(), 3);
    EXPECT_TRUE(Bar.Tab(3)->isVisible());
    EXPECT_FALSE(Bar.Tab(2)->isVisible());
}

struct TDeleteCase {
    int Active, Deleted;
    int ActiveAfter, Changes;
    QStringList Left;
};

TEST_F(SheetTabBarTest, DeletingATabKeepsASensibleSelection) {
    const TDeleteCase Cases[] = {
        // The selected first tab: the second takes over and becomes tab 0.
        {0, 0, 0, 1, {"Blatt 2", "Blatt 3"}},
        // The selected tab further right: its left neighbour takes over.
        {2, 2, 1, 1, {"Blatt 1", "Blatt 2"}},
        // Left of the selected one: the selection stays on the same tab.
        {2, 0, 1, 0, {"Blatt 2", "Blatt 3"}},
        // Right of the selected one.
        {0, 2, 0, 0, {"Blatt 1", "Blatt 2"}},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(testing::Message() << "selected " << C.Active << ", deleting " << C.Deleted);
        Bar.Reset();
        AddTabs(2);
        Bar.SelectTab(C.Active);
        QSignalSpy Changes(&Bar, &TSheetTabBar::Change);
        QSignalSpy Deletes(&Bar, &TSheetTabBar::Delete);
        Choose(C.Deleted, "Blatt Löschen");
        EXPECT_EQ(Captions(), C.Left);
        EXPECT_EQ(Bar.ActiveIndex(), C.ActiveAfter);
        EXPECT_TRUE(Bar.Tab(C.ActiveAfter)->Active());
        EXPECT_FALSE(Bar.Tab(1 - C.ActiveAfter)->Active());
        EXPECT_EQ(Changes.count(), C.Changes);
        ASSERT_EQ(Deletes.count(), 1);
        EXPECT_EQ(Deletes.at(0).at(0).toInt(), C.Deleted);
    }
}

TEST_F(SheetTabBarTest, TheLastTabCannotBeDeleted) {
    QSignalSpy Deletes(&Bar, &TSheetTabBar::Delete);
    Choose(0, "Blatt Löschen");
    Bar.RightClickedTab = 3;
    Bar.MenuDelete();
    EXPECT_EQ(Bar.TabCount(), 1);
    EXPECT_EQ(Deletes.count(), 0);
}

struct TMoveCase {
    const char* Entry;
    int Active, Clicked;
    QStringList After;
    int ActiveAfter;
    int ExA, ExB; // -1: no exchange
};

TEST_F(SheetTabBarTest, MovingATabSwapsItWithItsNeighbour) {
    const QStringList Same{"Blatt 1", "Blatt 2", "Blatt 3"};
    const TMoveCase Cases[] = {
        {"Nach Links", 1, 1, {"Blatt 2", "Blatt 1", "Blatt 3"}, 0, 0, 1},
        {"Nach Links", 0, 2, {"Blatt 1", "Blatt 3", "Blatt 2"}, 0, 1, 2},
        {"Nach Links", 1, 0, Same, 1, -1, -1},
        {"Nach Rechts", 1, 0, {"Blatt 2", "Blatt 1", "Blatt 3"}, 0, 0, 1},
        {"Nach Rechts", 1, 1, {"Blatt 1", "Blatt 3", "Blatt 2"}, 2, 1, 2},
        {"Nach Rechts", 0, 2, Same, 0, -1, -1},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(testing::Message() << C.Entry << " on " << C.Clicked << ", selected " << C.Active);
        Bar.Reset();
        AddTabs(2);
        Bar.SelectTab(C.Active);
        const QString Selected = Bar.GetCaption(C.Active);
        QSignalSpy Exchanges(&Bar, &TSheetTabBar::Exchange);
        Choose(C.Clicked, C.Entry);
        EXPECT_EQ(Captions(), C.After);
        EXPECT_EQ(Bar.ActiveIndex(), C.ActiveAfter);
        EXPECT_EQ(Bar.GetCaption(Bar.ActiveIndex()), Selected);
        EXPECT_TRUE(Bar.Tab(C.ActiveAfter)->Active());
        if (C.ExA < 0) {
            EXPECT_EQ(Exchanges.count(), 0);
        } else {
            ASSERT_EQ(Exchanges.count(), 1);
            EXPECT_EQ(Exchanges.at(0).at(0).toInt(), C.ExA);
            EXPECT_EQ(Exchanges.at(0).at(1).toInt(), C.ExB);
        }
    }
}

TEST_F(SheetTabBarTest, OneTabCannotMove) {
    QSignalSpy Exchanges(&Bar, &TSheetTabBar::Exchange);
    Choose(0, "Nach Links");
    Choose(0, "Nach Rechts");
    EXPECT_EQ(Exchanges.count(), 0);
}

TEST_F(SheetTabBarTest, OnlyAClickWithoutDraggingSelectsOrOpensTheMenu) {
    const struct {
        Qt::MouseButton Button;
        int Dx, Dy;
        bool Acts;
    } Cases[] = {
        {Qt::RightButton, 0, 0, true},   {Qt::RightButton, 10, -10, true}, {Qt::RightButton, 11, 0, false},
        {Qt::RightButton, 0, 11, false}, {Qt::LeftButton, -10, 0, true},   {Qt::LeftButton, -11, 0, false},
    };
    AddTabs(1);
    for (const auto& C : Cases) {
        SCOPED_TRACE(testing::Message() << "button " << C.Button << ", moved " << C.Dx << "," << C.Dy);
        Bar.SelectTab(0);
        Bar.RightClickedTab = -1;
        QSignalSpy Menus(&Bar, &TSheetTabBar::ContextMenuRequested);
        QSignalSpy Changes(&Bar, &TSheetTabBar::Change);
        TTab* Tab = Bar.Tab(1);
        const QPoint From(40, 10), To = From + QPoint(C.Dx, C.Dy);
        QTest::mousePress(Tab, C.Button, {}, From);
        QMouseEvent Move(QEvent::MouseMove, To, Tab->mapToGlobal(To), Qt::NoButton, C.Button, Qt::NoModifier);
        QApplication::sendEvent(Tab, &Move);
        QTest::mouseRelease(Tab, C.Button, {}, To);
        if (C.Button == Qt::RightButton) {
            EXPECT_EQ(Menus.count(), C.Acts ? 1 : 0);
            EXPECT_EQ(Bar.Menu()->isVisible(), C.Acts);
            EXPECT_EQ(Bar.RightClickedTab, C.Acts ? 1 : -1);
            EXPECT_EQ(Changes.count(), 0);
            Bar.Menu()->hide();
        } else {
            EXPECT_EQ(Changes.count(), C.Acts ? 1 : 0);
            EXPECT_EQ(Menus.count(), 0);
        }
    }
}

TEST_F(SheetTabBarTest, PressingOneButtonAndReleasingAnotherDoesNothing) {
    AddTabs(1);
    QSignalSpy Menus(&Bar, &TSheetTabBar::ContextMenuRequested);
    QSignalSpy Changes(&Bar, &TSheetTabBar::Change);
    QTest::mousePress(Bar.Tab(1), Qt::RightButton, {}, QPoint(40, 10));
    QTest::mouseRelease(Bar.Tab(1), Qt::LeftButton, {}, QPoint(40, 10));
    EXPECT_EQ(Menus.count(), 0);
    EXPECT_EQ(Changes.count(), 0);
}

TEST_F(SheetTabBarTest, RenamingEndsWithEnter) {
    AddTabs(1);
    Choose(1, "Umbenennen");
    QLineEdit* Edit = Bar.RenameEdit();
    ASSERT_TRUE(Edit->isVisible());
    EXPECT_EQ(Edit->text(), "Blatt 2");
    EXPECT_EQ(Edit->geometry(), Bar.Tab(1)->geometry());
    Edit->setText(QString(30, QLatin1Char('W')));
    QTest::keyClick(Edit, Qt::Key_Return);
    EXPECT_FALSE(Edit->isVisible());
    EXPECT_EQ(Bar.GetCaption(1).size(), 30);
    EXPECT_EQ(Bar.Tab(1)->width(), 200) << "laid out again for the longer caption";
}

TEST(SheetTabBarFocus, RenamingEndsWhenTheEditLosesFocusOrATabIsPressed) {
    QWidget Window;
    auto* Bar = new TSheetTabBar(&Window);
    auto* Other = new QLineEdit(&Window);
    Bar->setGeometry(0, 0, 400, 20);
    Other->setGeometry(0, 30, 100, 20);
    Bar->AddTab();
    Window.show();
    Window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));

    Bar->RightClickedTab = 0;
    Bar->MenuRename();
    ASSERT_TRUE(Bar->RenameEdit()->hasFocus());
    Bar->RenameEdit()->setText("Kessel");
    Other->setFocus();
    EXPECT_FALSE(Bar->RenameEdit()->isVisible());
    EXPECT_EQ(Bar->GetCaption(0), "Kessel");

    Bar->RightClickedTab = 1;
    Bar->MenuRename();
    Bar->RenameEdit()->setText("Pumpe");
    QTest::mousePress(Bar->Tab(0), Qt::LeftButton, {}, QPoint(40, 10));
    QTest::mouseRelease(Bar->Tab(0), Qt::LeftButton, {}, QPoint(40, 10));
    EXPECT_FALSE(Bar->RenameEdit()->isVisible());
    EXPECT_EQ(Bar->GetCaption(1), "Pumpe");
}

TEST_F(SheetTabBarTest, ResetGoesBackToOneTabSilently) {
    AddTabs(9);
    Bar.SetCaption(0, "Kessel");
    Bar.SelectTab(9);
    ASSERT_GT(Bar.FirstVisible(), 0);
    QSignalSpy Changes(&Bar, &TSheetTabBar::Change);
    QSignalSpy Deletes(&Bar, &TSheetTabBar::Delete);
    QSignalSpy News(&Bar, &TSheetTabBar::New);
    QPointer<TTab> Kept = Bar.Tab(0);
    Bar.Reset();
    EXPECT_EQ(Captions(), QStringList{"Blatt 1"});
    EXPECT_EQ(Bar.ActiveIndex(), 0);
    EXPECT_EQ(Bar.FirstVisible(), 0);
    EXPECT_EQ(Bar.Tab(0), Kept.data());
    EXPECT_TRUE(Bar.Tab(0)->Active());
    EXPECT_TRUE(Bar.Tab(0)->isVisible());
    EXPECT_FALSE(Bar.LeftArrow()->Active());
    EXPECT_FALSE(Bar.RightArrow()->Active());
    EXPECT_EQ(Changes.count() + Deletes.count() + News.count(), 0);
}

TEST_F(SheetTabBarTest, CaptionsOutsideTheTabsAreIgnored) {
    AddTabs(1);
    for (const int I : {-1, 2, 100})
        EXPECT_EQ(Bar.GetCaption(I), "-");
    Bar.SetCaption(2, "Nirgends");
    Bar.SetCaption(-1, "Nirgends");
    EXPECT_EQ(Captions(), (QStringList{"Blatt 1", "Blatt 2"}));
}

TEST_F(SheetTabBarTest, TheSelectedTabIsFilledWithTheTabColour) {
    AddTabs(1);
    const auto Fill = [&](int I) {
        TTab* T = Bar.Tab(I);
        return FromQColor(T->grab().toImage().pixelColor(T->width() - 4, 3));
    };
    EXPECT_EQ(Fill(0), TSheetTabBar::DefaultTabColour);
    EXPECT_EQ(Fill(1), TSheetTabBar::IdleColour);
    Bar.SetTabColour(0x80FF80);
    EXPECT_EQ(Fill(0), 0x80FF80);
    EXPECT_EQ(Fill(1), TSheetTabBar::IdleColour);
}

} // namespace
