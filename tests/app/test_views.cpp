/*
 * Feeds the terminal and console views with characters, commands and texts, from the main thread
 * or a second one, and compares what the widgets then show with texts the helpers at the top
 * compute. Terminal characters wait for flush; console text added on the main thread shows at
 * once, while input from other threads stays queued until flush, processPending or the event loop
 * delivers it. A view that is switched off takes nothing, so the fixtures switch theirs on in
 * SetUp. The buffers draw into the pages they are given, so a page is declared before its buffer
 * and outlives it.
 */
#include "ConsolePage.h"
#include "TerminalPage.h"

#include "ChannelStore.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace {

// Letters in turn, so a character's position in the ring can be checked.
char letter(int I) { return static_cast<char>('a' + I % 26); }

// from is the position since the ring was cleared, not a letter: letters(80, 1) is "c", because 80
// % 26 is 2.
QString letters(int from, int count) {
    QString s;
    for (int i = from; i < from + count; ++i)
        s += QLatin1Char(letter(i));
    return s;
}

// The memo as it must look after Count letters from a cleared ring.
QString ringText(int count) {
    const int full = TerminalBuffer::lineCount * TerminalBuffer::lineLength;
    // The position where the current round began. With 8000 places, a count of 8001 gives 8000 /
    // 8000 * 8000 = 8000, so one letter shows. The - 1 keeps a round that is just full in view:
    // 16000 gives 15999 / 8000 * 8000 = 8000 and not an empty memo.
    const int start = count > full ? (count - 1) / full * full : 0;
    QStringList lines;
    for (int i = start; i < count; i += TerminalBuffer::lineLength)
        lines << letters(i, std::min(TerminalBuffer::lineLength, count - i));
    return lines.join(QLatin1Char('\n'));
}

// command(7) is "'#7F1;'", quotes included, so the number tells the commands apart in the list.
std::string command(int N) { return "'#" + std::to_string(N) + "F1;'"; }

// The row's number and the command's are separate because numbering restarts after clearing:
// row(1, 3) is "1 | '#3F1;'".
QString row(int number, int N) {
    return QString::number(number) + QStringLiteral(" | ") + QString::fromStdString(command(N));
}

class TermTest : public ::testing::Test {
protected:
    TerminalPage sheet;
    TerminalBuffer term{&sheet};

    void SetUp() override { term.setActive(true); }

    // from carries on where the last call stopped, so the letters stay in step with their
    // positions over several calls.
    void feed(int from, int count) {
        for (int i = from; i < from + count; ++i)
            term.addChar(letter(i));
    }
};

TEST_F(TermTest, RingFillsLinesOf80AndStartsAgainAtTheTop) {
    struct Case {
        int count;
        QString memo;
    };
    const Case cases[] = {
        {1, QStringLiteral("a")},
        {80, letters(0, 80)},
        {81, letters(0, 80) + QStringLiteral("\n") + letters(80, 1)},
        {8000, ringText(8000)},
        // The 8001st character opens line 0 again; the other lines are gone
        // from the view.
        {8001, letters(8000, 1)},
        // Line 1 is cut to its new length, not mixed with the first round.
        {8081, letters(8000, 80) + QStringLiteral("\n") + letters(8080, 1)},
        {16001, letters(16000, 1)},
    };
    int fed = 0;
    // The cases build on one another: just the difference to the previous count is fed, so the
    // counts must rise. The third case adds one character to the 80 already there.
    for (const Case& c : cases) {
        feed(fed, c.count - fed);
        fed = c.count;
        term.flush();
        EXPECT_EQ(term.memoText(), c.memo) << c.count << " characters";
    }
    // Checks the helper itself: a full ring has as many lines as the buffer, with one break fewer.
    EXPECT_EQ(ringText(8000).count(QLatin1Char('\n')), TerminalBuffer::lineCount - 1);
}

TEST_F(TermTest, FlushRedrawsOnlyWhenCharactersArrived) {
    term.flush();
    EXPECT_EQ(term.memoText(), QString());

    feed(0, 3);
    EXPECT_TRUE(term.dirty());
    EXPECT_EQ(term.memoText(), QString()) << "characters are drawn by Flush only";
    term.flush();
    EXPECT_FALSE(term.dirty());
    EXPECT_EQ(term.memoText(), QStringLiteral("abc"));

    // Text put into the memo from outside shows whether flush draws: it stays while nothing has
    // arrived.
    sheet.memo->setPlainText(QStringLiteral("marker"));
    term.flush();
    EXPECT_EQ(term.memoText(), QStringLiteral("marker"));

    // One new character redraws the memo from the ring, so the three old letters are back and the
    // marker is gone.
    feed(3, 1);
    term.flush();
    EXPECT_EQ(term.memoText(), QStringLiteral("abcd"));
}

