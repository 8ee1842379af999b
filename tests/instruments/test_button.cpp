/*
 * Checks a push button that sends 1 to a channel on a click or, in on-off mode, 1 on the press and
 * 0 when the press ends. A test makes a button, shows the sheet where focus or window activation
 * matters, and calls run, which compiles the output into a channel and sets the connected flag.
 * Mouse and key events then drive the button, and the fixture's recording ports hold the commands
 * that went out. Coloured indicators on the button tell the outcome: green for sent, yellow for
 * not sent, red for an unusable output. Further tests cover caption, project text, copying and the
 * property editor.
 */
#include "SendFixture.h"
#include "ProjectReader.h"
#include "PushButton.h"
#include "ProjectRecords.h"
#include "TextRows.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace {

using Commands = std::vector<std::string>;

class ButtonTest : public SendFixture {
protected:
    // This hides the fixture's function of the same name, so it has to call that one first: it
    // creates the records to which the button's kind is added.
    static void SetUpTestSuite() {
        SendFixture::SetUpTestSuite();
        addKindRecord<PushButton>(*fileRecords);
    }
    // A shown button with output Output; in "Ein-Aus-Signal" mode if onOff.
    PushButton* shown(const char* output, bool onOff = false) {
        // The mode is set before the sheet is shown. The output is not compiled yet, so a test
        // calls run afterwards and before it presses anything.
        auto* b = makeNew<PushButton>(output);
        b->setDoubleNotify(onOff);
        showSheet();
        return b;
    }
};

TEST_F(ButtonTest, NewButtonIsAGreyPanelWithAStartButton) {
    auto* b = makeNew<PushButton>("");
    EXPECT_EQ(b->kind, 8);
    EXPECT_EQ(b->typeName, QStringLiteral("PXButton"));
    EXPECT_EQ(b->sourceKind, SourceOutput);
    EXPECT_FALSE(b->cycleRefresh);
    EXPECT_EQ(b->size(), QSize(100, 50));
    EXPECT_EQ(b->getBackColor(), 0x707070);
    EXPECT_EQ(b->frameWidth, 6);
    EXPECT_EQ(b->frameColor, clSilver);
    EXPECT_EQ(recordKeyOf(*fileRecords, *b), "PXBUTTON");
    EXPECT_EQ(b->propertyList().recordKey(), PushButton::properties().recordKey());
    // Over the frame's inner edge by one pixel all round.
    EXPECT_EQ(b->button()->geometry(), QRect(5, 5, 90, 40));
    // With a frame of 2 the button starts at 2 - 1 = 1 and is 100 - 4 + 2 = 98 wide and 50 - 4 + 2
    // = 48 high.
    b->setFrameWidth(2);
    EXPECT_EQ(b->button()->geometry(), QRect(1, 1, 98, 48));
    bool on = true;
    on = b->getDoubleNotify();
    EXPECT_FALSE(on);
}

TEST_F(ButtonTest, CaptionShowsNameAndOutputAsChosen) {
    auto* b = static_cast<PushButton*>(Element::make<PushButton>(sheets.current()->canvas()));
    // Until the first change of name, output or either flag.
    EXPECT_EQ(b->button()->text(), QStringLiteral("Start"));
    // The output is shown with an equals sign before it, and a space separates it from the name if
    // both are shown. With neither flag the caption is empty. An ampersand in a name is doubled
    // because a single one would mark a shortcut letter in a Qt button.
    const struct {
        bool name, source;
        const char* denom;
        const char* caption;
    } cases[] = {
        {false, false, "Pumpe", ""},          {true, false, "Pumpe", "Pumpe"},
        {false, true, "Pumpe", "=#5"},        {true, true, "Pumpe", "Pumpe =#5"},
        {true, false, "Ein & Aus", "Ein && Aus"}, // shown as "Ein & Aus"
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        b->setDenom(QString::fromUtf8(c.denom));
        b->setSource(QStringLiteral("#5"));
        b->setShowDenom(c.name);
        b->setShowSource(c.source);
        EXPECT_EQ(b->button()->text(), QString::fromUtf8(c.caption));
    }
}

