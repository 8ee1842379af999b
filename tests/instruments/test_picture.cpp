/*
 * Checks how a picture display turns its value into one of up to ten image files, and how the
 * image, the view mode and the frame together decide the sizes. Each test works in a temporary
 * folder that is set as the project folder, writes its own files there and assigns them by bare
 * name. Value tests send channel commands and then refresh, after building the dependencies and
 * the refresh list. Others feed in damaged, oversized or endless files, or compare the editor rows
 * and the project text with the state of the element.
 */
#include "KindFixture.h"
#include "FilePaths.h"
#include "PictureDisplay.h"
#include "ColorRows.h"
#include "NumberRows.h"
#include "TextRows.h"

#include <QDataStream>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include <cmath>

namespace {

// The temporary folder is a member, so each test gets a new one, and it is removed together with
// the fixture after TearDown.
class PictureTest : public KindTest<PictureDisplay> {
protected:
    // The base setup comes first. The folder is stored with its closing slash, and edit mode is
    // off because a value of zero hides the element only in run mode.
    void SetUp() override {
        KindTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        sheets.state().folder = dir.path() + QLatin1Char('/');
        sheets.state().editMode = false;
    }
    // The folder disappears with the fixture, so its name is taken out of the state before the
    // base teardown.
    void TearDown() override {
        sheets.state().folder = QString();
        sheets.state().editMode = false;
        KindTest::TearDown();
    }
    // A picture of W x H in one colour, saved as Name (format from the
    // extension); returns the bare name.
    QString makePicture(const char* name, int W, int H, QColor colour = Qt::blue) const {
        QImage image(W, H, QImage::Format_RGB32);
        image.fill(colour);
        const QString fileName = QString::fromLatin1(name);
        EXPECT_TRUE(image.save(dir.filePath(fileName)));
        return fileName;
    }
    // Stores the bytes unchanged, without an image encoder, which is how the damaged files are
    // made. The file is closed when f goes out of scope, so it is complete by the time the name is
    // returned.
    QString writeFile(const char* name, const QByteArray& bytes) const {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return QString::fromLatin1(name);
    }
    static void setFile(PictureDisplay* P, int I, const QString& name) {
        P->setPicFile(I, name);
    }

