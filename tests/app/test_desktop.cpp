// What every desktop program has: a menu bar with the standard shortcuts,
// the projects used last, a window that keeps its size, file dialogs that
// start beside the project, new instruments where they are seen, and a
// title star for edits only.
#include "AppFixture.h"

#include "CopyPaste.h"
#include "IconButton.h"
#include "MainMenu.h"
#include "NumericDisplay.h"
#include "PageSwitch.h"
#include "PageTabBar.h"
#include "Placement.h"
#include "RecentFiles.h"
#include "Sheets.h"
#include "SheetTabBar.h"
#include "TextSender.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <ostream>

inline void PrintTo(const QString& S, std::ostream* os) { *os << '"' << S.toStdString() << '"'; }

namespace {

class DesktopTest : public AppTest {
protected:
    void SetUp() override {
        QSettings(QStringLiteral("Telorix"), QStringLiteral("Telorix")).clear();
        AppTest::SetUp();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    const std::vector<Element*>& elements() const { return form->sheets.current()->elementList; }
    Element* addDisplay() {
        for (const AddButton& b : form->addButtons)
            if (b.caption == QStringLiteral("+ Digitalanzeige"))
                QTest::mouseClick(b.button, Qt::LeftButton);
        QApplication::processEvents(); // the edit becomes an undo step
        return elements().back();
    }
    // Keys as the user types them into the sheet on show.
    void typeIntoSheet(QKeySequence keys) {
        form->sheets.current()->setFocus();
        QTest::keySequence(form->sheets.current(), keys);
        QApplication::processEvents();
    }
    static void clickHandle(Element* e) {
        auto* h = static_cast<QWidget*>(e->editComp);
        QTest::mousePress(h, Qt::LeftButton, {}, QPoint(3, 3));
        QTest::mouseRelease(h, Qt::LeftButton, {}, QPoint(3, 3));
    }
    QString saveAs(const QString& name) {
        saveName = dir.filePath(name);
        form->fileHandling->saveProjectAs();
        return saveName;
    }

    QTemporaryDir dir;
};

TEST_F(DesktopTest, MenuBarHoldsTheFourMenusAboveTheToolbar) {
    QStringList titles;
    for (QAction* a : form->menu->actions())
        titles << a->text().remove(QLatin1Char('&'));
    EXPECT_EQ(titles, (QStringList{"Datei", "Bearbeiten", "Ansicht", "Hilfe"}));
    EXPECT_TRUE(form->menu->isVisible());
    EXPECT_LE(form->menu->geometry().bottom(), form->newButton->geometry().top());
    EXPECT_LE(form->menu->geometry().bottom(), form->mainTabs->geometry().top());
}

// Each standard key, typed into the window, triggers its menu entry once.
TEST_F(DesktopTest, StandardShortcutsTriggerTheirEntries) {
    form->mainTabs->selectTab(PageSwitch::PageEdit);
    const MainMenu& m = *form->menu;
    const struct {
        QKeySequence keys;
        QAction* action;
    } cases[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_N), m.newAction},
        {QKeySequence(Qt::CTRL | Qt::Key_O), m.openAction},
        {QKeySequence(Qt::CTRL | Qt::Key_S), m.saveAction},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), m.saveAsAction},
        {QKeySequence(Qt::CTRL | Qt::Key_Z), m.undoAction},
        {QKeySequence(Qt::CTRL | Qt::Key_Y), m.redoAction},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), m.redoAction},
        {QKeySequence(Qt::CTRL | Qt::Key_C), m.copyAction},
        {QKeySequence(Qt::CTRL | Qt::Key_V), m.pasteAction},
        {QKeySequence(Qt::Key_Delete), m.deleteAction},
        {QKeySequence(Qt::Key_F1), m.helpAction},
        {QKeySequence(Qt::CTRL | Qt::Key_3), m.pageActions[2]},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys.toString().toStdString());
        form->mainTabs->selectTab(PageSwitch::PageEdit);
        // F1's help window took the keys: the user closes it.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != form.get() && w->isVisible())
                w->close();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        QSignalSpy spy(c.action, &QAction::triggered);
        typeIntoSheet(c.keys);
        EXPECT_EQ(spy.count(), 1);
    }
}

