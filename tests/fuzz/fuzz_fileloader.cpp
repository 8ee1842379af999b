// Arbitrary project file content: loaded into records of every entry type;
// what is then saved must load again and save to the same text.
#include "ProjectReader.h"
#include "ElementFont.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QObject>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

class TObj : public QObject {
public:
    QString Text;
    int Count = 0, X = 0, Y = 0, Mode = 0;
    double Ratio = 0;
    bool Flag = false;
    TColor Colour = 0;
    TElementFont Font;
    QString GetText() const { return Text; }
    void SetText(const QString& V) { Text = V; }
    int GetCount() const { return Count; }
    void SetCount(int V) { Count = V; }
    int GetX() const { return X; }
    void SetX(int V) { X = V; }
    int GetY() const { return Y; }
    void SetY(int V) { Y = V; }
    int GetMode() const { return Mode; }
    void SetMode(int V) { Mode = V; }
    double GetRatio() const { return Ratio; }
    void SetRatio(double V) { Ratio = V; }
    bool GetFlag() const { return Flag; }
    void SetFlag(bool V) { Flag = V; }
    TColor GetColour() const { return Colour; }
    void SetColour(TColor V) { Colour = V; }
    TElementFont GetFont() const { return Font; }
    void SetFont(const TElementFont& V) { Font = V; }
};

std::vector<std::unique_ptr<TObj>> objects;
TProjectRecords records;
const TFileRecord* record = nullptr;

void Init() {
    static int argc = 1;
    static char name[] = "fuzz_fileloader";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    auto set = std::make_unique<TFileRecord>("PXFUZZ", [](QObject*) {
        objects.push_back(std::make_unique<TObj>());
        return static_cast<QObject*>(objects.back().get());
    });
    set->AddString("text", Bind<QString>(&TObj::GetText, &TObj::SetText));
    set->AddInteger("count", Bind<int>(&TObj::GetCount, &TObj::SetCount));
    set->AddReal("ratio", Bind<double>(&TObj::GetRatio, &TObj::SetRatio));
    set->AddBool("flag", Bind<bool>(&TObj::GetFlag, &TObj::SetFlag));
    set->AddColor("colour", Bind<TColor>(&TObj::GetColour, &TObj::SetColour));
    set->AddIntXY("position", Bind<int>(&TObj::GetX, &TObj::SetX),
                  Bind<int>(&TObj::GetY, &TObj::SetY));
    set->AddFont("font", Bind<TElementFont>(&TObj::GetFont, &TObj::SetFont));
    set->AddEnum("mode", {"horz", "vert"}, Bind<int>(&TObj::GetMode, &TObj::SetMode));
    record = &records.Add(std::move(set));
}

QByteArray Saved() {
    return TFileLoad::ProjectText([](TRecordWriter& Out) {
        for (const auto& o : objects)
            Out.WriteRecord(*record, o.get());
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    static bool ready = (Init(), true);
    (void)ready;
    objects.clear();
    TFileLoad::LoadProjectText(QByteArray(reinterpret_cast<const char*>(Data), qsizetype(Size)),
                               records, nullptr);
    const QByteArray first = Saved();
    objects.clear();
    TFileLoad::LoadProjectText(first, records, nullptr);
    const QByteArray second = Saved();
    if (first != second) {
        // What was saved did not load back to itself.
        std::fprintf(stderr, "first:\n%s\nsecond:\n%s\n", first.constData(), second.constData());
        std::abort();
    }
    objects.clear();
    return 0;
}