TEST_F(TermTest, ControlCharactersKeepTheGrid) {
    // A control character takes one place and is shown as a space. If it broke the line, the
    // places after it would no longer match the ring.
    for (char c : std::string("a\nb\rc\td"))
        term.addChar(c);
    term.flush();
    EXPECT_EQ(term.memoText(), QStringLiteral("a b c d"));
}

TEST_F(TermTest, DeviceBytesAreDecodedPerLine) {
    // A Latin-1 byte in the first line leaves the UTF-8 of the second alone.
    std::string bytes(79, 'x');
    bytes += '\xE4';
    bytes += "\xC3\xA4";
    for (char c : bytes)
        term.addChar(c);
    term.addCommand("'#0S\xC3\xA4;'", false);
    term.flush();
    EXPECT_EQ(term.memoText(), QString(79, QLatin1Char('x')) + QStringLiteral("ä\nä"));
    EXPECT_EQ(term.commandRows().at(0).text, QStringLiteral("1 | '#0Sä;'"));
}

TEST_F(TermTest, SwitchedOffTerminalTakesNothing) {
    // Input that comes while the terminal is off is dropped: it leaves no dirty mark and uses up
    // no number.
    term.setActive(false);
    feed(0, 5);
    term.addCommand(command(1), true);
    term.flush();
    EXPECT_FALSE(term.dirty());
    EXPECT_EQ(term.memoText(), QString());
    EXPECT_TRUE(term.commandRows().empty());
    EXPECT_EQ(term.commandCount(), 0);
}

TEST_F(TermTest, CommandListKeeps51RowsAndGoesOnNumbering) {
    term.addCommand("", true);
    EXPECT_EQ(term.commandCount(), 0) << "an empty command is not listed";

    // Even commands are passed as forwarded and get an "x" in the second column; odd ones leave it
    // empty.
    for (int n = 1; n <= 51; ++n)
        term.addCommand(command(n), n % 2 == 0);
    std::vector<CommandRow> rows = term.commandRows();
    ASSERT_EQ(rows.size(), 51u);
    EXPECT_EQ(rows.front(), (CommandRow{row(1, 1), QString()}));
    EXPECT_EQ(rows[1], (CommandRow{row(2, 2), QStringLiteral("x")}));

    // Row 52 pushes the oldest row out, while the count goes on.
    term.addCommand(command(52), true);
    rows = term.commandRows();
    ASSERT_EQ(rows.size(), 51u);
    EXPECT_EQ(rows.front(), (CommandRow{row(2, 2), QStringLiteral("x")}));
    EXPECT_EQ(rows.back(), (CommandRow{QStringLiteral("52 | '#52F1;'"), QStringLiteral("x")}));
    EXPECT_EQ(term.commandCount(), 52);
    // Row 0 now holds command 2 and row 50 holds command 52.
    for (int r = 0; r < 51; ++r)
        EXPECT_EQ(rows[r].text, row(r + 2, r + 2));
}

TEST_F(TermTest, ClearViewEmptiesBothAndRestartsCountingAndRing) {
    feed(0, 200);
    term.addCommand(command(1), true);
    term.flush();
    // Added from another thread, so it is still queued when the view is cleared. The join makes
    // sure that it has arrived by then.
    std::thread([this] { term.addCommand(command(2), true); }).join();

    term.clearView();
    EXPECT_EQ(term.memoText(), QString());
    // An empty text document still has one block.
    EXPECT_EQ(sheet.memo->document()->blockCount(), 1);
    EXPECT_TRUE(term.commandRows().empty());

    // Both ways a queued row could still get into the list are tried, the direct call and the
    // posted event.
    term.flush();
    QCoreApplication::processEvents();
    EXPECT_TRUE(term.commandRows().empty()) << "a row queued before clearing is cleared too";

    // The ring starts again at its first place and the numbering at 1, though this is the third
    // command given.
    term.addChar('Z');
    term.addCommand(command(3), false);
    term.flush();
    EXPECT_EQ(term.memoText(), QStringLiteral("Z"));
    ASSERT_EQ(term.commandRows().size(), 1u);
    EXPECT_EQ(term.commandRows()[0], (CommandRow{row(1, 3), QString()}));
}