TEST_F(DesktopTest, FileKeysDoWhatTheirButtonsDo) {
    typeIntoSheet(QKeySequence(Qt::CTRL | Qt::Key_O));
    EXPECT_EQ(openDialogs, 1);
    // Never saved: Ctrl+S asks for a name as "Speichern unter" does.
    saveName = dir.filePath(QStringLiteral("a.tlrx"));
    typeIntoSheet(QKeySequence(Qt::CTRL | Qt::Key_S));
    EXPECT_EQ(saveDialogs, 1);
    EXPECT_TRUE(QFile::exists(saveName));
    typeIntoSheet(QKeySequence(Qt::CTRL | Qt::Key_S));
    EXPECT_EQ(saveDialogs, 1);
    // Ctrl+N on an edited project asks first.
    addDisplay();
    typeIntoSheet(QKeySequence(Qt::CTRL | Qt::Key_N));
    EXPECT_EQ(questions, 1);
    // Ctrl+Q closes the window, asking as closing does.
    answer = FileHandling::Answer::Discard;
    typeIntoSheet(QKeySequence(Qt::CTRL | Qt::Key_Q));
    EXPECT_FALSE(form->isVisible());
}

TEST_F(DesktopTest, EditKeysWorkOnTheSheetAndStayWithATextField) {
    form->mainTabs->selectTab(PageSwitch::PageEdit);
    Element* a = addDisplay();
    typeIntoSheet(QKeySequence(Qt::CTRL | Qt::Key_C));
    typeIntoSheet(QKeySequence(Qt::CTRL | Qt::Key_V));
    ASSERT_EQ(elements().size(), 2u);
    EXPECT_EQ(elements().back()->pos(), a->pos() + QPoint(10, 10));
    typeIntoSheet(QKeySequence(Qt::CTRL | Qt::Key_Z));
    EXPECT_EQ(elements().size(), 1u);
    typeIntoSheet(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    EXPECT_EQ(elements().size(), 2u);

    // In the property editor's text field Delete deletes a character.
    QLineEdit* field = form->panelProperties->findChild<QLineEdit*>();
    ASSERT_NE(field, nullptr);
    field->setFocus();
    field->setText(QStringLiteral("abc"));
    field->setCursorPosition(0);
    QTest::keyClick(field, Qt::Key_Delete);
    EXPECT_EQ(field->text(), QStringLiteral("bc"));
    EXPECT_EQ(elements().size(), 2u);
    clickHandle(elements().back());
    typeIntoSheet(QKeySequence(Qt::Key_Delete));
    EXPECT_EQ(elements().size(), 1u);

    // Outside edit mode the entries are off and the keys do nothing.
    form->mainTabs->selectTab(PageSwitch::PageRun);
    EXPECT_FALSE(form->menu->pasteAction->isEnabled());
    typeIntoSheet(QKeySequence(Qt::CTRL | Qt::Key_V));
    EXPECT_EQ(elements().size(), 1u);
}

TEST_F(DesktopTest, RecentFilesKeepTheLastEightNewestFirst) {
    QStringList saved;
    for (int i = 0; i < 10; ++i)
        saved.prepend(saveAs(QStringLiteral("p%1.tlrx").arg(i)));
    form->menu->recentMenu->aboutToShow();
    const QList<QAction*> entries = form->menu->recentMenu->actions();
    ASSERT_EQ(entries.size(), RecentFiles::maxFiles);
    for (int i = 0; i < entries.size(); ++i)
        EXPECT_EQ(entries[i]->data().toString(), saved[i]);
    EXPECT_TRUE(entries[0]->text().startsWith(QStringLiteral("&1 p9.tlrx")));

    // Choosing one opens it.
    entries[3]->trigger();
    EXPECT_EQ(form->fileHandling->fileName(), saved[3]);
    EXPECT_EQ(form->fileHandling->recentFiles().files().first(), saved[3]);

    // One that is gone is told and leaves the list.
    QFile::remove(saved[5]);
    form->menu->recentMenu->aboutToShow();
    for (QAction* a : form->menu->recentMenu->actions())
        if (a->data().toString() == saved[5])
            a->trigger();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(saved[5]));
    EXPECT_FALSE(form->fileHandling->recentFiles().files().contains(saved[5]));
    EXPECT_EQ(form->fileHandling->fileName(), saved[3]);
}

TEST_F(DesktopTest, FileDialogsStartBesideTheProject) {
    EXPECT_EQ(form->fileHandling->dialogFolder(), QDir::currentPath());
    QDir(dir.path()).mkdir(QStringLiteral("anlage"));
    const QString p = saveAs(QStringLiteral("anlage/a.tlrx"));
    EXPECT_EQ(form->fileHandling->dialogFolder(), dir.filePath(QStringLiteral("anlage")));
    // A new project starts where the last one was, also in the next program.
    form->fileHandling->newProject();
    EXPECT_EQ(form->fileHandling->dialogFolder(), dir.filePath(QStringLiteral("anlage")));
    MainWindow next(std::make_unique<TestDialogs>());
    next.initProgram();
    EXPECT_EQ(next.fileHandling->dialogFolder(), dir.filePath(QStringLiteral("anlage")));
}

