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

class PictureTest : public KindTest<TPictureDisplay> {
protected:
    void SetUp() override {
        KindTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        SetProjectFolder(dir.path() + QLatin1Char('/'));
        EditMode = false;
    }
    void TearDown() override {
        SetProjectFolder(QString());
        EditMode = false;
        KindTest::TearDown();
    }
    // A picture of W x H in one colour, saved as Name (format from the
    // extension); returns the bare name.
    QString MakePicture(const char* Name, int W, int H, QColor Colour = Qt::blue) const {
        QImage image(W, H, QImage::Format_RGB32);
        image.fill(Colour);
        const QString name = QString::fromLatin1(Name);
        EXPECT_TRUE(image.save(dir.filePath(name)));
        return name;
    }
    QString WriteFile(const char* Name, const QByteArray& Bytes) const {
        QFile f(dir.filePath(QString::fromLatin1(Name)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Bytes);
        return QString::fromLatin1(Name);
    }
    static void SetFile(TPictureDisplay* P, int I, const QString& Name) {
        P->SetPicFile(I, Name);
    }

    QTemporaryDir dir;
};

// A BMP header announcing W x H pixels, without the pixels.
QByteArray BmpHeader(int W, int H) {
    QByteArray b;
    QDataStream s(&b, QIODevice::WriteOnly);
    s.setByteOrder(QDataStream::LittleEndian);
    s.writeRawData("BM", 2);
    s << quint32(54) << quint32(0) << quint32(54);
    s << quint32(40) << qint32(W) << qint32(H) << quint16(1) << quint16(24);
    s << quint32(0) << quint32(0) << qint32(2835) << qint32(2835) << quint32(0) << quint32(0);
    return b;
}

TEST_F(PictureTest, NewPictureHasTheKindDefaults) {
    TPictureDisplay* p = New();
    EXPECT_EQ(p->Kind, 11);
    EXPECT_EQ(p->TypeName, QStringLiteral("PXPicture"));
    EXPECT_EQ(p->SourceKind, SourceFormula);
    EXPECT_TRUE(p->CycleRefresh);
    EXPECT_FALSE(p->HideInRun);
    EXPECT_EQ(p->size(), QSize(200, 200));
    EXPECT_EQ(p->InitValue(), 1.0);
    EXPECT_EQ(p->ShownIndex(), 1);
    EXPECT_EQ(p->PanelRect(), QRect(6, 6, 188, 188));
    int mode = -1;
    mode = p->GetViewMode();
    EXPECT_EQ(mode, TPictureDisplay::ModeFixWidth);
    EXPECT_EQ(p->CaptionLabel().color(), ToQColor(0x00FF00));
}

TEST_F(PictureTest, ValueSelectsThePictureRoundingUp) {
    const struct {
        double value;
        int qty;
        int index;
    } cases[] = {{0, 3, 0},   {-2, 3, 0},     {1, 3, 1},   {1.2, 3, 2},          {2, 3, 2},
                 {2.5, 3, 3}, {9, 3, 3},      {0.0000005, 3, 0}, {std::nan(""), 3, 3},
                 {1, 1, 1},   {5, 10, 5}};
    for (const auto& c : cases)
        EXPECT_EQ(TPictureDisplay::PictureIndex(c.value, c.qty), c.index)
            << c.value << " of " << c.qty;
}

TEST_F(PictureTest, ZeroHidesInRunAndEditModeShowsPictureOne) {
    TPictureDisplay* p = New();
    p->SetPicQty(3);
    for (int i = 1; i <= 3; ++i)
        SetFile(p, i, MakePicture(qPrintable(QStringLiteral("b%1.png").arg(i)), 40, 20 * i));
    p->SetSource(QStringLiteral("#7"));
    BuildChannelDependencies(Sheets);
    Sheets.BuildRefreshList();
    const struct {
        const char* command;
        int shown;
        bool visible;
    } steps[] = {
        {"#7F2;", 2, true}, {"#7F2,5;", 3, true}, {"#7F9;", 3, true},
        {"#7F0;", 3, false}, {"#7F1;", 1, true},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.command);
        ChannelStore().DecodeLocked(s.command);
        Sheets.RefreshChangedElements();
        EXPECT_EQ(p->ShownIndex(), s.shown);
        EXPECT_EQ(p->isVisible(), s.visible);
        EXPECT_EQ(p->HideInRun, !s.visible);
        // The value stays marked: each tick looks again.
        EXPECT_TRUE(p->ValueChanged());
    }

