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

inline void PrintTo(const QString& S, std::ostream* Os) { *Os << '"' << S.toStdString() << '"'; }

namespace {

class EditingTest : public AppTest {
protected:
    void TearDown() override {
        form->RunSheetForm->ElementMenu->hide();
        form->RunSheetForm->BackgroundMenu->hide();
        AppTest::TearDown();
    }

    TNumericDisplay* Add(const QString& Name, QPoint At) {
        for (const TAddButton& b : form->AddButtons)
            if (b.Caption == QStringLiteral("+ Digitalanzeige"))
                QTest::mouseClick(b.Button, Qt::LeftButton);
        auto* d = static_cast<TNumericDisplay*>(form->Sheets.Current()->ElementList.back());
        d->SetDenom(Name);
        d->SetPosX(At.x());
        d->SetPosY(At.y());
        return d;
    }
    static TEditComp* Handle(TElement* E) { return static_cast<TEditComp*>(E->EditComp); }
    QWidget* Panel() const { return Session().PanelOf(form->Sheets.Current()); }

    static void Click(QWidget* W, QPoint Local, Qt::MouseButton B = Qt::LeftButton,
                      Qt::KeyboardModifiers M = {}) {
        QTest::mousePress(W, B, M, Local);
        QTest::mouseRelease(W, B, M, Local);
    }
    static void ClickHandle(TElement* E, Qt::MouseButton B = Qt::LeftButton,
                            Qt::KeyboardModifiers M = {}) {
        Click(Handle(E), QPoint(3, 3), B, M);
    }
    static QStringList Texts(const QMenu* M) {
        QStringList r;
        for (const QAction* a : M->actions())
            r << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return r;
    }
    static void Choose(QMenu* M, const QString& Text) {
        for (QAction* a : M->actions())
            if (a->text() == Text) {
                M->hide();
                a->trigger();
                return;
            }
        ADD_FAILURE() << "no item " << Text.toStdString();
    }
    // Names of the instruments in a saved file, in file order.
    QStringList SavedNames() {
        saveName = dir.filePath(QStringLiteral("p.tlrx"));
        form->FileHandling->SaveProjectAs();
        QFile f(saveName);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QStringList names;
        for (const QByteArray& line : f.readAll().split('\n'))
            if (line.startsWith("denom "))
                names << QString::fromUtf8(line.mid(6).trimmed()).remove(QLatin1Char('"'));
        return names;
    }

