#include "FileLoaderFixture.h"

#include "Trace.h"

namespace fileloadertest {
namespace {

// ---- writing ----

TEST_F(FileLoaderTest, RecordIsHeaderThenEnabledEntriesInOrderWithCrLf) {
    TTestObj o;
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
    EXPECT_EQ(TextOf(o), expected);
}

TEST_F(FileLoaderTest, ValueTextsWritten) {
    const struct {
        std::function<void(TValues&)> Set;
        const char* Line;
    } cases[] = {
        {[](TValues& v) { v.Count = 42; }, "count 42"},
        {[](TValues& v) { v.Count = -7; }, "count -7"},
        {[](TValues& v) { v.Ratio = 12.5; }, "ratio 12,5"},
        {[](TValues& v) { v.Ratio = -0.001; }, "ratio -0,001"},
        {[](TValues& v) { v.Ratio = 0.1 + 0.2; }, "ratio 0,3"},
        {[](TValues& v) { v.Ratio = 123456789.123456; }, "ratio 123456789,123456"},
        {[](TValues& v) { v.Ratio = 1e20; }, "ratio 1E20"},
        {[](TValues& v) { v.Visible = true; }, "visible true"},
        {[](TValues& v) { v.FrameColor = 0x0080FF; }, "frameColor $000080FF"},
        {[](TValues& v) { v.FrameColor = clDefault; }, "frameColor $20000000"},
        {[](TValues& v) { v.PosX = 120, v.PosY = 48; }, "position x=120 y=48"},
        {[](TValues& v) { v.PosX = -5, v.PosY = 10; }, "position x=-5 y=10"},
        {[](TValues& v) { v.Denom = "Pumpe"; }, "denom \"Pumpe\""},
        {[](TValues& v) { v.Denom = "Pumpe \t "; }, "denom \"Pumpe\""},
        {[](TValues& v) { v.Denom = "  lead"; }, "denom \"  lead\""},
        {[](TValues& v) { v.Denom = ""; }, "denom \"\""},
        {[](TValues& v) {
             v.Denom = QString::fromUtf8("\xC3\x96lstand \xC2\xB0"
                                         "C");
         },
         "denom \"\xC3\x96lstand \xC2\xB0"
         "C\""},
        // A quote cannot be enclosed, a line break would split the record:
        // written as an apostrophe and a blank, the rest of the text kept.
        {[](TValues& v) { v.Denom = "say \"hi\""; }, "denom \"say 'hi'\""},
        {[](TValues& v) { v.Denom = "a\nPXTEST"; }, "denom \"a PXTEST\""},
        {[](TValues& v) { v.Denom = "a\rb\r\n"; }, "denom \"a b\""},
        {[](TValues& v) {
             v.Font = TElementFont{"Arial", 10, clBlack, true, true};
         },
         "font name=\"Arial\" size=10 color=$00000000 style=bold,italic"},
        {[](TValues& v) {
             v.Font = TElementFont{"Arial", 12, clRed};
         },
         "font name=\"Arial\" size=12 color=$000000FF"},
        {[](TValues& v) { v.Font = TElementFont{"Arial", 9, clBlack, true, true, true, true}; },
         "font name=\"Arial\" size=9 color=$00000000 style=bold,italic,strikeout,underline"},
        {[](TValues& v) { v.Font = TElementFont{"Arial", 9, clBlack, false, false, true, true}; },
         "font name=\"Arial\" size=9 color=$00000000 style=strikeout,underline"},
        {[](TValues& v) { v.Font = TElementFont{}; }, "font name=\"default\" size=10 color=$20000000"},
        {[](TValues& v) { v.Orientation = 0; }, "orientation horz"},
        {[](TValues& v) { v.Orientation = 2; }, "orientation"},
        {[](TValues& v) { v.Orientation = -1; }, "orientation"},
        {[](TValues& v) { v.Led[9] = 0xFF0000; }, "ledColor10 $00FF0000"},
        {[](TValues& v) { v.Led[0] = 0x00FF00; }, "ledColor1 $0000FF00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Line);
        TTestObj o;
        c.Set(o.V);
        const QByteArray text = TextOf(o);
        EXPECT_TRUE(text.contains(QByteArray("\r\n") + c.Line + "\r\n")) << text.toStdString();
    }
}

TEST_F(FileLoaderTest, WriteLineCutsTrailingControlsAndBlanksOnly) {
    const QByteArray text = TFileLoad::ProjectText([](TRecordWriter& Out) {
        Out.WriteLine("abc \t\x01");
        Out.WriteLine("x\xC3\xA4"); // UTF-8 bytes are above 127, not blanks
        Out.WriteLine("   ");
        Out.WriteLine(std::string_view("n\0", 2));
    });
    EXPECT_EQ(text, QByteArray("abc\r\nx\xC3\xA4\r\n\r\nn\r\n"));
}

// ---- round trip ----

TEST_F(FileLoaderTest, RoundTripThroughFileRestoresEveryEnabledEntry) {
    TSheetObj sheet;
    sheet.Name = QStringLiteral("Blatt 1");
    TTestObj a;
    a.V = Filled();
    a.V.Hidden = 99; // not in use: not written, so not restored
    TTestObj b;
    b.V.Denom = "";
    b.V.Ratio = 1e-7;
    b.V.Font = TElementFont{};
    const auto walk = Walk({&sheet, &a, &b});

    ASSERT_TRUE(TFileLoad::SaveProject(Path, walk).Ok);
    QByteArray saved = ReadFile();
    EXPECT_EQ(saved, TFileLoad::ProjectText(walk));

    Created.clear();
    ASSERT_TRUE(LoadFile(Path));
    ASSERT_EQ(Created.size(), 3u);
    auto* s = dynamic_cast<TSheetObj*>(Created[0].get());
    auto* la = dynamic_cast<TTestObj*>(Created[1].get());
    auto* lb = dynamic_cast<TTestObj*>(Created[2].get());
    ASSERT_TRUE(s && la && lb);
    EXPECT_EQ(s->Name, sheet.Name);
    TValues expectedA = a.V;
    expectedA.Hidden = TValues{}.Hidden;
    EXPECT_EQ(la->V, expectedA);
    EXPECT_EQ(lb->V, b.V);

    // Saving what was loaded gives the same bytes again.
    EXPECT_EQ(TFileLoad::ProjectText(Walk({s, la, lb})), saved);
}

// ---- lenient reading ----

TEST_F(FileLoaderTest, EntryLinesReadLeniently) {
    const struct {
        const char* Line;
        std::function<void(TValues&)> Expect; // null: the line is ignored
    } cases[] = {
        {"count 42", [](TValues& v) { v.Count = 42; }},
        {"count 2147483647", [](TValues& v) { v.Count = 2147483647; }},
        {"count 2147483648", nullptr},
        {"count -3", nullptr}, // digits only: a negative number is not restored
        {"count +3", nullptr},
        {"count 12 ", nullptr},
        {"count  5", nullptr},
        {"count", nullptr},
        {"count ", nullptr},
        {"countx 5", nullptr},
        {"Count 5", nullptr},
        {"ratio 0,5", [](TValues& v) { v.Ratio = 0.5; }},
        {"ratio 0.5", [](TValues& v) { v.Ratio = 0.5; }},
        {"ratio -2,25E1", [](TValues& v) { v.Ratio = -22.5; }},
        {"ratio 1,2,3", nullptr},
        {"ratio abc", nullptr},
        {"visible true", [](TValues& v) { v.Visible = true; }},
        {"visible trueish", [](TValues& v) { v.Visible = true; }},
        {"visible TRUE", nullptr},
        {"visible yes", nullptr},
        {"visible 1", nullptr},
        {"frameColor 12632256", [](TValues& v) { v.FrameColor = 0xC0C0C0; }},
        {"frameColor $00FF0000", [](TValues& v) { v.FrameColor = 0xFF0000; }},
        {"frameColor $ff", [](TValues& v) { v.FrameColor = 0xFF; }},
        {"frameColor red", nullptr},
        {"frameColor $", nullptr},
        {"position x=40 y=16", [](TValues& v) { v.PosX = 40, v.PosY = 16; }},
        {"position x=-5 y=10", nullptr},
        {"position x=5 y=-10", nullptr},
        {"position x=10", nullptr},
        {"position x= y=5", nullptr},
        {"position x=10 y=", nullptr},
        {"position y=5 x=10", nullptr},
        {"denom \"Pumpe\"", [](TValues& v) { v.Denom = "Pumpe"; }},
        {"denom \"a\"b\"", [](TValues& v) { v.Denom = "a\"b"; }},
        {"denom \"\"", [](TValues& v) { v.Denom = ""; }},
        {"denom \"\xC3\xA4\xE2\x82\xAC\"",
         [](TValues& v) { v.Denom = QString::fromUtf8("\xC3\xA4\xE2\x82\xAC"); }},
        {"denom \"abc", nullptr},
        {"denom \"", nullptr},
        {"denom abc", nullptr},
        {"denom", nullptr},
        {"orientation horz", [](TValues& v) { v.Orientation = 0; }},
        {"orientation HORZ", [](TValues& v) { v.Orientation = 0; }},
        {"orientation Vert", [](TValues& v) { v.Orientation = 1; }},
        {"orientation diagonal", nullptr},
        {"orientation horzx", nullptr},
        {"orientation", nullptr},
        {"font name=\"Arial\" size=12 color=$000000FF",
         [](TValues& v) {
             v.Font = TElementFont{"Arial", 12, clRed};
         }},
        // the size is the last item of the line: not read
        {"font name=\"Arial\" size=12", [](TValues& v) { v.Font = TElementFont{"Arial"}; }},
        {"font name=\"Arial\" size=12 color=255 style=underline,bold",
         [](TValues& v) { v.Font = TElementFont{"Arial", 12, clRed, true, false, false, true}; }},
        {"font name=\"\" size=14 color=0",
         [](TValues& v) {
             v.Font = TElementFont{"default", 14, 0};
         }},
        {"font style=italic,strikeout size=x1",
         [](TValues& v) { v.Font = TElementFont{"default", 10, clDefault, false, true, true}; }},
        // every font line starts from the default font, not the old one
        {"font nonsense", [](TValues& v) { v.Font = TElementFont{}; }},
        {"ledColor1 $000000FF", [](TValues& v) { v.Led[0] = 0xFF; }},
        {"ledColor10 255", [](TValues& v) { v.Led[9] = 0xFF; }},
        {"hidden 9", [](TValues& v) { v.Hidden = 9; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Line);
        const auto objs = Load(QByteArray("PXTEST\r\n") + c.Line + "\r\n");
        ASSERT_EQ(objs.size(), 1u);
        TValues expected;
        if (c.Expect) c.Expect(expected);
        EXPECT_EQ(objs[0]->V, expected);
    }
}

TEST_F(FileLoaderTest, RecordsHeadersAndStrayLines) {
    const auto objs = Load("count 99\r\n" // before the first header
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
    ASSERT_EQ(Created.size(), 4u);
    auto* sheet = dynamic_cast<TSheetObj*>(Created[0].get());
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->Name, "Blatt 1");
    ASSERT_EQ(objs.size(), 3u);
    TValues first, second, third;
    first.Count = 2;
    second.Denom = "second";
    EXPECT_EQ(objs[0]->V, first);
    EXPECT_EQ(objs[1]->V, second);
    EXPECT_EQ(objs[2]->V, third);
}

// Records are created in the target the load began with up to the first
// sheet record, then in the object the last sheet record made (instruments
// go onto the sheet written before them).
TEST_F(FileLoaderTest, EachRecordIsCreatedInTheObjectOfTheSheetRecordBeforeIt) {
    const QByteArray text = "PXTEST\r\nPXSHEET\r\nPXTEST\r\nPXTEST\r\nPXSHEET\r\nPXTEST\r\n";
    const struct {
        bool SheetRecord;
        std::vector<int> Targets; // index into Created, -1: the load's start
    } cases[] = {
        {false, {-1, -1, -1, -1, -1, -1}}, // no sheet record known: one target
        {true, {-1, -1, 1, 1, 1, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.SheetRecord);
        if (c.SheetRecord)
            Records.SetSheetRecord(*SheetSet);
        Load(text);
        ASSERT_EQ(Created.size(), c.Targets.size());
        std::vector<QObject*> expected;
        for (int i : c.Targets)
            expected.push_back(i < 0 ? &Start : Created[static_cast<std::size_t>(i)].get());
        EXPECT_EQ(Targets, expected);
    }
}

TEST_F(FileLoaderTest, RecordWhoseObjectCannotBeCreatedIsSkipped) {
    auto none = std::make_unique<TFileRecord>("PXNONE", [](QObject*) { return nullptr; });
    none->AddInteger("count", Bind<int>(&TTestObj::GetCount, &TTestObj::SetCount));
    Records.Add(std::move(none));
    const auto objs = Load("PXNONE\r\ncount 5\r\nPXTEST\r\ncount 6\r\n");
    ASSERT_EQ(objs.size(), 1u);
    EXPECT_EQ(objs[0]->V.Count, 6);
}

TEST_F(FileLoaderTest, ReadLineSplitsAtAnyLineEndAndHonoursUnread) {
    using Lines = std::vector<std::string>;
    const struct {
        QByteArray Bytes;
        Lines Expected;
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
        SCOPED_TRACE(c.Bytes.toStdString());
        TRecordReader in(c.Bytes);
        Lines got;
        std::string line;
        while (in.ReadLine(line))
            got.push_back(line);
        EXPECT_EQ(got, c.Expected);
    }

    TRecordReader in("one\r\ntwo\r\n");
    std::string line;
    ASSERT_TRUE(in.ReadLine(line));
    in.UnreadLine(line);
    ASSERT_TRUE(in.ReadLine(line));
    EXPECT_EQ(line, "one");
    ASSERT_TRUE(in.ReadLine(line));
    EXPECT_EQ(line, "two");
    EXPECT_FALSE(in.ReadLine(line));
}

TEST_F(FileLoaderTest, HostileFilesLoadWithoutHarm) {
    QByteArray binary;
    uint32_t seed = 12345;
    for (int i = 0; i < 65536; ++i) {
        seed = seed * 1103515245u + 12345u;
        binary.append(static_cast<char>(seed >> 24));
    }
    const QByteArray mega(1 << 20, 'P');
    const struct {
        const char* Name;
        QByteArray Bytes;
    } cases[] = {
        {"binary", binary},
        {"binary inside a record", "PXTEST\r\n" + binary},
        {"NUL bytes", [] {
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
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        for (const TTestObj* o : Load(c.Bytes)) {
            EXPECT_EQ(o->V.Count, TValues{}.Count);
            EXPECT_EQ(o->V.Denom, TValues{}.Denom);
        }
    }

    // A record cut off without its last line end still takes that line.
    const auto objs = Load("PXTEST\r\ndenom \"x\"\r\ncount 1");
    ASSERT_EQ(objs.size(), 1u);
    EXPECT_EQ(objs[0]->V.Count, 1);
    EXPECT_EQ(objs[0]->V.Denom, "x");
}

// ---- value copy ----

TEST_F(FileLoaderTest, ValueCopyCopiesEveryEntryEnabledOrNot) {
    TTestObj source;
    source.V = Filled();
    source.V.Hidden = 77;
    TTestObj dest;
    TestSet->ValueCopy(&dest, &source);
    EXPECT_EQ(dest.V, source.V);
}

TEST_F(FileLoaderTest, TraceTexts) {
    TTestObj a, b;
    SetTraceEnabled(true);
    testing::internal::CaptureStderr();
    TestSet->ValueCopy(&a, &b);
    Load("PXTEST\r\nvisible trueish\r\n");
    const std::string trace = testing::internal::GetCapturedStderr();
    SetTraceEnabled(false);
    for (const char* text :
         {"FLSet.ValueCopy\n", "FLEInteger.ValueCopy\n", "FLEEnum.ValueCopy\n", "fileopen\n",
          "LoadSet\n", "TFLEBool.Load:FileLine:trueish\n", "CurrentItem:"})
        EXPECT_NE(trace.find(text), std::string::npos) << text;
}

TEST_F(FileLoaderTest, WhatIsSavedLoadsBackToItself) {
    const QByteArray inputs[] = {
        "PXTEST\r\ndenom \" \"Kessel\"\r\n",
        "PXTEST\r\ndenom \"a\"b\"\r\ncount 5\r\n",
        "PXTEST\r\ndenom \"  \"\r\n",
        // a font name that holds the other items' keys
        "PXTEST\r\nfont name=\"A color=2 size=7 style=bold\" size=9 color=$000000FF\r\n",
    };
    for (const QByteArray& input : inputs) {
        SCOPED_TRACE(input.toStdString());
        Created.clear();
        TFileLoad::LoadProjectText(input, Records, &Start);
        std::vector<QObject*> loaded;
        for (const auto& o : Created)
            loaded.push_back(o.get());
        const QByteArray first = TFileLoad::ProjectText(Walk(loaded));
        Created.clear();
        TFileLoad::LoadProjectText(first, Records, &Start);
        loaded.clear();
        for (const auto& o : Created)
            loaded.push_back(o.get());
        EXPECT_EQ(TFileLoad::ProjectText(Walk(loaded)), first);
    }
}

} // namespace
} // namespace fileloadertest
