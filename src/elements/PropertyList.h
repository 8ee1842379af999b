#pragma once

#include "Accessor.h"
#include "Color.h"
#include "ElementFont.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class PropertyRow;
class FileEntry;
class FileRecord;

// A property's key in the project file and its place in the record. The
// editor shows a kind's properties in the order they are declared (the
// order a user reads them in); the record keeps the order older files were
// written in, which is not always the same. Entries are written by rank,
// equal ranks in declaration order; a key without a rank comes after all
// ranked ones, so a kind ranks only the keys the editor shows elsewhere.
struct Key {
    static constexpr int unranked = 1000;
    // A key added after the kind's record was first written, declared
    // among older rows: written after all of them.
    static constexpr int added = unranked + 1;
    Key(const char* aName, int aRank = unranked) : name(aName), rank(aRank) {}
    Key(std::string aName, int aRank = unranked) : name(std::move(aName)), rank(aRank) {}
    std::string name;
    int rank;
};

// Every property of one kind of object, declared once: its file key, its
// editor caption and row kind, its accessor, and for an element of an
// array property when the object uses it. The editor listing and the
// file record are both derived from this list.
class PropertyList {
public:
    // One declared property: the editor row it makes (none for a value the
    // file keeps but the editor does not show) and its file entries.
    struct Item {
        std::function<PropertyRow*()> makeRow;
        struct Entry {
            int rank;
            // Part maps the record's object to the one holding the value
            // (empty: the object itself).
            std::function<FileEntry*(const std::function<QObject*(QObject*)>& part)> make;
        };
        std::vector<Entry> entries;
        // Rows and entries of array elements: shown and written only while
        // the object uses them.
        InUse inUse;
        // Anything else the row needs (a size that is read-only at times).
        std::function<void(PropertyRow*)> finish;
        // For entries taken from another list: the part of the object that
        // holds the value (empty: the object itself).
        std::function<QObject*(QObject*)> part;
    };

    // Create makes a loaded record's object in the load's target (see
    // RecordReader).
    PropertyList(std::string recordKey, std::function<QObject*(QObject* target)> create)
        : recordKey_(std::move(recordKey)), create_(std::move(create)) {}

    // Rows the editor shows without a value behind them.
    void title(const QString& caption);
    void line();
    void description(int height, const QString& text);

    Item& text(Key key, const QString& caption, Accessor<QString> acc);
    // A text with a check box in the same row ("Name", "Zeigen").
    Item& textWithCheck(const QString& caption, const QString& checkCaption, Key key,
                         Accessor<QString> acc, Key checkKey, Accessor<bool> check);
    // The formula an instrument reads ("Eingang") or sends ("Ausgang"), with
    // or without its "Zeigen" box.
    Item& input(Key key, Accessor<QString> acc);
    Item& output(Key key, Accessor<QString> acc);
    Item& inputWithCheck(Key key, Accessor<QString> acc, Key checkKey,
                          Accessor<bool> check);
    Item& outputWithCheck(Key key, Accessor<QString> acc, Key checkKey,
                           Accessor<bool> check);
    Item& integer(Key key, const QString& caption, Accessor<int> acc);
    Item& real(Key key, const QString& caption, Accessor<double> acc);
    Item& color(Key key, const QString& caption, Accessor<Color> acc);
    Item& font(Key key, const QString& caption, Accessor<ElementFont> acc);
    Item& check(Key key, const QString& caption, const QString& checkCaption,
                 Accessor<bool> acc);
    // One of Items, written as the name of the same index.
    Item& choice(Key key, const QString& caption, const QStringList& items,
                  std::vector<std::string> names, Accessor<int> acc);
    // A file the object writes; a picture it shows.
    Item& saveFile(Key key, const QString& caption, Accessor<QString> acc);
    Item& picture(Key key, const QString& caption, Accessor<QString> acc);
    // Two numbers under one caption, kept as "x y" under one key.
    Item& intXY(Key key, const QString& caption, const QString& captionX,
                 const QString& captionY, Accessor<int> X, Accessor<int> Y);
    // Two numbers under one caption, each under its own key.
    Item& realPair(const QString& caption, const QString& captionX, const QString& captionY,
                    Key keyX, Accessor<double> X, Key keyY, Accessor<double> Y);
    // Two numbers with a caption each in one row, each under its own key.
    Item& intDouble(const QString& caption1, const QString& caption2, Key key1,
                     Accessor<int> first, Key key2, Accessor<int> second);
    Item& realDouble(const QString& caption1, const QString& caption2, Key key1,
                      Accessor<double> first, Key key2, Accessor<double> second);

    // Two numbers under one caption the file does not keep as shown.
    Item& intPairRow(const QString& caption, const QString& captionX, const QString& captionY,
                      Accessor<int> X, Accessor<int> Y);

    // Values the file keeps and the editor does not show.
    Item& storedText(Key key, Accessor<QString> acc);
    Item& storedBool(Key key, Accessor<bool> acc);
    Item& storedInt(Key key, Accessor<int> acc);
    // A stored value the user sets in a run (see FileEntry::operated).
    Item& operatedText(Key key, Accessor<QString> acc);

    // The file entries of Other, for a part of this list's object: Part
    // finds it (a sheet's background for the sheet).
    void includeEntries(const PropertyList& other, std::function<QObject*(QObject*)> part);

    // New editor rows, in declaration order; the caller owns them.
    std::vector<PropertyRow*> makeRows() const;
    // The file record, entries by rank.
    std::unique_ptr<FileRecord> buildRecord() const;

    const std::vector<Item>& items() const { return items_; }
    const std::string& recordKey() const { return recordKey_; }

private:
    Item& addRow(std::function<PropertyRow*()> makeRow);
    Item& addItem(std::function<PropertyRow*()> makeRow, std::vector<Item::Entry> entries);

    std::string recordKey_;
    std::function<QObject*(QObject*)> create_;
    std::vector<Item> items_;
};

// The rows and entries of array elements 1..count: declare(K) declares
// element K; element K is in use where InUse(K) says so.
template <class D, class U>
void declareArray(int count, D&& declare, U&& inUse) {
    for (int k = 1; k <= count; ++k)
        declare(k).inUse = inUse(k);
}
