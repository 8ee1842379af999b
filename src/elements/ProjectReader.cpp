/*
 * Saves and loads projects as text made of records: a line with the record's key, then one "key
 * value" line per entry. ProjectRecords holds the record descriptions, which the writer and the
 * reader both follow, so each format is described once. RecordWriter collects the text in memory
 * and hands it to the file only in commit. RecordReader finds the record for a line starting with
 * 'P', creates its object and passes the lines after it to the entries. FileLoad joins these steps
 * for files and for texts in memory.
 */
#include "ProjectReader.h"

#include "RegularFile.h"
#include "SafeFile.h"
#include "Trace.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>
#include <utility>

namespace {

// The whole file, or false with the reason in the interface language.
bool readWhole(const QString& name, QByteArray& data, QString& reason) {
    // A folder is caught first so that the user reads a message of its own instead of a general
    // read error.
    if (QFileInfo(name).isDir()) {
        reason =
            QCoreApplication::translate("ProjectReader", "das ist ein Ordner, keine Projektdatei");
        return false;
    }
    return readRegularFile(name, data, reason);
}

} // namespace

// ---- record descriptions ----

FileEntry& FileRecord::add(std::unique_ptr<FileEntry> entry) {
    entries.push_back(std::move(entry));
    return *entries.back();
}

namespace {

template <class E, class... A> E& addEntry(FileRecord& set, A&&... args) {
    auto e = std::make_unique<E>(std::forward<A>(args)...);
    // The reference is taken before the move empties e. It stays good while the record keeps the
    // entry, as only the owning pointer moves.
    E& made = *e;
    set.add(std::move(e));
    return made;
}

} // namespace

IntegerEntry& FileRecord::addInteger(std::string key, Accessor<int> acc) {
    return addEntry<IntegerEntry>(*this, std::move(key), std::move(acc));
}

RealEntry& FileRecord::addReal(std::string key, Accessor<double> acc) {
    return addEntry<RealEntry>(*this, std::move(key), std::move(acc));
}

BoolEntry& FileRecord::addBool(std::string key, Accessor<bool> acc) {
    return addEntry<BoolEntry>(*this, std::move(key), std::move(acc));
}

ColorEntry& FileRecord::addColor(std::string key, Accessor<Color> acc) {
    return addEntry<ColorEntry>(*this, std::move(key), std::move(acc));
}

PointEntry& FileRecord::addIntXY(std::string key, Accessor<int> X, Accessor<int> Y) {
    return addEntry<PointEntry>(*this, std::move(key), std::move(X), std::move(Y));
}

StringEntry& FileRecord::addString(std::string key, Accessor<QString> acc) {
    return addEntry<StringEntry>(*this, std::move(key), std::move(acc));
}

FontEntry& FileRecord::addFont(std::string key, Accessor<ElementFont> acc) {
    return addEntry<FontEntry>(*this, std::move(key), std::move(acc));
}

EnumEntry& FileRecord::addEnum(std::string key, std::vector<std::string> names, Accessor<int> acc) {
    return addEntry<EnumEntry>(*this, std::move(key), std::move(names), std::move(acc));
}

// Copies every entry, including those that writeRecord would leave out through inUse or operated.
void FileRecord::valueCopy(QObject* dest, QObject* source) const {
    trace("FLSet.ValueCopy");
    for (const auto& e : entries)
        e->valueCopy(dest, source);
}

// ---- the registry ----

const FileRecord& ProjectRecords::add(std::unique_ptr<FileRecord> set) {
    sets_.push_back(std::move(set));
    return *sets_.back();
}

const FileRecord& ProjectRecords::addKind(std::type_index type, std::unique_ptr<FileRecord> set) {
    const FileRecord& added = add(std::move(set));
    // A second record for the same type takes over the lookup by type, while the earlier one stays
    // in sets_ and can still be found by its line.
    kinds_.insert_or_assign(type, &added);
    return added;
}

