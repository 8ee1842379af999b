#include "SendFixture.h"
#include "ProjectReader.h"
#include "TextSender.h"
#include "ProjectRecords.h"
#include "ColorRows.h"
#include "TextRows.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

using Commands = std::vector<std::string>;

class StringSendTest : public SendFixture {
protected:
    static void SetUpTestSuite() {
        SendFixture::SetUpTestSuite();
        AddKindRecord<TTextSender>(*fileRecords);
    }
    TTextSender* Shown(const char* Output, const QString& Text) {
        auto* s = New<TTextSender>(Output);
        s->SetEditText(Text);
        ShowSheet();
        return s;
    }
};

TEST_F(StringSendTest, NewOutputIsABoxWithASendButton) {
    auto* s = New<TTextSender>("");
    EXPECT_EQ(s->Kind, 6);
    EXPECT_EQ(s->TypeName, QStringLiteral("PXStringSend"));
    EXPECT_EQ(s->SourceKind, SourceOutput);
    EXPECT_FALSE(s->CycleRefresh);
    EXPECT_EQ(s->size(), QSize(200, 50));
    EXPECT_EQ(s->GetBackColor(), clWhite);
    EXPECT_EQ(RecordKeyOf(*fileRecords, *s), "PXSTRINGSEND");
    EXPECT_EQ(s->PropertyList().RecordKey(), TTextSender::Properties().RecordKey());
    EXPECT_TRUE(s->Edit()->text().isEmpty());
    EXPECT_FALSE(s->Edit()->hasFrame());
    EXPECT_TRUE(s->SendButton()->text().isEmpty());
    EXPECT_TRUE(s->CaptionLabel()->isHidden());
    TColor c = 0;
    c = s->GetEditColor();
    EXPECT_EQ(c, clDefault);

    EXPECT_EQ(s->EditBox()->geometry(), QRect(6, 6, 188, 38));
    EXPECT_EQ(s->Edit()->geometry(), QRect(7, 7, 149, 36));
    // A square standing one pixel over the box at top, right and bottom.
    EXPECT_EQ(s->SendButton()->geometry(), QRect(155, 5, 40, 40));
    EXPECT_EQ(s->Glyph().size(), QSize(36, 36));
    EXPECT_EQ(s->SendButton()->iconSize(), QSize(36, 36));
    EXPECT_EQ(s->EditBox()->palette().color(QPalette::Window), QColor(0x70, 0x70, 0x70));
}

TEST_F(StringSendTest, GlyphIsChevronsOnATransparentBackground) {
    const QImage& src = TTextSender::GlyphSource();
    EXPECT_EQ(src.size(), QSize(120, 120));
    EXPECT_EQ(src.pixelColor(0, 0), QColor(0xDD, 0xDD, 0xDD));
    EXPECT_EQ(src.pixelColor(40, 60), QColor(0x70, 0x70, 0x70)); // inside the first chevron
    const QImage g = TTextSender::ScaledGlyph(36);
    EXPECT_EQ(g.size(), QSize(36, 36));
    EXPECT_EQ(qAlpha(g.pixel(0, 0)), 0);
    EXPECT_EQ(g.pixelColor(12, 18), QColor(0x70, 0x70, 0x70));
}

TEST_F(StringSendTest, FrameWidthAndSizeMoveTheParts) {
    auto* s = New<TTextSender>("");
    s->SetFrameWidth(2);
    s->SetSizeW(300);
    s->SetSizeH(60);
    s->PanelResize(); // hidden elements get no resize event
    EXPECT_EQ(s->EditBox()->geometry(), QRect(2, 2, 296, 56));
    EXPECT_EQ(s->Edit()->geometry(), QRect(3, 3, 239, 54));
    EXPECT_EQ(s->SendButton()->geometry(), QRect(241, 1, 58, 58));
    EXPECT_EQ(s->Glyph().size(), QSize(54, 54));
}

