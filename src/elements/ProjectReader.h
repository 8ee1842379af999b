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
// description (FileRecord), held by the project's ProjectRecords; loading,
// saving and value copies all walk those descriptions. A save writes
// through its own RecordWriter and a load reads through its own
// RecordReader; nothing is kept between two of them.

class RecordWriter;
class SafeFile;

// What a record description creates a loaded record's object with, given
// the target the load is filling (see RecordReader).
using CreateRoutine = std::function<QObject*(QObject* target)>;

// One record description. CreateRoutine returns the object a loaded record
// applies to (a new instrument in the target, or the settings object itself).
class FileRecord {
public:
    FileRecord(std::string aKey, CreateRoutine create)
        : key(std::move(aKey)), createRoutine(std::move(create)) {}
    FileRecord(const FileRecord&) = delete;
    FileRecord& operator=(const FileRecord&) = delete;

    // Each appends an entry and returns it, so the caller can say when it
    // is in use.
    FileEntry& add(std::unique_ptr<FileEntry> entry);
    IntegerEntry& addInteger(std::string key, Accessor<int> acc);
    RealEntry& addReal(std::string key, Accessor<double> acc);
    BoolEntry& addBool(std::string key, Accessor<bool> acc);
    ColorEntry& addColor(std::string key, Accessor<Color> acc);
    PointEntry& addIntXY(std::string key, Accessor<int> X, Accessor<int> Y);
    StringEntry& addString(std::string key, Accessor<QString> acc);
    FontEntry& addFont(std::string key, Accessor<ElementFont> acc);
    EnumEntry& addEnum(std::string key, std::vector<std::string> names, Accessor<int> acc);

    // Copies every entry, enabled or not, from Source to Dest.
    void valueCopy(QObject* dest, QObject* source) const;

    std::string key;
    CreateRoutine createRoutine;
    std::vector<std::unique_ptr<FileEntry>> entries;
};

// What writes every record of a project, in file order.
using WriteRecords = std::function<void(RecordWriter&)>;

// Every record description of a project file, owned. Built once by whoever
// owns the project and handed by reference to what saves, loads or copies.
class ProjectRecords {
public:
    ProjectRecords() = default;
    ProjectRecords(const ProjectRecords&) = delete;
    ProjectRecords& operator=(const ProjectRecords&) = delete;

    // Takes Set behind the others and returns it.
    const FileRecord& add(std::unique_ptr<FileRecord> set);
    // The record of the objects whose dynamic type is Type (instrument kinds).
    const FileRecord& addKind(std::type_index type, std::unique_ptr<FileRecord> set);
    // Frees Set (the records of an owner that goes first).
    void remove(const FileRecord* set);

    // The record a header line starts: the first whose key begins Line.
    // Null for an unknown header.
    const FileRecord* find(std::string_view line) const;
    // The record Obj is written and copied with; null when its type has none.
    const FileRecord* kindRecord(const QObject& obj) const;

    // The record each sheet is written with, ahead of its instruments.
    void setSheetRecord(const FileRecord& set) { sheet_ = &set; }
    const FileRecord* sheetRecord() const { return sheet_; }
    // Writes the records that come before the sheets (settings, ports).
    void setHeadWriter(WriteRecords write) { head_ = std::move(write); }
    void writeHead(RecordWriter& out) const;

private:
    std::vector<std::unique_ptr<FileRecord>> sets_;
    std::unordered_map<std::type_index, const FileRecord*> kinds_;
    const FileRecord* sheet_ = nullptr;
    WriteRecords head_;
};

// The lines of one save or one project text. Writing goes into memory; a
// writer opened on a file hands it the whole text at Commit.
class RecordWriter {
public:
    RecordWriter();
    ~RecordWriter(); // a file not committed stays as it was
    RecordWriter(const RecordWriter&) = delete;
    RecordWriter& operator=(const RecordWriter&) = delete;

    // Writes to Name from now on. Nothing reaches the file itself before
    // Commit succeeds; false with Reason when it cannot be opened.
    bool open(const QString& name);
    // After writing: true only if every line reached the file.
    bool commit();

    // Removes trailing characters below code 33, writes the line and CR LF.
    void writeLine(std::string_view line);
    // Header and the entries in use of Set for Obj.
    void writeRecord(const FileRecord& set, QObject* obj);
    // Leaves out the values operating the panel sets: what is left changes
    // with edits only.
    void leaveOutOperated() { withOperated_ = false; }

    const QByteArray& text() const { return text_; }
    // Why Open or Commit failed, in German ("" while all went well).
    const QString& reason() const { return reason_; }
    // The file could be opened but not written (a full disk): it is as it was.
    bool failedWhileWriting() const { return failedWhileWriting_; }

private:
    QByteArray text_;
    std::unique_ptr<SafeFile> file_;
    QString reason_;
    bool failedWhileWriting_ = false;
    bool withOperated_ = true;
};

// The lines of one load: the whole text is taken in at once; project files
// are small and this lets us split lines at CR LF, LF or a lone CR alike.
class RecordReader {
public:
    explicit RecordReader(QByteArray text) : data_(std::move(text)) {}

    // The pushed-back line if there is one, else the next line without its
    // line end. False at the end of the text.
    bool readLine(std::string& line);
    void unreadLine(std::string line) { pushedBack_ = std::move(line); }

    // Creates the object through Set's CreateRoutine in Target and reads
    // its entries up to the next header; returns the object.
    QObject* loadSet(const FileRecord& set, QObject* target);
    // Every record of the text; unknown records and stray lines are skipped.
    // Records are created in Target up to the first sheet record, and from
    // each sheet record on in the object that record made (its sheet's
    // canvas).
    void readRecords(const ProjectRecords& records, QObject* target);

private:
    QByteArray data_;
    qsizetype pos_ = 0;
    std::optional<std::string> pushedBack_;
};

// How a save ended.
struct SaveResult {
    bool ok = false;
    // The file could be opened but not written (a full disk): it is as it was.
    bool failedWhileWriting = false;
    // Why it failed, in German ("" after success).
    QString reason;
};

// The whole-project operations; each makes its own writer or reader.
class FileLoad {
public:
    // Opens Name, runs writeAll and commits the file. On any failure the
    // previous file is left as it was; writeAll does not run when the file
    // cannot be opened.
    static SaveResult saveProject(const QString& name, const WriteRecords& writeAll);
    // Exactly the bytes saveProject would write.
    static QByteArray projectText(const WriteRecords& writeAll);
    // The same without the values operating the panel sets.
    static QByteArray editedText(const WriteRecords& writeAll);
    // False with Reason only when the file cannot be read; its content is
    // read leniently, into Target as readRecords says.
    static bool loadProject(const QString& name, const ProjectRecords& records, QObject* target,
                            QString& reason);
    // The same from a project text in memory (undo and redo).
    static void loadProjectText(const QByteArray& text, const ProjectRecords& records,
                                QObject* target);
    // Whether Name holds a project: an existing, readable, non-empty text
    // file with at least one header of Records. Reason says why not, in
    // German.
    static bool isProjectFile(const QString& name, const ProjectRecords& records,
                              QString& reason);
};