// A click in the normal mode: the command, the indicator, the writer list.
TEST_F(ButtonTest, ClickSendsOneOrTellsWhyNot) {
    // Red means that the output is not a plain channel: it is empty, a formula or a name. Yellow
    // means that the channel is valid but nothing was sent, either without a connection or because
    // the ports refused.
    const struct {
        const char* output;
        bool connected, portsAccept;
        Commands sent;
        Color indicator;
    } cases[] = {
        {"#5", true, true, {"#5F1;"}, clGreen},
        {"#05", true, true, {"#5F1;"}, clGreen},   // no leading zeros
        {"#999", true, true, {"#999F1;"}, clGreen},
        {"#5", false, true, {}, clYellow},          // not connected
        {"#5", true, false, {}, clYellow},          // every port refused it
        {"", true, true, {}, clRed},
        {"#5+1", true, true, {}, clRed},
        {"Pumpe", true, true, {}, clRed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.output);
        auto* b = shown(c.output);
        // The output is compiled here, after it was set; the connected flag decides whether the
        // case runs online.
        run(c.connected);
        ports.accept = c.portsAccept;
        QTest::mousePress(b->button(), Qt::LeftButton);
        EXPECT_TRUE(ports.commands.empty()) << "nothing on the press";
        QTest::mouseRelease(b->button(), Qt::LeftButton);
        EXPECT_EQ(ports.commands, c.sent);
        EXPECT_EQ(indicators(b), std::vector<Color>{c.indicator});
        // The ports record a channel just when they accept a command, so there is nothing to
        // compare in the cases that send nothing.
        if (!c.sent.empty()) {
            EXPECT_EQ(ports.channels, std::vector<int>{b->outChannel});
        }
        // The ports are shared by all cases of the loop, so their record is emptied before the
        // next one.
        ports.take();
        delete b;
        channelStore().connected.store(false);
    }
}

TEST_F(ButtonTest, OutputIsWrittenNotRead) {
    auto* b = makeNew<PushButton>("#12");
    run();
    // Compiling enters the button among the channel's writers and not its readers: a new value of
    // channel 12 does not concern it.
    EXPECT_TRUE(channelStore().channels[12].writers.contains(b));
    EXPECT_EQ(channelStore().channels[12].readers.count(), 0);
    EXPECT_EQ(b->outChannel, 12);
}

TEST_F(ButtonTest, SpaceOnTheFocusedButtonSendsLikeAClick) {
    for (const bool onOff : {false, true}) {
        SCOPED_TRACE(onOff);
        auto* b = shown("#5", onOff);
        run();
        // The key event goes to the focused button, which is why the sheet was shown and activated
        // first.
        b->button()->setFocus();
        QTest::keyClick(b->button(), Qt::Key_Space);
        // In on-off mode the space bar sends nothing, neither a 1 nor a 0: that mode follows the
        // mouse and ignores the click which the key produces.
        EXPECT_EQ(ports.take(), onOff ? Commands{} : Commands{"#5F1;"});
        delete b;
    }
}

TEST_F(ButtonTest, OnOffModeSendsOnPressAndOnReleaseWithAnyMouseButton) {
    // A Qt button makes a click from the left mouse button alone, so the right and middle ones
    // show that this mode works from the press and release themselves.
    for (const Qt::MouseButton mb : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        SCOPED_TRACE(mb);
        auto* b = shown("#5", true);
        run();
        QTest::mousePress(b->button(), mb);
        EXPECT_EQ(ports.take(), Commands{"#5F1;"});
        EXPECT_EQ(indicators(b), std::vector<Color>{clGreen});
        EXPECT_TRUE(b->held());
        // The click that follows the left button's release sends nothing.
        QTest::mouseRelease(b->button(), mb);
        EXPECT_EQ(ports.take(), Commands{"#5F0;"});
        // The indicator of the press is still running when the release adds its own, so both are
        // listed.
        EXPECT_EQ(indicators(b), (std::vector<Color>{clGreen, clGreen}));
        EXPECT_FALSE(b->held());
        delete b;
    }
}

