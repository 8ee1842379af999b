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
char Letter(int I) { return static_cast<char>('a' + I % 26); }

QString Letters(int From, int Count) {
    QString s;
    for (int i = From; i < From + Count; ++i)
        s += QLatin1Char(Letter(i));
    return s;
}

// The memo as it must look after Count letters from a cleared ring.
QString RingText(int Count) {
    const int full = TTerminalBuffer::LineCount * TTerminalBuffer::LineLength;
    const int start = Count > full ? (Count - 1) / full * full : 0;
    QStringList lines;
    for (int i = start; i < Count; i += TTerminalBuffer::LineLength)
        lines << Letters(i, std::min(TTerminalBuffer::LineLength, Count - i));
    return lines.join(QLatin1Char('\n'));
}

std::string Command(int N) { return "'#" + std::to_string(N) + "F1;'"; }

QString Row(int Number, int N) {
    return QString::number(Number) + QStringLiteral(" | ") + QString::fromStdString(Command(N));
}

class TermTest : public ::testing::Test {
protected:
    TTerminalPage sheet;
    TTerminalBuffer term{&sheet};

    void SetUp() override { term.SetActive(true); }

    void Feed(int From, int Count) {
        for (int i = From; i < From + Count; ++i)
            term.AddChar(Letter(i));
    }
};

TEST_F(TermTest, RingFillsLinesOf80AndStartsAgainAtTheTop) {
    struct Case {
        int Count;
        QString Memo;
    };
    const Case cases[] = {
        {1, QStringLiteral("a")},
        {80, Letters(0, 80)},
        {81, Letters(0, 80) + QStringLiteral("\n") + Letters(80, 1)},
        {8000, RingText(8000)},
        // The 8001st character opens line 0 again; the other lines are gone
        // from the view.
        {8001, Letters(8000, 1)},
        // Line 1 is cut to its new length, not mixed with the first round.
        {8081, Letters(8000, 80) + QStringLiteral("\n") + Letters(8080, 1)},
        {16001, Letters(16000, 1)},
    };
    int fed = 0;
    for (const Case& c : cases) {
        Feed(fed, c.Count - fed);
        fed = c.Count;
        term.Flush();
        EXPECT_EQ(term.MemoText(), c.Memo) << c.Count << " characters";
    }
    EXPECT_EQ(RingText(8000).count(QLatin1Char('\n')), TTerminalBuffer::LineCount - 1);
}

TEST_F(TermTest, FlushRedrawsOnlyWhenCharactersArrived) {
    term.Flush();
    EXPECT_EQ(term.MemoText(), QString());

    Feed(0, 3);
    EXPECT_TRUE(term.Dirty());
    EXPECT_EQ(term.MemoText(), QString()) << "characters are drawn by Flush only";
    term.Flush();
    EXPECT_FALSE(term.Dirty());
    EXPECT_EQ(term.MemoText(), QStringLiteral("abc"));

    sheet.Memo->setPlainText(QStringLiteral("marker"));
    term.Flush();
    EXPECT_EQ(term.MemoText(), QStringLiteral("marker"));

    Feed(3, 1);
    term.Flush();
    EXPECT_EQ(term.MemoText(), QStringLiteral("abcd"));
}

TEST_F(TermTest, ControlCharactersKeepTheGrid) {
    for (char c : std::string("a\nb\rc\td"))
        term.AddChar(c);
    term.Flush();
    EXPECT_EQ(term.MemoText(), QStringLiteral("a b c d"));
}

TEST_F(TermTest, DeviceBytesAreDecodedPerLine) {
    // A Latin-1 byte in the first line leaves the UTF-8 of the second alone.
    std::string bytes(79, 'x');
    bytes += '\xE4';
    bytes += "\xC3\xA4";
    for (char c : bytes)
        term.AddChar(c);
    term.AddCommand("'#0S\xC3\xA4;'", false);
    term.Flush();
    EXPECT_EQ(term.MemoText(), QString(79, QLatin1Char('x')) + QStringLiteral("ä\nä"));
    EXPECT_EQ(term.CommandRows().at(0).Text, QStringLiteral("1 | '#0Sä;'"));
}

