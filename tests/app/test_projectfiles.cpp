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

class ProjectFileTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        ASSERT_TRUE(dir.isValid());
    }
    QString Path(const QString& Name) const { return dir.filePath(Name); }

    // A project of Sheets sheets named "S1".."Sn" with i displays on sheet i.
    void MakeProject(int Sheets) {
        for (int i = 1; i < Sheets; ++i)
            form->Sheets.Tabs->AddTab();
        for (int i = 0; i < Sheets; ++i) {
            form->Sheets.Tabs->SelectTab(i);
            form->Sheets.Tabs->SetCaption(i, QStringLiteral("S%1").arg(i + 1));
            for (int k = 0; k <= i; ++k) {
                auto* d = static_cast<TNumericDisplay*>(
                    TElement::Make<TNumericDisplay>(form->Sheets.Current()->Canvas()));
                d->SetDenom(QStringLiteral("d%1.%2").arg(i + 1).arg(k));
            }
        }
        form->Sheets.Tabs->SelectTab(0);
    }
    void SaveAs(const QString& Name) {
        saveName = Path(Name);
        form->FileHandling->SaveProjectAs();
    }
    QStringList SheetNames() const {
        QStringList names;
        for (int i = 0; i < form->Sheets.Tabs->TabCount(); ++i)
            names << form->Sheets.Tabs->GetCaption(i);
        return names;
    }

    QTemporaryDir dir;
};

TEST_F(ProjectFileTest, SaveAndOpenKeepSheetsInOrder) {
    MakeProject(3);
    form->Sheets.Tabs->RightClickedTab = 0;
    form->Sheets.Tabs->MenuRight(); // S2, S1, S3
    SaveAs(QStringLiteral("anlage.tlrx"));
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(ShownTitle(*form), QStringLiteral("anlage - Telorix"));
    EXPECT_FALSE(form->FileHandling->IsModified());

    form->FileHandling->NewProject();
    EXPECT_EQ(questions, 0); // nothing changed since the save
    EXPECT_EQ(form->Sheets.List().size(), 1u);
    EXPECT_EQ(ShownTitle(*form), QStringLiteral("Telorix"));

    openName = Path(QStringLiteral("anlage.tlrx"));
    form->FileHandling->OpenProject();
    EXPECT_EQ(SheetNames(), (QStringList{"S2", "S1", "S3"}));
    ASSERT_EQ(form->Sheets.List().size(), 3u);
    EXPECT_EQ(form->Sheets.List()[0]->ElementList.size(), 2u);
    EXPECT_EQ(form->Sheets.List()[1]->ElementList.size(), 1u);
    EXPECT_EQ(form->Sheets.List()[2]->ElementList.size(), 3u);
    EXPECT_EQ(form->Sheets.List()[2]->ElementList[2]->Denom, QStringLiteral("d3.2"));
    EXPECT_EQ(form->Sheets.Tabs->ActiveIndex(), 0);
    EXPECT_EQ(form->Sheets.Current(), form->Sheets.List()[0]);
    EXPECT_EQ(form->MainTabs->ActiveIndex(), 1);
    EXPECT_FALSE(form->FileHandling->IsModified());
}

TEST_F(ProjectFileTest, OpeningThreeSheetsAfterFiveLeavesThree) {
    MakeProject(3);
    SaveAs(QStringLiteral("drei.tlrx"));
    form->FileHandling->NewProject();
    MakeProject(5);
    SaveAs(QStringLiteral("fuenf.tlrx"));

    openName = Path(QStringLiteral("fuenf.tlrx"));
    form->FileHandling->OpenProject();
    EXPECT_EQ(form->Sheets.Tabs->TabCount(), 5);
    openName = Path(QStringLiteral("drei.tlrx"));
    form->FileHandling->OpenProject();
    EXPECT_EQ(form->Sheets.Tabs->TabCount(), 3);
    EXPECT_EQ(form->Sheets.List().size(), 3u);
    EXPECT_EQ(SheetNames(), (QStringList{"S1", "S2", "S3"}));
    int elements = 0;
    for (TSheet* s : form->Sheets.List())
        elements += static_cast<int>(s->ElementList.size());
    EXPECT_EQ(elements, 6);
}

