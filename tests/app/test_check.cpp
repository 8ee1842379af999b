/*
 * Runs checkProject on project files and compares its exit code and what it writes to its two
 * streams with the expected text. Most tests write a small project into a temporary folder, pass
 * its path to the check helper and compare the strings that come back; one test walks through the
 * sample projects instead. A report line has five fields split by tabs: sheet, instrument type,
 * denom, formula or picture file, and result. The code is 0 when the formulas compile or are
 * empty, 1 when one does not compile, and 2 when the file is no project.
 */
#include "ProjectCheck.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <cstdio>

namespace {

struct CheckResult {
    int code;
    QString out;
    QString err;
};

// checkProject writes to C streams, so each gets a temporary file of its own that is read back
// after the call.
CheckResult check(const QString& file) {
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    const int code = checkProject(file, out, err);
    // Writing leaves the stream at its end, hence the rewind before reading. Closing it also
    // deletes the temporary file, so a stream can be read just once.
    auto read = [](std::FILE* F) {
        std::rewind(F);
        QByteArray text;
        char buf[512];
        std::size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, F)) > 0)
            text.append(buf, static_cast<qsizetype>(n));
        std::fclose(F);
        // Decoded only after the last block: a character of several bytes, such as "ä", may lie
        // across the edge of two 512-byte blocks.
        return QString::fromUtf8(text);
    };
    const QString o = read(out);
    return {code, o, read(err)};
}

// Gives back the full path. The text is written up to its closing NUL, and the file is closed on
// return, so its content is complete before a check opens it.
QString write(const QTemporaryDir& dir, const char* name, const char* text) {
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(text);
    return path;
}

TEST(CheckProject, ReportsEveryInstrumentAndTheWorstResult) {
    QTemporaryDir dir;
    // An empty formula gets a line with "leer" but does not raise the code. An instrument without
    // a denom keeps its empty field, so the columns stay in place.
    const QString good = write(dir, "gut.tlrx",
                               "PXGENERAL\r\nshowCompileState true\r\n"
                               "PXSHEET\r\nname \"Kessel\"\r\n"
                               "PXNUMERICDISP\r\ndenom \"Temp\"\r\nsource \"#5+1\"\r\n"
                               "PXNUMERICDISP\r\ndenom \"Leer\"\r\n"
                               "PXSHEET\r\nname \"Pumpe\"\r\n"
                               "PXNUMERICDISP\r\nsource \"max(#1;#2)\"\r\n");
    const CheckResult r = check(good);
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, QStringLiteral("Kessel\tPXNUMERICDISP\tTemp\t#5+1\tOK\n"
                                    "Kessel\tPXNUMERICDISP\tLeer\t\tleer\n"
                                    "Pumpe\tPXNUMERICDISP\t\tmax(#1;#2)\tOK\n"));

    // The good formula comes last: its OK must not bring the code back to 0. #1000 is one above
    // the highest channel, 999.
    const QString bad = write(dir, "schlecht.tlrx",
                              "PXSHEET\r\nname \"Blatt 1\"\r\n"
                              "PXNUMERICDISP\r\nsource \"#1+\"\r\n"
                              "PXNUMERICDISP\r\nsource \"#1000\"\r\n"
                              "PXNUMERICDISP\r\nsource \"#1\"\r\n");
    const CheckResult b = check(bad);
    EXPECT_EQ(b.code, 1);
    EXPECT_EQ(b.out, QStringLiteral(
                         "Blatt 1\tPXNUMERICDISP\t\t#1+\tFormel unvollständig: am Ende fehlt ein Wert\n"
                         "Blatt 1\tPXNUMERICDISP\t\t#1000\tKanalnummer zu hoch: höchstens #999\n"
                         "Blatt 1\tPXNUMERICDISP\t\t#1\tOK\n"));

    // The output of an in/out channel counts as part of its instrument.
    const QString inout = write(dir, "eaus.tlrx",
                                "PXSHEET\r\nname \"Blatt 1\"\r\n"
                                "PXINOUT\r\ndenom \"Weiter\"\r\ninSource \"#5*2\"\r\n"
                                "outSource \"#7+1\"\r\n");
    // The input "#5*2" may calculate, the output "#7+1" may not, as it has to name one channel.
    // One bad half is enough for code 1.
    const CheckResult io = check(inout);
    EXPECT_EQ(io.code, 1);
    EXPECT_TRUE(io.out.contains(QStringLiteral("Blatt 1\tPXINOUT\tWeiter\t#5*2\tOK\n")));
    EXPECT_TRUE(io.out.contains(QStringLiteral("Blatt 1\tPXINOUT\tWeiter\t#7+1\tGenau ein Kanal erwartet, z. B. #25\n")));

    // What is no project: exit code 2 and the file with the reason.
    const struct {
        QString file;
        const char* reason;
    } refused[] = {
        {dir.filePath(QStringLiteral("fehlt.tlrx")), "existiert nicht"},
        {dir.path(), "ein Ordner"},
        {write(dir, "leer.tlrx", ""), "leer"},
        {write(dir, "text.tlrx", "Hallo\nWelt\n"), "keine Telorix-Projektdaten"},
    };
    // The reason is also the failure message, so a failed case can be told from the other three.
    for (const auto& c : refused) {
        const CheckResult r = check(c.file);
        EXPECT_EQ(r.code, 2) << c.reason;
        EXPECT_TRUE(r.err.startsWith(QStringLiteral("Fehler beim Öffnen der Datei.")));
        EXPECT_TRUE(r.err.contains(c.file) && r.err.contains(QString::fromUtf8(c.reason)))
            << r.err.toStdString();
    }
}