TEST_F(TermTest, SheetShowsCaptionsAndKeepsTheListAtTheRightEdge) {
    EXPECT_EQ(sheet.captionCommands->text(), QStringLiteral("Gefilterte Befehle"));
    EXPECT_EQ(sheet.captionForwarded->text(), QStringLiteral("verarbeitet"));
    EXPECT_EQ(sheet.commandList->columnCount(), 2);
    EXPECT_EQ(sheet.commandList->columnWidth(0), TerminalPage::commandColumnWidth);

    sheet.show();
    for (int width : {900, 1300}) {
        sheet.resize(width, 500);
        QCoreApplication::processEvents();
        const QRect list = sheet.commandPanel->geometry();
        // A QRect's right edge is left + width - 1. At width 900 the list must end at 891, which
        // leaves a margin of 8 px.
        EXPECT_EQ(list.right(), width - 1 - 8) << width;
        // The same 8 px lie between memo and list, and the 1 is for the same rule about the right
        // edge.
        EXPECT_EQ(sheet.memo->geometry().right() + 8 + 1, list.left()) << width;
    }
}

// A receive thread's rows beyond what can be shown are not kept, but they
// are counted.
TEST_F(TermTest, RowsQueuedWhileTheMainThreadIsBusyKeepTheirNumbers) {
    // No events are handled until the thread has ended, so all 1000 commands pile up before the
    // first flush.
    std::thread([this] {
        for (int n = 1; n <= 1000; ++n)
            term.addCommand(command(n), false);
    }).join();
    term.flush();
    const std::vector<CommandRow> rows = term.commandRows();
    ASSERT_EQ(rows.size(), 51u);
    // Of 1000 rows the last 51 are left, and 1000 - 51 + 1 is 950.
    EXPECT_EQ(rows.front().text, row(950, 950));
    EXPECT_EQ(rows.back().text, row(1000, 1000));
    EXPECT_EQ(term.commandCount(), 1000);
}

class ConsTest : public ::testing::Test {
protected:
    ConsolePage sheet;
    ConsoleBuffer cons{&sheet};

    void SetUp() override { cons.setActive(true); }
};

TEST_F(ConsTest, ChannelZeroCommandsBuildLines) {
    ChannelStore terminal;
    terminal.setConsole(&cons);
    EXPECT_TRUE(terminal.decodeLocked("#0SA;"));
    // The backslash and the n arrive as two characters and end the line; without them the next
    // text is added to the open line.
    EXPECT_TRUE(terminal.decodeLocked("#0SB\\n;"));
    EXPECT_TRUE(terminal.decodeLocked("#0SC;"));
    EXPECT_EQ(cons.lines(), (QStringList{QStringLiteral("AB"), QStringLiteral("C")}));

    // A number on channel 0 is added to the open line just as it was sent, with its comma.
    EXPECT_TRUE(terminal.decodeLocked("#0F12,3;"));
    EXPECT_EQ(cons.lines(), (QStringList{QStringLiteral("AB"), QStringLiteral("C12,3")}));
}

TEST_F(ConsTest, SwitchedOffConsoleIgnoresText) {
    ChannelStore terminal;
    terminal.setConsole(&cons);
    cons.setActive(false);
    // False because no one took the command: the console it would go to is off.
    EXPECT_FALSE(terminal.decodeLocked("#0SA;"));
    cons.addText("B");
    // An empty console has one empty line, not none.
    EXPECT_EQ(cons.lines(), QStringList{QString()});
}