void ProjectRecords::remove(const FileRecord* set) {
    // sheet_ and kinds_ only point to records that sets_ owns, so they are cleared before the last
    // erase destroys the record.
    if (sheet_ == set)
        sheet_ = nullptr;
    std::erase_if(kinds_, [set](const auto& K) { return K.second == set; });
    std::erase_if(sets_, [set](const std::unique_ptr<FileRecord>& S) { return S.get() == set; });
}

const FileRecord* ProjectRecords::find(std::string_view line) const {
    for (const auto& set : sets_) {
        const std::string_view key = trimRightBelow33(set->key);
        // The first record whose key begins the line wins, so of two keys where one begins the
        // other, the longer must be added first. An empty key would match every line and is
        // skipped.
        if (!key.empty() && line.starts_with(key))
            return set.get();
    }
    return nullptr;
}

const FileRecord* ProjectRecords::kindRecord(const QObject& obj) const {
    // typeid gives the object's exact class, so an object of a derived class is not found under
    // its base.
    const auto it = kinds_.find(std::type_index(typeid(obj)));
    return it == kinds_.end() ? nullptr : it->second;
}

void ProjectRecords::writeHead(RecordWriter& out) const {
    if (head_)
        head_(out);
}

// ---- writing ----

RecordWriter::RecordWriter() = default;
RecordWriter::~RecordWriter() = default;

bool RecordWriter::open(const QString& name) {
    reason_.clear();
    failedWhileWriting_ = false;
    auto file = std::make_unique<SafeFile>();
    if (!file->open(name)) {
        const QFileInfo folder(QFileInfo(name).absolutePath());
        reason_ = folder.exists() ? file->reason()
                                  : QCoreApplication::translate("ProjectReader",
                                                                "der Ordner %1 existiert nicht")
                                        .arg(folder.filePath());
        return false;
    }
    // The file is kept only once it is open; after a failure file_ is unchanged and the reason
    // tells a missing folder from other errors.
    file_ = std::move(file);
    return true;
}

bool RecordWriter::commit() {
    // A writer that was never opened only collects text, as projectText and editedText use it.
    if (!file_)
        return true;
    const bool ok = file_->commit(text_);
    if (!ok) {
        // The reason must be fetched before file_ is reset, since the file object holds it.
        reason_ = file_->reason();
        failedWhileWriting_ = true;
    }
    file_.reset();
    return ok;
}

void RecordWriter::writeLine(std::string_view line) {
    line = trimRightBelow33(line);
    text_.append(line.data(), static_cast<qsizetype>(line.size()));
    text_.append("\r\n", 2);
}

void RecordWriter::writeRecord(const FileRecord& set, QObject* obj) {
    writeLine(set.key);
    std::string line;
    for (const auto& e : set.entries) {
        // An entry that is left out gets no line at all, so on loading its property keeps what
        // createRoutine gave it.
        if (e->inUse && !e->inUse(obj)) continue;
        if (e->operated && !withOperated_) continue;
        line = e->key;
        line += ' ';
        line += e->save(obj);
        writeLine(line);
    }
}

// ---- reading ----

bool RecordReader::readLine(std::string& line) {
    if (pushedBack_) {
        line = std::move(*pushedBack_);
        pushedBack_.reset();
        return true;
    }
    if (pos_ >= data_.size()) return false;
    const char* data = data_.constData();
    const qsizetype size = data_.size();
    qsizetype end = pos_;
    while (end < size && data[end] != '\n' && data[end] != '\r')
        ++end;
    line.assign(data + pos_, static_cast<std::size_t>(end - pos_));
    // "\r\n" counts as one line break: in "ab\r\ncd" end stops at 2, moves to 3, and pos_ becomes
    // 4. A lone "\r" or "\n" ends a line too, and the last line needs no break.
    if (end < size && data[end] == '\r' && end + 1 < size && data[end + 1] == '\n') ++end;
    pos_ = end < size ? end + 1 : size;
    return true;
}