TEST(CheckProject, SampleProjectsCompile) {
    // Those in the examples' folders too (the MQTT gateway and viewer).
    QStringList files;
    for (QDirIterator it(QStringLiteral(TELORIX_EXAMPLES), {QStringLiteral("*.tlrx")}, QDir::Files,
                         QDirIterator::Subdirectories);
         it.hasNext();)
        files << it.next();
    // Without samples the loop below would pass with nothing checked.
    ASSERT_GT(files.size(), 4);
    for (const QString& f : files) {
        SCOPED_TRACE(f.toStdString());
        const CheckResult r = check(f);
        EXPECT_EQ(r.code, 0) << r.out.toStdString();
        EXPECT_FALSE(r.out.isEmpty());
    }
}

} // namespace

namespace {

TEST(CheckProject, NamesEveryPictureThatCannotBeRead) {
    QTemporaryDir dir;
    QImage image(8, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(dir.filePath(QStringLiteral("gut.png"))));
    // This file exists but holds plain text, so it fails at decoding, while "fehlt.png" fails
    // because it is not there.
    write(dir, "kaputt.png", "kein Bild");
    const QString project =
        write(dir, "bilder.tlrx",
              "PXSHEET\r\nname \"Anlage\"\r\n"
              "PXPICTURE\r\ndenom \"Ventil\"\r\nsource \"#7\"\r\npicQty 4\r\n"
              "picFile1 \"gut.png\"\r\npicFile2 \"fehlt.png\"\r\npicFile3 \"kaputt.png\"\r\n"
              "PXPICTURE\r\npicFile1 \"gut.png\"\r\n");
    const CheckResult r = check(project);
    // Unreadable pictures are reported but leave the code at 0. "gut.png" gets no line, nor does
    // the fourth picture, which picQty counts but no picFile names.
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, QStringLiteral("Anlage\tPXPICTURE\tVentil\t#7\tOK\n"
                                    "Anlage\tPXPICTURE\tVentil\tfehlt.png\tBilddatei nicht lesbar\n"
                                    "Anlage\tPXPICTURE\tVentil\tkaputt.png\tBilddatei nicht lesbar\n"
                                    "Anlage\tPXPICTURE\t\t\tleer\n"));
}

} // namespace

namespace {

TEST(CheckProject, ChartsGiveALinePerFormula) {
    QTemporaryDir dir;
    const QString file = write(dir, "charts.tlrx",
                               "PXSHEET\r\nname \"Linien\"\r\n"
                               "PXTIMECHART\r\ndenom \"T\"\r\nsource \"#5*2\"\r\n"
                               "PXMULTITIMECHART\r\ndenom \"M\"\r\nsource1 \"#1\"\r\n"
                               "source2 \"\"\r\nsource3 \"#3+\"\r\nsource4 \"#4\"\r\n");
    const CheckResult r = check(file);
    EXPECT_EQ(r.code, 1);
    // The report ends with a line break, which would otherwise give a sixth, empty part.
    const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // One line for the time chart and four for the four curves; the empty source2 keeps its line,
    // so the place tells the curve. Asserted, because the lines are indexed below.
    ASSERT_EQ(lines.size(), 5) << r.out.toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("Linien\tPXTIMECHART\tT\t#5*2\tOK"));
    EXPECT_EQ(lines[1], QStringLiteral("Linien\tPXMULTITIMECHART\tM\t#1\tOK"));
    EXPECT_EQ(lines[2], QStringLiteral("Linien\tPXMULTITIMECHART\tM\t\tleer"));
    // The wording of the error is left open here: the line only has to carry the formula and not
    // end in OK.
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("Linien\tPXMULTITIMECHART\tM\t#3+\t")));
    EXPECT_FALSE(lines[3].endsWith(QStringLiteral("\tOK")));
    EXPECT_EQ(lines[4], QStringLiteral("Linien\tPXMULTITIMECHART\tM\t#4\tOK"));
}

} // namespace