TEST_F(TermTest, SwitchedOffTerminalTakesNothing) {
    term.SetActive(false);
    Feed(0, 5);
    term.AddCommand(Command(1), true);
    term.Flush();
    EXPECT_FALSE(term.Dirty());
    EXPECT_EQ(term.MemoText(), QString());
    EXPECT_TRUE(term.CommandRows().empty());
    EXPECT_EQ(term.CommandCount(), 0);
}

TEST_F(TermTest, CommandListKeeps51RowsAndGoesOnNumbering) {
    term.AddCommand("", true);
    EXPECT_EQ(term.CommandCount(), 0) << "an empty command is not listed";

    for (int n = 1; n <= 51; ++n)
        term.AddCommand(Command(n), n % 2 == 0);
    std::vector<TCommandRow> rows = term.CommandRows();
    ASSERT_EQ(rows.size(), 51u);
    EXPECT_EQ(rows.front(), (TCommandRow{Row(1, 1), QString()}));
    EXPECT_EQ(rows[1], (TCommandRow{Row(2, 2), QStringLiteral("x")}));

    term.AddCommand(Command(52), true);
    rows = term.CommandRows();
    ASSERT_EQ(rows.size(), 51u);
    EXPECT_EQ(rows.front(), (TCommandRow{Row(2, 2), QStringLiteral("x")}));
    EXPECT_EQ(rows.back(), (TCommandRow{QStringLiteral("52 | '#52F1;'"), QStringLiteral("x")}));
    EXPECT_EQ(term.CommandCount(), 52);
    for (int r = 0; r < 51; ++r)
        EXPECT_EQ(rows[r].Text, Row(r + 2, r + 2));
}

TEST_F(TermTest, ClearViewEmptiesBothAndRestartsCountingAndRing) {
    Feed(0, 200);
    term.AddCommand(Command(1), true);
    term.Flush();
    std::thread([this] { term.AddCommand(Command(2), true); }).join();

    term.ClearView();
    EXPECT_EQ(term.MemoText(), QString());
    EXPECT_EQ(sheet.Memo->document()->blockCount(), 1);
    EXPECT_TRUE(term.CommandRows().empty());

    term.Flush();
    QCoreApplication::processEvents();
    EXPECT_TRUE(term.CommandRows().empty()) << "a row queued before clearing is cleared too";

    term.AddChar('Z');
    term.AddCommand(Command(3), false);
    term.Flush();
    EXPECT_EQ(term.MemoText(), QStringLiteral("Z"));
    ASSERT_EQ(term.CommandRows().size(), 1u);
    EXPECT_EQ(term.CommandRows()[0], (TCommandRow{Row(1, 3), QString()}));
}

TEST_F(TermTest, SheetShowsCaptionsAndKeepsTheListAtTheRightEdge) {
    EXPECT_EQ(sheet.CaptionCommands->text(), QStringLiteral("Gefilterte Befehle"));
    EXPECT_EQ(sheet.CaptionForwarded->text(), QStringLiteral("verarbeitet"));
    EXPECT_EQ(sheet.CommandList->columnCount(), 2);
    EXPECT_EQ(sheet.CommandList->columnWidth(0), TTerminalPage::CommandColumnWidth);

    sheet.show();
    for (int width : {900, 1300}) {
        sheet.resize(width, 500);
        QCoreApplication::processEvents();
        const QRect list = sheet.CommandPanel->geometry();
        EXPECT_EQ(list.right(), width - 1 - 8) << width;
        EXPECT_EQ(sheet.Memo->geometry().right() + 8 + 1, list.left()) << width;
    }
}

// A receive thread's rows beyond what can be shown are not kept, but they
// are counted.
TEST_F(TermTest, RowsQueuedWhileTheMainThreadIsBusyKeepTheirNumbers) {
    std::thread([this] {
        for (int n = 1; n <= 1000; ++n)
            term.AddCommand(Command(n), false);
    }).join();
    term.Flush();
    const std::vector<TCommandRow> rows = term.CommandRows();
    ASSERT_EQ(rows.size(), 51u);
    EXPECT_EQ(rows.front().Text, Row(950, 950));
    EXPECT_EQ(rows.back().Text, Row(1000, 1000));
    EXPECT_EQ(term.CommandCount(), 1000);
}