    QTemporaryDir dir;
};

TEST_F(EditingTest, AddButtonPutsAMarkedInstrumentWithItsHandleAtTheTopLeft) {
    for (const TAddButton& b : form->AddButtons)
        if (b.Caption == QStringLiteral("+ Digitalanzeige"))
            QTest::mouseClick(b.Button, Qt::LeftButton);
    ASSERT_EQ(form->Sheets.Current()->ElementList.size(), 1u);
    TElement* d = form->Sheets.Current()->ElementList[0];
    EXPECT_EQ(d->geometry(), QRect(0, 0, 200, 50));
    ASSERT_NE(Handle(d), nullptr);
    EXPECT_EQ(Handle(d)->geometry(), QRect(0, 0, 200, 50));
    EXPECT_TRUE(Handle(d)->isVisible());
    EXPECT_EQ(form->Sheets.Current()->Canvas()->childAt(5, 5), Handle(d));
    // Marked, so its properties show and the arrow keys move it.
    EXPECT_EQ(Session().QtyMarked(), 1);
    EXPECT_EQ(Session().Marked(0), Handle(d));
    EXPECT_FALSE(form->PanelProperties->isHidden());
}

TEST_F(EditingTest, HandlesShowWhatHappenedInRunMode) {
    TNumericDisplay* d = Add("A", {10, 10});
    d->SetSource(QStringLiteral("#1"));
    const QImage before = Handle(d)->Image().toImage();
    ClickHandle(d);
    ASSERT_EQ(Session().QtyMarked(), 1);

    form->MainTabs->SelectTab(0);
    EXPECT_FALSE(EditMode);
    EXPECT_EQ(Session().QtyMarked(), 0);
    EXPECT_FALSE(Panel()->isVisible());
    form->EditSimulateReceive->setText(QStringLiteral("#1F12345;"));
    QTest::mouseClick(form->ReceiveButton, Qt::LeftButton);
    ASSERT_EQ(d->ValueText(), QStringLiteral("12345"));

    form->MainTabs->SelectTab(1);
    EXPECT_TRUE(Panel()->isVisible());
    EXPECT_NE(Handle(d)->Image().toImage(), before);
    EXPECT_EQ(Handle(d)->Image().toImage(), d->grab().toImage());
}

TEST_F(EditingTest, ContextMenusHoldTheirItems) {
    TNumericDisplay* d = Add("A", {10, 10});
    ClickHandle(d, Qt::RightButton);
    QMenu* element = form->RunSheetForm->ElementMenu;
    EXPECT_TRUE(element->isVisible());
    EXPECT_EQ(Texts(element), (QStringList{"Nach Vorne", "Nach Hinten", "-", "Kopieren",
                                           "Einfügen"}));
    EXPECT_EQ(form->RunSheetForm->MenuElement, d);
    element->hide();

    Click(Panel(), QPoint(400, 300), Qt::RightButton);
    QMenu* background = form->RunSheetForm->BackgroundMenu;
    EXPECT_TRUE(background->isVisible());
    EXPECT_FALSE(element->isVisible());
    EXPECT_EQ(Texts(background), QStringList{"Einfügen"});
}

TEST_F(EditingTest, ToFrontIsDrawnOnTopAndSavedLast) {
    TNumericDisplay* low = Add("unten", {10, 10});
    Add("oben", {60, 30});
    EXPECT_EQ(SavedNames(), (QStringList{"unten", "oben"}));

    ClickHandle(low, Qt::RightButton);
    Choose(form->RunSheetForm->ElementMenu, QStringLiteral("Nach Vorne"));
    EXPECT_EQ(SavedNames(), (QStringList{"oben", "unten"}));
    form->MainTabs->SelectTab(0);
    QWidget* hit = form->Sheets.Current()->Canvas()->childAt(100, 50);
    while (hit && !qobject_cast<TElement*>(hit))
        hit = hit->parentWidget();
    EXPECT_EQ(hit, low);

    form->MainTabs->SelectTab(1);
    ClickHandle(low, Qt::RightButton);
    Choose(form->RunSheetForm->ElementMenu, QStringLiteral("Nach Hinten"));
    EXPECT_EQ(SavedNames(), (QStringList{"unten", "oben"}));
}

TEST_F(EditingTest, DeleteKeyAndRemoveButtonDeleteTheMarked) {
    TNumericDisplay* a = Add("a", {10, 10});
    TNumericDisplay* b = Add("b", {100, 10});
    Add("c", {200, 10});
    Add("d", {300, 10});
    ClickHandle(a);
    ClickHandle(b, Qt::LeftButton, Qt::ControlModifier);
    QTest::keyClick(form->Sheets.Current(), Qt::Key_Delete);
    EXPECT_EQ(SavedNames(), (QStringList{"c", "d"}));

    ClickHandle(form->Sheets.Current()->ElementList[1]);
    QTest::mouseClick(form->ButtonDelete, Qt::LeftButton);
    EXPECT_EQ(SavedNames(), QStringList{"c"});
    // With nothing marked the button does nothing.
    QTest::mouseClick(form->ButtonDelete, Qt::LeftButton);
    EXPECT_EQ(SavedNames(), QStringList{"c"});
}

TEST_F(EditingTest, ArrowKeysReachEditModeThroughTheRunSheet) {
    TNumericDisplay* a = Add("a", {25, 25});
    ClickHandle(a);
    QTest::keyClick(form->Sheets.Current(), Qt::Key_Left);
    QTest::keyClick(form->Sheets.Current(), Qt::Key_Down);
    EXPECT_EQ(a->pos(), QPoint(20, 30));
    // With the focus in the property editor the keys are its own.
    ASSERT_FALSE(form->PanelProperties->isHidden());
    QLineEdit* edit = form->PanelProperties->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    QTest::keyClick(edit, Qt::Key_Left);
    EXPECT_EQ(a->pos(), QPoint(20, 30));
}

TEST_F(EditingTest, CopyAndPasteThroughMenusAndKeys) {
    TNumericDisplay* a = Add("Druck", {120, 80});
    a->SetSource(QStringLiteral("#5+1"));
    ClickHandle(a, Qt::RightButton);
    Choose(form->RunSheetForm->ElementMenu, QStringLiteral("Kopieren"));

    // Pasted onto the sheet on show, from the background menu.
    form->Sheets.Tabs->AddTab();
    form->Sheets.Tabs->SelectTab(1);
    ASSERT_EQ(form->Sheets.Current(), form->Sheets.List()[1]);
    Click(Panel(), QPoint(300, 300), Qt::RightButton);
    Choose(form->RunSheetForm->BackgroundMenu, QStringLiteral("Einfügen"));
    ASSERT_EQ(form->Sheets.List()[1]->ElementList.size(), 1u);
    TElement* copy = form->Sheets.List()[1]->ElementList[0];
    EXPECT_EQ(copy->Denom, QStringLiteral("Druck"));
    EXPECT_EQ(copy->Source, QStringLiteral("#5+1"));
    EXPECT_EQ(copy->pos(), QPoint(0, 0));
    EXPECT_EQ(Handle(copy)->parentWidget(), Panel());

    // Ctrl+V pastes again, once, though nothing takes the key; the element
    // menu's "Einfügen" too.
    QTest::keyClick(form->Sheets.Current(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(form->Sheets.List()[1]->ElementList.size(), 2u);
    ClickHandle(copy, Qt::RightButton);
    Choose(form->RunSheetForm->ElementMenu, QStringLiteral("Einfügen"));
    EXPECT_EQ(form->Sheets.List()[1]->ElementList.size(), 3u);
    EXPECT_EQ(form->Sheets.List()[0]->ElementList.size(), 1u);

    // The original gone, nothing is pasted any more.
    form->Sheets.Tabs->SelectTab(0);
    ClickHandle(a);
    QTest::keyClick(form->Sheets.Current(), Qt::Key_Delete);
    QTest::keyClick(form->Sheets.Current(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(form->Sheets.List()[0]->ElementList.empty());
}

TEST_F(EditingTest, CopyMenuItemIgnoresAnInstrumentOfAnotherSheet) {
    TNumericDisplay* a = Add("a", {10, 10});
    QGuiApplication::clipboard()->setText(QStringLiteral("vorher"));
    ClickHandle(a, Qt::RightButton);
    form->RunSheetForm->ElementMenu->hide();
    form->Sheets.Tabs->AddTab();
    form->Sheets.Tabs->SelectTab(1);
    Choose(form->RunSheetForm->ElementMenu, QStringLiteral("Kopieren"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("vorher"));
}

TEST_F(EditingTest, ChannelListShowsBesideTheSheetAndMarksAcrossSheets) {
    TNumericDisplay* a = Add("a", {10, 10});
    a->SetSource(QStringLiteral("#5"));
    form->Sheets.Tabs->AddTab();
    form->Sheets.Tabs->SelectTab(1);
    TNumericDisplay* b = Add("b", {200, 100});
    b->SetSource(QStringLiteral("#5*2"));
    ClickHandle(b); // the property editor is open

    QTest::mouseClick(form->Button6, Qt::LeftButton);
    ASSERT_TRUE(form->PanelChannelArea->isVisible());
    EXPECT_EQ(form->PanelChannelArea->geometry().right(), form->width() - 1);
    EXPECT_EQ(form->PanelChannelArea->width(), 400);
    EXPECT_EQ(form->Panel1->width(), form->width() - 400);
    ASSERT_NE(form->ChannelList, nullptr);
    ASSERT_EQ(form->ChannelList->InSets.Sets.size(), 1u);
    QTest::mouseClick(form->ChannelList->InSets.Sets[0], Qt::LeftButton);
    EXPECT_EQ(Session().QtyMarked(), 2);
    EXPECT_EQ(Session().Marked(0)->Element, a);
    EXPECT_EQ(Session().Marked(1)->Element, b);

    // Leaving the page hides the list; so does a click on the sheet.
    form->MainTabs->SelectTab(0);
    EXPECT_FALSE(form->PanelChannelArea->isVisible());
    form->MainTabs->SelectTab(1);
    QTest::mouseClick(form->Button6, Qt::LeftButton);
    ASSERT_TRUE(form->PanelChannelArea->isVisible());
    Click(Panel(), QPoint(500, 300));
    EXPECT_FALSE(form->PanelChannelArea->isVisible());
    EXPECT_EQ(form->Panel1->width(), form->width());
}

TEST_F(EditingTest, ChangingTheSheetRemovesTheMarks) {
    TNumericDisplay* a = Add("a", {10, 10});
    ClickHandle(a);
    form->Sheets.Tabs->AddTab();
    form->Sheets.Tabs->SelectTab(1);
    EXPECT_EQ(Session().QtyMarked(), 0);
    EXPECT_TRUE(Session().PanelOf(form->Sheets.List()[1])->isVisible());
}

} // namespace