    QTemporaryDir dir;
};

// A BMP header announcing W x H pixels, without the pixels.
QByteArray bmpHeader(int W, int H) {
    QByteArray b;
    QDataStream s(&b, QIODevice::WriteOnly);
    s.setByteOrder(QDataStream::LittleEndian);
    s.writeRawData("BM", 2);
    // The file header takes 14 bytes and the info header 40. Their sum of 54 is given both as the
    // file size and as the place where the pixels would start.
    s << quint32(54) << quint32(0) << quint32(54);
    s << quint32(40) << qint32(W) << qint32(H) << quint16(1) << quint16(24);
    s << quint32(0) << quint32(0) << qint32(2835) << qint32(2835) << quint32(0) << quint32(0);
    return b;
}

// The panel is the 200 x 200 element less a frame of 6 on each side, hence 188. Many sizes
// expected further down start from this number.
TEST_F(PictureTest, NewPictureHasTheKindDefaults) {
    PictureDisplay* p = makeNew();
    EXPECT_EQ(p->kind, 11);
    EXPECT_EQ(p->typeName, QStringLiteral("PXPicture"));
    EXPECT_EQ(p->sourceKind, SourceFormula);
    EXPECT_TRUE(p->cycleRefresh);
    EXPECT_FALSE(p->hideInRun);
    EXPECT_EQ(p->size(), QSize(200, 200));
    EXPECT_EQ(p->initValue(), 1.0);
    EXPECT_EQ(p->shownIndex(), 1);
    EXPECT_EQ(p->panelRect(), QRect(6, 6, 188, 188));
    int mode = -1;
    mode = p->getViewMode();
    EXPECT_EQ(mode, PictureDisplay::ModeFixWidth);
    EXPECT_EQ(p->captionLabel().color(), toQColor(0x00FF00));
}

// A value between two pictures takes the higher one, so 1.2 gives 2, and the result is held
// between 0 and the number of pictures: -2 gives 0 and 9 of 3 gives 3. A tiny positive value such
// as 0.0000005 counts as zero instead of being rounded up to 1. NaN ends at the last picture.
TEST_F(PictureTest, ValueSelectsThePictureRoundingUp) {
    const struct {
        double value;
        int qty;
        int index;
    } cases[] = {{0, 3, 0},   {-2, 3, 0},     {1, 3, 1},   {1.2, 3, 2},          {2, 3, 2},
                 {2.5, 3, 3}, {9, 3, 3},      {0.0000005, 3, 0}, {std::nan(""), 3, 3},
                 {1, 1, 1},   {5, 10, 5}};
    for (const auto& c : cases)
        EXPECT_EQ(PictureDisplay::pictureIndex(c.value, c.qty), c.index)
            << c.value << " of " << c.qty;
}

TEST_F(PictureTest, ZeroHidesInRunAndEditModeShowsPictureOne) {
    PictureDisplay* p = makeNew();
    p->setPicQty(3);
    for (int i = 1; i <= 3; ++i)
        setFile(p, i, makePicture(qPrintable(QStringLiteral("b%1.png").arg(i)), 40, 20 * i));
    p->setSource(QStringLiteral("#7"));
    // The source has to be set before the dependencies and the refresh list are built, or the
    // commands for channel 7 would not reach the element.
    buildChannelDependencies(sheets);
    sheets.buildRefreshList();
    const struct {
        const char* command;
        int shown;
        bool visible;
    } steps[] = {
        {"#7F2;", 2, true}, {"#7F2,5;", 3, true}, {"#7F9;", 3, true},
        {"#7F0;", 3, false}, {"#7F1;", 1, true},
    };
    // The steps build on each other. The zero step hides the element but leaves the index at 3
    // from the step before, and the following 1 makes it visible again.
    for (const auto& s : steps) {
        SCOPED_TRACE(s.command);
        channelStore().decodeLocked(s.command);
        sheets.refreshChangedElements();
        EXPECT_EQ(p->shownIndex(), s.shown);
        EXPECT_EQ(p->isVisible(), s.visible);
        EXPECT_EQ(p->hideInRun, !s.visible);
        // The value stays marked: each tick looks again.
        EXPECT_TRUE(p->valueChanged());
    }

    // In edit mode a zero must not hide the element, so it falls back to picture 1. The run above
    // ended at 1, so the value goes to 3 first; otherwise the final index would prove nothing.
    sheets.state().editMode = true;
    channelStore().decodeLocked("#7F3;");
    sheets.refreshChangedElements();
    channelStore().decodeLocked("#7F0;");
    sheets.refreshChangedElements();
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(p->shownIndex(), 1);
}

// The frame adds 12 to each side of the display area. With a fixed width, 400 x 100 is scaled to
// 188 x 47 and the element becomes 47 + 12 = 59 high. ModeFit covers the area and lets the longer
// side run over: 400 x 100 grows by 188 / 100 to 752 x 188. Apart from ModeStretch, the drawn part
// does not exceed the picture's own pixels, so there 400 x 100 is drawn while 1600 x 400 shrinks
// to 752 x 188.
TEST_F(PictureTest, ViewModesSizeTheImageAndTheInstrument) {
    const struct {
        int mode;
        int picW, picH;
        QSize instrument; // after the picture is loaded into a 200 x 200 one
        QRect image;      // its control, display area coordinates
        QSize drawn;
    } cases[] = {
        {PictureDisplay::ModeFixWidth, 400, 100, {200, 59}, {0, 0, 188, 47}, {188, 47}},
        {PictureDisplay::ModeFixWidth, 50, 100, {200, 388}, {0, 0, 188, 376}, {50, 100}},
        {PictureDisplay::ModeFixHeight, 100, 50, {388, 200}, {0, 0, 376, 188}, {100, 50}},
        {PictureDisplay::ModeFixHeight, 100, 400, {59, 200}, {0, 0, 47, 188}, {47, 188}},
        {PictureDisplay::ModeOrig, 50, 30, {62, 42}, {0, 0, 50, 30}, {50, 30}},
        {PictureDisplay::ModeStretch, 400, 100, {200, 200}, {0, 0, 188, 188}, {188, 188}},
        {PictureDisplay::ModeFit, 400, 100, {200, 200}, {0, 0, 752, 188}, {400, 100}},
        {PictureDisplay::ModeFit, 100, 400, {200, 200}, {0, 0, 188, 752}, {100, 400}},
        {PictureDisplay::ModeFit, 1600, 400, {200, 200}, {0, 0, 752, 188}, {752, 188}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " " << c.picW << "x" << c.picH);
        // Loading can resize the element, so each case starts with a new one of 200 x 200. The
        // file name is reused, so each load has to read the new contents.
        PictureDisplay* p = makeNew();
        p->setViewMode(c.mode);
        setFile(p, 1, makePicture("bild.png", c.picW, c.picH));
        EXPECT_EQ(p->size(), c.instrument);
        EXPECT_EQ(p->imageRect(1), c.image);
        // drawRect counts from the corner of the element and so begins behind the frame, whereas
        // imageRect counts from the display area.
        EXPECT_EQ(p->drawRect(), QRect(QPoint(6, 6), c.drawn));
        delete p;
    }
}

// Extreme proportions push the derived side out of range: at a width of 188, a 1 x 6000 picture
// would be 1128000 high, and a 6000 x 1 picture less than one pixel. The element has to stay
// within 9000, and the image must not get a negative size.
TEST_F(PictureTest, ThinPicturesKeepEverySizeInRange) {
    const QString wide = makePicture("breit.png", 6000, 1);
    const QString tall = makePicture("hoch.png", 1, 6000);
    // The loop counts through the enumerators from ModeFit to ModeOrig, so a mode added outside
    // that range would not be covered.
    for (int mode = PictureDisplay::ModeFit; mode <= PictureDisplay::ModeOrig; ++mode) {
        for (const QString& name : {wide, tall}) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << " " << name.toStdString());
            PictureDisplay* p = makeNew();
            p->setViewMode(mode);
            setFile(p, 1, name);
            p->setSizeW(9000);
            p->setSizeH(9000);
            EXPECT_LE(p->width(), 9000);
            EXPECT_LE(p->height(), 9000);
            EXPECT_GE(p->imageRect(1).width(), 0);
            EXPECT_GE(p->imageRect(1).height(), 0);
            // A small section is enough to run the painting; grabbing the full 9000 x 9000 would
            // need hundreds of megabytes.
            EXPECT_FALSE(p->grab(QRect(0, 0, 300, 300)).isNull());
            delete p;
        }
    }
}

