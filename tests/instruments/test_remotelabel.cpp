/*
 * Checks a label that shows text received over a channel. The tests use the shared kind fixture
 * directly: they create a label, give it a source, build the dependencies and the refresh list,
 * then send text commands and refresh before reading what is shown. Wrapping is checked by
 * measuring the text and then looking for dark pixels in a grabbed image. The last tests cover the
 * listing, the record and loading, after which the label starts again with its default text.
 */
#include "KindFixture.h"
#include "RemoteLabel.h"
#include "ColorRows.h"
#include "NumberRows.h"
#include "TextRows.h"

#include <QFontMetrics>

namespace {

using RemoteLabelTest = KindTest<RemoteLabel>;

// The text area is the 200 x 50 element less a frame of 6 on each side, which leaves 188 x 38.
TEST_F(RemoteLabelTest, NewLabelShowsLeerWithTheKindDefaults) {
    RemoteLabel* r = makeNew();
    EXPECT_EQ(r->kind, 5);
    EXPECT_EQ(r->typeName, QStringLiteral("PXRemoteLabel"));
    EXPECT_EQ(r->sourceKind, SourceText);
    EXPECT_TRUE(r->cycleRefresh);
    EXPECT_EQ(r->size(), QSize(200, 50));
    EXPECT_EQ(r->shownText(), QStringLiteral("leer"));
    EXPECT_EQ(r->textRect(), QRect(6, 6, 188, 38));
    ElementFont f;
    f = r->elementFont();
    EXPECT_EQ(f.size, 12);
}

// Text is taken over exactly, with its spaces, and its bytes are read as UTF-8. An empty text is a
// real value that clears the label, which is different from the default that a reset brings back.
TEST_F(RemoteLabelTest, TextCommandsShowAsTheyArriveAtTheRefresh) {
    RemoteLabel* r = makeNew();
    r->setSource(QStringLiteral("#5"));
    buildChannelDependencies(sheets);
    sheets.buildRefreshList();

    const struct {
        const char* command;
        const char* shown;
    } steps[] = {
        {"#5SEins;", "Eins"},
        {"#5S  zwei  Leer ;", "  zwei  Leer "}, // no trimming
        {"#5S;", ""},
        {"#5F3;", ""}, // numbers do not reach a text input
        {"#6SAnders;", ""},
        {"#5S\xc3\xa4\xc3\xb6\xc3\xbc;", "\xc3\xa4\xc3\xb6\xc3\xbc"},
    };
    // The steps share one label. After the empty text, the number and the command for channel 6
    // have to leave it empty, so anything that got through would be seen.
    for (const auto& s : steps) {
        SCOPED_TRACE(s.command);
        channelStore().decodeLocked(s.command);
        sheets.refreshChangedElements();
        EXPECT_EQ(r->shownText(), QString::fromUtf8(s.shown));
    }

    // Between two refreshes only the last text counts; nothing shows before.
    channelStore().decodeLocked("#5SA;");
    channelStore().decodeLocked("#5SB;");
    // Still the text of the last step, since no refresh has run after the two commands.
    EXPECT_EQ(r->shownText(), QStringLiteral("\u00e4\u00f6\u00fc"));
    sheets.refreshChangedElements();
    EXPECT_EQ(r->shownText(), QStringLiteral("B"));

    r->resetValue();
    EXPECT_EQ(r->shownText(), QStringLiteral("leer"));
}

// A text cannot pass through a calculation, so #5+1 receives nothing although it names channel 5,
// and neither does an empty source. The label keeps its default instead of turning blank.
TEST_F(RemoteLabelTest, SourceThatIsNoSingleChannelReceivesNothing) {
    for (const char* source : {"#5+1", ""}) {
        SCOPED_TRACE(source);
        RemoteLabel* r = makeNew();
        r->setSource(QString::fromLatin1(source));
        buildChannelDependencies(sheets);
        sheets.buildRefreshList();
        channelStore().decodeLocked("#5SEins;");
        sheets.refreshChangedElements();
        EXPECT_EQ(r->shownText(), QStringLiteral("leer"));
        delete r;
    }
}

TEST_F(RemoteLabelTest, LongTextWrapsCentredInsideTheFrame) {
    RemoteLabel* r = makeNew();
    r->setText(QStringLiteral("Eine lange Meldung des Geräts über mehrere Zeilen"));
    // setText stores the text; the update makes it the shown one, which is measured below.
    r->updateDisplay();
    r->setSizeH(120);
    const QRect area = r->textRect();
    // The height is now 120 less twice the frame of 6, which gives 108.
    EXPECT_EQ(area, QRect(6, 6, 188, 108));
    ElementFont f;
    f = r->elementFont();
    const QFontMetrics m(f.toQFont());
    // Measured with the label's own font, flags and area, so the result should match the lines it
    // paints, whatever font is installed.
    const QRect used = m.boundingRect(area, RemoteLabel::textFlags, r->shownText());
    EXPECT_GT(used.height(), m.height()); // more than one line
    EXPECT_LE(used.width(), area.width());
    // Drawn: dark pixels in the upper and the lower part of the text.
    const QImage shot = r->grab().toImage();
    // Looks along one pixel row of the text area and stops at the first dark pixel. Lightness runs
    // from 0 to 255, so 100 separates the text from a light background.
    auto darkRow = [&](int Y) {
        for (int x = area.left(); x <= area.right(); ++x)
            if (QColor(shot.pixel(x, Y)).lightness() < 100)
                return true;
        return false;
    };
    // Both bands are one line high, the first at the top of the measured block and the second at
    // its bottom. Finding dark pixels in both shows that the wrapped lines were painted.
    bool top = false, bottom = false;
    for (int y = used.top(); y < used.top() + m.height(); ++y)
        top = top || darkRow(y);
    for (int y = used.bottom() - m.height(); y <= used.bottom(); ++y)
        bottom = bottom || darkRow(y);
    EXPECT_TRUE(top && bottom);

    // A new frame width takes effect at once.
    r->setFrameWidth(2);
    // 200 - 4 = 196 and 120 - 4 = 116.
    EXPECT_EQ(r->textRect(), QRect(2, 2, 196, 116));
}

TEST_F(RemoteLabelTest, ListingAndRecordFollowTheirOrder) {
    const auto& rows = rowsOf(RemoteLabel::properties());
    ASSERT_EQ(rows.size(), 15u);
    EXPECT_EQ(rowAt<TitleRow>(0)->label()->text(), QStringLiteral("Fernanzeige"));
    EXPECT_NE(rowAt<TextField>(2), nullptr);
    EXPECT_NE(rowAt<InputField>(3), nullptr);
    EXPECT_NE(rowAt<FontRow>(8), nullptr);
    EXPECT_EQ(rowAt<ColorRow>(9)->label()->text(), QStringLiteral("Hintergrundfarbe"));
    EXPECT_EQ(rows[13]->height(), 100);

    makeNew();
    // There is no key for the shown text, so a project stores how the label looks and where its
    // text comes from, but not the last message.
    const QStringList expected = {"PXSHEET",  "PXREMOTELABEL", "denom",      "source",
                                  "position", "size",          "font",       "bckGndColor",
                                  "frameColor", "framewidth",  ""};
    EXPECT_EQ(keys(), expected);
}

// The text set here must not survive the file: the loaded label shows the default, although the
// rest of the record is identical.
TEST_F(RemoteLabelTest, ProjectRoundTripsAndStartsAtLeer) {
    RemoteLabel* r = makeNew();
    r->setDenom(QStringLiteral("Meldung"));
    r->setSource(QStringLiteral("#25"));
    // The fields not set here keep the defaults of ElementFont, and the comparison at the end
    // covers the whole font.
    ElementFont f;
    f.size = 9;
    f.italic = true;
    f.color = 0x0000FF;
    r->setElementFont(f);
    r->setBackColor(0x00FFEE);
    r->setText(QStringLiteral("alt"));
    r->updateDisplay();
    const QByteArray before = projectText(sheets, *fileRecords);
    // Deletes the label, so r is not used after this point.
    resetToOneEmptySheet();
    FileLoad::loadProjectText(before, *fileRecords, sheets.current()->canvas());
    ASSERT_EQ(sheets.current()->elementList.size(), 1u);
    auto* loaded = static_cast<RemoteLabel*>(sheets.current()->elementList[0]);
    EXPECT_EQ(projectText(sheets, *fileRecords), before);
    EXPECT_EQ(loaded->shownText(), QStringLiteral("leer"));
    ElementFont g;
    g = loaded->elementFont();
    EXPECT_EQ(g, f);
}

} // namespace