TEST_F(DesktopTest, WindowOpensWithTheSizeAndPlaceItWasClosedWith) {
    form->setGeometry(40, 50, 1100, 720);
    answer = FileHandling::Answer::Discard;
    ASSERT_TRUE(form->close());
    MainWindow next(std::make_unique<TestDialogs>());
    next.initProgram();
    next.restoreWindowState();
    EXPECT_EQ(next.geometry(), form->geometry());
}

// Twelve added instruments lie side by side in the visible part of the
// sheet, none over another, each marked as it comes.
TEST_F(DesktopTest, AddedInstrumentsLandOnFreePlacesInView) {
    form->mainTabs->selectTab(PageSwitch::PageEdit);
    Sheet* sheet = form->sheets.current();
    sheet->horizontalScrollBar()->setValue(0);
    const QRect view(QPoint(0, 0), sheet->viewport()->size());
    for (int i = 0; i < 12; ++i) {
        Element* e = addDisplay();
        EXPECT_EQ(session().qtyMarked(), 1);
        if (!view.contains(e->geometry()))
            break; // the view is full: overlapping is all that is left
        for (Element* other : elements()) {
            if (other != e) {
                EXPECT_FALSE(other->geometry().intersects(e->geometry())) << i;
            }
        }
    }
    EXPECT_EQ(elements().front()->pos(), QPoint(0, 0));
}

TEST(Placement, FirstFreePlaceOnTheGrid) {
    const QRect area(0, 0, 300, 200);
    const QSize size(100, 50);
    const struct {
        std::vector<QRect> taken;
        QPoint expected;
    } cases[] = {
        {{}, {0, 0}},
        {{QRect(0, 0, 100, 50)}, {110, 0}},
        {{QRect(0, 0, 100, 50), QRect(110, 0, 100, 50)}, {0, 60}},
        {{QRect(50, 20, 10, 10)}, {70, 0}},
        {{QRect(0, 0, 300, 200)}, {0, 0}}, // no room: the corner
    };
    for (const auto& c : cases)
        EXPECT_EQ(freePlace(area, size, c.taken), c.expected);
    // Inside a scrolled view.
    EXPECT_EQ(freePlace(QRect(400, 300, 300, 200), size, {}), QPoint(400, 300));
}

TEST_F(DesktopTest, PastedCopiesStepAwayFromTheOriginal) {
    form->mainTabs->selectTab(PageSwitch::PageEdit);
    Element* a = addDisplay();
    placeAt(a, QPoint(50, 40));
    form->editSession->clipboard().copyElement(a);
    Element* first = form->editSession->clipboard().paste();
    Element* second = form->editSession->clipboard().paste();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->pos(), QPoint(60, 50));
    EXPECT_EQ(second->pos(), QPoint(70, 60));
}

// Typing into a text output in a run operates the panel: no star, no
// question; an edit afterwards is one.
TEST_F(DesktopTest, OperatingThePanelIsNoEdit) {
    form->mainTabs->selectTab(PageSwitch::PageEdit);
    for (const AddButton& b : form->addButtons)
        if (b.caption == QStringLiteral("+ Zeichenausgabe"))
            QTest::mouseClick(b.button, Qt::LeftButton);
    auto* sender = dynamic_cast<TextSender*>(elements().back());
    ASSERT_NE(sender, nullptr);
    const QString file = saveAs(QStringLiteral("p.tlrx"));
    EXPECT_FALSE(form->isWindowModified());

    form->mainTabs->selectTab(PageSwitch::PageRun);
    QTest::keyClicks(sender->edit(), QStringLiteral("Hallo"));
    form->mainTabs->selectTab(PageSwitch::PageEdit);
    QTest::mouseClick(form->sheets.current()->viewport(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(form->isWindowModified());
    EXPECT_FALSE(form->fileHandling->isModified());
    form->fileHandling->newProject();
    EXPECT_EQ(questions, 0);

    // What was typed is still saved with the project when the user saves.
    form->fileHandling->openFile(file);
    sender = dynamic_cast<TextSender*>(elements().back());
    form->mainTabs->selectTab(PageSwitch::PageRun);
    QTest::keyClicks(sender->edit(), QStringLiteral("Welt"));
    form->fileHandling->saveCurrent();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("edittext \"Welt\""));

    // A real edit marks it.
    form->mainTabs->selectTab(PageSwitch::PageEdit);
    addDisplay();
    QApplication::processEvents();
    EXPECT_TRUE(form->isWindowModified());
}

} // namespace