QObject* RecordReader::loadSet(const FileRecord& set, QObject* target) {
    trace("LoadSet");
    QObject* const obj = set.createRoutine ? set.createRoutine(target) : nullptr;
    std::string line;
    while (readLine(line)) {
        if (line.empty()) continue;
        // A 'P' at the start of a line opens the next record, so no entry key may begin with it.
        // The line is pushed back for readRecords to read again.
        if (line[0] == 'P') {
            unreadLine(std::move(line));
            break;
        }
        // Without an object the record's lines are still consumed.
        if (!obj) continue;
        const std::string_view l(line);
        for (const auto& e : set.entries) {
            const std::size_t k = e->key.size();
            // The blank after the key keeps a key from matching a longer one: "Max" takes "12"
            // from "Max 12" but ignores "Maximum 12". The loop does not stop at a match, so
            // entries sharing a key all load the line.
            if (l.size() > k && l[k] == ' ' && l.starts_with(e->key)) e->load(obj, l.substr(k + 1));
        }
    }
    return obj;
}

void RecordReader::readRecords(const ProjectRecords& records, QObject* target) {
    std::string line;
    while (readLine(line)) {
        if (line.empty() || line[0] != 'P') continue;
        const FileRecord* found = records.find(line);
        // The lines of an unknown record are then passed over by the test above until the next
        // 'P'.
        if (!found) continue;
        QObject* const obj = loadSet(*found, target);
        // Records after the sheet's are created with the sheet as their target, so it must come
        // before them in the text.
        if (found == records.sheetRecord()) target = obj;
    }
}

// ---- whole project ----

SaveResult FileLoad::saveProject(const QString& name, const WriteRecords& writeAll) {
    SaveResult result;
    RecordWriter out;
    if (out.open(name)) {
        if (writeAll) writeAll(out);
        result.ok = out.commit();
    }
    // This is true only when commit failed; when open fails, it stays false and just the reason is
    // set.
    result.failedWhileWriting = out.failedWhileWriting();
    result.reason = out.reason();
    return result;
}

QByteArray FileLoad::projectText(const WriteRecords& writeAll) {
    RecordWriter out;
    if (writeAll) writeAll(out);
    return out.text();
}

QByteArray FileLoad::editedText(const WriteRecords& writeAll) {
    RecordWriter out;
    // Must come before writeAll, because entries are filtered while they are written.
    out.leaveOutOperated();
    if (writeAll) writeAll(out);
    return out.text();
}

bool FileLoad::loadProject(const QString& name, const ProjectRecords& records, QObject* target,
                            QString& reason) {
    reason.clear();
    QByteArray data;
    if (!readWhole(name, data, reason)) return false;
    trace("fileopen");
    // Unknown content is no error here: the result is true once the file could be read.
    // isProjectFile is the check for content.
    RecordReader(std::move(data)).readRecords(records, target);
    return true;
}

void FileLoad::loadProjectText(const QByteArray& text, const ProjectRecords& records,
                                QObject* target) {
    RecordReader(text).readRecords(records, target);
}

bool FileLoad::isProjectFile(const QString& name, const ProjectRecords& records,
                              QString& reason) {
    QByteArray data;
    if (!readWhole(name, data, reason)) return false;
    if (data.isEmpty()) {
        reason = QCoreApplication::translate("ProjectReader", "die Datei ist leer");
        return false;
    }
    if (data.contains('\0')) {
        reason = QCoreApplication::translate("ProjectReader",
                                             "das ist keine Textdatei (sie enthält Binärdaten)");
        return false;
    }
    // At least one line must start a record the program knows.
    qsizetype pos = 0;
    // Splitting at '\n' alone leaves a '\r' at the line's end, which does not matter because find
    // compares only the beginning.
    while (pos < data.size()) {
        qsizetype end = data.indexOf('\n', pos);
        if (end < 0) end = data.size();
        const std::string_view line(data.constData() + pos, static_cast<std::size_t>(end - pos));
        if (records.find(line)) return true;
        pos = end + 1;
    }
    reason = QCoreApplication::translate("ProjectReader",
                                         "die Datei enthält keine Telorix-Projektdaten");
    return false;
}
