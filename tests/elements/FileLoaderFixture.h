/*
 * Gives the file loader's tests record descriptions, objects to fill and a project file in a
 * temporary folder. SetUp binds each record's entries to the getters and setters of one object
 * class. On loading, the records' create routines make the objects, which the fixture owns, and
 * note the target each was given; on saving, a walk hands objects to the same records. The
 * properties sit together in one comparable struct, so a round trip can be checked with a single
 * ==.
 */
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
struct Values {
    QString denom = QStringLiteral("start");
    int count = 3;
    double ratio = 1.5;
    bool visible = false;
    Color frameColor = clSilver;
    int posX = 7;
    int posY = 8;
    ElementFont font{QStringLiteral("Courier"), 8, clLime, true};
    int orientation = 1;
    // Ten different colours, so an entry bound to the wrong index shows.
    std::array<Color, 10> led{0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70, 0x80, 0x90, 0xA0};
    int hidden = 4; // its entry is never in use: read and copied, not written

    // Compares every member, the double exactly, so ratio has to come back from the file without
    // any rounding.
    bool operator==(const Values&) const = default;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of Values. Without it
// a failed comparison would print raw bytes.
inline void PrintTo(const Values& v, std::ostream* os) {
    *os << "{denom=" << v.denom.toStdString() << " count=" << v.count << " ratio=" << v.ratio
        << " visible=" << v.visible << " frame=" << v.frameColor << " pos=" << v.posX << ","
        << v.posY << " font=" << v.font.name.toStdString() << "/" << v.font.size << "/"
        << v.font.color << "/" << v.font.bold << v.font.italic << v.font.strikeOut
        << v.font.underline << " orient=" << v.orientation << " led=";
    for (Color c : v.led)
        *os << c << " ";
    *os << "hidden=" << v.hidden << "}";
}

// The setters store what they are given without clamping, so a difference after loading comes from
// the loader. There is no Q_OBJECT, so the fixture tells the classes apart with dynamic_cast.
class TestObj : public QObject {
public:
    Values V;

