// What the running program tells about its recorders (a file that refuses
// writes, an earlier recording kept) and the question before a project
// makes it write outside its own folder.
#include "DeviceFixture.h"

#include "WriteConsent.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>

namespace {

// The value has its red part in the lowest byte: 0x0080FF is blue 00, green 80, red FF, which
// gives orange.
constexpr Color statusOrange = 0x0080FF;
constexpr Color statusGreen = 0x00FF00;

class RecordingTest : public DeviceTest {
protected:
    void SetUp() override {
        DeviceTest::SetUp();
        form->runCycle->consent->ask = [this](const QString& path) {
            asked << path;
            return agree;
        };
    }
    // A hidden bar counts as no notice, whatever text the label may still hold.
    QString notice() const { return form->noticeBar->isVisible() ? form->noticeBar->text() : QString(); }

    // A project in "projekt/" whose recorder writes File, saved and opened
    // again through the file handling, as a project from someone else is.
    FileRecorder* openProjectWritingTo(const QString& file) {
        QDir(dir.path()).mkpath(QStringLiteral("projekt"));
        FileRecorder* r = addRecorder("#5");
        r->setRecFileName(file);
        saveName = dir.filePath(QStringLiteral("projekt/anlage.tlrx"));
        // saveName has to be set before this call, which takes no path of its own.
        form->fileHandling->saveProjectAs();
        form->fileHandling->openFile(saveName);
        // The ports are replaced after loading so that the run talks to a fresh test device, the
        // one runOnce later reaches as devices.back().
        form->ports->removeAll();
        newDevice();
        for (Element* e : form->sheets.current()->elementList)
            if (auto* rec = dynamic_cast<FileRecorder*>(e))
                return rec;
        return nullptr;
    }
    // One complete run: connect, deliver the value 7 on channel 5, keep the notice, disconnect.
    // mayAsk is handed on to connectDevice; with false the user must not be questioned. A failed
    // ASSERT leaves only this helper, not the calling test.
    void runOnce(FileRecorder* R, bool mayAsk = true) {
        form->mainTabs->selectTab(PageSwitch::PageRun);
        form->runCycle->connectDevice(mayAsk);
        ASSERT_TRUE(channelStore().connected.load());
        // The same recorder goes through several runs, so the wait compares with the count before
        // sending instead of a fixed number. The count also rises while writing is refused, which
        // is why this wait holds in the tests that expect no file.
        const int64_t before = R->samplesTaken();
        send(devices.back(), "#5F7;");
        EXPECT_TRUE(QTest::qWaitFor([&] { return R->samplesTaken() > before; }, 5000));
        // The tick is called by hand so that the bar is up to date when it is read on the next
        // line.
        form->runCycle->refreshTick();
        // Kept before disconnecting, because the bar disappears with the end of the run.
        shownDuringRun = notice();
        form->runCycle->disconnectDevice();
    }