TEST_F(ButtonTest, OnOffModeReportsEachHalfWhenNothingGoesOut) {
    auto* b = shown("#5", true);
    // The outputs are compiled but the run stays off, so both halves end in yellow.
    run(false);
    QTest::mousePress(b->button(), Qt::LeftButton);
    QTest::mouseRelease(b->button(), Qt::LeftButton);
    EXPECT_TRUE(ports.commands.empty());
    EXPECT_EQ(indicators(b), (std::vector<Color>{clYellow, clYellow}));

    b->setSource(QStringLiteral("#5+1"));
    // The changed output has to be compiled again before it counts. It is a formula, so both
    // halves now give red, listed after the two yellow ones that are still running.
    run();
    QTest::mousePress(b->button(), Qt::RightButton);
    QTest::mouseRelease(b->button(), Qt::RightButton);
    EXPECT_TRUE(ports.commands.empty());
    EXPECT_EQ(indicators(b), (std::vector<Color>{clYellow, clYellow, clRed, clRed}));
}

TEST_F(ButtonTest, SecondMouseButtonDuringAPressChangesNothing) {
    auto* b = shown("#5", true);
    run();
    QTest::mousePress(b->button(), Qt::LeftButton);
    // The event of the second press carries both buttons; its release still
    // has the left one down.
    QMouseEvent rightDown(QEvent::MouseButtonPress, QPointF(10, 10), b->button()->mapToGlobal(QPointF(10, 10)),
                          Qt::RightButton, Qt::LeftButton | Qt::RightButton, Qt::NoModifier);
    // The events are built by hand to control the set of buttons held down, which is the last but
    // one argument and describes the state after the event.
    QApplication::sendEvent(b->button(), &rightDown);
    QMouseEvent rightUp(QEvent::MouseButtonRelease, QPointF(10, 10), b->button()->mapToGlobal(QPointF(10, 10)),
                        Qt::RightButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(b->button(), &rightUp);
    EXPECT_EQ(ports.take(), Commands{"#5F1;"});
    // The press ends here, with the button that began it. A 0 sent for the right button's release
    // would have shown up in the check above.
    QTest::mouseRelease(b->button(), Qt::LeftButton);
    EXPECT_EQ(ports.take(), Commands{"#5F0;"});
}

TEST_F(ButtonTest, DoubleClickIsTwoPresses) {
    auto* b = shown("#5", true);
    run();
    QTest::mousePress(b->button(), Qt::LeftButton);
    QTest::mouseRelease(b->button(), Qt::LeftButton);
    // The second press comes as a press and a double click.
    QTest::mousePress(b->button(), Qt::LeftButton);
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(10, 10),
                    b->button()->mapToGlobal(QPointF(10, 10)), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
    // The press just before has already sent its 1. The double click that follows must not add
    // another, or the list would hold three of them.
    QApplication::sendEvent(b->button(), &dbl);
    QTest::mouseRelease(b->button(), Qt::LeftButton);
    EXPECT_EQ(ports.take(), (Commands{"#5F1;", "#5F0;", "#5F1;", "#5F0;"}));
}

// A press must end with exactly one 0 whichever way it ends; the release
// that may still come afterwards sends nothing more.
TEST_F(ButtonTest, EveryWayAPressEndsSendsExactlyOneZero) {
    // Each case ends a press in its own way, and the loop below expects the same result from all
    // of them: one 0 and a button no longer held.
    const struct {
        const char* way;
        std::function<void(PushButton*)> end;
    } cases[] = {
        {"release", [](PushButton* b) { QTest::mouseRelease(b->button(), Qt::LeftButton); }},
        {"focus to the next control",
         [](PushButton* b) { QTest::keyClick(b->button(), Qt::Key_Tab); }},
        {"another window activated",
         [](PushButton*) {
             // The window deletes itself when closed. Activation takes effect later, so the case
             // waits for it; otherwise the focus might not have moved when the commands are
             // checked.
             auto* other = new QWidget;
             other->setAttribute(Qt::WA_DeleteOnClose);
             other->show();
             other->activateWindow();
             EXPECT_TRUE(QTest::qWaitForWindowActive(other));
             other->close();
         }},
        {"sheet hidden", [](PushButton*) { sheets.current()->hide(); }},
        {"button hidden", [](PushButton* b) { b->hide(); }},
        {"run ends", [](PushButton* b) { b->runEnding(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        auto* b = shown("#5", true);
        // Without a second control the Tab key would have nowhere to move the focus, and the press
        // would not end.
        makeNew<PushButton>("#6")->show(); // something to take the focus
        run();
        QTest::mousePress(b->button(), Qt::LeftButton);
        ASSERT_EQ(ports.take(), Commands{"#5F1;"});
        c.end(b);
        EXPECT_EQ(ports.take(), Commands{"#5F0;"});
        EXPECT_FALSE(b->held());
        // The late release and the end of the run both arrive after the 0 was sent. The button is
        // no longer held, so neither may send a second one.
        QTest::mouseRelease(b->button(), Qt::LeftButton);
        b->runEnding();
        EXPECT_TRUE(ports.take().empty());
        // Both buttons are removed so that the next case starts on an empty sheet.
        sheets.current()->clearElements();
    }
}

TEST_F(ButtonTest, PressThatSentNothingEndsQuietly) {
    auto* b = shown("#5", true);
    run(false);
    QTest::mousePress(b->button(), Qt::LeftButton);
    ASSERT_EQ(indicators(b).size(), 1u);
    // The press sent no 1, so hiding the sheet must send no 0 even though sending would work by
    // now. Unlike a real release, this end adds no indicator either.
    channelStore().connected.store(true); // the run begins meanwhile
    sheets.current()->hide();
    EXPECT_TRUE(ports.commands.empty());
    EXPECT_EQ(indicators(b).size(), 1u);
}

TEST_F(ButtonTest, ButtonDeletedWhileHeldLetsGo) {
    auto* b = shown("#5", true);
    run();
    QTest::mousePress(b->button(), Qt::LeftButton);
    // Deleting the button ends the press as well, so the channel is not left at 1. The commands
    // are read afterwards from the ports, which belong to the fixture and outlive the button.
    delete b;
    EXPECT_EQ(ports.take(), (Commands{"#5F1;", "#5F0;"}));
}

// Gives button i its own value for most settings, so that mixed up records would be noticed. For i
// = 1 the output is #2, the name is hidden, the output shown and on-off mode active.
void configure(PushButton* b, int i) {
    b->setDenom(QStringLiteral("Taste %1").arg(i));
    b->setSource(QStringLiteral("#%1").arg(i + 1));
    b->setShowDenom(i % 2 == 0);
    b->setShowSource(i > 0);
    b->setDoubleNotify(i == 1);
    b->setPosX(10 * i);
    b->setPosY(20 + i);
    b->setSizeW(90 + i);
    b->setSizeH(40 + i);
    ElementFont f;
    f.name = QStringLiteral("Liberation Sans");
    f.size = 12 + i;
    // The lowest byte of a colour is red, so this is the pure red that the round trip looks for
    // below.
    f.color = 0x0000FF;
    f.bold = true;
    b->setElementFont(f);
    b->setFrameColor(0x112233 * (i + 1));
    b->setFrameWidth(3 + i);
}

TEST_F(ButtonTest, RecordRoundTripsInItsKeyOrder) {
    // The outputs are set by configure, so the buttons start with an empty one.
    for (int i = 0; i < 3; ++i)
        configure(makeNew<PushButton>(""), i);
    const QByteArray before = projectText(sheets, *fileRecords);
    QStringList keys;
    for (const QByteArray& l : before.split('\n').mid(1, 11))
        keys << QString::fromUtf8(l.trimmed().split(' ').first());
    EXPECT_EQ(keys, (QStringList{"PXBUTTON", "denom", "source", "showDenom", "showSource",
                                 "position", "size", "doubleNotify", "font", "frameColor",
                                 "framewidth"}));

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString projectFile = dir.filePath(QStringLiteral("taster.tlrx"));
    ASSERT_TRUE(saveProjectFile(projectFile, sheets, *fileRecords).ok);
    sheets.current()->clearElements();
    // Tells the sheet record to take the emptied sheet. Otherwise it would make a second one and
    // leave the empty sheet beside it.
    sheets.firstPending = true;
    ASSERT_TRUE(loadProjectFile(sheets, projectFile, *fileRecords));
    ASSERT_EQ(sheets.current()->elementList.size(), 3u);
    EXPECT_EQ(projectText(sheets, *fileRecords), before);

    // The second button is the one with i = 1, whose flags and mode differ from the defaults.
    auto* b = static_cast<PushButton*>(sheets.current()->elementList[1]);
    bool on = false;
    on = b->getDoubleNotify();
    EXPECT_TRUE(on);
    EXPECT_EQ(b->button()->text(), QStringLiteral("=#2")); // "Start" is gone
    // The frame is 3 + 1 = 4 wide, so the button starts at 3 and measures 91 - 8 + 2 = 85 by 41 -
    // 8 + 2 = 35.
    EXPECT_EQ(b->button()->geometry(), QRect(3, 3, 91 - 8 + 2, 41 - 8 + 2));
    EXPECT_EQ(b->button()->font().pointSize(), 13);
    EXPECT_TRUE(b->button()->font().bold());
    EXPECT_EQ(b->button()->palette().color(QPalette::ButtonText), QColor(Qt::red));
}

TEST_F(ButtonTest, CopyTakesEverySetting) {
    auto* b = makeNew<PushButton>("");
    configure(b, 1);
    auto* c = static_cast<PushButton*>(b->clone(sheets.current()->canvas(), *fileRecords));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->source, QStringLiteral("#2"));
    EXPECT_EQ(c->button()->text(), b->button()->text());
    EXPECT_EQ(c->size(), b->size());
    // The position is the one setting not taken over: the original stands at 10, 21 and the copy
    // at the origin.
    EXPECT_EQ(c->pos(), QPoint(0, 0));
    bool on = false;
    on = c->getDoubleNotify();
    EXPECT_TRUE(on);
    // Pressing the copy sends to its own output.
    showSheet();
    // The copy needs its own compiled channel, so this comes after cloning.
    run();
    QTest::mousePress(c->button(), Qt::LeftButton);
    QTest::mouseRelease(c->button(), Qt::LeftButton);
    // Both a 1 and a 0 arrive, so the copy has taken over the on-off mode along with output #2.
    EXPECT_EQ(ports.take(), (Commands{"#2F1;", "#2F0;"}));
}

TEST_F(ButtonTest, ListingEditsTheButton) {
    auto* b = makeNew<PushButton>("");
    showEditor(b);
    // The editor is opened for this button first, so that the rows taken from the kind's listing
    // act on it.
    const auto& rows = rowsOf(PushButton::properties());
    ASSERT_EQ(rows.size(), 16u);
    EXPECT_EQ(static_cast<TitleRow*>(rows[0])->label()->text(), QStringLiteral("Taster"));
    auto* name = dynamic_cast<TextChoiceField*>(rows[2]);
    auto* out = dynamic_cast<OutputChoiceField*>(rows[3]);
    auto* onOff = dynamic_cast<ChoiceField*>(rows[8]);
    ASSERT_TRUE(name && out && onOff);
    EXPECT_EQ(out->palette().color(QPalette::Window), QColor(0xDF, 0xFE, 0xDC));
    EXPECT_EQ(onOff->label()->text(), QStringLiteral("Ein-Aus-Signal"));
    EXPECT_EQ(onOff->checkBox()->text(), QStringLiteral("Aktiv"));
    EXPECT_NE(dynamic_cast<DescriptionRow*>(rows[14]), nullptr);

    onOff->checkBox()->click();
    bool on = false;
    on = b->getDoubleNotify();
    EXPECT_TRUE(on);
    out->edit()->setText(QStringLiteral("#7"));
    // Setting the text from code does not emit editingFinished, so the signal is sent by hand.
    emit out->edit()->editingFinished();
    // This box switches on showing the output, which is why the caption below has changed from its
    // initial text.
    out->checkBox()->click();
    EXPECT_EQ(b->source, QStringLiteral("#7"));
    EXPECT_EQ(b->button()->text(), QStringLiteral("=#7"));
}

} // namespace
