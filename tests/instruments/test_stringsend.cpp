/*
 * Tests an element that holds a line of text and sends it to a device channel, for example as
 * #5STest12; for channel 5, on Enter or a click on its button. The sending tests build the
 * element, show the sheet, call run() and trigger a send, then compare the commands in ports with
 * the colours from indicators(). Green means sent, yellow not connected, red a refused text or an
 * unusable output. Reading with ports.take() empties the command list, while the colours add up
 * over a test. Other tests cover the pixel layout, the project record, cloning and the property
 * listing.
 */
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
    // This hides the base version, so gtest calls it instead and the base set-up has to be called
    // by hand, before fileRecords is used. Registering the kind adds it to the record table that
    // the key lookup, saving, loading and clone are handed below.
    static void SetUpTestSuite() {
        SendFixture::SetUpTestSuite();
        addKindRecord<TextSender>(*fileRecords);
    }
    // Callers follow this with run(), whose argument decides whether the device counts as
    // connected.
    TextSender* shown(const char* output, const QString& text) {
        auto* s = makeNew<TextSender>(output);
        s->setEditText(text);
        showSheet();
        return s;
    }
};

TEST_F(StringSendTest, NewOutputIsABoxWithASendButton) {
    auto* s = makeNew<TextSender>("");
    EXPECT_EQ(s->kind, 6);
    EXPECT_EQ(s->typeName, QStringLiteral("PXStringSend"));
    EXPECT_EQ(s->sourceKind, SourceOutput);
    EXPECT_FALSE(s->cycleRefresh);
    EXPECT_EQ(s->size(), QSize(200, 50));
    EXPECT_EQ(s->getBackColor(), clWhite);
    // The record key is the type name in capitals, so file and typeName spell it differently.
    EXPECT_EQ(recordKeyOf(*fileRecords, *s), "PXSTRINGSEND");
    EXPECT_EQ(s->propertyList().recordKey(), TextSender::properties().recordKey());
    EXPECT_TRUE(s->edit()->text().isEmpty());
    EXPECT_FALSE(s->edit()->hasFrame());
    EXPECT_TRUE(s->sendButton()->text().isEmpty());
    EXPECT_TRUE(s->captionLabel()->isHidden());
    Color c = 0;
    c = s->getEditColor();
    EXPECT_EQ(c, clDefault);

    // With a frame of 6 the box measures 200 - 12 by 50 - 12. The edit starts one pixel inside it
    // and leaves room for the square button: 188 - 38 - 1 = 149 wide.
    EXPECT_EQ(s->editBox()->geometry(), QRect(6, 6, 188, 38));
    EXPECT_EQ(s->edit()->geometry(), QRect(7, 7, 149, 36));
    // A square standing one pixel over the box at top, right and bottom.
    EXPECT_EQ(s->sendButton()->geometry(), QRect(155, 5, 40, 40));
    // The glyph leaves two pixels free on each side of the button: 40 - 4 = 36.
    EXPECT_EQ(s->glyph().size(), QSize(36, 36));
    EXPECT_EQ(s->sendButton()->iconSize(), QSize(36, 36));
    EXPECT_EQ(s->editBox()->palette().color(QPalette::Window), QColor(0x70, 0x70, 0x70));
}

TEST_F(StringSendTest, GlyphIsChevronsOnATransparentBackground) {
    const QImage& src = TextSender::glyphSource();
    EXPECT_EQ(src.size(), QSize(120, 120));
    EXPECT_EQ(src.pixelColor(0, 0), QColor(0xDD, 0xDD, 0xDD));
    // Scaling from 120 to 36 is a factor of 0.3, so this point lands on (12, 18), the pixel tested
    // in the small glyph below.
    EXPECT_EQ(src.pixelColor(40, 60), QColor(0x70, 0x70, 0x70)); // inside the first chevron
    const QImage g = TextSender::scaledGlyph(36);
    EXPECT_EQ(g.size(), QSize(36, 36));
    // The light grey background of the source picture turns fully transparent in the scaled one.
    EXPECT_EQ(qAlpha(g.pixel(0, 0)), 0);
    EXPECT_EQ(g.pixelColor(12, 18), QColor(0x70, 0x70, 0x70));
}