TEST_F(StringSendTest, CaptionLineSitsAboveTheBoxInsideTheSameSize) {
    auto* s = New<TTextSender>("#5");
    s->SetDenom(QStringLiteral("Pumpe"));
    const int h = s->CaptionLabel()->fontMetrics().height();
    const struct {
        bool name, source;
        const char* caption;
    } cases[] = {
        {true, false, "Pumpe "},
        {false, true, "=> #5"},
        {true, true, "Pumpe => #5"},
        {false, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        s->SetShowName(c.name);
        s->SetShowSource(c.source);
        const bool shown = c.name || c.source;
        EXPECT_EQ(s->CaptionLabel()->text(), QString::fromUtf8(c.caption));
        EXPECT_EQ(s->CaptionLabel()->isHidden(), !shown);
        EXPECT_EQ(s->CaptionHeight(), shown ? h : 0);
        EXPECT_EQ(s->size(), QSize(200, 50));
        const int top = shown ? 6 + h + 5 : 6;
        const int boxH = 50 - top - 6;
        EXPECT_EQ(s->EditBox()->geometry(), QRect(6, top, 188, boxH));
        EXPECT_EQ(s->Edit()->geometry(), QRect(7, top + 1, 188 - boxH - 1, boxH - 2));
        EXPECT_EQ(s->SendButton()->geometry(), QRect(6 + 188 - boxH - 1, top - 1, boxH + 2, boxH + 2));
        if (shown) {
            EXPECT_EQ(s->CaptionLabel()->geometry(), QRect(12, 9, 182, h));
        }
    }
}

// Enter in the box sends the text as it stands; the box keeps it. A text
// the device would misread is refused, and the box's tooltip says why.
TEST_F(StringSendTest, EnterSendsTheTextUnchanged) {
    enum { Fine, Semicolon, TooLong };
    const struct {
        QString text;
        const char* output;
        bool connected;
        Commands sent;
        TColor indicator;
        int refusal;
    } cases[] = {
        {QStringLiteral("Test12"), "#5", true, {"#5STest12;"}, clGreen, Fine},
        {QString(), "#5", true, {"#5S;"}, clGreen, Fine},
        {QStringLiteral("  a b "), "#5", true, {"#5S  a b ;"}, clGreen, Fine},
        {QStringLiteral("#7F1"), "#005", true, {"#5S#7F1;"}, clGreen, Fine},
        {QStringLiteral("Größe"), "#5", true, {"#5SGr\xc3\xb6\xc3\x9f" "e;"}, clGreen, Fine},
        {QStringLiteral("Test12"), "#5", false, {}, clYellow, Fine},
        {QStringLiteral("Test12"), "#5;#6", true, {}, clRed, Fine},
        {QStringLiteral("Test12"), "", true, {}, clRed, Fine},
        // ";" would end the command early and start a second one.
        {QStringLiteral("ab;cd"), "#5", true, {}, clRed, Semicolon},
        {QStringLiteral(";"), "#5", true, {}, clRed, Semicolon},
        {QStringLiteral("ab;cd"), "#5", false, {}, clYellow, Semicolon},
        // A device takes commands of up to 255 characters.
        {QString(251, QLatin1Char('x')), "#5", true, {"#5S" + std::string(251, 'x') + ";"},
         clGreen, Fine},
        {QString(252, QLatin1Char('x')), "#5", true, {}, clRed, TooLong},
        {QString(249, QLatin1Char('x')), "#999", true, {"#999S" + std::string(249, 'x') + ";"},
         clGreen, Fine},
        {QString(250, QLatin1Char('x')), "#999", true, {}, clRed, TooLong},
        {QString(126, QChar(0xFC)), "#5", true, {}, clRed, TooLong}, // 252 bytes as UTF-8
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.left(20).toStdString() + " -> " + c.output);
        auto* s = Shown(c.output, c.text);
        Run(c.connected);
        s->Edit()->setFocus();
        QTest::keyClick(s->Edit(), Qt::Key_Return);
        EXPECT_EQ(ports.Take(), c.sent);
        EXPECT_EQ(Indicators(s), std::vector<TColor>{c.indicator});
        EXPECT_EQ(s->Edit()->text(), c.text);
        const QString tip = s->Edit()->toolTip();
        EXPECT_EQ(tip.startsWith(QStringLiteral("Nicht gesendet: ")), c.refusal != Fine);
        EXPECT_EQ(tip.contains(QStringLiteral("\";\"")), c.refusal == Semicolon);
        EXPECT_EQ(tip.contains(QStringLiteral("255 Zeichen")), c.refusal == TooLong);
        delete s;
    }
}

