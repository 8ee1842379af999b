/*
 * Tests how project files are written and read back: the text form of each kind of entry, the
 * splitting into lines and records, and the copying of values between objects. Writing walks a
 * list of objects and gives each a header line followed by its entries; loading finds a record by
 * its header, creates an object and hands it the lines that follow. Reading is more lenient than
 * writing: a line that does not parse is ignored and the value keeps its default. The fixture
 * supplies the registered records and keeps the loaded objects in created, with the parent each
 * was made in listed in targets.
 */
#include "FileLoaderFixture.h"

#include "Trace.h"

namespace fileloadertest {
namespace {

// ---- writing ----

TEST_F(FileLoaderTest, RecordIsHeaderThenEnabledEntriesInOrderWithCrLf) {
    // Left at its defaults, so the text below also shows the starting values that other tests
    // compare against, such as a count of 3. The entry called hidden is not in use and has no
    // line.
    TestObj o;
    const QByteArray expected = "PXTEST\r\n"
                                "denom \"start\"\r\n"
                                "count 3\r\n"
                                "ratio 1,5\r\n"
                                "visible false\r\n"
                                "frameColor $00C0C0C0\r\n"
                                "position x=7 y=8\r\n"
                                "font name=\"Courier\" size=8 color=$0000FF00 style=bold\r\n"
                                "orientation vert\r\n"
                                "ledColor1 $00000010\r\n"
                                "ledColor2 $00000020\r\n"
                                "ledColor3 $00000030\r\n"
                                "ledColor4 $00000040\r\n"
                                "ledColor5 $00000050\r\n"
                                "ledColor6 $00000060\r\n"
                                "ledColor7 $00000070\r\n"
                                "ledColor8 $00000080\r\n"
                                "ledColor9 $00000090\r\n"
                                "ledColor10 $000000A0\r\n";
    EXPECT_EQ(textOf(o), expected);
}

// Each case changes a single value and looks for the line it produces. Numbers use a decimal
// comma, and a sum such as 0.1 + 0.2 is written as 0,3 without the tail of its binary form. An
// orientation that has no name leaves the bare key.
TEST_F(FileLoaderTest, ValueTextsWritten) {
    const struct {
        std::function<void(Values&)> set;
        const char* line;
    } cases[] = {
        {[](Values& v) { v.count = 42; }, "count 42"},
        {[](Values& v) { v.count = -7; }, "count -7"},
        {[](Values& v) { v.ratio = 12.5; }, "ratio 12,5"},
        {[](Values& v) { v.ratio = -0.001; }, "ratio -0,001"},
        {[](Values& v) { v.ratio = 0.1 + 0.2; }, "ratio 0,3"},
        {[](Values& v) { v.ratio = 123456789.123456; }, "ratio 123456789,123456"},
        {[](Values& v) { v.ratio = 1e20; }, "ratio 1E20"},
        {[](Values& v) { v.visible = true; }, "visible true"},
        {[](Values& v) { v.frameColor = 0x0080FF; }, "frameColor $000080FF"},
        {[](Values& v) { v.frameColor = clDefault; }, "frameColor $20000000"},
        {[](Values& v) { v.posX = 120, v.posY = 48; }, "position x=120 y=48"},
        {[](Values& v) { v.posX = -5, v.posY = 10; }, "position x=-5 y=10"},
        {[](Values& v) { v.denom = "Pumpe"; }, "denom \"Pumpe\""},
        {[](Values& v) { v.denom = "Pumpe \t "; }, "denom \"Pumpe\""},
        {[](Values& v) { v.denom = "  lead"; }, "denom \"  lead\""},
        {[](Values& v) { v.denom = ""; }, "denom \"\""},
        {[](Values& v) {
             // The literal is broken before the C, which would otherwise be read as a further
             // digit of the hex escape.
             v.denom = QString::fromUtf8("\xC3\x96lstand \xC2\xB0"
                                         "C");
         },
         "denom \"\xC3\x96lstand \xC2\xB0"
         "C\""},
        // A quote cannot be enclosed, a line break would split the record:
        // written as an apostrophe and a blank, the rest of the text kept.
        {[](Values& v) { v.denom = "say \"hi\""; }, "denom \"say 'hi'\""},
        {[](Values& v) { v.denom = "a\nPXTEST"; }, "denom \"a PXTEST\""},
        {[](Values& v) { v.denom = "a\rb\r\n"; }, "denom \"a b\""},
        {[](Values& v) {
             // The four flags at the end of ElementFont are bold, italic, strikeout and underline,
             // in that order, and the style list is written in the same order. With none of them
             // set the style item is left out altogether.
             v.font = ElementFont{"Arial", 10, clBlack, true, true};
         },
         "font name=\"Arial\" size=10 color=$00000000 style=bold,italic"},
        {[](Values& v) {
             // Red occupies the lowest byte of a colour, so clRed is written as $000000FF.
             v.font = ElementFont{"Arial", 12, clRed};
         },
         "font name=\"Arial\" size=12 color=$000000FF"},
        {[](Values& v) { v.font = ElementFont{"Arial", 9, clBlack, true, true, true, true}; },
         "font name=\"Arial\" size=9 color=$00000000 style=bold,italic,strikeout,underline"},
        {[](Values& v) { v.font = ElementFont{"Arial", 9, clBlack, false, false, true, true}; },
         "font name=\"Arial\" size=9 color=$00000000 style=strikeout,underline"},
        {[](Values& v) { v.font = ElementFont{}; }, "font name=\"default\" size=10 color=$20000000"},
        {[](Values& v) { v.orientation = 0; }, "orientation horz"},
        {[](Values& v) { v.orientation = 2; }, "orientation"},
        {[](Values& v) { v.orientation = -1; }, "orientation"},
        {[](Values& v) { v.led[9] = 0xFF0000; }, "ledColor10 $00FF0000"},
        {[](Values& v) { v.led[0] = 0x00FF00; }, "ledColor1 $0000FF00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // A fresh object for each case, so that a value set by one cannot appear in the text of
        // the next.
        TestObj o;
        c.set(o.V);
        const QByteArray text = textOf(o);
        // The line ends on both sides make this a match of the whole line: an output of "count
        // 421" would not pass for "count 42".
        EXPECT_TRUE(text.contains(QByteArray("\r\n") + c.line + "\r\n")) << text.toStdString();
    }
}

TEST_F(FileLoaderTest, WriteLineCutsTrailingControlsAndBlanksOnly) {
    const QByteArray text = FileLoad::projectText([](RecordWriter& out) {
        // The blank, the tab and the control character at the end all go, leaving "abc".
        out.writeLine("abc \t\x01");
        out.writeLine("x\xC3\xA4"); // UTF-8 bytes are above 127, not blanks
        // A line of blanks shrinks to nothing but still gets its line end, so the number of lines
        // is kept.
        out.writeLine("   ");
        // The length is given explicitly because a plain string would end before the NUL. It is
        // cut like the other control characters.
        out.writeLine(std::string_view("n\0", 2));
    });
    EXPECT_EQ(text, QByteArray("abc\r\nx\xC3\xA4\r\n\r\nn\r\n"));
}

// ---- round trip ----

TEST_F(FileLoaderTest, RoundTripThroughFileRestoresEveryEnabledEntry) {
    // The three objects cover a sheet record, an object with all its values changed and one with
    // awkward values: an empty text, a very small ratio and the default font.
    SheetObj sheet;
    sheet.name = QStringLiteral("Blatt 1");
    TestObj a;
    a.V = filled();
    a.V.hidden = 99; // not in use: not written, so not restored
    TestObj b;
    b.V.denom = "";
    b.V.ratio = 1e-7;
    b.V.font = ElementFont{};
    const auto walked = walk({&sheet, &a, &b});

    ASSERT_TRUE(FileLoad::saveProject(path, walked).ok);
    QByteArray saved = readFile();
    // The file on disk must hold the same bytes as the text made in memory, so checks on
    // projectText() hold for saved files too.
    EXPECT_EQ(saved, FileLoad::projectText(walked));

    // Loading appends its objects here, and the casts below go by index.
    created.clear();
    ASSERT_TRUE(loadFile(path));
    ASSERT_EQ(created.size(), 3u);
    auto* s = dynamic_cast<SheetObj*>(created[0].get());
    auto* la = dynamic_cast<TestObj*>(created[1].get());
    auto* lb = dynamic_cast<TestObj*>(created[2].get());
    ASSERT_TRUE(s && la && lb);
    EXPECT_EQ(s->name, sheet.name);
    // The expected values are those saved, except for the unused entry: it was never written, so
    // the loaded object has its default and not 99.
    Values expectedA = a.V;
    expectedA.hidden = Values{}.hidden;
    EXPECT_EQ(la->V, expectedA);
    EXPECT_EQ(lb->V, b.V);

    // Saving what was loaded gives the same bytes again.
    EXPECT_EQ(FileLoad::projectText(walk({s, la, lb})), saved);
}

// ---- lenient reading ----

TEST_F(FileLoaderTest, EntryLinesReadLeniently) {
    // An empty function means that the line must leave the default values alone. Keys compare with
    // case, a count has to fit a 32-bit int (2147483647 is taken, one more is ignored), and
    // numbers accept either a comma or a point. A colour may be decimal or $ with hex digits:
    // 12632256 is 0xC0C0C0. The boolean needs only to begin with "true", while orientation names
    // must match in full but in any case.
    const struct {
        const char* line;
        std::function<void(Values&)> expect; // null: the line is ignored
    } cases[] = {
        {"count 42", [](Values& v) { v.count = 42; }},
        {"count 2147483647", [](Values& v) { v.count = 2147483647; }},
        {"count 2147483648", nullptr},
        {"count -3", nullptr}, // digits only: a negative number is not restored
        {"count +3", nullptr},
        {"count 12 ", nullptr},
        {"count  5", nullptr},
        {"count", nullptr},
        {"count ", nullptr},
        {"countx 5", nullptr},
        {"Count 5", nullptr},
        {"ratio 0,5", [](Values& v) { v.ratio = 0.5; }},
        {"ratio 0.5", [](Values& v) { v.ratio = 0.5; }},
        {"ratio -2,25E1", [](Values& v) { v.ratio = -22.5; }},
        {"ratio 1,2,3", nullptr},
        {"ratio abc", nullptr},
        {"visible true", [](Values& v) { v.visible = true; }},
        {"visible trueish", [](Values& v) { v.visible = true; }},
        {"visible TRUE", nullptr},
        {"visible yes", nullptr},
        {"visible 1", nullptr},
        {"frameColor 12632256", [](Values& v) { v.frameColor = 0xC0C0C0; }},
        {"frameColor $00FF0000", [](Values& v) { v.frameColor = 0xFF0000; }},
        {"frameColor $ff", [](Values& v) { v.frameColor = 0xFF; }},
        {"frameColor red", nullptr},
        {"frameColor $", nullptr},
        {"position x=40 y=16", [](Values& v) { v.posX = 40, v.posY = 16; }},
        {"position x=-5 y=10", nullptr},
        {"position x=5 y=-10", nullptr},
        {"position x=10", nullptr},
        {"position x= y=5", nullptr},
        {"position x=10 y=", nullptr},
        {"position y=5 x=10", nullptr},
        {"denom \"Pumpe\"", [](Values& v) { v.denom = "Pumpe"; }},
        {"denom \"a\"b\"", [](Values& v) { v.denom = "a\"b"; }},
        {"denom \"\"", [](Values& v) { v.denom = ""; }},
        {"denom \"\xC3\xA4\xE2\x82\xAC\"",
         [](Values& v) { v.denom = QString::fromUtf8("\xC3\xA4\xE2\x82\xAC"); }},
        {"denom \"abc", nullptr},
        {"denom \"", nullptr},
        {"denom abc", nullptr},
        {"denom", nullptr},
        {"orientation horz", [](Values& v) { v.orientation = 0; }},
        {"orientation HORZ", [](Values& v) { v.orientation = 0; }},
        {"orientation Vert", [](Values& v) { v.orientation = 1; }},
        {"orientation diagonal", nullptr},
        {"orientation horzx", nullptr},
        {"orientation", nullptr},
        {"font name=\"Arial\" size=12 color=$000000FF",
         [](Values& v) {
             // The size is read here because another item follows it. In the shorter font line
             // further down it stands last and the default of 10 remains.
             v.font = ElementFont{"Arial", 12, clRed};
         }},
        // the size is the last item of the line: not read
        {"font name=\"Arial\" size=12", [](Values& v) { v.font = ElementFont{"Arial"}; }},
        {"font name=\"Arial\" size=12 color=255 style=underline,bold",
         [](Values& v) { v.font = ElementFont{"Arial", 12, clRed, true, false, false, true}; }},
        {"font name=\"\" size=14 color=0",
         [](Values& v) {
             // An empty name falls back to "default", while the size and colour on the same line
             // are still taken.
             v.font = ElementFont{"default", 14, 0};
         }},
        {"font style=italic,strikeout size=x1",
         [](Values& v) { v.font = ElementFont{"default", 10, clDefault, false, true, true}; }},
        // every font line starts from the default font, not the old one
        {"font nonsense", [](Values& v) { v.font = ElementFont{}; }},
        {"ledColor1 $000000FF", [](Values& v) { v.led[0] = 0xFF; }},
        {"ledColor10 255", [](Values& v) { v.led[9] = 0xFF; }},
        {"hidden 9", [](Values& v) { v.hidden = 9; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // One record with one entry line, so any difference from the defaults comes from that line
        // alone.
        const auto objs = load(QByteArray("PXTEST\r\n") + c.line + "\r\n");
        ASSERT_EQ(objs.size(), 1u);
        // Starts from the defaults, which is the full expectation when the line is to be ignored.
        Values expected;
        if (c.expect) c.expect(expected);
        EXPECT_EQ(objs[0]->V, expected);
    }
}

TEST_F(FileLoaderTest, RecordsHeadersAndStrayLines) {
    // load() returns only the test objects, while created holds the sheet as well. The counts 99,
    // 98, 5 and 6 each stand where no known record is open, so none of them may reach an object.
    const auto objs = load("count 99\r\n" // before the first header
                           "denom \"early\"\r\n"
                           "PXFUTURE\r\n" // unknown record, skipped whole
                           "count 98\r\n"
                           "denom \"future\"\r\n"
                           "PXSHEET\r\n"
                           "denom \"Blatt 1\"\r\n"
                           "PXTEST   \r\n" // header with trailing blanks
                           "count 1\r\n"
                           "\r\n" // empty lines are skipped
                           "\r\n"
                           "count 2\r\n" // later lines win
                           "PXTEST\r\n"
                           "denom \"second\"\r\n"
                           "Pumpe\r\n" // header candidate: ends the record
                           "count 5\r\n"
                           "PXtest\r\n" // keys compare with case
                           "count 6\r\n"
                           "PXTEST\r\n");
    // The sheet and three test objects. Neither the unknown header nor the one in different case
    // makes an object.
    ASSERT_EQ(created.size(), 4u);
    auto* sheet = dynamic_cast<SheetObj*>(created[0].get());
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->name, "Blatt 1");
    ASSERT_EQ(objs.size(), 3u);
    // The first object ends at count 2, the later of its two lines. The second keeps the default
    // count because "Pumpe" closed its record before "count 5", and the third has no entries at
    // all.
    Values first, second, third;
    first.count = 2;
    second.denom = "second";
    EXPECT_EQ(objs[0]->V, first);
    EXPECT_EQ(objs[1]->V, second);
    EXPECT_EQ(objs[2]->V, third);
}

// Records are created in the target the load began with up to the first
// sheet record, then in the object the last sheet record made (instruments
// go onto the sheet written before them).
TEST_F(FileLoaderTest, EachRecordIsCreatedInTheObjectOfTheSheetRecordBeforeIt) {
    // Six records, numbered from 0; the sheets are numbers 1 and 4.
    const QByteArray text = "PXTEST\r\nPXSHEET\r\nPXTEST\r\nPXTEST\r\nPXSHEET\r\nPXTEST\r\n";
    // With the sheet record known, the first sheet is still made in the start object. Records 2, 3
    // and 4 then go into object 1, so the second sheet is itself created in the first, and record
    // 5 goes into object 4.
    const struct {
        bool sheetRecord;
        std::vector<int> targets; // index into Created, -1: the load's start
    } cases[] = {
        {false, {-1, -1, -1, -1, -1, -1}}, // no sheet record known: one target
        {true, {-1, -1, 1, 1, 1, 4}},
    };
    // The order of the cases matters: setSheetRecord() changes the fixture's records for the rest
    // of the test, so the case without it comes first.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sheetRecord);
        if (c.sheetRecord)
            records.setSheetRecord(*sheetSet);
        load(text);
        ASSERT_EQ(created.size(), c.targets.size());
        // Worked out after the load, because the indices refer to objects that exist only from
        // then on.
        std::vector<QObject*> expected;
        for (int i : c.targets)
            expected.push_back(i < 0 ? &start : created[static_cast<std::size_t>(i)].get());
        EXPECT_EQ(targets, expected);
    }
}

TEST_F(FileLoaderTest, RecordWhoseObjectCannotBeCreatedIsSkipped) {
    // The factory gives no object, so the entry bound below has nothing it could be applied to.
    // The reader must pass over the record's lines until the next header.
    auto none = std::make_unique<FileRecord>("PXNONE", [](QObject*) { return nullptr; });
    none->addInteger("count", bind<int>(&TestObj::getCount, &TestObj::setCount));
    records.add(std::move(none));
    const auto objs = load("PXNONE\r\ncount 5\r\nPXTEST\r\ncount 6\r\n");
    // The count of 5 is dropped with its record and does not spill into the next one, which gets
    // its own 6.
    ASSERT_EQ(objs.size(), 1u);
    EXPECT_EQ(objs[0]->V.count, 6);
}

TEST_F(FileLoaderTest, ReadLineSplitsAtAnyLineEndAndHonoursUnread) {
    using Lines = std::vector<std::string>;
    // CR LF counts as one line end, and a lone CR or LF as one too, so "a\rb\r\n\r\nc" gives four
    // lines with an empty third. No bytes mean no line, while a single line end means one empty
    // line. A NUL is an ordinary character within a line.
    const struct {
        QByteArray bytes;
        Lines expected;
    } cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\r\nb", {"a", "b"}}, // no line end after the last line
        {"a\rb\r\n\r\nc", {"a", "b", "", "c"}},
        {"", {}},
        {"\r\n", {""}},
        {QByteArray("a\0b\n", 4), {std::string("a\0b", 3)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes.toStdString());
        // A new reader for each case, read until readLine() returns false.
        RecordReader in(c.bytes);
        Lines got;
        std::string line;
        while (in.readLine(line))
            got.push_back(line);
        EXPECT_EQ(got, c.expected);
    }

    RecordReader in("one\r\ntwo\r\n");
    std::string line;
    ASSERT_TRUE(in.readLine(line));
    // Puts the line back, so the next call returns "one" again and only the call after that moves
    // on to "two".
    in.unreadLine(line);
    ASSERT_TRUE(in.readLine(line));
    EXPECT_EQ(line, "one");
    ASSERT_TRUE(in.readLine(line));
    EXPECT_EQ(line, "two");
    EXPECT_FALSE(in.readLine(line));
}

TEST_F(FileLoaderTest, HostileFilesLoadWithoutHarm) {
    QByteArray binary;
    // A fixed seed makes the bytes the same on every run, so a failure can be repeated. The
    // arithmetic wraps around at 32 bits, which is well defined for unsigned numbers.
    uint32_t seed = 12345;
    for (int i = 0; i < 65536; ++i) {
        seed = seed * 1103515245u + 12345u;
        // Takes the top byte, as the low bits of such a generator repeat after short periods.
        binary.append(static_cast<char>(seed >> 24));
    }
    // 1048576 letters with no line end: one very long line that starts like a header.
    const QByteArray mega(1 << 20, 'P');
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"binary", binary},
        {"binary inside a record", "PXTEST\r\n" + binary},
        {"NUL bytes", [] {
             // An array keeps the NULs that a conversion from a plain string would stop at. The
             // one subtracted is the terminator the compiler adds to the literal.
             static const char bytes[] = "PXTEST\0\0\r\ncount \0 5\r\n\0\0\0\r\nPX\0TEST\r\n";
             return QByteArray(bytes, sizeof bytes - 1);
         }()},
        {"megabyte header line", mega},
        {"megabyte entry", "PXTEST\r\ncount " + QByteArray(1 << 20, '7') + "\r\n"},
        {"megabyte font", "PXTEST\r\nfont name=\"" + QByteArray(1 << 20, 'x')},
        {"lone CRs", QByteArray(1000, '\r')},
        {"header at the very end", "PXTEST\r\ncount -1\r\nP"},
        {"truncated text", "PXTEST\r\ndenom \"ab"},
    };
    // None of the inputs holds a count or text line in valid form: the digits overflow, the number
    // is negative or the closing quote is absent. So any object that does get created must still
    // have its defaults, and an input may also yield no object.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const TestObj* o : load(c.bytes)) {
            EXPECT_EQ(o->V.count, Values{}.count);
            EXPECT_EQ(o->V.denom, Values{}.denom);
        }
    }

    // A record cut off without its last line end still takes that line.
    const auto objs = load("PXTEST\r\ndenom \"x\"\r\ncount 1");
    ASSERT_EQ(objs.size(), 1u);
    EXPECT_EQ(objs[0]->V.count, 1);
    EXPECT_EQ(objs[0]->V.denom, "x");
}