// The other side of the element is derived again after a change of mode, width or frame, without
// setting the file again.
TEST_F(PictureTest, ModeChangeAndResizeRefitTheInstrument) {
    PictureDisplay* p = makeNew();
    p->setViewMode(PictureDisplay::ModeOrig);
    setFile(p, 1, makePicture("bild.png", 50, 30));
    EXPECT_EQ(p->size(), QSize(62, 42));
    p->setViewMode(PictureDisplay::ModeFixWidth);
    p->setSizeW(112);
    EXPECT_EQ(p->size(), QSize(112, 72)); // 12 + 100 * 30 / 50
    p->setFrameWidth(2);
    EXPECT_EQ(p->size(), QSize(112, 69)); // 4 + rounded(108 * 0,6)
}

// Whatever is wrong with the file, the result has to be the same: a null picture, the name listed
// as unreadable, an unchanged size and a grey area. The good file at the end shows that the same
// steps do draw a proper picture.
TEST_F(PictureTest, BadFilesLeaveTheImageEmptyAndTheAreaGrey) {
    // A named pipe has no contents, and opening it for reading normally waits until something
    // opens it for writing.
    auto makeFifo = [this](const char* name) {
        EXPECT_EQ(::mkfifo(QFile::encodeName(dir.filePath(QString::fromUtf8(name))).constData(), 0600), 0);
        return QString::fromUtf8(name);
    };
    const QString good = makePicture("gut.png", 40, 40);
    QFile f(dir.filePath(good));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray png = f.readAll();
    // A picture with detail, so that the cut falls into the scan data.
    QImage noisy(300, 300, QImage::Format_RGB32);
    for (int y = 0; y < noisy.height(); ++y)
        for (int x = 0; x < noisy.width(); ++x)
            noisy.setPixel(x, y, qRgb(x * 7 % 256, y * 13 % 256, (x * y) % 256));
    const QString jpeg = QStringLiteral("gut.jpg");
    ASSERT_TRUE(noisy.save(dir.filePath(jpeg)));
    const QString pngDetail = QStringLiteral("detail.png");
    ASSERT_TRUE(noisy.save(dir.filePath(pngDetail)));
    QFile fd(dir.filePath(pngDetail));
    ASSERT_TRUE(fd.open(QIODevice::ReadOnly));
    const QByteArray detail = fd.readAll();
    QFile fj(dir.filePath(jpeg));
    ASSERT_TRUE(fj.open(QIODevice::ReadOnly));
    const QByteArray jpg = fj.readAll();

    // The helper calls run while the table is being built, so the files are in place before the
    // loop starts. The corrupt file keeps 16 genuine bytes and so still begins like a PNG. The XPM
    // is a complete picture, but its format is not accepted. The BMP announces 30000 x 30000
    // pixels at 3 bytes each, about 2.7 GB, with nothing behind the header.
    const struct {
        const char* what;
        QString name;
    } cases[] = {
        {"missing", QStringLiteral("fehlt.png")},
        {"truncated png", writeFile("halb.png", png.left(png.size() / 2))},
        {"truncated jpeg", writeFile("halb.jpg", jpg.left(jpg.size() * 3 / 4))},
        {"truncated png data", writeFile("halb2.png", detail.left(detail.size() * 3 / 4))},
        {"corrupt", writeFile("kaputt.png", png.left(16) + QByteArray(200, '\x5a'))},
        {"no image", writeFile("text.png", "Hallo Welt\n")},
        {"other format", writeFile("bild.xpm", "/* XPM */\nstatic char *x[] = {\"1 1 1 1\", "
                                               "\"a c #FF0000\", \"a\"};\n")},
        {"huge", writeFile("riesig.bmp", bmpHeader(30000, 30000))},
        {"folder", QStringLiteral(".")},
        // Opening these would wait for a writer or read for ever.
        {"pipe", makeFifo("rohr.png")},
        {"device", QStringLiteral("/dev/zero")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PictureDisplay* p = makeNew();
        // A height other than the default makes an unwanted refit visible in the size check, and
        // it puts the pixel tested below, 100, 30, in the middle of the element.
        p->setSizeH(60);
        QElapsedTimer t;
        t.start();
        setFile(p, 1, c.name);
        // Setting the file reads it at once, so this time covers the whole attempt, including the
        // one on the endless device.
        EXPECT_LT(t.elapsed(), 2000);
        EXPECT_TRUE(p->picture(1).isNull());
        EXPECT_EQ(p->unreadablePictures(), QStringList{c.name});
        EXPECT_EQ(p->size(), QSize(200, 60)); // no picture, no refit
        const QImage shot = p->grab().toImage();
        EXPECT_EQ(QColor(shot.pixel(100, 30)), toQColor(0x808080));
        delete p;
    }

    PictureDisplay* p = makeNew();
    setFile(p, 1, good);
    EXPECT_FALSE(p->picture(1).isNull());
    EXPECT_TRUE(p->unreadablePictures().isEmpty());
    const QImage shot = p->grab().toImage();
    // The 40 x 40 picture is drawn at its own size from 6, 6, so the pixel at 10, 10 lies inside
    // it, while the middle of the element would not.
    EXPECT_EQ(QColor(shot.pixel(10, 10)), QColor(Qt::blue));
}

// A bare name is looked up in the project folder and a full path is used as it stands. Once the
// folder is cleared, the bare name finds nothing, and the picture loaded before must not remain.
TEST_F(PictureTest, FileNamesAreReadRelativeToTheProject) {
    PictureDisplay* p = makeNew();
    const QString name = makePicture("rel.bmp", 30, 10);
    setFile(p, 1, name);
    EXPECT_EQ(p->picture(1).size(), QSize(30, 10));
    setFile(p, 1, dir.filePath(name)); // a full name works as well
    EXPECT_EQ(p->picture(1).size(), QSize(30, 10));
    sheets.state().folder = QString();
    setFile(p, 1, name);
    EXPECT_TRUE(p->picture(1).isNull());
}

TEST_F(PictureTest, CountIsClampedAndOnlyFilesInUseAreShownAndWritten) {
    PictureDisplay* p = makeNew();
    int qty = 0;
    // The count is held between 1 and 10. The last pair leaves it at 3, which the checks below
    // rely on.
    for (const auto& [in, out] : {std::pair{0, 1}, {12, 10}, {3, 3}}) {
        p->setPicQty(in);
        qty = p->getPicQty();
        EXPECT_EQ(qty, out) << in;
    }
    // Picture 4 lies beyond the count. Setting its name is allowed, but the record leaves it out.
    setFile(p, 4, QStringLiteral("vier.png"));
    const QStringList written = keys();
    EXPECT_TRUE(written.contains("picFile3"));
    EXPECT_FALSE(written.contains("picFile4"));
    showEditor(p);
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(rowAt<PictureFileField>(10 + i)->isHidden(), i > 3) << i;
}

// A side that is derived from the picture cannot be typed: the height with a fixed width, the
// width with a fixed height, both at original size. The editor stays open throughout, so the row
// has to follow each setViewMode without being shown again.
TEST_F(PictureTest, SizeRowFollowsTheMode) {
    PictureDisplay* p = makeNew();
    showEditor(p);
    auto* size = rowAt<IntPair>(8);
    ASSERT_NE(size, nullptr);
    const struct {
        int mode;
        bool widthRO, heightRO;
    } cases[] = {{PictureDisplay::ModeFixWidth, false, true}, {PictureDisplay::ModeFixHeight, true, false},
                 {PictureDisplay::ModeOrig, true, true},       {PictureDisplay::ModeFit, false, false},
                 {PictureDisplay::ModeStretch, false, false}};
    for (const auto& c : cases) {
        p->setViewMode(c.mode);
        EXPECT_EQ(size->edit(0)->isReadOnly(), c.widthRO) << c.mode;
        EXPECT_EQ(size->edit(1)->isReadOnly(), c.heightRO) << c.mode;
    }
}

// The initial value decides what is shown until a value arrives, and again after a reset.
TEST_F(PictureTest, InitialValuePicksTheStaticPicture) {
    PictureDisplay* p = makeNew();
    p->setPicQty(2);
    setFile(p, 1, makePicture("a.png", 20, 20, Qt::red));
    setFile(p, 2, makePicture("b.png", 20, 20, Qt::green));
    p->setInitValue(2);
    EXPECT_EQ(p->shownIndex(), 2);
    // Moves to picture 1 first, so that the return to 2 has to come from the reset.
    p->setValue(1);
    p->updateDisplay();
    p->resetValue();
    EXPECT_EQ(p->shownIndex(), 2);

    const QByteArray text = projectText(sheets, *fileRecords);
    // This removes the elements, so p must not be used from here on; the loaded element is fetched
    // from the sheet instead.
    resetToOneEmptySheet();
    FileLoad::loadProjectText(text, *fileRecords, sheets.current()->canvas());
    ASSERT_EQ(sheets.current()->elementList.size(), 1u);
    auto* loaded = static_cast<PictureDisplay*>(sheets.current()->elementList[0]);
    EXPECT_EQ(loaded->shownIndex(), 2);
    // Loading the record also reads the files, because the bare names still resolve against the
    // project folder.
    EXPECT_EQ(loaded->picture(2).size(), QSize(20, 20));
    EXPECT_EQ(projectText(sheets, *fileRecords), text);
}

// The equals sign belongs to the formula and stands in front of it, even when the name is empty or
// switched off. The numeric display differs here, as it puts a sign after each part.
TEST_F(PictureTest, CaptionShowsNameAndFormula) {
    const struct {
        bool denom, source;
        const char* caption;
    } cases[] = {{true, true, "=#7"}, {true, false, ""}, {false, true, "=#7"}, {false, false, ""}};
    PictureDisplay* p = makeNew();
    p->setSource(QStringLiteral("#7"));
    for (const auto& c : cases) {
        p->setShowDenom(c.denom);
        p->setShowSource(c.source);
        EXPECT_EQ(p->captionLabel().text(), QString::fromLatin1(c.caption));
    }
    p->setDenom(QStringLiteral("Ventil"));
    p->setShowDenom(true);
    p->setShowSource(true);
    EXPECT_EQ(p->captionLabel().text(), QStringLiteral("Ventil=#7"));
    // The caption starts 4 to the right of and 2 below the inner corner of the frame, which is 6
    // wide.
    EXPECT_EQ(p->captionLabel().geometry().topLeft(), QPoint(10, 8));
}

// The ten file rows occupy places 11 to 20, which the count test relies on. The record of a new
// element names just picFile1, because the count starts at 1, and the view mode is written as a
// word, not as a number.
TEST_F(PictureTest, ListingAndRecordFollowTheirOrder) {
    const auto& rows = rowsOf(PictureDisplay::properties());
    ASSERT_EQ(rows.size(), 30u);
    EXPECT_EQ(rowAt<TitleRow>(0)->label()->text(), QStringLiteral("Bildanzeige"));
    EXPECT_NE(rowAt<ChoiceBox>(5), nullptr);
    EXPECT_EQ(rowAt<IntField>(10)->label()->text(), QStringLiteral("Anzahl Bilder"));
    EXPECT_EQ(rowAt<PictureFileField>(11)->label()->text(), QStringLiteral("Bilddatei (=1)"));
    EXPECT_EQ(rowAt<PictureFileField>(20)->label()->text(), QStringLiteral("Bilddatei (=10)"));
    EXPECT_EQ(rowAt<RealField>(22)->label()->text(), QStringLiteral("Anfangswert"));
    EXPECT_NE(rowAt<FontRow>(24), nullptr);
    EXPECT_EQ(rows[28]->height(), 220);

    makeNew();
    const QStringList expected = {"PXSHEET",   "PXPICTURE", "denom",      "source",
                                  "showDenom", "showSource", "viewMode",  "position",
                                  "size",      "picQty",    "picFile1",   "init",
                                  "font",      "frameColor", "framewidth", ""};
    EXPECT_EQ(keys(), expected);
    EXPECT_TRUE(projectText(sheets, *fileRecords).contains("\r\nviewMode fixWidth\r\n"));
}

} // namespace