TEST_F(ProjectFileTest, UnsavedChangesAreAskedAbout) {
    TElement::Make<TNumericDisplay>(form->Sheets.Current()->Canvas());
    ASSERT_TRUE(form->FileHandling->IsModified());

    answer = TFileHandling::Answer::Cancel;
    form->FileHandling->NewProject();
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(form->Sheets.Current()->ElementList.size(), 1u); // kept

    openName = Path(QStringLiteral("egal.tlrx"));
    form->FileHandling->OpenProject();
    EXPECT_EQ(questions, 2);
    EXPECT_EQ(openDialogs, 0); // cancelled before the dialog

    // "Ja" on a new project asks for a name; cancelling that keeps everything.
    answer = TFileHandling::Answer::Save;
    saveName.clear();
    form->FileHandling->NewProject();
    EXPECT_EQ(saveDialogs, 1);
    EXPECT_EQ(form->Sheets.Current()->ElementList.size(), 1u);

    saveName = Path(QStringLiteral("gesichert.tlrx"));
    form->FileHandling->NewProject();
    EXPECT_TRUE(QFile::exists(saveName));
    EXPECT_TRUE(form->Sheets.Current()->ElementList.empty());

    TElement::Make<TNumericDisplay>(form->Sheets.Current()->Canvas());
    answer = TFileHandling::Answer::Discard;
    form->FileHandling->NewProject();
    EXPECT_TRUE(form->Sheets.Current()->ElementList.empty());
}

TEST_F(ProjectFileTest, ClosingTheWindowAsksToo) {
    TElement::Make<TNumericDisplay>(form->Sheets.Current()->Canvas());
    answer = TFileHandling::Answer::Cancel;
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(form->isVisible());
    answer = TFileHandling::Answer::Discard;
    EXPECT_TRUE(form->close());
}

TEST_F(ProjectFileTest, SaveOnANewProjectAsksForAName) {
    saveName.clear();
    form->FileHandling->SaveCurrent();
    EXPECT_EQ(saveDialogs, 1);
    EXPECT_TRUE(form->FileHandling->FileName().isEmpty());

    SaveAs(QStringLiteral("a.tlrx"));
    form->FileHandling->SaveCurrent(); // now without a dialog
    EXPECT_EQ(saveDialogs, 2);
}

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
        SaveAs(QString::fromUtf8(c.file));
        EXPECT_EQ(ShownTitle(*form), QString::fromUtf8(c.title));
    }
}

