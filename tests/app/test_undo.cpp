// Editing safety in the main window: undo and redo of every kind of edit,
// the title's mark of unsaved changes, new and pasted instruments selected,
// and the smallest window size.
#include "AppFixture.h"

#include "NumericDisplay.h"
#include "NumberRows.h"
#include "TextRows.h"
#include "PageSwitch.h"
#include "Sheets.h"
#include "PageTabBar.h"
#include "SheetTabBar.h"
#include "UndoHistory.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

class UndoTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        form->MainTabs->SelectTab(TPageSwitch::PageEdit);
    }
    TNumericDisplay* AddDisplay() {
        for (const TAddButton& b : form->AddButtons)
            if (b.Caption == QStringLiteral("+ Digitalanzeige"))
                QTest::mouseClick(b.Button, Qt::LeftButton);
        Settle();
        return static_cast<TNumericDisplay*>(form->Sheets.Current()->ElementList.back());
    }
    // Lets the history look at what the last input did.
    static void Settle() { QApplication::processEvents(); }
    void Key(Qt::Key K, Qt::KeyboardModifiers M = Qt::NoModifier) {
        QTest::keyClick(form->Sheets.Current(), K, M);
        Settle();
    }
    std::vector<QPoint> Places() const {
        std::vector<QPoint> r;
        for (TElement* e : form->Sheets.Current()->ElementList)
            r.push_back(e->pos());
        return r;
    }
    QStringList Names() const {
        QStringList r;
        for (TSheet* s : form->Sheets.List())
            for (TElement* e : s->ElementList)
                r << e->Denom;
        return r;
    }
};

TEST_F(UndoTest, EveryEditCanBeTakenBackAndRedone) {
    TNumericDisplay* d = AddDisplay();
    // A new instrument is selected: its properties show, arrows move it.
    EXPECT_EQ(Session().QtyMarked(), 1);
    EXPECT_EQ(Edited(), d);
    Key(Qt::Key_Right);
    Key(Qt::Key_Down);
    EXPECT_EQ(form->Sheets.Current()->ElementList.back()->pos(), QPoint(10, 10));
    // The editor's "Position" row shows where the keys put it.
    int rows = 0;
    for (QObject* o : Editor().Rows())
        if (auto* r = dynamic_cast<TIntPair*>(o); r && r->Label()->text() == "Position") {
            ++rows;
            EXPECT_EQ(r->Edit(0)->text(), QStringLiteral("10"));
            EXPECT_EQ(r->Edit(1)->text(), QStringLiteral("10"));
        }
    EXPECT_EQ(rows, 1);

    // A property typed into the editor.
    QLineEdit* name = nullptr;
    for (QObject* o : Editor().Rows())
        if (auto* r = dynamic_cast<TTextChoiceField*>(o); r && r->Label()->text() == "Name")
            name = r->Edit();
    ASSERT_NE(name, nullptr);
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("Kessel"));
    QTest::keyClick(name, Qt::Key_Return);
    Settle();
    EXPECT_EQ(form->Sheets.Current()->ElementList.back()->Denom, QStringLiteral("Kessel"));

    // Copy and paste: the copy is the one selected now.
    Session().Clipboard().CopyElement(form->Sheets.Current()->ElementList.back());
    Key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(form->Sheets.Current()->ElementList.size(), 2u);
    EXPECT_EQ(Edited(), form->Sheets.Current()->ElementList.back());
    Key(Qt::Key_Delete);
    EXPECT_EQ(form->Sheets.Current()->ElementList.size(), 1u);

    // Back step by step: delete, paste, name, two moves, the add.
    const std::vector<std::pair<QStringList, QPoint>> back = {
        {{"Kessel", "Kessel"}, {0, 0}},
        {{"Kessel"}, {10, 10}},
        {{""}, {10, 10}},
        {{""}, {10, 0}},
        {{""}, {0, 0}},
        {{}, {}},
    };
    for (const auto& [names, place] : back) {
        Key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(Names(), names);
        if (!names.isEmpty()) {
            EXPECT_EQ(form->Sheets.Current()->ElementList.back()->pos(), place);
        }
    }
    EXPECT_FALSE(Session().History()->CanUndo());
    Key(Qt::Key_Z, Qt::ControlModifier); // nothing more to undo
    EXPECT_TRUE(Names().isEmpty());

    // And forward again to the end.
    for (int i = 0; i < 6; ++i)
        Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Names(), QStringList{"Kessel"});
    EXPECT_FALSE(Session().History()->CanRedo());

    // A new edit after undoing drops what could have been redone.
    Key(Qt::Key_Z, Qt::ControlModifier);
    AddDisplay();
    EXPECT_FALSE(Session().History()->CanRedo());
}

TEST_F(UndoTest, UndoWorksAcrossSheetsAndKeepsTheSheetShown) {
    AddDisplay()->SetDenom(QStringLiteral("eins"));
    form->Sheets.Tabs->AddTab();
    form->Sheets.Tabs->SelectTab(1);
    Settle();
    AddDisplay();
    Settle();
    ASSERT_EQ(form->Sheets.List().size(), 2u);
    Key(Qt::Key_Z, Qt::ControlModifier); // the display on sheet 2
    EXPECT_EQ(form->Sheets.List().size(), 2u);
    EXPECT_EQ(form->Sheets.Tabs->ActiveIndex(), 1);
    EXPECT_TRUE(form->Sheets.List()[1]->ElementList.empty());
    EXPECT_EQ(form->Sheets.List()[0]->ElementList.size(), 1u);
    EXPECT_TRUE(form->Sheets.Current()->isVisible());
    Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(form->Sheets.List()[1]->ElementList.size(), 1u);
}

TEST_F(UndoTest, TheTitleMarksUnsavedChanges) {
    QTemporaryDir dir;
    EXPECT_EQ(ShownTitle(*form), QStringLiteral("Telorix"));
    AddDisplay();
    EXPECT_EQ(ShownTitle(*form), QStringLiteral("Telorix*"));
    saveName = dir.filePath(QStringLiteral("anlage.tlrx"));
    form->FileHandling->SaveProjectAs();
    EXPECT_EQ(ShownTitle(*form), QStringLiteral("anlage - Telorix"));
    Key(Qt::Key_Right);
    EXPECT_EQ(ShownTitle(*form), QStringLiteral("anlage* - Telorix"));
    Key(Qt::Key_Z, Qt::ControlModifier); // back to what is saved
    EXPECT_EQ(ShownTitle(*form), QStringLiteral("anlage - Telorix"));
}

TEST_F(UndoTest, TheWindowKeepsItsStartSize) {
    form->resize(400, 300);
    EXPECT_EQ(form->size(), QSize(TMainWindow::ClientWidth, TMainWindow::ClientHeight));
}

} // namespace
