/*
 * Saves, opens, discards and closes projects through the form's file handling, and checks both the
 * files on disk and what the form shows afterwards. The dialogs are played by state from AppTest:
 * a test sets saveName, openName or answer before the action, and reads messages and the counts of
 * questions and dialogs after it. That state lasts through the whole test, so counts add up and
 * messages are cleared where earlier ones would disturb. Most tests build sheets with a known
 * number of displays, which makes lost or left-over elements show up as a wrong count.
 */
#include "AppFixture.h"
#include "SmallDisk.h"

#include "ProjectReader.h"
#include "NumericDisplay.h"
#include "Sheets.h"
#include "PageTabBar.h"
#include "SheetTabBar.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

// GoogleTest makes a new fixture for each test, so each one begins with an empty directory of its
// own.
class ProjectFileTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // A failed ASSERT in SetUp() keeps the test body from running, so no test works with paths
        // in a directory that was not made.
        ASSERT_TRUE(dir.isValid());
    }
    QString path(const QString& name) const { return dir.filePath(name); }

    // A project of Sheets sheets named "S1".."Sn" with i displays on sheet i.
    void makeProject(int sheets) {
        // Starts at 1 because a new project already has one sheet. Call this on a new project, or
        // the numbers come out too high.
        for (int i = 1; i < sheets; ++i)
            form->sheets.tabs->addTab();
        for (int i = 0; i < sheets; ++i) {
            // New displays go onto the current sheet, so the tab is selected before they are made.
            form->sheets.tabs->selectTab(i);
            form->sheets.tabs->setCaption(i, QStringLiteral("S%1").arg(i + 1));
            // Sheet index i gets i + 1 displays: three sheets hold 1 + 2 + 3 = 6, and the last one
            // on the third is named "d3.2".
            for (int k = 0; k <= i; ++k) {
                auto* d = static_cast<NumericDisplay*>(
                    Element::make<NumericDisplay>(form->sheets.current()->canvas()));
                d->setDenom(QStringLiteral("d%1.%2").arg(i + 1).arg(k));
            }
        }
        form->sheets.tabs->selectTab(0);
    }
    // saveName keeps its value after the call, so a later save that asks for a name gets the same
    // answer unless the test changes it.
    void saveAs(const QString& name) {
        saveName = path(name);
        form->fileHandling->saveProjectAs();
    }
    QStringList sheetNames() const {
        QStringList names;
        for (int i = 0; i < form->sheets.tabs->tabCount(); ++i)
            names << form->sheets.tabs->getCaption(i);
        return names;
    }

    QTemporaryDir dir;
};

TEST_F(ProjectFileTest, SaveAndOpenKeepSheetsInOrder) {
    makeProject(3);
    // The tab menu acts on the tab that was right-clicked, so that is set in place of a mouse
    // click.
    form->sheets.tabs->rightClickedTab = 0;
    form->sheets.tabs->menuRight(); // S2, S1, S3
    saveAs(QStringLiteral("anlage.tlrx"));
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(shownTitle(*form), QStringLiteral("anlage - Telorix"));
    EXPECT_FALSE(form->fileHandling->isModified());

    form->fileHandling->newProject();
    EXPECT_EQ(questions, 0); // nothing changed since the save
    EXPECT_EQ(form->sheets.list().size(), 1u);
    EXPECT_EQ(shownTitle(*form), QStringLiteral("Telorix"));

    openName = path(QStringLiteral("anlage.tlrx"));
    form->fileHandling->openProject();
    EXPECT_EQ(sheetNames(), (QStringList{"S2", "S1", "S3"}));
    ASSERT_EQ(form->sheets.list().size(), 3u);
    // The displays moved together with the captions: S2 has 2, S1 has 1 and S3 has 3. The denom of
    // the last one shows that the order within a sheet is kept as well.
    EXPECT_EQ(form->sheets.list()[0]->elementList.size(), 2u);
    EXPECT_EQ(form->sheets.list()[1]->elementList.size(), 1u);
    EXPECT_EQ(form->sheets.list()[2]->elementList.size(), 3u);
    EXPECT_EQ(form->sheets.list()[2]->elementList[2]->denom, QStringLiteral("d3.2"));
    EXPECT_EQ(form->sheets.tabs->activeIndex(), 0);
    EXPECT_EQ(form->sheets.current(), form->sheets.list()[0]);
    EXPECT_EQ(form->mainTabs->activeIndex(), 1);
    // Making the sheets and displays while loading must not count as a change by the user.
    EXPECT_FALSE(form->fileHandling->isModified());
}