// ---- value copy ----

TEST_F(FileLoaderTest, ValueCopyCopiesEveryEntryEnabledOrNot) {
    TestObj source;
    source.V = filled();
    // This entry is not in use, so a save would leave it out; the copy has to carry it over all
    // the same.
    source.V.hidden = 77;
    TestObj dest;
    // The destination comes first, the source second.
    testSet->valueCopy(&dest, &source);
    EXPECT_EQ(dest.V, source.V);
}

TEST_F(FileLoaderTest, TraceTexts) {
    TestObj a, b;
    setTraceEnabled(true);
    // Trace output goes to stderr, so it has to be captured before the calls that are meant to
    // produce it.
    testing::internal::CaptureStderr();
    testSet->valueCopy(&a, &b);
    load("PXTEST\r\nvisible trueish\r\n");
    const std::string trace = testing::internal::GetCapturedStderr();
    // Switched off before the checks, so that later tests run without trace output.
    setTraceEnabled(false);
    // Each text only has to occur somewhere in the output; neither the order nor the number of
    // times is checked.
    for (const char* text :
         {"FLSet.ValueCopy\n", "FLEInteger.ValueCopy\n", "FLEEnum.ValueCopy\n", "fileopen\n",
          "LoadSet\n", "TFLEBool.Load:FileLine:trueish\n", "CurrentItem:"})
        EXPECT_NE(trace.find(text), std::string::npos) << text;
}