    EditMode = true;
    ChannelStore().DecodeLocked("#7F3;");
    Sheets.RefreshChangedElements();
    ChannelStore().DecodeLocked("#7F0;");
    Sheets.RefreshChangedElements();
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(p->ShownIndex(), 1);
}

TEST_F(PictureTest, ViewModesSizeTheImageAndTheInstrument) {
    const struct {
        int mode;
        int picW, picH;
        QSize instrument; // after the picture is loaded into a 200 x 200 one
        QRect image;      // its control, display area coordinates
        QSize drawn;
    } cases[] = {
        {TPictureDisplay::ModeFixWidth, 400, 100, {200, 59}, {0, 0, 188, 47}, {188, 47}},
        {TPictureDisplay::ModeFixWidth, 50, 100, {200, 388}, {0, 0, 188, 376}, {50, 100}},
        {TPictureDisplay::ModeFixHeight, 100, 50, {388, 200}, {0, 0, 376, 188}, {100, 50}},
        {TPictureDisplay::ModeFixHeight, 100, 400, {59, 200}, {0, 0, 47, 188}, {47, 188}},
        {TPictureDisplay::ModeOrig, 50, 30, {62, 42}, {0, 0, 50, 30}, {50, 30}},
        {TPictureDisplay::ModeStretch, 400, 100, {200, 200}, {0, 0, 188, 188}, {188, 188}},
        {TPictureDisplay::ModeFit, 400, 100, {200, 200}, {0, 0, 752, 188}, {400, 100}},
        {TPictureDisplay::ModeFit, 100, 400, {200, 200}, {0, 0, 188, 752}, {100, 400}},
        {TPictureDisplay::ModeFit, 1600, 400, {200, 200}, {0, 0, 752, 188}, {752, 188}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " " << c.picW << "x" << c.picH);
        TPictureDisplay* p = New();
        p->SetViewMode(c.mode);
        SetFile(p, 1, MakePicture("bild.png", c.picW, c.picH));
        EXPECT_EQ(p->size(), c.instrument);
        EXPECT_EQ(p->ImageRect(1), c.image);
        EXPECT_EQ(p->DrawRect(), QRect(QPoint(6, 6), c.drawn));
        delete p;
    }
}

TEST_F(PictureTest, ThinPicturesKeepEverySizeInRange) {
    const QString wide = MakePicture("breit.png", 6000, 1);
    const QString tall = MakePicture("hoch.png", 1, 6000);
    for (int mode = TPictureDisplay::ModeFit; mode <= TPictureDisplay::ModeOrig; ++mode) {
        for (const QString& name : {wide, tall}) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << " " << name.toStdString());
            TPictureDisplay* p = New();
            p->SetViewMode(mode);
            SetFile(p, 1, name);
            p->SetSizeW(9000);
            p->SetSizeH(9000);
            EXPECT_LE(p->width(), 9000);
            EXPECT_LE(p->height(), 9000);
            EXPECT_GE(p->ImageRect(1).width(), 0);
            EXPECT_GE(p->ImageRect(1).height(), 0);
            EXPECT_FALSE(p->grab(QRect(0, 0, 300, 300)).isNull());
            delete p;
        }
    }
}

TEST_F(PictureTest, ModeChangeAndResizeRefitTheInstrument) {
    TPictureDisplay* p = New();
    p->SetViewMode(TPictureDisplay::ModeOrig);
    SetFile(p, 1, MakePicture("bild.png", 50, 30));
    EXPECT_EQ(p->size(), QSize(62, 42));
    p->SetViewMode(TPictureDisplay::ModeFixWidth);
    p->SetSizeW(112);
    EXPECT_EQ(p->size(), QSize(112, 72)); // 12 + 100 * 30 / 50
    p->SetFrameWidth(2);
    EXPECT_EQ(p->size(), QSize(112, 69)); // 4 + rounded(108 * 0,6)
}