class ConsTest : public ::testing::Test {
protected:
    TConsolePage sheet;
    TConsoleBuffer cons{&sheet};

    void SetUp() override { cons.SetActive(true); }
};

TEST_F(ConsTest, ChannelZeroCommandsBuildLines) {
    TChannelStore terminal;
    terminal.SetConsole(&cons);
    EXPECT_TRUE(terminal.DecodeLocked("#0SA;"));
    EXPECT_TRUE(terminal.DecodeLocked("#0SB\\n;"));
    EXPECT_TRUE(terminal.DecodeLocked("#0SC;"));
    EXPECT_EQ(cons.Lines(), (QStringList{QStringLiteral("AB"), QStringLiteral("C")}));

    EXPECT_TRUE(terminal.DecodeLocked("#0F12,3;"));
    EXPECT_EQ(cons.Lines(), (QStringList{QStringLiteral("AB"), QStringLiteral("C12,3")}));
}

TEST_F(ConsTest, SwitchedOffConsoleIgnoresText) {
    TChannelStore terminal;
    terminal.SetConsole(&cons);
    cons.SetActive(false);
    EXPECT_FALSE(terminal.DecodeLocked("#0SA;"));
    cons.AddText("B");
    EXPECT_EQ(cons.Lines(), QStringList{QString()});
}

TEST_F(ConsTest, LineBreaks) {
    struct Case {
        const char* Text;
        QStringList Lines;
    };
    const QString a = QStringLiteral("a"), b = QStringLiteral("b"), e;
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
        cons.ClearView();
        cons.AddText(c.Text);
        EXPECT_EQ(cons.Lines(), c.Lines) << c.Text;
    }
}

TEST_F(ConsTest, MainThreadTextComesAfterQueuedOnes) {
    std::thread([this] { cons.AddText("A"); }).join();
    cons.AddText("B");
    EXPECT_EQ(cons.Lines(), QStringList{QStringLiteral("AB")});
}

TEST_F(ConsTest, DeviceBytesAreDecoded) {
    cons.AddText("\xC3\xA4");
    cons.AddText("\xE4");
    EXPECT_EQ(cons.Lines(), QStringList{QStringLiteral("ää")});
}

TEST_F(ConsTest, HoldsAtMost201Lines) {
    const auto expected = [](int From, int To) {
        QStringList l;
        for (int i = From; i <= To; ++i)
            l << QStringLiteral("L%1").arg(i);
        l << QString();
        return l;
    };
    for (int i = 1; i <= 200; ++i)
        cons.AddText("L" + std::to_string(i) + "\\n");
    EXPECT_EQ(cons.Lines(), expected(1, 200));

    cons.AddText("L201\\n");
    EXPECT_EQ(cons.Lines(), expected(2, 201));

    // Several breaks in one text each push one line out.
    cons.AddText("L202\\nL203\\nL204\\n");
    EXPECT_EQ(cons.Lines(), expected(5, 204));
}

TEST_F(ConsTest, ClearViewLeavesOneEmptyLine) {
    cons.AddText("x\\ny");
    std::thread([this] { cons.AddText("late"); }).join();
    cons.ClearView();
    cons.ProcessPending();
    EXPECT_EQ(cons.Lines(), QStringList{QString()});
    cons.AddText("z");
    EXPECT_EQ(cons.Lines(), QStringList{QStringLiteral("z")});
}

TEST_F(ConsTest, ScrollToEndShowsTheNewestLine) {
    sheet.resize(600, 300);
    sheet.show();
    for (int i = 0; i < 150; ++i)
        cons.AddText("line\\n");
    QCoreApplication::processEvents();
    QScrollBar* bar = sheet.Memo->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(0);
    cons.ScrollToEnd();
    EXPECT_EQ(bar->value(), bar->maximum());
}

// Receive threads only queue; the widgets change when the main thread works
// the queue, in the order things arrived.
class ViewThreadTest : public ::testing::Test {
protected:
    TTerminalPage termSheet;
    TTerminalBuffer term{&termSheet};
    TConsolePage consSheet;
    TConsoleBuffer cons{&consSheet};

