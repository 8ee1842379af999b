#pragma once

// What the file loader's tests share: an object with every kind of entry,
// a sheet object, and the records and files around them.

#include "ProjectReader.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <array>
#include <functional>
#include <ostream>
#include <string>
#include <vector>


namespace fileloadertest {

// Every property kind a record can hold. The defaults differ from what the
// tests write, so a value that was not restored shows.
struct TValues {
    QString Denom = QStringLiteral("start");
    int Count = 3;
    double Ratio = 1.5;
    bool Visible = false;
    TColor FrameColor = clSilver;
    int PosX = 7;
    int PosY = 8;
    TElementFont Font{QStringLiteral("Courier"), 8, clLime, true};
    int Orientation = 1;
    std::array<TColor, 10> Led{0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70, 0x80, 0x90, 0xA0};
    int Hidden = 4; // its entry is never in use: read and copied, not written

    bool operator==(const TValues&) const = default;
};

inline void PrintTo(const TValues& v, std::ostream* os) {
    *os << "{denom=" << v.Denom.toStdString() << " count=" << v.Count << " ratio=" << v.Ratio
        << " visible=" << v.Visible << " frame=" << v.FrameColor << " pos=" << v.PosX << ","
        << v.PosY << " font=" << v.Font.Name.toStdString() << "/" << v.Font.Size << "/"
        << v.Font.Color << "/" << v.Font.Bold << v.Font.Italic << v.Font.StrikeOut
        << v.Font.Underline << " orient=" << v.Orientation << " led=";
    for (TColor c : v.Led)
        *os << c << " ";
    *os << "hidden=" << v.Hidden << "}";
}

class TTestObj : public QObject {
public:
    TValues V;

    QString GetDenom() const { return V.Denom; }
    void SetDenom(const QString& v) { V.Denom = v; }
    int GetCount() const { return V.Count; }
    void SetCount(int v) { V.Count = v; }
    double GetRatio() const { return V.Ratio; }
    void SetRatio(double v) { V.Ratio = v; }
    bool GetVisible() const { return V.Visible; }
    void SetVisible(bool v) { V.Visible = v; }
    TColor GetFrameColor() const { return V.FrameColor; }
    void SetFrameColor(TColor v) { V.FrameColor = v; }
    int GetPosX() const { return V.PosX; }
    void SetPosX(int v) { V.PosX = v; }
    int GetPosY() const { return V.PosY; }
    void SetPosY(int v) { V.PosY = v; }
    TElementFont GetFont() const { return V.Font; }
    void SetFont(const TElementFont& v) { V.Font = v; }
    int GetOrientation() const { return V.Orientation; }
    void SetOrientation(int v) { V.Orientation = v; }
    // ledColor1..ledColor10
    TColor LedColor(int I) const { return V.Led[I - 1]; }
    void SetLedColor(int I, TColor v) { V.Led[I - 1] = v; }
    int GetHidden() const { return V.Hidden; }
    void SetHidden(int v) { V.Hidden = v; }
};

class TSheetObj : public QObject {
public:
    QString Name;
    QString GetName() const { return Name; }
    void SetName(const QString& v) { Name = v; }
};

class FileLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Dir.isValid());
        Path = Dir.filePath(QStringLiteral("project.tlrx"));

        auto sheet = std::make_unique<TFileRecord>("PXSHEET", Maker<TSheetObj>());
        sheet->AddString("denom", Bind<QString>(&TSheetObj::GetName, &TSheetObj::SetName));
        SheetSet = &Records.Add(std::move(sheet));

        auto test = std::make_unique<TFileRecord>("PXTEST", Maker<TTestObj>());
        test->AddString("denom", Bind<QString>(&TTestObj::GetDenom, &TTestObj::SetDenom));
        test->AddInteger("count", Bind<int>(&TTestObj::GetCount, &TTestObj::SetCount));
        test->AddReal("ratio", Bind<double>(&TTestObj::GetRatio, &TTestObj::SetRatio));
        test->AddBool("visible", Bind<bool>(&TTestObj::GetVisible, &TTestObj::SetVisible));
        test->AddColor("frameColor",
                       Bind<TColor>(&TTestObj::GetFrameColor, &TTestObj::SetFrameColor));
        test->AddIntXY("position", Bind<int>(&TTestObj::GetPosX, &TTestObj::SetPosX),
                       Bind<int>(&TTestObj::GetPosY, &TTestObj::SetPosY));
        test->AddFont("font", Bind<TElementFont>(&TTestObj::GetFont, &TTestObj::SetFont));
        test->AddEnum("orientation", {"horz", "vert"},
                      Bind<int>(&TTestObj::GetOrientation, &TTestObj::SetOrientation));
        for (int i = 1; i <= 10; ++i)
            test->AddColor("ledColor" + std::to_string(i),
                           BindAt<TColor>(&TTestObj::LedColor, &TTestObj::SetLedColor, i));
        test->AddInteger("hidden", Bind<int>(&TTestObj::GetHidden, &TTestObj::SetHidden)).InUse =
            [](const QObject*) { return false; };
        TestSet = &Records.Add(std::move(test));
    }

    // A create routine that keeps what it made in Created and the target it
    // was given in Targets.
    template <class T>
    TCreateRoutine Maker() {
        return [this](QObject* Target) {
            Targets.push_back(Target);
            Created.push_back(std::make_unique<T>());
            return Created.back().get();
        };
    }

    // The walk SaveProject and ProjectText are given.
    TWriteRecords Walk(std::vector<QObject*> Objects) {
        return [this, Objects](TRecordWriter& Out) {
            for (QObject* o : Objects)
                Out.WriteRecord(dynamic_cast<TSheetObj*>(o) ? *SheetSet : *TestSet, o);
        };
    }

    bool LoadFile(const QString& Name) {
        QString reason;
        return TFileLoad::LoadProject(Name, Records, &Start, reason);
    }

    QByteArray TextOf(TTestObj& Obj) { return TFileLoad::ProjectText(Walk({&Obj})); }

    void WriteFile(const QByteArray& Bytes) {
        QFile f(Path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(Bytes), Bytes.size());
    }

    QByteArray ReadFile() {
        QFile f(Path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    QStringList FilesInDir() {
        return QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    // Loads Bytes from the project file; returns the test objects created.
    std::vector<TTestObj*> Load(const QByteArray& Bytes) {
        Created.clear();
        Targets.clear();
        WriteFile(Bytes);
        EXPECT_TRUE(LoadFile(Path));
        std::vector<TTestObj*> result;
        for (auto& o : Created)
            if (auto* t = dynamic_cast<TTestObj*>(o.get())) result.push_back(t);
        return result;
    }

    static TValues Filled() {
        TValues v;
        v.Denom = QString::fromUtf8("Pumpe \xC3\xA4\xE2\x82\xAC 1");
        v.Count = 2147483647;
        v.Ratio = -1234.56789;
        v.Visible = true;
        v.FrameColor = 0x0080FF;
        v.PosX = 120;
        v.PosY = 0;
        v.Font = TElementFont{QStringLiteral("DejaVu Sans"), 14, clRed, true, false, false, true};
        v.Orientation = 0;
        for (int i = 0; i < 10; ++i)
            v.Led[i] = 0x010203 * (i + 1);
        return v;
    }

    QTemporaryDir Dir;
    QString Path;
    std::vector<std::unique_ptr<QObject>> Created;
    std::vector<QObject*> Targets;
    // The target every load here starts with.
    QObject Start;
    TProjectRecords Records;
    const TFileRecord* SheetSet = nullptr;
    const TFileRecord* TestSet = nullptr;
};

} // namespace fileloadertest