TEST_F(ProjectFileTest, OpeningThreeSheetsAfterFiveLeavesThree) {
    makeProject(3);
    saveAs(QStringLiteral("drei.tlrx"));
    // Gives makeProject() its single sheet again. The project was just saved, so no question comes
    // up.
    form->fileHandling->newProject();
    makeProject(5);
    saveAs(QStringLiteral("fuenf.tlrx"));

    openName = path(QStringLiteral("fuenf.tlrx"));
    form->fileHandling->openProject();
    EXPECT_EQ(form->sheets.tabs->tabCount(), 5);
    openName = path(QStringLiteral("drei.tlrx"));
    form->fileHandling->openProject();
    EXPECT_EQ(form->sheets.tabs->tabCount(), 3);
    EXPECT_EQ(form->sheets.list().size(), 3u);
    EXPECT_EQ(sheetNames(), (QStringList{"S1", "S2", "S3"}));
    // Counted over all sheets: three sheets give 6 displays, five give 15, so something left from
    // the larger project would show here.
    int elements = 0;
    for (Sheet* s : form->sheets.list())
        elements += static_cast<int>(s->elementList.size());
    EXPECT_EQ(elements, 6);
}

TEST_F(ProjectFileTest, UnsavedChangesAreAskedAbout) {
    Element::make<NumericDisplay>(form->sheets.current()->canvas());
    ASSERT_TRUE(form->fileHandling->isModified());

    // Cancel must stop the action before it touches the project. The count of questions runs on
    // through the test, hence 1 here and 2 after the next attempt.
    answer = FileHandling::Answer::Cancel;
    form->fileHandling->newProject();
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(form->sheets.current()->elementList.size(), 1u); // kept

    // This file does not exist and need not, since the open is given up before a name is asked
    // for.
    openName = path(QStringLiteral("egal.tlrx"));
    form->fileHandling->openProject();
    EXPECT_EQ(questions, 2);
    EXPECT_EQ(openDialogs, 0); // cancelled before the dialog

    // "Ja" on a new project asks for a name; cancelling that keeps everything.
    answer = FileHandling::Answer::Save;
    // An empty name stands for a cancelled save dialog.
    saveName.clear();
    form->fileHandling->newProject();
    EXPECT_EQ(saveDialogs, 1);
    EXPECT_EQ(form->sheets.current()->elementList.size(), 1u);

    // With a name given, the same call saves first and then empties the project.
    saveName = path(QStringLiteral("gesichert.tlrx"));
    form->fileHandling->newProject();
    EXPECT_TRUE(QFile::exists(saveName));
    EXPECT_TRUE(form->sheets.current()->elementList.empty());

    Element::make<NumericDisplay>(form->sheets.current()->canvas());
    answer = FileHandling::Answer::Discard;
    form->fileHandling->newProject();
    EXPECT_TRUE(form->sheets.current()->elementList.empty());
}

// close() returns false when the window refuses to close. Cancel is tried first because the window
// must still be open for the second attempt.
TEST_F(ProjectFileTest, ClosingTheWindowAsksToo) {
    Element::make<NumericDisplay>(form->sheets.current()->canvas());
    answer = FileHandling::Answer::Cancel;
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(form->isVisible());
    answer = FileHandling::Answer::Discard;
    EXPECT_TRUE(form->close());
}

TEST_F(ProjectFileTest, SaveOnANewProjectAsksForAName) {
    saveName.clear();
    form->fileHandling->saveCurrent();
    EXPECT_EQ(saveDialogs, 1);
    // A cancelled dialog must not leave a file name behind, or the next save would go there
    // without asking.
    EXPECT_TRUE(form->fileHandling->fileName().isEmpty());

    saveAs(QStringLiteral("a.tlrx"));
    form->fileHandling->saveCurrent(); // now without a dialog
    // One dialog from the cancelled attempt and one from saveAs(); the save in between added none
    // because the project has a name by then.
    EXPECT_EQ(saveDialogs, 2);
}