TEST_F(ConsTest, LineBreaks) {
    struct Case {
        const char* text;
        QStringList lines;
    };
    const QString a = QStringLiteral("a"), b = QStringLiteral("b"), e;
    // A written backslash-n, CR, LF and the pairs CR LF and LF CR each make one break; two equal
    // characters make two. A backslash without a small n after it stays as text, so in the case
    // with two backslashes the first is kept and the second makes the break.
    const Case cases[] = {
        {"a\\nb", {a, b}},
        {"a\rb", {a, b}},
        {"a\nb", {a, b}},
        {"a\r\nb", {a, b}},
        {"a\n\rb", {a, b}},
        {"a\r\rb", {a, e, b}},
        {"a\n\nb", {a, e, b}},
        {"a\r\n\r\nb", {a, e, b}},
        {"a\\n\\nb", {a, e, b}},
        {"a\\n", {a, e}},
        {"\\n", {e, e}},
        {"", {e}},
        {"a\\", {QStringLiteral("a\\")}},
        {"a\\Nb", {QStringLiteral("a\\Nb")}},
        {"a\\\\nb", {QStringLiteral("a\\"), b}},
        {"a\\nnb", {a, QStringLiteral("nb")}},
    };
    for (const Case& c : cases) {
        // Without clearing, a case would go on in the last line of the one before.
        cons.clearView();
        cons.addText(c.text);
        EXPECT_EQ(cons.lines(), c.lines) << c.text;
    }
}

TEST_F(ConsTest, MainThreadTextComesAfterQueuedOnes) {
    std::thread([this] { cons.addText("A"); }).join();
    // Text from the main thread shows at once, so the queue must be worked first or "B" would
    // overtake "A".
    cons.addText("B");
    EXPECT_EQ(cons.lines(), QStringList{QStringLiteral("AB")});
}

TEST_F(ConsTest, DeviceBytesAreDecoded) {
    cons.addText("\xC3\xA4");
    // Each text is decoded on its own: the first is valid UTF-8, the second is not and is read as
    // Latin-1, and the first stays as it was.
    cons.addText("\xE4");
    EXPECT_EQ(cons.lines(), QStringList{QStringLiteral("ää")});
}

TEST_F(ConsTest, HoldsAtMost201Lines) {
    // The numbered lines and then the open empty line, which counts towards the 201.
    const auto expected = [](int from, int to) {
        QStringList l;
        for (int i = from; i <= to; ++i)
            l << QStringLiteral("L%1").arg(i);
        l << QString();
        return l;
    };
    for (int i = 1; i <= 200; ++i)
        cons.addText("L" + std::to_string(i) + "\\n");
    EXPECT_EQ(cons.lines(), expected(1, 200));

    // The 202nd line pushes out L1, so 200 numbered lines and the open one are left.
    cons.addText("L201\\n");
    EXPECT_EQ(cons.lines(), expected(2, 201));

    // Several breaks in one text each push one line out.
    cons.addText("L202\\nL203\\nL204\\n");
    EXPECT_EQ(cons.lines(), expected(5, 204));
}

TEST_F(ConsTest, ClearViewLeavesOneEmptyLine) {
    cons.addText("x\\ny");
    // Still queued when the view is cleared; processPending must not bring it back afterwards.
    std::thread([this] { cons.addText("late"); }).join();
    cons.clearView();
    cons.processPending();
    EXPECT_EQ(cons.lines(), QStringList{QString()});
    cons.addText("z");
    EXPECT_EQ(cons.lines(), QStringList{QStringLiteral("z")});
}

TEST_F(ConsTest, ScrollToEndShowsTheNewestLine) {
    sheet.resize(600, 300);
    sheet.show();
    for (int i = 0; i < 150; ++i)
        cons.addText("line\\n");
    // The scroll bar gets its range when the shown page is laid out, so events are handled before
    // it is read.
    QCoreApplication::processEvents();
    QScrollBar* bar = sheet.memo->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    // Moved to the top first, so that it is scrollToEnd which brings it down.
    bar->setValue(0);
    cons.scrollToEnd();
    EXPECT_EQ(bar->value(), bar->maximum());
}

// Receive threads only queue; the widgets change when the main thread works
// the queue, in the order things arrived.
class ViewThreadTest : public ::testing::Test {
protected:
    TerminalPage termSheet;
    TerminalBuffer term{&termSheet};
    ConsolePage consSheet;
    ConsoleBuffer cons{&consSheet};

    // Below the 8000 places of the ring, so all characters are still in view at the end.
    static constexpr int chars = 3000;
    static constexpr int commands = 400;
    static constexpr int texts = 150;

    void SetUp() override {
        term.setActive(true);
        cons.setActive(true);
    }