    QString getDenom() const { return V.denom; }
    void setDenom(const QString& v) { V.denom = v; }
    int getCount() const { return V.count; }
    void setCount(int v) { V.count = v; }
    double getRatio() const { return V.ratio; }
    void setRatio(double v) { V.ratio = v; }
    bool getVisible() const { return V.visible; }
    void setVisible(bool v) { V.visible = v; }
    Color getFrameColor() const { return V.frameColor; }
    void setFrameColor(Color v) { V.frameColor = v; }
    int getPosX() const { return V.posX; }
    void setPosX(int v) { V.posX = v; }
    int getPosY() const { return V.posY; }
    void setPosY(int v) { V.posY = v; }
    ElementFont elementFont() const { return V.font; }
    void setElementFont(const ElementFont& v) { V.font = v; }
    int getOrientation() const { return V.orientation; }
    void setOrientation(int v) { V.orientation = v; }
    // ledColor1..ledColor10
    Color ledColor(int I) const { return V.led[I - 1]; }
    void setLedColor(int I, Color v) { V.led[I - 1] = v; }
    int getHidden() const { return V.hidden; }
    void setHidden(int v) { V.hidden = v; }
};

class SheetObj : public QObject {
public:
    QString name;
    QString getName() const { return name; }
    void setName(const QString& v) { name = v; }
};

class FileLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("project.tlrx"));

        auto sheet = std::make_unique<FileRecord>("PXSHEET", maker<SheetObj>());
        sheet->addString("denom", bind<QString>(&SheetObj::getName, &SheetObj::setName));
        // Ownership moves to records; the pointer only remembers the record for walk() and is
        // valid as long as records is.
        sheetSet = &records.add(std::move(sheet));

        auto test = std::make_unique<FileRecord>("PXTEST", maker<TestObj>());
        test->addString("denom", bind<QString>(&TestObj::getDenom, &TestObj::setDenom));
        test->addInteger("count", bind<int>(&TestObj::getCount, &TestObj::setCount));
        test->addReal("ratio", bind<double>(&TestObj::getRatio, &TestObj::setRatio));
        test->addBool("visible", bind<bool>(&TestObj::getVisible, &TestObj::setVisible));
        test->addColor("frameColor",
                       bind<Color>(&TestObj::getFrameColor, &TestObj::setFrameColor));
        test->addIntXY("position", bind<int>(&TestObj::getPosX, &TestObj::setPosX),
                       bind<int>(&TestObj::getPosY, &TestObj::setPosY));
        test->addFont("font", bind<ElementFont>(&TestObj::elementFont, &TestObj::setElementFont));
        // The property is a plain int. Its default is 1 and filled() sets 0, so both names come
        // into use.
        test->addEnum("orientation", {"horz", "vert"},
                      bind<int>(&TestObj::getOrientation, &TestObj::setOrientation));
        // Makes the entries ledColor1 to ledColor10, each bound to its own index.
        for (int i = 1; i <= 10; ++i)
            test->addColor("ledColor" + std::to_string(i),
                           bindAt<Color>(&TestObj::ledColor, &TestObj::setLedColor, i));
        test->addInteger("hidden", bind<int>(&TestObj::getHidden, &TestObj::setHidden)).inUse =
            [](const QObject*) { return false; };
        testSet = &records.add(std::move(test));
    }

    // A create routine that keeps what it made in Created and the target it
    // was given in Targets.
    template <class T>
    CreateRoutine maker() {
        // The caller gets a plain pointer while created keeps ownership. The objects live on the
        // heap, so earlier pointers stay valid when the vector grows. The routine captures the
        // fixture and must not be called after it is gone.
        return [this](QObject* target) {
            targets.push_back(target);
            created.push_back(std::make_unique<T>());
            return created.back().get();
        };
    }

    // The walk saveProject and projectText are given.
    WriteRecords walk(std::vector<QObject*> objects) {
        // The list is copied into the walk, but the objects are not, so they must live until it
        // has run. Whatever is not a SheetObj is written with the test record.
        return [this, objects](RecordWriter& out) {
            for (QObject* o : objects)
                out.writeRecord(dynamic_cast<SheetObj*>(o) ? *sheetSet : *testSet, o);
        };
    }

    // Passes on success or failure only; the reason text is dropped. A test of the message has to
    // call loadProject itself.
    bool loadFile(const QString& name) {
        QString reason;
        return FileLoad::loadProject(name, records, &start, reason);
    }

    QByteArray textOf(TestObj& obj) { return FileLoad::projectText(walk({&obj})); }

    void writeFile(const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }

    QByteArray readFile() {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    // Lists hidden files too, so a temporary file left behind by saving would show.
    QStringList filesInDir() {
        return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    // Loads Bytes from the project file; returns the test objects created.
    std::vector<TestObj*> load(const QByteArray& bytes) {
        // Destroys the objects of the previous load, so pointers returned by an earlier call are
        // no longer valid.
        created.clear();
        targets.clear();
        writeFile(bytes);
        // EXPECT, because ASSERT can't be used in a function that returns a value. After a failed
        // load the result holds whatever had been created.
        EXPECT_TRUE(loadFile(path));
        std::vector<TestObj*> result;
        for (auto& o : created)
            if (auto* t = dynamic_cast<TestObj*>(o.get())) result.push_back(t);
        return result;
    }

    // Differs from the defaults in every property that is written, with edge values among them:
    // the largest int, a negative ratio, a zero position and text beyond ASCII. hidden keeps its
    // default because it is not written and could not come back.
    static Values filled() {
        Values v;
        v.denom = QString::fromUtf8("Pumpe \xC3\xA4\xE2\x82\xAC 1");
        v.count = 2147483647;
        v.ratio = -1234.56789;
        v.visible = true;
        v.frameColor = 0x0080FF;
        v.posX = 120;
        v.posY = 0;
        v.font = ElementFont{QStringLiteral("DejaVu Sans"), 14, clRed, true, false, false, true};
        v.orientation = 0;
        // Each LED gets its own colour, from 0x010203 for the first to 0x0A141E for the tenth.
        for (int i = 0; i < 10; ++i)
            v.led[i] = 0x010203 * (i + 1);
        return v;
    }

    QTemporaryDir dir;
    QString path;
    std::vector<std::unique_ptr<QObject>> created;
    std::vector<QObject*> targets;
    // The target every load here starts with.
    QObject start;
    ProjectRecords records;
    const FileRecord* sheetSet = nullptr;
    const FileRecord* testSet = nullptr;
};

} // namespace fileloadertest
