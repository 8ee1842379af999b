#include "ProjectReader.h"

#include "RegularFile.h"
#include "SafeFile.h"
#include "Trace.h"

#include <QFileInfo>

#include <algorithm>
#include <utility>

namespace {

// The whole file, or false with the reason in German.
bool ReadWhole(const QString& Name, QByteArray& Data, QString& Reason) {
    if (QFileInfo(Name).isDir()) {
        Reason = QStringLiteral("das ist ein Ordner, keine Projektdatei");
        return false;
    }
    return ReadRegularFile(Name, Data, Reason);
}

} // namespace

// ---- record descriptions ----

TFileEntry& TFileRecord::Add(std::unique_ptr<TFileEntry> Entry) {
    Entries.push_back(std::move(Entry));
    return *Entries.back();
}

namespace {

template <class E, class... A> E& AddEntry(TFileRecord& Set, A&&... Args) {
    auto e = std::make_unique<E>(std::forward<A>(Args)...);
    E& made = *e;
    Set.Add(std::move(e));
    return made;
}

} // namespace

TIntegerEntry& TFileRecord::AddInteger(std::string Key, TAccessor<int> Acc) {
    return AddEntry<TIntegerEntry>(*this, std::move(Key), std::move(Acc));
}

TRealEntry& TFileRecord::AddReal(std::string Key, TAccessor<double> Acc) {
    return AddEntry<TRealEntry>(*this, std::move(Key), std::move(Acc));
}

TBoolEntry& TFileRecord::AddBool(std::string Key, TAccessor<bool> Acc) {
    return AddEntry<TBoolEntry>(*this, std::move(Key), std::move(Acc));
}

TColorEntry& TFileRecord::AddColor(std::string Key, TAccessor<TColor> Acc) {
    return AddEntry<TColorEntry>(*this, std::move(Key), std::move(Acc));
}

TPointEntry& TFileRecord::AddIntXY(std::string Key, TAccessor<int> X, TAccessor<int> Y) {
    return AddEntry<TPointEntry>(*this, std::move(Key), std::move(X), std::move(Y));
}

TStringEntry& TFileRecord::AddString(std::string Key, TAccessor<QString> Acc) {
    return AddEntry<TStringEntry>(*this, std::move(Key), std::move(Acc));
}

TFontEntry& TFileRecord::AddFont(std::string Key, TAccessor<TElementFont> Acc) {
    return AddEntry<TFontEntry>(*this, std::move(Key), std::move(Acc));
}

TEnumEntry& TFileRecord::AddEnum(std::string Key, std::vector<std::string> Names, TAccessor<int> Acc) {
    return AddEntry<TEnumEntry>(*this, std::move(Key), std::move(Names), std::move(Acc));
}

void TFileRecord::ValueCopy(QObject* Dest, QObject* Source) const {
    Trace("FLSet.ValueCopy");
    for (const auto& e : Entries)
        e->ValueCopy(Dest, Source);
}

// ---- the registry ----

const TFileRecord& TProjectRecords::Add(std::unique_ptr<TFileRecord> Set) {
    sets_.push_back(std::move(Set));
    return *sets_.back();
}

const TFileRecord& TProjectRecords::AddKind(std::type_index Type, std::unique_ptr<TFileRecord> Set) {
    const TFileRecord& added = Add(std::move(Set));
    kinds_.insert_or_assign(Type, &added);
    return added;
}

void TProjectRecords::Remove(const TFileRecord* Set) {
    if (sheet_ == Set)
        sheet_ = nullptr;
    std::erase_if(kinds_, [Set](const auto& K) { return K.second == Set; });
    std::erase_if(sets_, [Set](const std::unique_ptr<TFileRecord>& S) { return S.get() == Set; });
}

const TFileRecord* TProjectRecords::Find(std::string_view Line) const {
    for (const auto& set : sets_) {
        const std::string_view key = TrimRightBelow33(set->Key);
        if (!key.empty() && Line.starts_with(key))
            return set.get();
    }
    return nullptr;
}

const TFileRecord* TProjectRecords::KindRecord(const QObject& Obj) const {
    const auto it = kinds_.find(std::type_index(typeid(Obj)));
    return it == kinds_.end() ? nullptr : it->second;
}

void TProjectRecords::WriteHead(TRecordWriter& Out) const {
    if (head_)
        head_(Out);
}

// ---- writing ----

TRecordWriter::TRecordWriter() = default;
TRecordWriter::~TRecordWriter() = default;

bool TRecordWriter::Open(const QString& Name) {
    reason_.clear();
    failedWhileWriting_ = false;
    auto file = std::make_unique<TSafeFile>();
    if (!file->Open(Name)) {
        const QFileInfo folder(QFileInfo(Name).absolutePath());
        reason_ = folder.exists()
                      ? file->Reason()
                      : QStringLiteral("der Ordner %1 existiert nicht").arg(folder.filePath());
        return false;
    }
    file_ = std::move(file);
    return true;
}