    // Pause gives the main thread room to work the queues in between.
    void receive(bool pause = false) {
        for (int i = 0; i < chars; ++i) {
            if (pause && i % 100 == 0)
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            term.addChar(letter(i));
            // 3000 / 400 is 7 in whole numbers, so a command goes out at 0, 7, 14 and on to 2793.
            // The second condition stops there; without it 429 would be sent.
            if (i % (chars / commands) == 0 && i / (chars / commands) < commands)
                term.addCommand(command(i / (chars / commands) + 1), i % 2 == 0);
            // 3000 / 150 is exactly 20, so the texts go out at 0, 20 and on to 2980.
            if (i % (chars / texts) == 0 && i / (chars / texts) < texts)
                cons.addText("T" + std::to_string(i / (chars / texts) + 1) + "\\n");
        }
    }

    void expectEverythingInOrder() {
        EXPECT_EQ(term.memoText(), ringText(chars));
        const std::vector<CommandRow> rows = term.commandRows();
        ASSERT_EQ(rows.size(), 51u);
        // The last 51 of the 400 commands: r = 0 is number 350 and r = 50 is number 400.
        for (int r = 0; r < 51; ++r)
            EXPECT_EQ(rows[r].text, row(commands - 50 + r, commands - 50 + r));
        EXPECT_EQ(term.commandCount(), commands);
        QStringList lines;
        for (int i = 1; i <= texts; ++i)
            lines << QStringLiteral("T%1").arg(i);
        lines << QString();
        EXPECT_EQ(cons.lines(), lines);
    }
};

TEST_F(ViewThreadTest, WidgetsChangeOnlyOnTheMainThread) {
    std::thread([this] { receive(); }).join();
    // No events were handled since the thread started, so whatever it gave is still in the queues
    // and the widgets are unchanged.
    EXPECT_EQ(term.memoText(), QString());
    EXPECT_TRUE(term.commandRows().empty());
    EXPECT_EQ(cons.lines(), QStringList{QString()});

    // The posted pass delivers without any call from the run loop.
    QCoreApplication::processEvents();
    expectEverythingInOrder();
}

TEST_F(ViewThreadTest, NothingLostWhileTheRunLoopFlushes) {
    std::atomic<bool> done{false};
    std::thread receiver([&] {
        receive(true);
        done = true;
    });
    // The thread goes on adding while the queues are worked. qWait also handles posted events, so
    // both ways of delivery run side by side.
    while (!done) {
        term.flush();
        cons.processPending();
        QTest::qWait(1);
    }
    receiver.join();
    // Input can arrive between the last round and the end of the thread, so the queues are worked
    // once more after the join.
    term.flush();
    cons.processPending();
    expectEverythingInOrder();
}

TEST(StatusFrame, OutlineShowsViewAndConnection) {
    struct Case {
        bool active;
        bool connected;
        QColor outline;
    };
    // The connection changes the colour of an active view alone: grey when off, yellow when
    // active, green when also connected.
    const Case cases[] = {
        {false, false, QColor(0x82, 0x82, 0x82)},
        {false, true, QColor(0x82, 0x82, 0x82)},
        {true, false, QColor(255, 255, 0)},
        {true, true, QColor(0, 255, 0)},
    };
    TerminalPage termSheet;
    TerminalBuffer term{&termSheet};
    ConsolePage consSheet;
    ConsoleBuffer cons{&consSheet};
    for (const Case& c : cases) {
        term.setActive(c.active);
        cons.setActive(c.active);
        for (int view = 0; view < 2; ++view) {
            // A new frame each time, so a colour left over from the case before cannot pass the
            // check.
            QFrame frame;
            frame.setFrameShape(QFrame::Box);
            auto* box = new QCheckBox(QStringLiteral("Terminal aktiv"), &frame);
            // The check box starts at x 6, which leaves x 4 as a point inside the frame that it
            // does not cover.
            box->setGeometry(6, 4, 120, 20);
            frame.resize(130, 28);
            const Color colour = view == 0 ? term.updateStatusFrame(&frame, c.connected)
                                            : cons.updateStatusFrame(&frame, c.connected);
            EXPECT_EQ(toQColor(colour), c.outline);
            const QImage image = frame.grab().toImage();
            // Half way down the 28 px high frame, at the first of its 130 columns; the next line
            // looks at the last, 129.
            EXPECT_EQ(image.pixelColor(0, 14), c.outline) << c.active << c.connected << view;
            EXPECT_EQ(image.pixelColor(129, 14), c.outline) << c.active << c.connected << view;
            EXPECT_NE(image.pixelColor(4, 14), c.outline) << "the inside keeps its colour";
        }
    }
}

} // namespace
