#include "KindFixture.h"
#include "RemoteLabel.h"
#include "ColorRows.h"
#include "NumberRows.h"
#include "TextRows.h"

#include <QFontMetrics>

namespace {

using RemoteLabelTest = KindTest<TRemoteLabel>;

TEST_F(RemoteLabelTest, NewLabelShowsLeerWithTheKindDefaults) {
    TRemoteLabel* r = New();
    EXPECT_EQ(r->Kind, 5);
    EXPECT_EQ(r->TypeName, QStringLiteral("PXRemoteLabel"));
    EXPECT_EQ(r->SourceKind, SourceText);
    EXPECT_TRUE(r->CycleRefresh);
    EXPECT_EQ(r->size(), QSize(200, 50));
    EXPECT_EQ(r->ShownText(), QStringLiteral("leer"));
    EXPECT_EQ(r->TextRect(), QRect(6, 6, 188, 38));
    TElementFont f;
    f = r->GetFont();
    EXPECT_EQ(f.Size, 12);
}

TEST_F(RemoteLabelTest, TextCommandsShowAsTheyArriveAtTheRefresh) {
    TRemoteLabel* r = New();
    r->SetSource(QStringLiteral("#5"));
    BuildChannelDependencies(Sheets);
    Sheets.BuildRefreshList();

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
    for (const auto& s : steps) {
        SCOPED_TRACE(s.command);
        ChannelStore().DecodeLocked(s.command);
        Sheets.RefreshChangedElements();
        EXPECT_EQ(r->ShownText(), QString::fromUtf8(s.shown));
    }

    // Between two refreshes only the last text counts; nothing shows before.
    ChannelStore().DecodeLocked("#5SA;");
    ChannelStore().DecodeLocked("#5SB;");
    EXPECT_EQ(r->ShownText(), QStringLiteral("\u00e4\u00f6\u00fc"));
    Sheets.RefreshChangedElements();
    EXPECT_EQ(r->ShownText(), QStringLiteral("B"));

    r->ResetValue();
    EXPECT_EQ(r->ShownText(), QStringLiteral("leer"));
}

TEST_F(RemoteLabelTest, SourceThatIsNoSingleChannelReceivesNothing) {
    for (const char* source : {"#5+1", ""}) {
        SCOPED_TRACE(source);
        TRemoteLabel* r = New();
        r->SetSource(QString::fromLatin1(source));
        BuildChannelDependencies(Sheets);
        Sheets.BuildRefreshList();
        ChannelStore().DecodeLocked("#5SEins;");
        Sheets.RefreshChangedElements();
        EXPECT_EQ(r->ShownText(), QStringLiteral("leer"));
        delete r;
    }
}

TEST_F(RemoteLabelTest, LongTextWrapsCentredInsideTheFrame) {
    TRemoteLabel* r = New();
    r->SetText(QStringLiteral("Eine lange Meldung des Geräts über mehrere Zeilen"));
    r->UpdateDisplay();
    r->SetSizeH(120);
    const QRect area = r->TextRect();
    EXPECT_EQ(area, QRect(6, 6, 188, 108));
    TElementFont f;
    f = r->GetFont();
    const QFontMetrics m(f.ToQFont());
    const QRect used = m.boundingRect(area, TRemoteLabel::TextFlags, r->ShownText());
    EXPECT_GT(used.height(), m.height()); // more than one line
    EXPECT_LE(used.width(), area.width());
    // Drawn: dark pixels in the upper and the lower part of the text.
    const QImage shot = r->grab().toImage();
    auto darkRow = [&](int Y) {
        for (int x = area.left(); x <= area.right(); ++x)
            if (QColor(shot.pixel(x, Y)).lightness() < 100)
                return true;
        return false;
    };
    bool top = false, bottom = false;
    for (int y = used.top(); y < used.top() + m.height(); ++y)
        top = top || darkRow(y);
    for (int y = used.bottom() - m.height(); y <= used.bottom(); ++y)
        bottom = bottom || darkRow(y);
    EXPECT_TRUE(top && bottom);

    // A new frame width takes effect at once.
    r->SetFrameWidth(2);
    EXPECT_EQ(r->TextRect(), QRect(2, 2, 196, 116));
}

TEST_F(RemoteLabelTest, ListingAndRecordFollowTheirOrder) {
    const auto& rows = RowsOf(TRemoteLabel::Properties());
    ASSERT_EQ(rows.size(), 15u);
    EXPECT_EQ(RowAt<TTitleRow>(0)->Label()->text(), QStringLiteral("Fernanzeige"));
    EXPECT_NE(RowAt<TTextField>(2), nullptr);
    EXPECT_NE(RowAt<TInputField>(3), nullptr);
    EXPECT_NE(RowAt<TFontRow>(8), nullptr);
    EXPECT_EQ(RowAt<TColorRow>(9)->Label()->text(), QStringLiteral("Hintergrundfarbe"));
    EXPECT_EQ(rows[13]->height(), 100);

    New();
    const QStringList expected = {"PXSHEET",  "PXREMOTELABEL", "denom",      "source",
                                  "position", "size",          "font",       "bckGndColor",
                                  "frameColor", "framewidth",  ""};
    EXPECT_EQ(Keys(), expected);
}

TEST_F(RemoteLabelTest, ProjectRoundTripsAndStartsAtLeer) {
    TRemoteLabel* r = New();
    r->SetDenom(QStringLiteral("Meldung"));
    r->SetSource(QStringLiteral("#25"));
    TElementFont f;
    f.Size = 9;
    f.Italic = true;
    f.Color = 0x0000FF;
    r->SetFont(f);
    r->SetBackColor(0x00FFEE);
    r->SetText(QStringLiteral("alt"));
    r->UpdateDisplay();
    const QByteArray before = ProjectText(Sheets, *fileRecords);
    ResetToOneEmptySheet();
    TFileLoad::LoadProjectText(before, *fileRecords, Sheets.Current()->Canvas());
    ASSERT_EQ(Sheets.Current()->ElementList.size(), 1u);
    auto* loaded = static_cast<TRemoteLabel*>(Sheets.Current()->ElementList[0]);
    EXPECT_EQ(ProjectText(Sheets, *fileRecords), before);
    EXPECT_EQ(loaded->ShownText(), QStringLiteral("leer"));
    TElementFont g;
    g = loaded->GetFont();
    EXPECT_EQ(g, f);
}

} // namespace
