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

class TPropertyRow;
class TFileEntry;
class TFileRecord;

// A property's key in the project file and its place in the record. The
// editor shows a kind's properties in the order they are declared (the
// order a user reads them in); the record keeps the order older files were
// written in, which is not always the same. Entries are written by rank,
// equal ranks in declaration order; a key without a rank comes after all
// ranked ones, so a kind ranks only the keys the editor shows elsewhere.
struct TKey {
    static constexpr int Unranked = 1000;
    TKey(const char* AName, int ARank = Unranked) : Name(AName), Rank(ARank) {}
    TKey(std::string AName, int ARank = Unranked) : Name(std::move(AName)), Rank(ARank) {}
    std::string Name;
    int Rank;
};

// Every property of one kind of object, declared once: its file key, its
// editor caption and row kind, its accessor, and for an element of an
// array property when the object uses it. The editor listing and the
// file record are both derived from this list.
class TPropertyList {
public:
    // One declared property: the editor row it makes (none for a value the
    // file keeps but the editor does not show) and its file entries.
    struct TItem {
        std::function<TPropertyRow*()> MakeRow;
        struct TEntry {
            int Rank;
            // Part maps the record's object to the one holding the value
            // (empty: the object itself).
            std::function<TFileEntry*(const std::function<QObject*(QObject*)>& Part)> Make;
        };
        std::vector<TEntry> Entries;
        // Rows and entries of array elements: shown and written only while
        // the object uses them.
        TInUse InUse;
        // Anything else the row needs (a size that is read-only at times).
        std::function<void(TPropertyRow*)> Finish;
        // For entries taken from another list: the part of the object that
        // holds the value (empty: the object itself).
        std::function<QObject*(QObject*)> Part;
    };

    // Create makes a loaded record's object in the load's target (see
    // TRecordReader).
    TPropertyList(std::string RecordKey, std::function<QObject*(QObject* Target)> Create)
        : recordKey_(std::move(RecordKey)), create_(std::move(Create)) {}

    // Rows the editor shows without a value behind them.
    void Title(const QString& Caption);
    void Line();
    void Description(int Height, const QString& Text);

    TItem& Text(TKey Key, const QString& Caption, TAccessor<QString> Acc);
    // A text with a check box in the same row ("Name", "Zeigen").
    TItem& TextWithCheck(const QString& Caption, const QString& CheckCaption, TKey Key,
                         TAccessor<QString> Acc, TKey CheckKey, TAccessor<bool> Check);
    // The formula an instrument reads ("Eingang") or sends ("Ausgang"), with
    // or without its "Zeigen" box.
    TItem& Input(TKey Key, TAccessor<QString> Acc);
    TItem& Output(TKey Key, TAccessor<QString> Acc);
    TItem& InputWithCheck(TKey Key, TAccessor<QString> Acc, TKey CheckKey,
                          TAccessor<bool> Check);
    TItem& OutputWithCheck(TKey Key, TAccessor<QString> Acc, TKey CheckKey,
                           TAccessor<bool> Check);
    TItem& Int(TKey Key, const QString& Caption, TAccessor<int> Acc);
    TItem& Real(TKey Key, const QString& Caption, TAccessor<double> Acc);
    TItem& Color(TKey Key, const QString& Caption, TAccessor<TColor> Acc);
    TItem& Font(TKey Key, const QString& Caption, TAccessor<TElementFont> Acc);
    TItem& Check(TKey Key, const QString& Caption, const QString& CheckCaption,
                 TAccessor<bool> Acc);
    // One of Items, written as the name of the same index.
    TItem& Choice(TKey Key, const QString& Caption, const QStringList& Items,
                  std::vector<std::string> Names, TAccessor<int> Acc);
    // A file the object writes; a picture it shows.
    TItem& SaveFile(TKey Key, const QString& Caption, TAccessor<QString> Acc);
    TItem& Picture(TKey Key, const QString& Caption, TAccessor<QString> Acc);
    // Two numbers under one caption, kept as "x y" under one key.
    TItem& IntXY(TKey Key, const QString& Caption, const QString& CaptionX,
                 const QString& CaptionY, TAccessor<int> X, TAccessor<int> Y);
    // Two numbers under one caption, each under its own key.
    TItem& RealPair(const QString& Caption, const QString& CaptionX, const QString& CaptionY,
                    TKey KeyX, TAccessor<double> X, TKey KeyY, TAccessor<double> Y);
    // Two numbers with a caption each in one row, each under its own key.
    TItem& IntDouble(const QString& Caption1, const QString& Caption2, TKey Key1,
                     TAccessor<int> First, TKey Key2, TAccessor<int> Second);
    TItem& RealDouble(const QString& Caption1, const QString& Caption2, TKey Key1,
                      TAccessor<double> First, TKey Key2, TAccessor<double> Second);

    // Two numbers under one caption the file does not keep as shown.
    TItem& IntPairRow(const QString& Caption, const QString& CaptionX, const QString& CaptionY,
                      TAccessor<int> X, TAccessor<int> Y);

    // Values the file keeps and the editor does not show.
    TItem& StoredText(TKey Key, TAccessor<QString> Acc);
    TItem& StoredBool(TKey Key, TAccessor<bool> Acc);
    TItem& StoredInt(TKey Key, TAccessor<int> Acc);

    // The file entries of Other, for a part of this list's object: Part
    // finds it (a sheet's background for the sheet).
    void IncludeEntries(const TPropertyList& Other, std::function<QObject*(QObject*)> Part);

    // New editor rows, in declaration order; the caller owns them.
    std::vector<TPropertyRow*> MakeRows() const;
    // The file record, entries by rank.
    std::unique_ptr<TFileRecord> BuildRecord() const;

    const std::vector<TItem>& Items() const { return items_; }
    const std::string& RecordKey() const { return recordKey_; }

private:
    TItem& AddRow(std::function<TPropertyRow*()> MakeRow);
    TItem& AddItem(std::function<TPropertyRow*()> MakeRow, std::vector<TItem::TEntry> Entries);

    std::string recordKey_;
    std::function<QObject*(QObject*)> create_;
    std::vector<TItem> items_;
};

// The rows and entries of array elements 1..Count: Declare(K) declares
// element K; element K is in use where InUse(K) says so.
template <class D, class U>
void DeclareArray(int Count, D&& Declare, U&& InUse) {
    for (int k = 1; k <= Count; ++k)
        Declare(k).InUse = InUse(k);
}