TEST_F(StringSendTest, ButtonAndKeypadEnterSendToo) {
    auto* s = Shown("#25", QStringLiteral("Test"));
    Run();
    QTest::mouseClick(s->SendButton(), Qt::LeftButton);
    s->Edit()->setFocus();
    QTest::keyClick(s->Edit(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(ports.Take(), (Commands{"#25STest;", "#25STest;"}));
    EXPECT_EQ(Indicators(s), (std::vector<TColor>{clGreen, clGreen}));
    // Enter goes no further than the box.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(s->Edit(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    EXPECT_EQ(ports.Take(), Commands{"#25STest;"});
    EXPECT_EQ(s->Edit()->text(), QStringLiteral("Test"));
    EXPECT_TRUE(ChannelStore().Channels[25].Writers.Contains(s));
}

TEST_F(StringSendTest, TypedSemicolonIsExplainedInTheTooltip) {
    auto* s = Shown("#5", QString());
    s->Edit()->setFocus();
    QTest::keyClicks(s->Edit(), QStringLiteral("ab"));
    EXPECT_TRUE(s->Edit()->toolTip().isEmpty());
    QTest::keyClicks(s->Edit(), QStringLiteral(";c"));
    EXPECT_TRUE(s->Edit()->toolTip().contains(QStringLiteral("Nicht gesendet")));
    EXPECT_TRUE(s->Edit()->toolTip().contains(QStringLiteral("\";\"")));
    Run();
    QTest::keyClick(s->Edit(), Qt::Key_Return);
    EXPECT_TRUE(ports.commands.empty());
    QTest::keyClick(s->Edit(), Qt::Key_Left);
    QTest::keyClick(s->Edit(), Qt::Key_Backspace);
    EXPECT_TRUE(s->Edit()->toolTip().isEmpty());
    QTest::keyClick(s->Edit(), Qt::Key_Return);
    EXPECT_EQ(ports.Take(), Commands{"#5Sabc;"});
    EXPECT_EQ(Indicators(s), (std::vector<TColor>{clRed, clGreen}));
}

void Configure(TTextSender* s, int i) {
    s->SetDenom(QStringLiteral("Text %1").arg(i));
    s->SetSource(QStringLiteral("#%1").arg(i + 1));
    s->SetShowName(i % 2 == 0);
    s->SetShowSource(i > 0);
    s->SetPosX(10 * i);
    s->SetPosY(60 * i);
    s->SetSizeW(210 + i);
    s->SetSizeH(60 + i);
    TElementFont f;
    f.Size = 11 + i;
    f.Color = 0x00FF00;
    f.Italic = true;
    s->SetFont(f);
    s->SetBackColor(0x101010 * (i + 1));
    if (i > 0)
        s->SetEditColor(0x00FFFF);
    s->SetFrameColor(0x202020 * (i + 1));
    s->SetFrameWidth(4 + i);
    s->SetEditText(i == 2 ? QStringLiteral(" a;b") : QStringLiteral("Wert %1").arg(i));
}

TEST_F(StringSendTest, RecordKeepsTheTextAndTheDefaultBoxColour) {
    for (int i = 0; i < 3; ++i)
        Configure(New<TTextSender>(""), i);
    const QByteArray before = ProjectText(Sheets, *fileRecords);
    QStringList keys;
    for (const QByteArray& l : before.split('\n').mid(1, 13))
        keys << QString::fromUtf8(l.trimmed().split(' ').first());
    EXPECT_EQ(keys, (QStringList{"PXSTRINGSEND", "denom", "source", "showName", "showSource",
                                 "position", "size", "font", "bckGndColor", "editBackColor",
                                 "frameColor", "framewidth", "edittext"}));
    EXPECT_TRUE(before.contains("editBackColor $20000000\r\n"));
    EXPECT_TRUE(before.contains("edittext \"Wert 1\"\r\n"));

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString projectFile = dir.filePath(QStringLiteral("text.tlrx"));
    ASSERT_TRUE(SaveProjectFile(projectFile, Sheets, *fileRecords).Ok);
    Sheets.Current()->ClearElements();
    Sheets.FirstPending = true;
    ASSERT_TRUE(LoadProjectFile(Sheets, projectFile, *fileRecords));
    ASSERT_EQ(Sheets.Current()->ElementList.size(), 3u);
    EXPECT_EQ(ProjectText(Sheets, *fileRecords), before);

    auto* first = static_cast<TTextSender*>(Sheets.Current()->ElementList[0]);
    EXPECT_EQ(first->Edit()->palette().color(QPalette::Base),
              QGuiApplication::palette().color(QPalette::Base));
    auto* second = static_cast<TTextSender*>(Sheets.Current()->ElementList[1]);
    EXPECT_EQ(second->Edit()->text(), QStringLiteral("Wert 1"));
    EXPECT_EQ(second->Edit()->palette().color(QPalette::Base), QColor(Qt::yellow));
    EXPECT_EQ(second->Edit()->font().pointSize(), 12);
    EXPECT_TRUE(second->Edit()->font().italic());

    // A loaded text is checked like a typed one.
    auto* third = static_cast<TTextSender*>(Sheets.Current()->ElementList[2]);
    EXPECT_EQ(third->Edit()->text(), QStringLiteral(" a;b"));
    EXPECT_FALSE(third->Edit()->toolTip().isEmpty());
    ShowSheet();
    Run();
    QTest::mouseClick(third->SendButton(), Qt::LeftButton);
    EXPECT_TRUE(ports.commands.empty());
    EXPECT_EQ(Indicators(third), std::vector<TColor>{clRed});
}

TEST_F(StringSendTest, CopyTakesTextAndLook) {
    auto* s = New<TTextSender>("");
    Configure(s, 1);
    auto* c = static_cast<TTextSender*>(s->Clone(Sheets.Current()->Canvas(), *fileRecords));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Edit()->text(), QStringLiteral("Wert 1"));
    EXPECT_EQ(c->Source, QStringLiteral("#2"));
    EXPECT_EQ(c->CaptionLabel()->text(), QStringLiteral("=> #2"));
    EXPECT_EQ(c->EditBox()->geometry(), s->EditBox()->geometry());
    TColor col = 0;
    col = c->GetEditColor();
    EXPECT_EQ(col, 0x00FFFF);
    c->SetEditText(QStringLiteral("anders"));
    EXPECT_EQ(s->Edit()->text(), QStringLiteral("Wert 1"));
}

TEST_F(StringSendTest, ListingHasNoRowForTheText) {
    const auto& rows = RowsOf(TTextSender::Properties());
    ASSERT_EQ(rows.size(), 16u);
    EXPECT_EQ(static_cast<TTitleRow*>(rows[0])->Label()->text(), QStringLiteral("Zeichenausgabe"));
    auto* out = dynamic_cast<TOutputChoiceField*>(rows[3]);
    auto* editColour = dynamic_cast<TColorRow*>(rows[10]);
    ASSERT_TRUE(out && editColour);
    EXPECT_EQ(out->palette().color(QPalette::Window), QColor(0xDC, 0xED, 0xFE));
    EXPECT_EQ(editColour->Label()->text(), QStringLiteral("Farbe Schriftfeld"));
    EXPECT_NE(dynamic_cast<TDescriptionRow*>(rows[14]), nullptr);
    for (const TPropertyRow* r : rows)
        if (auto* z = dynamic_cast<const TTextField*>(r))
            ADD_FAILURE() << z->Label()->text().toStdString();
}

} // namespace