TEST_F(PictureTest, BadFilesLeaveTheImageEmptyAndTheAreaGrey) {
    auto MakeFifo = [this](const char* Name) {
        EXPECT_EQ(::mkfifo(QFile::encodeName(dir.filePath(QString::fromUtf8(Name))).constData(), 0600), 0);
        return QString::fromUtf8(Name);
    };
    const QString good = MakePicture("gut.png", 40, 40);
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

    const struct {
        const char* what;
        QString name;
    } cases[] = {
        {"missing", QStringLiteral("fehlt.png")},
        {"truncated png", WriteFile("halb.png", png.left(png.size() / 2))},
        {"truncated jpeg", WriteFile("halb.jpg", jpg.left(jpg.size() * 3 / 4))},
        {"truncated png data", WriteFile("halb2.png", detail.left(detail.size() * 3 / 4))},
        {"corrupt", WriteFile("kaputt.png", png.left(16) + QByteArray(200, '\x5a'))},
        {"no image", WriteFile("text.png", "Hallo Welt\n")},
        {"other format", WriteFile("bild.xpm", "/* XPM */\nstatic char *x[] = {\"1 1 1 1\", "
                                               "\"a c #FF0000\", \"a\"};\n")},
        {"huge", WriteFile("riesig.bmp", BmpHeader(30000, 30000))},
        {"folder", QStringLiteral(".")},
        // Opening these would wait for a writer or read for ever.
        {"pipe", MakeFifo("rohr.png")},
        {"device", QStringLiteral("/dev/zero")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TPictureDisplay* p = New();
        p->SetSizeH(60);
        QElapsedTimer t;
        t.start();
        SetFile(p, 1, c.name);
        EXPECT_LT(t.elapsed(), 2000);
        EXPECT_TRUE(p->Picture(1).isNull());
        EXPECT_EQ(p->UnreadablePictures(), QStringList{c.name});
        EXPECT_EQ(p->size(), QSize(200, 60)); // no picture, no refit
        const QImage shot = p->grab().toImage();
        EXPECT_EQ(QColor(shot.pixel(100, 30)), ToQColor(0x808080));
        delete p;
    }

    TPictureDisplay* p = New();
    SetFile(p, 1, good);
    EXPECT_FALSE(p->Picture(1).isNull());
    EXPECT_TRUE(p->UnreadablePictures().isEmpty());
    const QImage shot = p->grab().toImage();
    EXPECT_EQ(QColor(shot.pixel(10, 10)), QColor(Qt::blue));
}

TEST_F(PictureTest, FileNamesAreReadRelativeToTheProject) {
    TPictureDisplay* p = New();
    const QString name = MakePicture("rel.bmp", 30, 10);
    SetFile(p, 1, name);
    EXPECT_EQ(p->Picture(1).size(), QSize(30, 10));
    SetFile(p, 1, dir.filePath(name)); // a full name works as well
    EXPECT_EQ(p->Picture(1).size(), QSize(30, 10));
    SetProjectFolder(QString());
    SetFile(p, 1, name);
    EXPECT_TRUE(p->Picture(1).isNull());
}

TEST_F(PictureTest, CountIsClampedAndOnlyFilesInUseAreShownAndWritten) {
    TPictureDisplay* p = New();
    int qty = 0;
    for (const auto& [in, out] : {std::pair{0, 1}, {12, 10}, {3, 3}}) {
        p->SetPicQty(in);
        qty = p->GetPicQty();
        EXPECT_EQ(qty, out) << in;
    }
    SetFile(p, 4, QStringLiteral("vier.png"));
    const QStringList keys = Keys();
    EXPECT_TRUE(keys.contains("picFile3"));
    EXPECT_FALSE(keys.contains("picFile4"));
    ShowEditor(p);
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(RowAt<TPictureFileField>(10 + i)->isHidden(), i > 3) << i;
}

TEST_F(PictureTest, SizeRowFollowsTheMode) {
    TPictureDisplay* p = New();
    ShowEditor(p);
    auto* size = RowAt<TIntPair>(8);
    ASSERT_NE(size, nullptr);
    const struct {
        int mode;
        bool widthRO, heightRO;
    } cases[] = {{TPictureDisplay::ModeFixWidth, false, true}, {TPictureDisplay::ModeFixHeight, true, false},
                 {TPictureDisplay::ModeOrig, true, true},       {TPictureDisplay::ModeFit, false, false},
                 {TPictureDisplay::ModeStretch, false, false}};
    for (const auto& c : cases) {
        p->SetViewMode(c.mode);
        EXPECT_EQ(size->Edit(0)->isReadOnly(), c.widthRO) << c.mode;
        EXPECT_EQ(size->Edit(1)->isReadOnly(), c.heightRO) << c.mode;
    }
}

TEST_F(PictureTest, InitialValuePicksTheStaticPicture) {
    TPictureDisplay* p = New();
    p->SetPicQty(2);
    SetFile(p, 1, MakePicture("a.png", 20, 20, Qt::red));
    SetFile(p, 2, MakePicture("b.png", 20, 20, Qt::green));
    p->SetInitValue(2);
    EXPECT_EQ(p->ShownIndex(), 2);
    p->SetValue(1);
    p->UpdateDisplay();
    p->ResetValue();
    EXPECT_EQ(p->ShownIndex(), 2);

    const QByteArray text = ProjectText(Sheets, *fileRecords);
    ResetToOneEmptySheet();
    TFileLoad::LoadProjectText(text, *fileRecords, Sheets.Current()->Canvas());
    ASSERT_EQ(Sheets.Current()->ElementList.size(), 1u);
    auto* loaded = static_cast<TPictureDisplay*>(Sheets.Current()->ElementList[0]);
    EXPECT_EQ(loaded->ShownIndex(), 2);
    EXPECT_EQ(loaded->Picture(2).size(), QSize(20, 20));
    EXPECT_EQ(ProjectText(Sheets, *fileRecords), text);
}

TEST_F(PictureTest, CaptionShowsNameAndFormula) {
    const struct {
        bool denom, source;
        const char* caption;
    } cases[] = {{true, true, "=#7"}, {true, false, ""}, {false, true, "=#7"}, {false, false, ""}};
    TPictureDisplay* p = New();
    p->SetSource(QStringLiteral("#7"));
    for (const auto& c : cases) {
        p->SetShowDenom(c.denom);
        p->SetShowSource(c.source);
        EXPECT_EQ(p->CaptionLabel().text(), QString::fromLatin1(c.caption));
    }
    p->SetDenom(QStringLiteral("Ventil"));
    p->SetShowDenom(true);
    p->SetShowSource(true);
    EXPECT_EQ(p->CaptionLabel().text(), QStringLiteral("Ventil=#7"));
    EXPECT_EQ(p->CaptionLabel().geometry().topLeft(), QPoint(10, 8));
}

TEST_F(PictureTest, ListingAndRecordFollowTheirOrder) {
    const auto& rows = RowsOf(TPictureDisplay::Properties());
    ASSERT_EQ(rows.size(), 30u);
    EXPECT_EQ(RowAt<TTitleRow>(0)->Label()->text(), QStringLiteral("Bildanzeige"));
    EXPECT_NE(RowAt<TChoiceBox>(5), nullptr);
    EXPECT_EQ(RowAt<TIntField>(10)->Label()->text(), QStringLiteral("Anzahl Bilder"));
    EXPECT_EQ(RowAt<TPictureFileField>(11)->Label()->text(), QStringLiteral("Bilddatei (=1)"));
    EXPECT_EQ(RowAt<TPictureFileField>(20)->Label()->text(), QStringLiteral("Bilddatei (=10)"));
    EXPECT_EQ(RowAt<TRealField>(22)->Label()->text(), QStringLiteral("Anfangswert"));
    EXPECT_NE(RowAt<TFontRow>(24), nullptr);
    EXPECT_EQ(rows[28]->height(), 220);

    New();
    const QStringList expected = {"PXSHEET",   "PXPICTURE", "denom",      "source",
                                  "showDenom", "showSource", "viewMode",  "position",
                                  "size",      "picQty",    "picFile1",   "init",
                                  "font",      "frameColor", "framewidth", ""};
    EXPECT_EQ(Keys(), expected);
    EXPECT_TRUE(ProjectText(Sheets, *fileRecords).contains("\r\nviewMode fixWidth\r\n"));
}

} // namespace
