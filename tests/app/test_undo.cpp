// Editing safety in the main window: undo and redo of every kind of edit,
// the title's mark of unsaved changes, new and pasted instruments selected,
// and the smallest window size.
#include "AppFixture.h"

#include "MainMenu.h"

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
        form->mainTabs->selectTab(PageSwitch::PageEdit);
    }
    NumericDisplay* addDisplay() {
        for (const AddButton& b : form->addButtons)
            if (b.caption == QStringLiteral("+ Digitalanzeige"))
                QTest::mouseClick(b.button, Qt::LeftButton);
        settle();
        return static_cast<NumericDisplay*>(form->sheets.current()->elementList.back());
    }
    // Lets the history look at what the last input did.
    static void settle() { QApplication::processEvents(); }
    void key(Qt::Key K, Qt::KeyboardModifiers M = Qt::NoModifier) {
        QTest::keyClick(form->sheets.current(), K, M);
        settle();
    }
    std::vector<QPoint> places() const {
        std::vector<QPoint> r;
        for (Element* e : form->sheets.current()->elementList)
            r.push_back(e->pos());
        return r;
    }
    QStringList names() const {
        QStringList r;
        for (Sheet* s : form->sheets.list())
            for (Element* e : s->elementList)
                r << e->denom;
        return r;
    }
};

TEST_F(UndoTest, EveryEditCanBeTakenBackAndRedone) {
    NumericDisplay* d = addDisplay();
    // A new instrument is selected: its properties show, arrows move it.
    EXPECT_EQ(session().qtyMarked(), 1);
    EXPECT_EQ(edited(), d);
    key(Qt::Key_Right);
    key(Qt::Key_Down);
    EXPECT_EQ(form->sheets.current()->elementList.back()->pos(), QPoint(10, 10));
    // The editor's "Position" row shows where the keys put it.
    int rows = 0;
    for (QObject* o : editor().rows())
        if (auto* r = dynamic_cast<IntPair*>(o); r && r->label()->text() == "Position") {
            ++rows;
            EXPECT_EQ(r->edit(0)->text(), QStringLiteral("10"));
            EXPECT_EQ(r->edit(1)->text(), QStringLiteral("10"));
        }
    EXPECT_EQ(rows, 1);

    // A property typed into the editor.
    QLineEdit* name = nullptr;
    for (QObject* o : editor().rows())
        if (auto* r = dynamic_cast<TextChoiceField*>(o); r && r->label()->text() == "Name")
            name = r->edit();
    ASSERT_NE(name, nullptr);
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("Kessel"));
    QTest::keyClick(name, Qt::Key_Return);
    settle();
    EXPECT_EQ(form->sheets.current()->elementList.back()->denom, QStringLiteral("Kessel"));

    // Copy and paste: the copy is the one selected now.
    session().clipboard().copyElement(form->sheets.current()->elementList.back());
    key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(form->sheets.current()->elementList.size(), 2u);
    EXPECT_EQ(edited(), form->sheets.current()->elementList.back());
    key(Qt::Key_Delete);
    EXPECT_EQ(form->sheets.current()->elementList.size(), 1u);

    // Back step by step: delete, paste, name, two moves, the add.
    const std::vector<std::pair<QStringList, QPoint>> back = {
        {{"Kessel", "Kessel"}, {20, 20}}, // the copy, beside its original
        {{"Kessel"}, {10, 10}},
        {{""}, {10, 10}},
        {{""}, {10, 0}},
        {{""}, {0, 0}},
        {{}, {}},
    };
    for (const auto& [shownNames, place] : back) {
        key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(names(), shownNames);
        if (!shownNames.isEmpty()) {
            EXPECT_EQ(form->sheets.current()->elementList.back()->pos(), place);
        }
    }
    EXPECT_FALSE(session().history()->canUndo());
    key(Qt::Key_Z, Qt::ControlModifier); // nothing more to undo
    EXPECT_TRUE(names().isEmpty());

    // And forward again to the end.
    for (int i = 0; i < 6; ++i)
        key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(names(), QStringList{"Kessel"});
    EXPECT_FALSE(session().history()->canRedo());

    // A new edit after undoing drops what could have been redone.
    key(Qt::Key_Z, Qt::ControlModifier);
    addDisplay();
    EXPECT_FALSE(session().history()->canRedo());
}

TEST_F(UndoTest, UndoWorksAcrossSheetsAndKeepsTheSheetShown) {
    addDisplay()->setDenom(QStringLiteral("eins"));
    form->sheets.tabs->addTab();
    form->sheets.tabs->selectTab(1);
    settle();
    addDisplay();
    settle();
    ASSERT_EQ(form->sheets.list().size(), 2u);
    key(Qt::Key_Z, Qt::ControlModifier); // the display on sheet 2
    EXPECT_EQ(form->sheets.list().size(), 2u);
    EXPECT_EQ(form->sheets.tabs->activeIndex(), 1);
    EXPECT_TRUE(form->sheets.list()[1]->elementList.empty());
    EXPECT_EQ(form->sheets.list()[0]->elementList.size(), 1u);
    EXPECT_TRUE(form->sheets.current()->isVisible());
    key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(form->sheets.list()[1]->elementList.size(), 1u);
}

TEST_F(UndoTest, TheTitleMarksUnsavedChanges) {
    QTemporaryDir dir;
    EXPECT_EQ(shownTitle(*form), QStringLiteral("Telorix"));
    addDisplay();
    EXPECT_EQ(shownTitle(*form), QStringLiteral("Telorix*"));
    saveName = dir.filePath(QStringLiteral("anlage.tlrx"));
    form->fileHandling->saveProjectAs();
    EXPECT_EQ(shownTitle(*form), QStringLiteral("anlage - Telorix"));
    key(Qt::Key_Right);
    EXPECT_EQ(shownTitle(*form), QStringLiteral("anlage* - Telorix"));
    key(Qt::Key_Z, Qt::ControlModifier); // back to what is saved
    EXPECT_EQ(shownTitle(*form), QStringLiteral("anlage - Telorix"));
}

TEST_F(UndoTest, TheWindowKeepsItsStartSize) {
    form->resize(400, 300);
    EXPECT_EQ(form->size(),
              QSize(MainWindow::clientWidth, MainWindow::clientHeight + form->menu->height()));
}

} // namespace