TEST_F(FileLoaderTest, WhatIsSavedLoadsBackToItself) {
    // The first save may differ from the input, since the writer cannot keep every text: a\"b is
    // loaded with its quote but written as a'b. What is required is that saving settles, so that
    // loading the saved text and saving again changes nothing.
    const QByteArray inputs[] = {
        "PXTEST\r\ndenom \" \"Kessel\"\r\n",
        "PXTEST\r\ndenom \"a\"b\"\r\ncount 5\r\n",
        "PXTEST\r\ndenom \"  \"\r\n",
        // a font name that holds the other items' keys
        "PXTEST\r\nfont name=\"A color=2 size=7 style=bold\" size=9 color=$000000FF\r\n",
    };
    for (const QByteArray& input : inputs) {
        SCOPED_TRACE(input.toStdString());
        // loadProjectText() is called directly here, so the objects of the previous input have to
        // be removed by hand.
        created.clear();
        FileLoad::loadProjectText(input, records, &start);
        // Borrowed pointers into created, valid only until that list is cleared.
        std::vector<QObject*> loaded;
        for (const auto& o : created)
            loaded.push_back(o.get());
        // The text has to be taken before the objects it is made from are cleared on the next
        // line.
        const QByteArray first = FileLoad::projectText(walk(loaded));
        created.clear();
        FileLoad::loadProjectText(first, records, &start);
        loaded.clear();
        for (const auto& o : created)
            loaded.push_back(o.get());
        // Compared with the first saved text and not with the input, which may have been
        // normalised by then.
        EXPECT_EQ(FileLoad::projectText(walk(loaded)), first);
    }
}

} // namespace
} // namespace fileloadertest
