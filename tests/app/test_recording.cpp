// What the running program tells about its recorders (a file that refuses
// writes, an earlier recording kept) and the question before a project
// makes it write outside its own folder.
#include "DeviceFixture.h"

#include "WriteConsent.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>

namespace {

constexpr TColor StatusOrange = 0x0080FF;
constexpr TColor StatusGreen = 0x00FF00;

class RecordingTest : public DeviceTest {
protected:
    void SetUp() override {
        DeviceTest::SetUp();
        form->RunCycle->Consent->Ask = [this](const QString& Path) {
            asked << Path;
            return agree;
        };
    }
    QString Notice() const { return form->NoticeBar->isVisible() ? form->NoticeBar->text() : QString(); }

    // A project in "projekt/" whose recorder writes File, saved and opened
    // again through the file handling, as a project from someone else is.
    TFileRecorder* OpenProjectWritingTo(const QString& File) {
        QDir(dir.path()).mkpath(QStringLiteral("projekt"));
        TFileRecorder* r = AddRecorder("#5");
        r->SetRecFileName(File);
        saveName = dir.filePath(QStringLiteral("projekt/anlage.tlrx"));
        form->FileHandling->SaveProjectAs();
        form->FileHandling->OpenFile(saveName);
        form->Ports->RemoveAll();
        NewDevice();
        for (TElement* e : form->Sheets.Current()->ElementList)
            if (auto* rec = dynamic_cast<TFileRecorder*>(e))
                return rec;
        return nullptr;
    }
    void RunOnce(TFileRecorder* R, bool MayAsk = true) {
        form->MainTabs->SelectTab(TPageSwitch::PageRun);
        form->RunCycle->Connect(MayAsk);
        ASSERT_TRUE(ChannelStore().Connected.load());
        const int64_t before = R->SamplesTaken();
        Send(devices.back(), "#5F7;");
        EXPECT_TRUE(QTest::qWaitFor([&] { return R->SamplesTaken() > before; }, 5000));
        form->RunCycle->RefreshTick();
        shownDuringRun = Notice();
        form->RunCycle->Disconnect();
    }