    static constexpr int Chars = 3000;
    static constexpr int Commands = 400;
    static constexpr int Texts = 150;

    void SetUp() override {
        term.SetActive(true);
        cons.SetActive(true);
    }

    // Pause gives the main thread room to work the queues in between.
    void Receive(bool Pause = false) {
        for (int i = 0; i < Chars; ++i) {
            if (Pause && i % 100 == 0)
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            term.AddChar(Letter(i));
            if (i % (Chars / Commands) == 0 && i / (Chars / Commands) < Commands)
                term.AddCommand(Command(i / (Chars / Commands) + 1), i % 2 == 0);
            if (i % (Chars / Texts) == 0 && i / (Chars / Texts) < Texts)
                cons.AddText("T" + std::to_string(i / (Chars / Texts) + 1) + "\\n");
        }
    }

    void ExpectEverythingInOrder() {
        EXPECT_EQ(term.MemoText(), RingText(Chars));
        const std::vector<TCommandRow> rows = term.CommandRows();
        ASSERT_EQ(rows.size(), 51u);
        for (int r = 0; r < 51; ++r)
            EXPECT_EQ(rows[r].Text, Row(Commands - 50 + r, Commands - 50 + r));
        EXPECT_EQ(term.CommandCount(), Commands);
        QStringList lines;
        for (int i = 1; i <= Texts; ++i)
            lines << QStringLiteral("T%1").arg(i);
        lines << QString();
        EXPECT_EQ(cons.Lines(), lines);
    }
};

TEST_F(ViewThreadTest, WidgetsChangeOnlyOnTheMainThread) {
    std::thread([this] { Receive(); }).join();
    EXPECT_EQ(term.MemoText(), QString());
    EXPECT_TRUE(term.CommandRows().empty());
    EXPECT_EQ(cons.Lines(), QStringList{QString()});

    // The posted pass delivers without any call from the run loop.
    QCoreApplication::processEvents();
    ExpectEverythingInOrder();
}

TEST_F(ViewThreadTest, NothingLostWhileTheRunLoopFlushes) {
    std::atomic<bool> done{false};
    std::thread receiver([&] {
        Receive(true);
        done = true;
    });
    while (!done) {
        term.Flush();
        cons.ProcessPending();
        QTest::qWait(1);
    }
    receiver.join();
    term.Flush();
    cons.ProcessPending();
    ExpectEverythingInOrder();
}

TEST(StatusFrame, OutlineShowsViewAndConnection) {
    struct Case {
        bool Active;
        bool Connected;
        QColor Outline;
    };
    const Case cases[] = {
        {false, false, QColor(0x82, 0x82, 0x82)},
        {false, true, QColor(0x82, 0x82, 0x82)},
        {true, false, QColor(255, 255, 0)},
        {true, true, QColor(0, 255, 0)},
    };
    TTerminalPage termSheet;
    TTerminalBuffer term{&termSheet};
    TConsolePage consSheet;
    TConsoleBuffer cons{&consSheet};
    for (const Case& c : cases) {
        term.SetActive(c.Active);
        cons.SetActive(c.Active);
        for (int view = 0; view < 2; ++view) {
            QFrame frame;
            frame.setFrameShape(QFrame::Box);
            auto* box = new QCheckBox(QStringLiteral("Terminal aktiv"), &frame);
            box->setGeometry(6, 4, 120, 20);
            frame.resize(130, 28);
            const TColor colour = view == 0 ? term.UpdateStatusFrame(&frame, c.Connected)
                                            : cons.UpdateStatusFrame(&frame, c.Connected);
            EXPECT_EQ(ToQColor(colour), c.Outline);
            const QImage image = frame.grab().toImage();
            EXPECT_EQ(image.pixelColor(0, 14), c.Outline) << c.Active << c.Connected << view;
            EXPECT_EQ(image.pixelColor(129, 14), c.Outline) << c.Active << c.Connected << view;
            EXPECT_NE(image.pixelColor(4, 14), c.Outline) << "the inside keeps its colour";
        }
    }
}

} // namespace