    QStringList asked;
    // The default is a refusal: a file that appears while this is false was written without
    // needing a yes.
    bool agree = false;
    QString shownDuringRun;
};

TEST_F(RecordingTest, RecorderTroubleIsShownUnderTheSheetDuringTheRun) {
    FileRecorder* r = addRecorder("#5");
    newDevice();
    r->setRecFileName(dir.path()); // a folder
    connectDevice();
    EXPECT_TRUE(form->noticeBar->isVisible());
    EXPECT_EQ(form->noticeBar->text(),
              QDir::toNativeSeparators(dir.path()) + QStringLiteral(": ist ein Ordner, keine Datei"));
    // The trouble belongs to the recorder alone: the connection stays up, and only the colour
    // changes.
    EXPECT_EQ(form->statusLabel->text(), QStringLiteral("Verbunden"));
    EXPECT_EQ(form->statusColor(), statusOrange);
    // Shown whole: the bar is as wide as the window and tall enough.
    EXPECT_EQ(form->noticeBar->width(), form->width());
    EXPECT_GE(form->noticeBar->height(), form->noticeBar->heightForWidth(form->width()));
    disconnectDevice();
    EXPECT_FALSE(form->noticeBar->isVisible());
    EXPECT_EQ(form->statusLabel->text(), QStringLiteral("Getrennt"));
}

TEST_F(RecordingTest, EarlierRecordingIsKeptAndTheUserReadsWhereItWent) {
    const QString file = dir.filePath(QStringLiteral("werte.dat"));
    {
        // The inner block closes the file, so its content is on disk before the recorder meets it.
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("--- 15.12.2026 08:00:00 ---\r\n1 41\r\n");
    }
    Device& d = newDevice();
    FileRecorder* r = addRecorder("#5");
    r->setRecFileName(file);
    connectDevice();
    // Only the beginning is compared, since the rest of the new name is not fixed here.
    EXPECT_TRUE(form->noticeBar->text().startsWith(
        QDir::toNativeSeparators(file) + QStringLiteral(": die frühere Aufzeichnung heißt jetzt werte ")))
        << form->noticeBar->text().toStdString();
    EXPECT_EQ(form->statusColor(), statusGreen) << "a notice, no trouble";
    send(d, "#5F3;");
    // The sample must be taken before the run ends, or the new file would lack its line.
    ASSERT_TRUE(QTest::qWaitFor([r] { return r->samplesTaken() == 1; }, 5000));
    disconnectDevice();
    // mid(1) leaves out the heading line. A single line after it shows that the new recording
    // began afresh and was not appended to the one with 41.
    EXPECT_EQ(fileLines(file).mid(1), QStringList{QStringLiteral("1 3")});
    // The space in the pattern matters: "werte *.dat" finds the renamed file but not the new
    // "werte.dat".
    const QStringList kept = QDir(dir.path()).entryList({QStringLiteral("werte *.dat")});
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(fileLines(dir.filePath(kept[0])), (QStringList{"--- 15.12.2026 08:00:00 ---", "1 41"}));
}

TEST_F(RecordingTest, OutsideTheProjectFolderOnlyAfterTheUserAgreed) {
    // "aussen" is a sibling of "projekt", so the path shares the temporary folder but not the
    // project folder.
    QDir(dir.path()).mkpath(QStringLiteral("aussen"));
    const QString outside = dir.filePath(QStringLiteral("aussen/werte.dat"));
    FileRecorder* r = openProjectWritingTo(outside);
    ASSERT_NE(r, nullptr);

    // No: nothing is written, the user reads why, and is not asked again
    // while the program runs.
    runOnce(r);
    EXPECT_EQ(asked, QStringList{outside});
    EXPECT_FALSE(QFile::exists(outside));
    EXPECT_EQ(shownDuringRun, QDir::toNativeSeparators(outside) +
                                  QStringLiteral(": liegt außerhalb des Projektordners, Schreiben nicht erlaubt"));
    runOnce(r);
    EXPECT_EQ(asked.size(), 1);
    EXPECT_FALSE(QFile::exists(outside));

    // The next start of the program asks again; yes is kept in the user's
    // settings, not in the project.
    form->runCycle->consent->deleteLater();
    form->runCycle->consent = new WriteConsent(form->runCycle);
    form->runCycle->consent->ask = [this](const QString& path) {
        asked << path;
        return agree;
    };
    agree = true;
    runOnce(r);
    EXPECT_EQ(asked.size(), 2);
    EXPECT_EQ(fileLines(outside).mid(1), QStringList{QStringLiteral("1 7")});
    EXPECT_TRUE(shownDuringRun.isEmpty());
    // With the yes already stored, a connect that may not ask still writes.
    runOnce(r, false);
    EXPECT_EQ(asked.size(), 2);
    // Two runs with a heading and one value each make four lines, so the second run was added to
    // the same file.
    EXPECT_EQ(fileLines(outside).size(), 4);
    QFile project(dir.filePath(QStringLiteral("projekt/anlage.tlrx")));
    ASSERT_TRUE(project.open(QIODevice::ReadOnly));
    EXPECT_FALSE(project.readAll().contains("Schreibfreigabe"));
}

TEST_F(RecordingTest, ConnectingAtStartUpAsksNothingAndTheRecorderStaysOff) {
    // A name with a folder part stays as it is: beside the working folder.
    const QString outside = QFileInfo(QStringLiteral("../woanders.dat")).absoluteFilePath();
    // This path lies outside the temporary folder, so a leftover file would spoil the check after
    // the run.
    ASSERT_FALSE(QFile::exists(outside));
    FileRecorder* r = openProjectWritingTo(QStringLiteral("../woanders.dat"));
    ASSERT_NE(r, nullptr);
    runOnce(r, false);
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_FALSE(QFile::exists(outside));
    // Only a part is compared, which leaves the path in front of it open.
    EXPECT_TRUE(shownDuringRun.contains(QStringLiteral("liegt außerhalb des Projektordners; der Rekorder "
                                                       "bleibt aus, bis Sie beim nächsten „Verbinden“ zustimmen")))
        << shownDuringRun.toStdString();
}

TEST_F(RecordingTest, InsideTheProjectFolderNobodyIsAsked) {
    const struct {
        const char* name;
        const char* file;
    } cases[] = {
        {"beside", "werte.dat"},
        {"subfolder", "daten/werte.dat"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Creates the folder for the second case; mkpath also succeeds when it already exists.
        QDir(dir.path()).mkpath(QStringLiteral("projekt/daten"));
        const QString file = dir.filePath(QStringLiteral("projekt/") + QString::fromUtf8(c.file));
        FileRecorder* r = openProjectWritingTo(file);
        ASSERT_NE(r, nullptr);
        runOnce(r);
        // asked is never emptied between the cases, so a question in either of them would show
        // here.
        EXPECT_TRUE(asked.isEmpty());
        EXPECT_TRUE(QFile::exists(file));
    }
}

TEST(WriteConsent, InsideFollowsLinksAndDots) {
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("p/sub"));
    QDir(dir.path()).mkpath(QStringLiteral("q"));
    // The first argument is the target, the second the link: "p/link" leads to "q".
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("q")), dir.filePath(QStringLiteral("p/link"))));
    const QString p = dir.filePath(QStringLiteral("p"));
    // The .dat files are never created, so inside has to judge names that do not exist yet.
    // "p/sub/../a.dat" comes down to "p/a.dat" and is inside, while "p/../q/a.dat" begins with the
    // folder's name but ends up in "q".
    const struct {
        const char* path;
        bool inside;
    } cases[] = {
        {"p/a.dat", true},
        {"p/sub/a.dat", true},
        {"p/sub/../a.dat", true},
        {"p/../q/a.dat", false},
        {"p/link/a.dat", false}, // a link out of the folder
        {"pp/a.dat", false},     // a folder whose name begins the same
        {"q/a.dat", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WriteConsent::inside(dir.filePath(QString::fromUtf8(c.path)), p), c.inside) << c.path;
}

} // namespace