// Opening something that is no project refuses it with the file and the
// reason, and leaves the project as it was: a later save must not write
// over the user's file.
TEST_F(ProjectFileTest, FilesThatAreNoProjectsAreRefused) {
    MakeProject(1);
    SaveAs(QStringLiteral("anlage.tlrx"));
    TElement::Make<TNumericDisplay>(form->Sheets.Current()->Canvas()); // an unsaved change
    answer = TFileHandling::Answer::Discard;
    const QString title = ShownTitle(*form);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("ordner.tlrx")));
    auto write = [&](const char* Name, const QByteArray& Data) {
        QFile f(Path(QString::fromLatin1(Name)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Data);
        return f.fileName();
    };
    auto contents = [](const QString& Name) {
        if (!QFileInfo(Name).isFile())
            return QByteArray();
        QFile f(Name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    auto fifo = [&](const char* Name) {
        const QString path = Path(QString::fromLatin1(Name));
        EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        return path;
    };
    const struct {
        QString file;
        const char* reason;
    } cases[] = {
        {Path(QStringLiteral("fehlt.tlrx")), "existiert nicht"},
        {Path(QStringLiteral("ordner.tlrx")), "ein Ordner"},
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
        form->FileHandling->OpenProject();
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Fehler beim Öffnen der Datei.")));
        EXPECT_TRUE(messages[0].contains(c.file)) << messages[0].toStdString();
        EXPECT_TRUE(messages[0].contains(QString::fromUtf8(c.reason))) << messages[0].toStdString();
        EXPECT_EQ(form->Sheets.Current()->ElementList.size(), 2u);
        EXPECT_EQ(ShownTitle(*form), title);
        EXPECT_EQ(form->FileHandling->FileName(), Path(QStringLiteral("anlage.tlrx")));
        // Saving now writes the project, never the refused file.
        form->FileHandling->SaveCurrent();
        EXPECT_EQ(contents(c.file), before);
    }
}

TEST_F(ProjectFileTest, FailedSaveAsNamesTheFileAndKeepsTheOldName) {
    TElement::Make<TNumericDisplay>(form->Sheets.Current()->Canvas());
    SaveAs(QStringLiteral("anlage.tlrx"));
    TElement::Make<TNumericDisplay>(form->Sheets.Current()->Canvas());
    messages.clear();
    const QString bad = Path(QStringLiteral("kein/ordner/x.tlrx"));
    SaveAs(QStringLiteral("kein/ordner/x.tlrx"));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(
        QStringLiteral("Fehler beim Speichern: Datei kann nicht geöffnet werden.")));
    EXPECT_TRUE(messages[0].contains(bad));
    EXPECT_TRUE(messages[0].contains(QStringLiteral("existiert nicht")));
    EXPECT_EQ(ShownTitle(*form), QStringLiteral("anlage - Telorix"));
    EXPECT_EQ(form->FileHandling->FileName(), Path(QStringLiteral("anlage.tlrx")));
    EXPECT_EQ(form->Sheets.Current()->ElementList.size(), 2u);
    EXPECT_TRUE(form->FileHandling->IsModified());
}

// A save killed after writing its temporary left "anlage.tlrx.tmp": the
// next save takes it over and leaves only the project.
TEST_F(ProjectFileTest, TemporaryOfAnInterruptedSaveGoesWithTheNextSave) {
    MakeProject(1);
    SaveAs(QStringLiteral("anlage.tlrx"));
    {
        QFile left(Path(QStringLiteral("anlage.tlrx.tmp")));
        ASSERT_TRUE(left.open(QIODevice::WriteOnly));
        left.write("PXSHEET\r\nname \"halb");
    }
    TElement::Make<TNumericDisplay>(form->Sheets.Current()->Canvas());
    messages.clear();
    form->FileHandling->SaveCurrent();
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("anlage.tlrx")});
    form->FileHandling->OpenFile(Path(QStringLiteral("anlage.tlrx")));
    EXPECT_EQ(form->Sheets.Current()->ElementList.size(), 2u);
}

// A full disk is said as such, first; the saved file stays as it was.
TEST_F(ProjectFileTest, SaveOntoAFullDiskSaysSoAndKeepsTheFile) {
    TSmallDisk disk(256);
    if (!disk.Mounted())
        GTEST_SKIP() << "needs root to mount a small file system";
    MakeProject(1);
    saveName = disk.Path(QStringLiteral("anlage.tlrx"));
    form->FileHandling->SaveProjectAs();
    QFile saved(saveName);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray before = saved.readAll();
    saved.close();
    ASSERT_TRUE(disk.Fill(QStringLiteral("fueller"), 0));
    for (int i = 0; i < 200; ++i) {
        auto* d = static_cast<TNumericDisplay*>(
            TElement::Make<TNumericDisplay>(form->Sheets.Current()->Canvas()));
        d->SetDenom(QStringLiteral("Anzeige mit einem langen Namen %1").arg(i));
    }
    messages.clear();
    form->FileHandling->SaveCurrent();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], QStringLiteral("Fehler beim Speichern: der Datenträger ist voll.\n\n%1: die "
                                          "Datei ist unverändert.")
                               .arg(QDir::toNativeSeparators(saveName)));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), before);
    EXPECT_FALSE(QFile::exists(saveName + QStringLiteral(".tmp")));
    EXPECT_TRUE(form->FileHandling->IsModified());
}

TEST_F(ProjectFileTest, SettingsRecordComesFirstAndIsRestored) {
    form->CheckBoxCompileState->setChecked(false);
    SaveAs(QStringLiteral("s.tlrx"));
    QFile f(saveName);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("PXGENERAL\r\nshowCompileState false\r\nPXCOMPORT\r\n"));
    form->CheckBoxCompileState->setChecked(true);
    openName = saveName;
    answer = TFileHandling::Answer::Discard;
    form->FileHandling->OpenProject();
    EXPECT_FALSE(form->CheckBoxCompileState->isChecked());
    EXPECT_FALSE(CompileStateEnabled);
}

} // namespace
