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

// Gives init something to bind for each entry type it registers; the position entry uses two
// fields, X and Y.
class Obj : public QObject {
public:
    QString text;
    // The start values matter: a number that loading leaves unset would otherwise be saved with an
    // indeterminate value, and the two saves could differ.
    int count = 0, X = 0, Y = 0, mode = 0;
    double ratio = 0;
    bool flag = false;
    Color colour = 0;
    ElementFont font;
    QString getText() const { return text; }
    void setText(const QString& V) { text = V; }
    int getCount() const { return count; }
    void setCount(int V) { count = V; }
    int getX() const { return X; }
    void setX(int V) { X = V; }
    int getY() const { return Y; }
    void setY(int V) { Y = V; }
    int getMode() const { return mode; }
    void setMode(int V) { mode = V; }
    double getRatio() const { return ratio; }
    void setRatio(double V) { ratio = V; }
    bool getFlag() const { return flag; }
    void setFlag(bool V) { flag = V; }
    Color getColour() const { return colour; }
    void setColour(Color V) { colour = V; }
    ElementFont elementFont() const { return font; }
    void setElementFont(const ElementFont& V) { font = V; }
};

// Owns the loaded objects in the order of their creation. Holding them by unique_ptr keeps their
// addresses stable while the vector grows, as the loader is given raw pointers.
std::vector<std::unique_ptr<Obj>> objects;
ProjectRecords records;
const FileRecord* record = nullptr;

// QCoreApplication refers to argc and argv for as long as it lives, so they are static like the
// application itself.
void init() {
    static int argc = 1;
    static char name[] = "fuzz_fileloader";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    auto set = std::make_unique<FileRecord>("PXFUZZ", [](QObject*) {
        objects.push_back(std::make_unique<Obj>());
        return static_cast<QObject*>(objects.back().get());
    });
    set->addString("text", bind<QString>(&Obj::getText, &Obj::setText));
    set->addInteger("count", bind<int>(&Obj::getCount, &Obj::setCount));
    set->addReal("ratio", bind<double>(&Obj::getRatio, &Obj::setRatio));
    set->addBool("flag", bind<bool>(&Obj::getFlag, &Obj::setFlag));
    set->addColor("colour", bind<Color>(&Obj::getColour, &Obj::setColour));
    set->addIntXY("position", bind<int>(&Obj::getX, &Obj::setX),
                  bind<int>(&Obj::getY, &Obj::setY));
    set->addFont("font", bind<ElementFont>(&Obj::elementFont, &Obj::setElementFont));
    set->addEnum("mode", {"horz", "vert"}, bind<int>(&Obj::getMode, &Obj::setMode));
    // records takes over ownership; the pointer is kept because saved needs the record to write
    // the objects.
    record = &records.add(std::move(set));
}

QByteArray saved() {
    return FileLoad::projectText([](RecordWriter& out) {
        for (const auto& o : objects)
            out.writeRecord(*record, o.get());
    });
}

} // namespace

// The raw input is not compared with the first save, since it may be broken or laid out
// differently. Only text that was itself saved has to come back unchanged.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The static initialiser runs init once per process, so the record is not registered again for
    // each input.
    static bool ready = (init(), true);
    (void)ready;
    objects.clear();
    FileLoad::loadProjectText(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)),
                               records, nullptr);
    const QByteArray first = saved();
    // Without this the second load would add to the objects of the first, and the second save
    // would hold both sets.
    objects.clear();
    FileLoad::loadProjectText(first, records, nullptr);
    const QByteArray second = saved();
    if (first != second) {
        // What was saved did not load back to itself.
        std::fprintf(stderr, "first:\n%s\nsecond:\n%s\n", first.constData(), second.constData());
        // Ends the process abnormally, which makes the fuzzer report this input as a crash.
        std::abort();
    }
    objects.clear();
    return 0;
}