bool TRecordWriter::Commit() {
    if (!file_)
        return true;
    const bool ok = file_->Commit(text_);
    if (!ok) {
        reason_ = file_->Reason();
        failedWhileWriting_ = true;
    }
    file_.reset();
    return ok;
}

void TRecordWriter::WriteLine(std::string_view Line) {
    Line = TrimRightBelow33(Line);
    text_.append(Line.data(), static_cast<qsizetype>(Line.size()));
    text_.append("\r\n", 2);
}

void TRecordWriter::WriteRecord(const TFileRecord& Set, QObject* Obj) {
    WriteLine(Set.Key);
    std::string line;
    for (const auto& e : Set.Entries) {
        if (e->InUse && !e->InUse(Obj)) continue;
        line = e->Key;
        line += ' ';
        line += e->Save(Obj);
        WriteLine(line);
    }
}

// ---- reading ----

bool TRecordReader::ReadLine(std::string& Line) {
    if (pushedBack_) {
        Line = std::move(*pushedBack_);
        pushedBack_.reset();
        return true;
    }
    if (pos_ >= data_.size()) return false;
    const char* data = data_.constData();
    const qsizetype size = data_.size();
    qsizetype end = pos_;
    while (end < size && data[end] != '\n' && data[end] != '\r')
        ++end;
    Line.assign(data + pos_, static_cast<std::size_t>(end - pos_));
    if (end < size && data[end] == '\r' && end + 1 < size && data[end + 1] == '\n') ++end;
    pos_ = end < size ? end + 1 : size;
    return true;
}

QObject* TRecordReader::LoadSet(const TFileRecord& Set, QObject* Target) {
    Trace("LoadSet");
    QObject* const obj = Set.CreateRoutine ? Set.CreateRoutine(Target) : nullptr;
    std::string line;
    while (ReadLine(line)) {
        if (line.empty()) continue;
        if (line[0] == 'P') {
            UnreadLine(std::move(line));
            break;
        }
        // Without an object the record's lines are still consumed.
        if (!obj) continue;
        const std::string_view l(line);
        for (const auto& e : Set.Entries) {
            const std::size_t k = e->Key.size();
            if (l.size() > k && l[k] == ' ' && l.starts_with(e->Key)) e->Load(obj, l.substr(k + 1));
        }
    }
    return obj;
}

void TRecordReader::ReadRecords(const TProjectRecords& Records, QObject* Target) {
    std::string line;
    while (ReadLine(line)) {
        if (line.empty() || line[0] != 'P') continue;
        const TFileRecord* found = Records.Find(line);
        if (!found) continue;
        QObject* const obj = LoadSet(*found, Target);
        if (found == Records.SheetRecord()) Target = obj;
    }
}

// ---- whole project ----

TSaveResult TFileLoad::SaveProject(const QString& Name, const TWriteRecords& WriteAll) {
    TSaveResult result;
    TRecordWriter out;
    if (out.Open(Name)) {
        if (WriteAll) WriteAll(out);
        result.Ok = out.Commit();
    }
    result.FailedWhileWriting = out.FailedWhileWriting();
    result.Reason = out.Reason();
    return result;
}

QByteArray TFileLoad::ProjectText(const TWriteRecords& WriteAll) {
    TRecordWriter out;
    if (WriteAll) WriteAll(out);
    return out.Text();
}

bool TFileLoad::LoadProject(const QString& Name, const TProjectRecords& Records, QObject* Target,
                            QString& Reason) {
    Reason.clear();
    QByteArray data;
    if (!ReadWhole(Name, data, Reason)) return false;
    Trace("fileopen");
    TRecordReader(std::move(data)).ReadRecords(Records, Target);
    return true;
}

void TFileLoad::LoadProjectText(const QByteArray& Text, const TProjectRecords& Records,
                                QObject* Target) {
    TRecordReader(Text).ReadRecords(Records, Target);
}

bool TFileLoad::IsProjectFile(const QString& Name, const TProjectRecords& Records,
                              QString& Reason) {
    QByteArray data;
    if (!ReadWhole(Name, data, Reason)) return false;
    if (data.isEmpty()) {
        Reason = QStringLiteral("die Datei ist leer");
        return false;
    }
    if (data.contains('\0')) {
        Reason = QStringLiteral("das ist keine Textdatei (sie enthält Binärdaten)");
        return false;
    }
    // At least one line must start a record the program knows.
    qsizetype pos = 0;
    while (pos < data.size()) {
        qsizetype end = data.indexOf('\n', pos);
        if (end < 0) end = data.size();
        const std::string_view line(data.constData() + pos, static_cast<std::size_t>(end - pos));
        if (Records.Find(line)) return true;
        pos = end + 1;
    }
    Reason = QStringLiteral("die Datei enthält keine Telorix-Projektdaten");
    return false;
}
