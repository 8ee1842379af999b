#pragma once

#include "FileEntries.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

// Project files: plain text, one record per saved object. A record is a
// header line holding the record key (e.g. "PXLED") followed by one
// "key value" line per entry. Each kind of object has one record
// description (TFileRecord), held by the project's TProjectRecords; loading,
// saving and value copies all walk those descriptions. A save writes
// through its own TRecordWriter and a load reads through its own
// TRecordReader; nothing is kept between two of them.

class TRecordWriter;
class TSafeFile;

// What a record description creates a loaded record's object with, given
// the target the load is filling (see TRecordReader).
using TCreateRoutine = std::function<QObject*(QObject* Target)>;

// One record description. CreateRoutine returns the object a loaded record
// applies to (a new instrument in the target, or the settings object itself).
class TFileRecord {
public:
    TFileRecord(std::string AKey, TCreateRoutine ACreate)
        : Key(std::move(AKey)), CreateRoutine(std::move(ACreate)) {}
    TFileRecord(const TFileRecord&) = delete;
    TFileRecord& operator=(const TFileRecord&) = delete;

    // Each appends an entry and returns it, so the caller can say when it
    // is in use.
    TFileEntry& Add(std::unique_ptr<TFileEntry> Entry);
    TIntegerEntry& AddInteger(std::string Key, TAccessor<int> Acc);
    TRealEntry& AddReal(std::string Key, TAccessor<double> Acc);
    TBoolEntry& AddBool(std::string Key, TAccessor<bool> Acc);
    TColorEntry& AddColor(std::string Key, TAccessor<TColor> Acc);
    TPointEntry& AddIntXY(std::string Key, TAccessor<int> X, TAccessor<int> Y);
    TStringEntry& AddString(std::string Key, TAccessor<QString> Acc);
    TFontEntry& AddFont(std::string Key, TAccessor<TElementFont> Acc);
    TEnumEntry& AddEnum(std::string Key, std::vector<std::string> Names, TAccessor<int> Acc);

    // Copies every entry, enabled or not, from Source to Dest.
    void ValueCopy(QObject* Dest, QObject* Source) const;

    std::string Key;
    TCreateRoutine CreateRoutine;
    std::vector<std::unique_ptr<TFileEntry>> Entries;
};

// What writes every record of a project, in file order.
using TWriteRecords = std::function<void(TRecordWriter&)>;

// Every record description of a project file, owned. Built once by whoever
// owns the project and handed by reference to what saves, loads or copies.
class TProjectRecords {
public:
    TProjectRecords() = default;
    TProjectRecords(const TProjectRecords&) = delete;
    TProjectRecords& operator=(const TProjectRecords&) = delete;

    // Takes Set behind the others and returns it.
    const TFileRecord& Add(std::unique_ptr<TFileRecord> Set);
    // The record of the objects whose dynamic type is Type (instrument kinds).
    const TFileRecord& AddKind(std::type_index Type, std::unique_ptr<TFileRecord> Set);
    // Frees Set (the records of an owner that goes first).
    void Remove(const TFileRecord* Set);

    // The record a header line starts: the first whose key begins Line.
    // Null for an unknown header.
    const TFileRecord* Find(std::string_view Line) const;
    // The record Obj is written and copied with; null when its type has none.
    const TFileRecord* KindRecord(const QObject& Obj) const;

    // The record each sheet is written with, ahead of its instruments.
    void SetSheetRecord(const TFileRecord& Set) { sheet_ = &Set; }
    const TFileRecord* SheetRecord() const { return sheet_; }
    // Writes the records that come before the sheets (settings, ports).
    void SetHeadWriter(TWriteRecords Write) { head_ = std::move(Write); }
    void WriteHead(TRecordWriter& Out) const;

private:
    std::vector<std::unique_ptr<TFileRecord>> sets_;
    std::unordered_map<std::type_index, const TFileRecord*> kinds_;
    const TFileRecord* sheet_ = nullptr;
    TWriteRecords head_;
};

// The lines of one save or one project text. Writing goes into memory; a
// writer opened on a file hands it the whole text at Commit.
class TRecordWriter {
public:
    TRecordWriter();
    ~TRecordWriter(); // a file not committed stays as it was
    TRecordWriter(const TRecordWriter&) = delete;
    TRecordWriter& operator=(const TRecordWriter&) = delete;

    // Writes to Name from now on. Nothing reaches the file itself before
    // Commit succeeds; false with Reason when it cannot be opened.
    bool Open(const QString& Name);
    // After writing: true only if every line reached the file.
    bool Commit();

    // Removes trailing characters below code 33, writes the line and CR LF.
    void WriteLine(std::string_view Line);
    // Header and the entries in use of Set for Obj.
    void WriteRecord(const TFileRecord& Set, QObject* Obj);

    const QByteArray& Text() const { return text_; }
    // Why Open or Commit failed, in German ("" while all went well).
    const QString& Reason() const { return reason_; }
    // The file could be opened but not written (a full disk): it is as it was.
    bool FailedWhileWriting() const { return failedWhileWriting_; }

private:
    QByteArray text_;
    std::unique_ptr<TSafeFile> file_;
    QString reason_;
    bool failedWhileWriting_ = false;
};

// The lines of one load: the whole text is taken in at once; project files
// are small and this lets us split lines at CR LF, LF or a lone CR alike.
class TRecordReader {
public:
    explicit TRecordReader(QByteArray Text) : data_(std::move(Text)) {}

    // The pushed-back line if there is one, else the next line without its
    // line end. False at the end of the text.
    bool ReadLine(std::string& Line);
    void UnreadLine(std::string Line) { pushedBack_ = std::move(Line); }

    // Creates the object through Set's CreateRoutine in Target and reads
    // its entries up to the next header; returns the object.
    QObject* LoadSet(const TFileRecord& Set, QObject* Target);
    // Every record of the text; unknown records and stray lines are skipped.
    // Records are created in Target up to the first sheet record, and from
    // each sheet record on in the object that record made (its sheet's
    // canvas).
    void ReadRecords(const TProjectRecords& Records, QObject* Target);

private:
    QByteArray data_;
    qsizetype pos_ = 0;
    std::optional<std::string> pushedBack_;
};

// How a save ended.
struct TSaveResult {
    bool Ok = false;
    // The file could be opened but not written (a full disk): it is as it was.
    bool FailedWhileWriting = false;
    // Why it failed, in German ("" after success).
    QString Reason;
};

// The whole-project operations; each makes its own writer or reader.
class TFileLoad {
public:
    // Opens Name, runs WriteAll and commits the file. On any failure the
    // previous file is left as it was; WriteAll does not run when the file
    // cannot be opened.
    static TSaveResult SaveProject(const QString& Name, const TWriteRecords& WriteAll);
    // Exactly the bytes SaveProject would write.
    static QByteArray ProjectText(const TWriteRecords& WriteAll);
    // False with Reason only when the file cannot be read; its content is
    // read leniently, into Target as ReadRecords says.
    static bool LoadProject(const QString& Name, const TProjectRecords& Records, QObject* Target,
                            QString& Reason);
    // The same from a project text in memory (undo and redo).
    static void LoadProjectText(const QByteArray& Text, const TProjectRecords& Records,
                                QObject* Target);
    // Whether Name holds a project: an existing, readable, non-empty text
    // file with at least one header of Records. Reason says why not, in
    // German.
    static bool IsProjectFile(const QString& Name, const TProjectRecords& Records,
                              QString& Reason);
};