    QStringList asked;
    bool agree = false;
    QString shownDuringRun;
};

TEST_F(RecordingTest, RecorderTroubleIsShownUnderTheSheetDuringTheRun) {
    TFileRecorder* r = AddRecorder("#5");
    NewDevice();
    r->SetRecFileName(dir.path()); // a folder
    Connect();
    EXPECT_TRUE(form->NoticeBar->isVisible());
    EXPECT_EQ(form->NoticeBar->text(),
              QDir::toNativeSeparators(dir.path()) + QStringLiteral(": ist ein Ordner, keine Datei"));
    EXPECT_EQ(form->StatusLabel->text(), QStringLiteral("Verbunden"));
    EXPECT_EQ(form->StatusColor(), StatusOrange);
    // Shown whole: the bar is as wide as the window and tall enough.
    EXPECT_EQ(form->NoticeBar->width(), form->width());
    EXPECT_GE(form->NoticeBar->height(), form->NoticeBar->heightForWidth(form->width()));
    Disconnect();
    EXPECT_FALSE(form->NoticeBar->isVisible());
    EXPECT_EQ(form->StatusLabel->text(), QStringLiteral("Getrennt"));
}

TEST_F(RecordingTest, EarlierRecordingIsKeptAndTheUserReadsWhereItWent) {
    const QString file = dir.filePath(QStringLiteral("werte.dat"));
    {
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("--- 15.12.2026 08:00:00 ---\r\n1 41\r\n");
    }
    TDevice& d = NewDevice();
    TFileRecorder* r = AddRecorder("#5");
    r->SetRecFileName(file);
    Connect();
    EXPECT_TRUE(form->NoticeBar->text().startsWith(
        QDir::toNativeSeparators(file) + QStringLiteral(": die frühere Aufzeichnung heißt jetzt werte ")))
        << form->NoticeBar->text().toStdString();
    EXPECT_EQ(form->StatusColor(), StatusGreen) << "a notice, no trouble";
    Send(d, "#5F3;");
    ASSERT_TRUE(QTest::qWaitFor([r] { return r->SamplesTaken() == 1; }, 5000));
    Disconnect();
    EXPECT_EQ(Lines(file).mid(1), QStringList{QStringLiteral("1 3")});
    const QStringList kept = QDir(dir.path()).entryList({QStringLiteral("werte *.dat")});
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(Lines(dir.filePath(kept[0])), (QStringList{"--- 15.12.2026 08:00:00 ---", "1 41"}));
}

TEST_F(RecordingTest, OutsideTheProjectFolderOnlyAfterTheUserAgreed) {
    QDir(dir.path()).mkpath(QStringLiteral("aussen"));
    const QString outside = dir.filePath(QStringLiteral("aussen/werte.dat"));
    TFileRecorder* r = OpenProjectWritingTo(outside);
    ASSERT_NE(r, nullptr);

    // No: nothing is written, the user reads why, and is not asked again
    // while the program runs.
    RunOnce(r);
    EXPECT_EQ(asked, QStringList{outside});
    EXPECT_FALSE(QFile::exists(outside));
    EXPECT_EQ(shownDuringRun, QDir::toNativeSeparators(outside) +
                                  QStringLiteral(": liegt außerhalb des Projektordners, Schreiben nicht erlaubt"));
    RunOnce(r);
    EXPECT_EQ(asked.size(), 1);
    EXPECT_FALSE(QFile::exists(outside));

    // The next start of the program asks again; yes is kept in the user's
    // settings, not in the project.
    form->RunCycle->Consent->deleteLater();
    form->RunCycle->Consent = new TWriteConsent(form->RunCycle);
    form->RunCycle->Consent->Ask = [this](const QString& Path) {
        asked << Path;
        return agree;
    };
    agree = true;
    RunOnce(r);
    EXPECT_EQ(asked.size(), 2);
    EXPECT_EQ(Lines(outside).mid(1), QStringList{QStringLiteral("1 7")});
    EXPECT_TRUE(shownDuringRun.isEmpty());
    RunOnce(r, false);
    EXPECT_EQ(asked.size(), 2);
    EXPECT_EQ(Lines(outside).size(), 4);
    QFile project(dir.filePath(QStringLiteral("projekt/anlage.tlrx")));
    ASSERT_TRUE(project.open(QIODevice::ReadOnly));
    EXPECT_FALSE(project.readAll().contains("Schreibfreigabe"));
}

TEST_F(RecordingTest, ConnectingAtStartUpAsksNothingAndTheRecorderStaysOff) {
    // A name with a folder part stays as it is: beside the working folder.
    const QString outside = QFileInfo(QStringLiteral("../woanders.dat")).absoluteFilePath();
    ASSERT_FALSE(QFile::exists(outside));
    TFileRecorder* r = OpenProjectWritingTo(QStringLiteral("../woanders.dat"));
    ASSERT_NE(r, nullptr);
    RunOnce(r, false);
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_FALSE(QFile::exists(outside));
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
        QDir(dir.path()).mkpath(QStringLiteral("projekt/daten"));
        const QString file = dir.filePath(QStringLiteral("projekt/") + QString::fromUtf8(c.file));
        TFileRecorder* r = OpenProjectWritingTo(file);
        ASSERT_NE(r, nullptr);
        RunOnce(r);
        EXPECT_TRUE(asked.isEmpty());
        EXPECT_TRUE(QFile::exists(file));
    }
}

TEST(WriteConsent, InsideFollowsLinksAndDots) {
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("p/sub"));
    QDir(dir.path()).mkpath(QStringLiteral("q"));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("q")), dir.filePath(QStringLiteral("p/link"))));
    const QString p = dir.filePath(QStringLiteral("p"));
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
        EXPECT_EQ(TWriteConsent::Inside(dir.filePath(QString::fromUtf8(c.path)), p), c.inside) << c.path;
}

} // namespace