TEST_F(StringSendTest, FrameWidthAndSizeMoveTheParts) {
    auto* s = makeNew<TextSender>("");
    s->setFrameWidth(2);
    s->setSizeW(300);
    s->setSizeH(60);
    s->panelResize(); // hidden elements get no resize event
    // The same rule with a frame of 2: the box is 300 - 4 by 60 - 4, and the button is 56 + 2 = 58
    // square with its left edge at 2 + 296 - 56 - 1 = 241.
    EXPECT_EQ(s->editBox()->geometry(), QRect(2, 2, 296, 56));
    EXPECT_EQ(s->edit()->geometry(), QRect(3, 3, 239, 54));
    EXPECT_EQ(s->sendButton()->geometry(), QRect(241, 1, 58, 58));
    EXPECT_EQ(s->glyph().size(), QSize(54, 54));
}

// The caption takes its height from the box, and the element stays 200 by 50. One element goes
// through the four combinations in turn, so the last row also shows that the layout without a
// caption comes back.
TEST_F(StringSendTest, CaptionLineSitsAboveTheBoxInsideTheSameSize) {
    auto* s = makeNew<TextSender>("#5");
    s->setDenom(QStringLiteral("Pumpe"));
    const int h = s->captionLabel()->fontMetrics().height();
    const struct {
        bool name, source;
        // The name is followed by a space even when no source comes after it.
        const char* caption;
    } cases[] = {
        {true, false, "Pumpe "},
        {false, true, "=> #5"},
        {true, true, "Pumpe => #5"},
        {false, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        s->setShowName(c.name);
        s->setShowSource(c.source);
        const bool shown = c.name || c.source;
        EXPECT_EQ(s->captionLabel()->text(), QString::fromUtf8(c.caption));
        EXPECT_EQ(s->captionLabel()->isHidden(), !shown);
        EXPECT_EQ(s->captionHeight(), shown ? h : 0);
        EXPECT_EQ(s->size(), QSize(200, 50));
        // For a font height of 15 the box would start at 26 and be 50 - 26 - 6 = 18 high, which
        // makes the button 20 square. The button shrinks with the box because its size is taken
        // from the box height.
        const int top = shown ? 6 + h + 5 : 6;
        const int boxH = 50 - top - 6;
        EXPECT_EQ(s->editBox()->geometry(), QRect(6, top, 188, boxH));
        EXPECT_EQ(s->edit()->geometry(), QRect(7, top + 1, 188 - boxH - 1, boxH - 2));
        EXPECT_EQ(s->sendButton()->geometry(), QRect(6 + 188 - boxH - 1, top - 1, boxH + 2, boxH + 2));
        if (shown) {
            // The label sits 6 to the right of the frame's inner corner and 3 below it, and is 200
            // - 12 - 6 = 182 wide.
            EXPECT_EQ(s->captionLabel()->geometry(), QRect(12, 9, 182, h));
        }
    }
}

// Enter in the box sends the text as it stands; the box keeps it. A text
// the device would misread is refused, and the box's tooltip says why.
TEST_F(StringSendTest, EnterSendsTheTextUnchanged) {
    enum { Fine, Semicolon, TooLong };
    // The limit counts the whole command in UTF-8 bytes. #5S, 251 characters and the closing
    // semicolon make 255 and pass, 252 characters do not. #999S is two longer, so there the text
    // may have 249. The last row has only 126 characters, but they take 252 bytes and make a
    // command of 256.
    const struct {
        QString text;
        // The channel is sent as a plain number, so #005 goes out as #5. Two channels or an empty
        // output give no command and a red indicator, although the text is fine.
        const char* output;
        bool connected;
        Commands sent;
        Color indicator;
        // Kept apart from the colour because the two are independent: a refused text has its
        // reason in the tooltip even when the missing connection makes the indicator yellow.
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
        // Cut to 20 characters so that the texts of about 250 do not flood the trace.
        SCOPED_TRACE(c.text.left(20).toStdString() + " -> " + c.output);
        auto* s = shown(c.output, c.text);
        run(c.connected);
        s->edit()->setFocus();
        QTest::keyClick(s->edit(), Qt::Key_Return);
        EXPECT_EQ(ports.take(), c.sent);
        EXPECT_EQ(indicators(s), std::vector<Color>{c.indicator});
        EXPECT_EQ(s->edit()->text(), c.text);
        const QString tip = s->edit()->toolTip();
        // Both refusals share this beginning; the two checks after it tell the reasons apart.
        EXPECT_EQ(tip.startsWith(QStringLiteral("Nicht gesendet: ")), c.refusal != Fine);
        EXPECT_EQ(tip.contains(QStringLiteral("\";\"")), c.refusal == Semicolon);
        EXPECT_EQ(tip.contains(QStringLiteral("255 Zeichen")), c.refusal == TooLong);
        // A new element for the next case means its indicator list starts empty.
        delete s;
    }
}

TEST_F(StringSendTest, ButtonAndKeypadEnterSendToo) {
    auto* s = shown("#25", QStringLiteral("Test"));
    run();
    QTest::mouseClick(s->sendButton(), Qt::LeftButton);
    s->edit()->setFocus();
    QTest::keyClick(s->edit(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(ports.take(), (Commands{"#25STest;", "#25STest;"}));
    EXPECT_EQ(indicators(s), (std::vector<Color>{clGreen, clGreen}));
    // Enter goes no further than the box.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    // The event is built by hand because QTest::keyClick gives nothing back to ask whether it was
    // accepted. Left unaccepted, a key event would go on to the parent widget.
    QApplication::sendEvent(s->edit(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    EXPECT_EQ(ports.take(), Commands{"#25STest;"});
    EXPECT_EQ(s->edit()->text(), QStringLiteral("Test"));
    // The output #25 enters the element as a writer of channel 25.
    EXPECT_TRUE(channelStore().channels[25].writers.contains(s));
}

// The tooltip follows the text while it is typed, before any run has started: empty after ab,
// filled after ab;c, and empty again once the semicolon is gone.
TEST_F(StringSendTest, TypedSemicolonIsExplainedInTheTooltip) {
    auto* s = shown("#5", QString());
    s->edit()->setFocus();
    QTest::keyClicks(s->edit(), QStringLiteral("ab"));
    EXPECT_TRUE(s->edit()->toolTip().isEmpty());
    QTest::keyClicks(s->edit(), QStringLiteral(";c"));
    EXPECT_TRUE(s->edit()->toolTip().contains(QStringLiteral("Nicht gesendet")));
    EXPECT_TRUE(s->edit()->toolTip().contains(QStringLiteral("\";\"")));
    run();
    QTest::keyClick(s->edit(), Qt::Key_Return);
    EXPECT_TRUE(ports.commands.empty());
    // The cursor stands behind the c, so one step left and a Backspace remove the semicolon and
    // leave abc.
    QTest::keyClick(s->edit(), Qt::Key_Left);
    QTest::keyClick(s->edit(), Qt::Key_Backspace);
    EXPECT_TRUE(s->edit()->toolTip().isEmpty());
    QTest::keyClick(s->edit(), Qt::Key_Return);
    EXPECT_EQ(ports.take(), Commands{"#5Sabc;"});
    // Red comes from the refused Enter, green from the one after the correction.
    EXPECT_EQ(indicators(s), (std::vector<Color>{clRed, clGreen}));
}

// Gives element i values that differ from those of its neighbours, so that mixed-up records or
// fields show. Element 2 gets a text with a leading space and a semicolon, which has to survive
// the file although it cannot be sent.
void configure(TextSender* s, int i) {
    s->setDenom(QStringLiteral("Text %1").arg(i));
    s->setSource(QStringLiteral("#%1").arg(i + 1));
    s->setShowName(i % 2 == 0);
    s->setShowSource(i > 0);
    s->setPosX(10 * i);
    s->setPosY(60 * i);
    s->setSizeW(210 + i);
    s->setSizeH(60 + i);
    ElementFont f;
    f.size = 11 + i;
    f.color = 0x00FF00;
    f.italic = true;
    s->setElementFont(f);
    s->setBackColor(0x101010 * (i + 1));
    // Element 0 is left out so that it stays on clDefault. Color keeps red in the low byte, so
    // 0x00FFFF is red plus green, the yellow expected after loading.
    if (i > 0)
        s->setEditColor(0x00FFFF);
    s->setFrameColor(0x202020 * (i + 1));
    s->setFrameWidth(4 + i);
    s->setEditText(i == 2 ? QStringLiteral(" a;b") : QStringLiteral("Wert %1").arg(i));
}

TEST_F(StringSendTest, RecordKeepsTheTextAndTheDefaultBoxColour) {
    for (int i = 0; i < 3; ++i)
        configure(makeNew<TextSender>(""), i);
    const QByteArray before = projectText(sheets, *fileRecords);
    QStringList keys;
    // One line stands before the first record; the next 13 are its key and twelve properties.
    // trimmed() removes the carriage return that splitting at the line feed leaves behind.
    for (const QByteArray& l : before.split('\n').mid(1, 13))
        keys << QString::fromUtf8(l.trimmed().split(' ').first());
    EXPECT_EQ(keys, (QStringList{"PXSTRINGSEND", "denom", "source", "showName", "showSource",
                                 "position", "size", "font", "bckGndColor", "editBackColor",
                                 "frameColor", "framewidth", "edittext"}));
    // The default colour is written as a marker value and not as the colour it stands for at the
    // moment, so a loaded element takes the palette of the running application.
    EXPECT_TRUE(before.contains("editBackColor $20000000\r\n"));
    EXPECT_TRUE(before.contains("edittext \"Wert 1\"\r\n"));

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString projectFile = dir.filePath(QStringLiteral("text.tlrx"));
    ASSERT_TRUE(saveProjectFile(projectFile, sheets, *fileRecords).ok);
    // With the sheet emptied, the elements examined below have to come from the file.
    sheets.current()->clearElements();
    sheets.firstPending = true;
    ASSERT_TRUE(loadProjectFile(sheets, projectFile, *fileRecords));
    ASSERT_EQ(sheets.current()->elementList.size(), 3u);
    // Writing the loaded elements again has to give the same bytes, which also covers the fields
    // not looked at one by one.
    EXPECT_EQ(projectText(sheets, *fileRecords), before);

    auto* first = static_cast<TextSender*>(sheets.current()->elementList[0]);
    EXPECT_EQ(first->edit()->palette().color(QPalette::Base),
              QGuiApplication::palette().color(QPalette::Base));
    auto* second = static_cast<TextSender*>(sheets.current()->elementList[1]);
    EXPECT_EQ(second->edit()->text(), QStringLiteral("Wert 1"));
    EXPECT_EQ(second->edit()->palette().color(QPalette::Base), QColor(Qt::yellow));
    EXPECT_EQ(second->edit()->font().pointSize(), 12);
    EXPECT_TRUE(second->edit()->font().italic());

    // A loaded text is checked like a typed one.
    auto* third = static_cast<TextSender*>(sheets.current()->elementList[2]);
    EXPECT_EQ(third->edit()->text(), QStringLiteral(" a;b"));
    EXPECT_FALSE(third->edit()->toolTip().isEmpty());
    showSheet();
    run();
    // Nobody typed into this box, so the refusal rests on the text that loading put there.
    QTest::mouseClick(third->sendButton(), Qt::LeftButton);
    EXPECT_TRUE(ports.commands.empty());
    EXPECT_EQ(indicators(third), std::vector<Color>{clRed});
}

// Element 1 shows its source but not its name, hence the caption => #2. Changing the copy's text
// at the end must leave the first element's text alone, so the two may not share an edit box.
TEST_F(StringSendTest, CopyTakesTextAndLook) {
    auto* s = makeNew<TextSender>("");
    configure(s, 1);
    auto* c = static_cast<TextSender*>(s->clone(sheets.current()->canvas(), *fileRecords));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->edit()->text(), QStringLiteral("Wert 1"));
    EXPECT_EQ(c->source, QStringLiteral("#2"));
    EXPECT_EQ(c->captionLabel()->text(), QStringLiteral("=> #2"));
    EXPECT_EQ(c->editBox()->geometry(), s->editBox()->geometry());
    Color col = 0;
    col = c->getEditColor();
    EXPECT_EQ(col, 0x00FFFF);
    c->setEditText(QStringLiteral("anders"));
    EXPECT_EQ(s->edit()->text(), QStringLiteral("Wert 1"));
}

// The text to send is entered in the element's own box and is not offered in the listing. Rows are
// found by index, so a property added or moved ahead of them shifts the numbers used here.
TEST_F(StringSendTest, ListingHasNoRowForTheText) {
    const auto& rows = rowsOf(TextSender::properties());
    ASSERT_EQ(rows.size(), 16u);
    EXPECT_EQ(static_cast<TitleRow*>(rows[0])->label()->text(), QStringLiteral("Zeichenausgabe"));
    auto* out = dynamic_cast<OutputChoiceField*>(rows[3]);
    auto* editColour = dynamic_cast<ColorRow*>(rows[10]);
    // A row of another type gives null here, and the assertion stops the test before the pointers
    // are used.
    ASSERT_TRUE(out && editColour);
    EXPECT_EQ(out->palette().color(QPalette::Window), QColor(0xDC, 0xED, 0xFE));
    EXPECT_EQ(editColour->label()->text(), QStringLiteral("Farbe Schriftfeld"));
    EXPECT_NE(dynamic_cast<DescriptionRow*>(rows[14]), nullptr);
    // Goes through all rows, so a text row fails the test wherever it stands, and the message
    // names it by its label.
    for (const PropertyRow* r : rows)
        if (auto* z = dynamic_cast<const TextField*>(r))
            ADD_FAILURE() << z->label()->text().toStdString();
}

} // namespace
