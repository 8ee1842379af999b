// Projects saved through "Speichern unter" come out byte for byte as this
// program has always written them (the files under data/saved): the example
// projects opened through "Öffnen", and a project holding one of every kind
// added through its button. A record that lost a key, an entry in another
// order or a value written differently shows here, line by line.
#include "AppFixture.h"

#include "FileHandling.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <string>
#include <vector>

namespace {

QByteArray ReadAll(const QString& Name) {
    QFile f(Name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

std::vector<std::string> Lines(const QByteArray& Text) {
    std::vector<std::string> lines;
    for (const QByteArray& l : Text.split('\n'))
        lines.push_back(l.toStdString());
    return lines;
}

class SavedFilesTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        answer = TFileHandling::Answer::Discard;
    }
    // Saves through "Speichern unter" and compares with the stored file.
    void ExpectSavedAs(const char* Stored) {
        saveName = dir.filePath(QStringLiteral("gespeichert.tlrx"));
        form->FileHandling->SaveProjectAs();
        const QByteArray saved = ReadAll(saveName);
        const QByteArray expected =
            ReadAll(QStringLiteral(TELORIX_SAVED "/") + QString::fromUtf8(Stored));
        ASSERT_FALSE(expected.isEmpty());
        EXPECT_EQ(Lines(saved), Lines(expected));
        EXPECT_EQ(saved, expected);
    }
    QTemporaryDir dir;
};

class ExampleFilesTest : public SavedFilesTest,
                         public ::testing::WithParamInterface<const char*> {};

TEST_P(ExampleFilesTest, IsSavedAsBefore) {
    // Beside its pictures, as a user keeps it.
    const QDir examples(QStringLiteral(TELORIX_EXAMPLES));
    for (const QString& f : examples.entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(examples.filePath(f), dir.filePath(f)));
    openName = dir.filePath(QString::fromUtf8(GetParam()));
    form->FileHandling->OpenProject();
    ExpectSavedAs(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleFilesTest,
                         ::testing::Values("anzeigen.tlrx", "demo.tlrx", "kessel.tlrx"));

TEST_F(SavedFilesTest, EveryKindAddedThroughItsButtonIsSavedAsBefore) {
    int added = 0;
    for (const TAddButton& b : form->AddButtons)
        if (b.Button->isEnabled()) {
            QTest::mouseClick(b.Button, Qt::LeftButton);
            ++added;
        }
    EXPECT_EQ(added, 12);
    ExpectSavedAs("arten.tlrx");
}

} // namespace