// The 40 digits of the second name are cut to 32 characters. In the third, the part behind the
// last dot goes and the earlier dot stays.
TEST_F(ProjectFileTest, TitleShowsTheFileNameWithoutExtension) {
    const struct {
        const char* file;
        const char* title;
    } cases[] = {
        {"anlage.tlrx", "anlage - Telorix"},
        {"1234567890123456789012345678901234567890.tlrx",
         "12345678901234567890123456789012 - Telorix"},
        {"mit.punkt.tlrx", "mit.punkt - Telorix"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        saveAs(QString::fromUtf8(c.file));
        EXPECT_EQ(shownTitle(*form), QString::fromUtf8(c.title));
    }
}

// Opening something that is no project refuses it with the file and the
// reason, and leaves the project as it was: a later save must not write
// over the user's file.
TEST_F(ProjectFileTest, FilesThatAreNoProjectsAreRefused) {
    makeProject(1);
    saveAs(QStringLiteral("anlage.tlrx"));
    Element::make<NumericDisplay>(form->sheets.current()->canvas()); // an unsaved change
    // Discard gets openProject() past the question about the unsaved change, so that it really
    // tries the file.
    answer = FileHandling::Answer::Discard;
    const QString title = shownTitle(*form);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("ordner.tlrx")));
    // Returns the full path, so the file is made and named right in the table below.
    auto write = [&](const char* name, const QByteArray& data) {
        QFile f(path(QString::fromLatin1(name)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
        return f.fileName();
    };
    // Reading a pipe would block here too, so what is no regular file counts as empty.
    auto contents = [](const QString& name) {
        if (!QFileInfo(name).isFile())
            return QByteArray();
        QFile f(name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    auto fifo = [&](const char* name) {
        const QString fifoPath = path(QString::fromLatin1(name));
        EXPECT_EQ(::mkfifo(QFile::encodeName(fifoPath).constData(), 0600), 0);
        return fifoPath;
    };
    // The length is passed with the program data because it contains zero bytes, at which a plain
    // C string would end. It also carries a valid record name, which must not be enough to accept
    // it.
    const struct {
        QString file;
        const char* reason;
    } cases[] = {
        {path(QStringLiteral("fehlt.tlrx")), "existiert nicht"},
        {path(QStringLiteral("ordner.tlrx")), "ein Ordner"},
        {write("leer.tlrx", QByteArray()), "leer"},
        {write("programm.tlrx", QByteArray("\x7f" "ELF\x02\x01\x01\0\0\0PXSHEET\n", 17)),
         "keine Textdatei"},
        {write("notiz.tlrx", "Einkaufsliste\nMilch\n"), "keine Telorix-Projektdaten"},
        // Opening a pipe would wait for a writer for ever.
        {fifo("rohr.tlrx"), "keine gewöhnliche Datei"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        messages.clear();
        const QByteArray before = contents(c.file);
        openName = c.file;
        form->fileHandling->openProject();
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Fehler beim Öffnen der Datei.")));
        EXPECT_TRUE(messages[0].contains(c.file)) << messages[0].toStdString();
        EXPECT_TRUE(messages[0].contains(QString::fromUtf8(c.reason))) << messages[0].toStdString();
        // One display from makeProject() and one added after the save: the refused file neither
        // replaced nor joined them.
        EXPECT_EQ(form->sheets.current()->elementList.size(), 2u);
        EXPECT_EQ(shownTitle(*form), title);
        EXPECT_EQ(form->fileHandling->fileName(), path(QStringLiteral("anlage.tlrx")));
        // Saving now writes the project, never the refused file.
        form->fileHandling->saveCurrent();
        EXPECT_EQ(contents(c.file), before);
    }
}

// The target's folder does not exist, so the file cannot be created. The first display is in the
// saved file, the second is the change that the failed save must leave marked as unsaved.
TEST_F(ProjectFileTest, FailedSaveAsNamesTheFileAndKeepsTheOldName) {
    Element::make<NumericDisplay>(form->sheets.current()->canvas());
    saveAs(QStringLiteral("anlage.tlrx"));
    Element::make<NumericDisplay>(form->sheets.current()->canvas());
    messages.clear();
    const QString bad = path(QStringLiteral("kein/ordner/x.tlrx"));
    saveAs(QStringLiteral("kein/ordner/x.tlrx"));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(
        QStringLiteral("Fehler beim Speichern: Datei kann nicht geöffnet werden.")));
    EXPECT_TRUE(messages[0].contains(bad));
    EXPECT_TRUE(messages[0].contains(QStringLiteral("existiert nicht")));
    EXPECT_EQ(shownTitle(*form), QStringLiteral("anlage - Telorix"));
    // A later plain save must go to the old file, so the new name may be taken over only after a
    // successful save.
    EXPECT_EQ(form->fileHandling->fileName(), path(QStringLiteral("anlage.tlrx")));
    EXPECT_EQ(form->sheets.current()->elementList.size(), 2u);
    EXPECT_TRUE(form->fileHandling->isModified());
}

// A save killed after writing its temporary left "anlage.tlrx.tmp": the
// next save takes it over and leaves only the project.
TEST_F(ProjectFileTest, TemporaryOfAnInterruptedSaveGoesWithTheNextSave) {
    makeProject(1);
    saveAs(QStringLiteral("anlage.tlrx"));
    {
        // Puts a project cut off in the middle of a quoted name where the save writes its
        // temporary.
        QFile left(path(QStringLiteral("anlage.tlrx.tmp")));
        ASSERT_TRUE(left.open(QIODevice::WriteOnly));
        left.write("PXSHEET\r\nname \"halb");
    }
    Element::make<NumericDisplay>(form->sheets.current()->canvas());
    messages.clear();
    form->fileHandling->saveCurrent();
    EXPECT_TRUE(messages.isEmpty());
    // The list of files must be exactly the project, so a left-over temporary fails here.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("anlage.tlrx")});
    // Reading the project back shows that the new content is in it, one display from before and
    // one added, and not the half text.
    form->fileHandling->openFile(path(QStringLiteral("anlage.tlrx")));
    EXPECT_EQ(form->sheets.current()->elementList.size(), 2u);
}

// A full disk is said as such, first; the saved file stays as it was.
TEST_F(ProjectFileTest, SaveOntoAFullDiskSaysSoAndKeepsTheFile) {
    SmallDisk disk(256);
    if (!disk.mounted())
        GTEST_SKIP() << "needs root to mount a small file system";
    makeProject(1);
    // Set by hand because saveAs() would put the file into the temporary directory instead of the
    // small disk.
    saveName = disk.path(QStringLiteral("anlage.tlrx"));
    form->fileHandling->saveProjectAs();
    QFile saved(saveName);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // Taken while there was room, to compare byte for byte later. The file is closed so that the
    // same object can be opened again.
    const QByteArray before = saved.readAll();
    saved.close();
    ASSERT_TRUE(disk.fill(QStringLiteral("fueller"), 0));
    // The names alone come to more than 6000 characters, so the new project is far larger than the
    // one on disk.
    for (int i = 0; i < 200; ++i) {
        auto* d = static_cast<NumericDisplay*>(
            Element::make<NumericDisplay>(form->sheets.current()->canvas()));
        d->setDenom(QStringLiteral("Anzeige mit einem langen Namen %1").arg(i));
    }
    messages.clear();
    form->fileHandling->saveCurrent();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], QStringLiteral("Fehler beim Speichern: der Datenträger ist voll.\n\n%1: die "
                                          "Datei ist unverändert.")
                               .arg(QDir::toNativeSeparators(saveName)));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), before);
    // A temporary left behind would go on taking up room on the full disk.
    EXPECT_FALSE(QFile::exists(saveName + QStringLiteral(".tmp")));
    // The changes exist in memory alone, so the project must still ask before they are dropped.
    EXPECT_TRUE(form->fileHandling->isModified());
}

TEST_F(ProjectFileTest, SettingsRecordComesFirstAndIsRestored) {
    // Set to false before saving and to true before opening, so the false seen at the end can only
    // come from the file.
    form->checkBoxCompileState->setChecked(false);
    saveAs(QStringLiteral("s.tlrx"));
    QFile f(saveName);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("PXGENERAL\r\nshowCompileState false\r\nPXCOMPORT\r\n"));
    form->checkBoxCompileState->setChecked(true);
    openName = saveName;
    // Ticking the box again may count as a change; this answer lets the open go on.
    answer = FileHandling::Answer::Discard;
    form->fileHandling->openProject();
    EXPECT_FALSE(form->checkBoxCompileState->isChecked());
    // The box and the state the sheets work with are checked separately, as restoring one does not
    // prove the other.
    EXPECT_FALSE(form->sheets.state().compileStateEnabled);
}

} // namespace
