/*
 * Saves and loads project text by walking the record descriptions in FLSetList, which NewSet and
 * the Add functions must have filled beforehand. Saving goes through WriteRecord and WriteLine
 * into the device Out, and CloseFile hands the finished buffer to the file in one piece. Loading
 * takes the whole text into InData; ReadRecords finds the description for a header, and LoadSet
 * passes the value texts to the entries with the matching key. Both directions share the module
 * variables below, so OpenWrite and OpenRead first close what is still open.
 */
#include "uFileLoader.h"

#include "uRegularFile.h"
#include "uSafeFile.h"
#include "uSysError.h"

#include <QFileInfo>

#include <cerrno>

#include "uConvert.h"
#include "uTrace.h"

#include <QBuffer>
#include <QFile>
#include <QVariant>

#include <algorithm>
#include <optional>
#include <utility>

// Owns the descriptions. Their order matters, because ReadRecords stops at the first key that
// begins the header: if "PXA" stood before "PXAB", a "PXAB" header would be loaded as "PXA".
std::vector<std::unique_ptr<TFLSet>> FLSetList;
TFLSet* CurrentSet = nullptr;

namespace {

QString ProjectFileName;
std::function<void()> BeforeLoadHook;

// Writing goes into a buffer: for ProjectText, or for the project file,
// which takes it as a whole when it is closed.
QIODevice* Out = nullptr;
// OutBuffer and OutFile are set together by OpenWrite and freed together by CloseFile. ProjectText
// leaves both alone and swaps only Out.
QBuffer* OutBuffer = nullptr;
TSafeFile* OutFile = nullptr;
// Stays set after the first failed write, so that WriteLine drops the lines that follow and
// CloseFile commits nothing.
bool WriteFailed = false;
// Set in CloseFile and cleared by OpenWrite; a save whose file could not even be opened leaves it
// false.
bool FailedWhileWriting = false;
QString LastErrorText;

// The whole file, or false with the reason in German.
bool ReadWhole(const QString& Name, QByteArray& Data, QString& Reason) {
    if (QFileInfo(Name).isDir()) {
        Reason = QStringLiteral("das ist ein Ordner, keine Projektdatei");
        return false;
    }
    return ReadRegularFile(Name, Data, Reason);
}

// Reading: the whole file is taken in at once; project files are small and
// this lets us split lines at CR LF, LF or a lone CR alike.
QByteArray InData;
qsizetype InPos = 0;
bool InOpen = false;
// Room for one line: a second UnreadLine before the next ReadLine replaces the first.
std::optional<std::string> PushedBack;

std::string_view TrimRightBelow33(std::string_view S) {
    // Without the cast, UTF-8 bytes from 128 up would be negative where char is signed, count as
    // below 33 and be cut off.
    while (!S.empty() && static_cast<unsigned char>(S.back()) < 33)
        S.remove_suffix(1);
    return S;
}

std::string_view View(const QByteArray& B) {
    return std::string_view(B.constData(), static_cast<std::size_t>(B.size()));
}

QString FromUtf8(std::string_view S) {
    return QString::fromUtf8(S.data(), static_cast<qsizetype>(S.size()));
}

// The trace wants the kind's type text; objects that carry a "TypeName"
// property give that, others their class name.
std::string TypeText(const QObject* Obj) {
    if (!Obj) return {};
    const QVariant v = Obj->property("TypeName");
    if (v.isValid()) return v.toString().toStdString();
    return Obj->metaObject()->className();
}

bool EqualNoCase(std::string_view A, std::string_view B) {
    if (A.size() != B.size()) return false;
    // Folds only A to Z, so the bytes of an umlaut must match exactly and the result does not
    // depend on the locale.
    for (std::size_t i = 0; i < A.size(); ++i) {
        char a = A[i], b = B[i];
        if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
        if (b >= 'A' && b <= 'Z') b = static_cast<char>(b - 'A' + 'a');
        if (a != b) return false;
    }
    return true;
}

std::string ColorText(TColor C) {
    return IntToHexText(C);
}

bool ReadColor(std::string_view Text, TColor& C) {
    bool ok = false;
    const int v = TextToInt(Text, ok);
    // C keeps its old value when the text does not parse; TFLEFont::Load relies on this to keep
    // the default colour.
    if (ok) C = v;
    return ok;
}

// The text after the first Key up to the next space or the line end; empty
// when Key does not occur.
std::string_view ItemAfter(std::string_view Line, std::string_view Key) {
    // In "size=12 color=255 style=bold" the key "color=" gives "255" and "style=" gives "bold".
    const std::size_t p = Line.find(Key);
    if (p == std::string_view::npos) return {};
    std::string_view rest = Line.substr(p + Key.size());
    const std::size_t sp = rest.find(' ');
    return sp == std::string_view::npos ? rest : rest.substr(0, sp);
}

template <class V> V GetValue(const TAccessor<V>& Acc, QObject* Obj) {
    // Without a getter or an object the result is the value-initialised V, such as 0, false or an
    // empty string, and Save goes on with that.
    V v{};
    if (Acc.Get && Obj) Acc.Get(Obj, v);
    return v;
}

template <class V> void SetValue(const TAccessor<V>& Acc, QObject* Obj, const V& Value) {
    if (Acc.Set && Obj) Acc.Set(Obj, Value);
}

template <class V> void CopyValue(const TAccessor<V>& Acc, QObject* Dest, QObject* Source) {
    if (!Acc || !Dest || !Source) return;
    V v{};
    Acc.Get(Source, v);
    Acc.Set(Dest, v);
}

} // namespace

void SetFileName(const QString& Name) {
    ProjectFileName = Name;
}
const QString& FileName() {
    return ProjectFileName;
}
void SetBeforeLoadHook(std::function<void()> Hook) {
    BeforeLoadHook = std::move(Hook);
}

// ---- file primitives ----

bool TFileLoad::OpenWrite() {
    // Close first and clear afterwards: CloseFile commits a file that is still open and may set
    // the error text and the flag itself.
    CloseFile();
    LastErrorText.clear();
    FailedWhileWriting = false;
    auto file = std::make_unique<TSafeFile>();
    if (!file->Open(ProjectFileName)) {
        // A missing folder is reported with its path; otherwise the file object's own reason is
        // used.
        const QFileInfo folder(QFileInfo(ProjectFileName).absolutePath());
        LastErrorText = folder.exists()
                            ? file->Reason()
                            : QStringLiteral("der Ordner %1 existiert nicht").arg(folder.filePath());
        return false;
    }
    // From here on the raw pointer owns the file, and CloseFile has to delete it.
    OutFile = file.release();
    OutBuffer = new QBuffer();
    OutBuffer->open(QIODevice::WriteOnly);
    Out = OutBuffer;
    WriteFailed = false;
    return true;
}

bool TFileLoad::OpenRead() {
    CloseFile();
    LastErrorText.clear();
    // CloseFile has already reset InOpen, so after a failure here ReadLine returns false whatever
    // InData holds.
    if (!ReadWhole(ProjectFileName, InData, LastErrorText)) return false;
    InPos = 0;
    InOpen = true;
    PushedBack.reset();
    return true;
}

// With nothing open this only resets the state and returns true, which is why the open functions
// can call it unconditionally.
bool TFileLoad::CloseFile() {
    bool ok = true;
    if (OutFile) {
        // The && keeps Commit from running after a failed write, so an incomplete buffer is not
        // handed to the file.
        ok = !WriteFailed && OutFile->Commit(OutBuffer->data());
        if (!ok) {
            // The reason has to be fetched before the file object is deleted below.
            LastErrorText = OutFile->Reason();
            FailedWhileWriting = true;
        }
        delete OutFile;
        OutFile = nullptr;
        delete OutBuffer;
        OutBuffer = nullptr;
        Out = nullptr;
    }
    if (InOpen) {
        InData.clear();
        InPos = 0;
        InOpen = false;
    }
    PushedBack.reset();
    WriteFailed = false;
    return ok;
}

void TFileLoad::WriteLine(std::string_view Line) {
    // With no output open the line is dropped without an error.
    if (!Out || WriteFailed) return;
    Line = TrimRightBelow33(Line);
    const auto n = static_cast<qint64>(Line.size());
    if (Out->write(Line.data(), n) != n || Out->write("\r\n", 2) != 2)
        WriteFailed = true;
}

bool TFileLoad::ReadLine(std::string& Line) {
    if (PushedBack) {
        Line = std::move(*PushedBack);
        PushedBack.reset();
        return true;
    }
    // A line end at the very end of the text gives no extra empty line, because InPos then equals
    // the size.
    if (!InOpen || InPos >= InData.size()) return false;
    const char* data = InData.constData();
    const qsizetype size = InData.size();
    qsizetype end = InPos;
    while (end < size && data[end] != '\n' && data[end] != '\r')
        ++end;
    Line.assign(data + InPos, static_cast<std::size_t>(end - InPos));
    // Steps onto the LF of a CR LF pair so that both count as one line end. For "A\r\nB" end goes
    // from 1 to 2 and InPos becomes 3, the B; without this step an empty line would be read in
    // between.
    if (end < size && data[end] == '\r' && end + 1 < size && data[end + 1] == '\n') ++end;
    InPos = end < size ? end + 1 : size;
    return true;
}

void TFileLoad::UnreadLine(const std::string& Line) {
    PushedBack = Line;
}

// ---- whole project ----

bool TFileLoad::SaveProject(const std::function<void()>& WriteAllRecords) {
    if (!OpenWrite()) return false;
    // If the walk throws, the temporary file is discarded with the device.
    struct Guard {
        // After a normal finish CloseFile has already set OutFile to null and nothing happens
        // here; it acts when WriteAllRecords throws.
        ~Guard() {
            if (OutFile) {
                OutFile->Cancel();
                CloseFile();
            }
        }
    } guard;
    if (WriteAllRecords) WriteAllRecords();
    return CloseFile();
}

QByteArray TFileLoad::ProjectText(const std::function<void()>& WriteAllRecords) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // Points WriteLine at a local buffer for the time of the walk. A project file that is open
    // meanwhile gets none of these lines, and its own failure flag is kept aside.
    QIODevice* const savedOut = std::exchange(Out, &buffer);
    const bool savedFailed = std::exchange(WriteFailed, false);
    struct Restore {
        QIODevice* out;
        bool failed;
        // Runs after an exception as well, and before buffer is destroyed since restore is
        // declared later, so Out is not left pointing at a dead buffer.
        ~Restore() {
            Out = out;
            WriteFailed = failed;
        }
    } restore{savedOut, savedFailed};
    if (WriteAllRecords) WriteAllRecords();
    return buffer.data();
}

namespace {

// Every record of the text that OpenRead or LoadProjectText took in.
void ReadRecords() {
    std::string line;
    while (TFileLoad::ReadLine(line)) {
        // Headers begin with a capital P. The entry lines below an unknown header also arrive here
        // and are passed over one by one.
        if (line.empty() || line[0] != 'P') continue;
        const TFLSet* found = nullptr;
        for (const auto& set : FLSetList) {
            // WriteLine trims the header it writes, so a key registered with trailing blanks must
            // be trimmed too or it would not match. A key that is then empty is left out, because
            // every line starts with the empty text.
            const std::string_view key = TrimRightBelow33(set->Key);
            if (!key.empty() && std::string_view(line).starts_with(key)) {
                found = set.get();
                break;
            }
        }
        // LoadSet reads up to the next header and pushes that line back, so the loop goes on with
        // it.
        if (found) TFileLoad::LoadSet(found);
    }
    TFileLoad::CloseFile();
}

} // namespace

bool TFileLoad::LoadProject() {
    // Runs before the open, so the hook has done its work even when the result is false.
    if (BeforeLoadHook) BeforeLoadHook();
    if (!OpenRead()) return false;
    Trace("fileopen");
    ReadRecords();
    return true;
}

void TFileLoad::LoadProjectText(const QByteArray& Text) {
    if (BeforeLoadHook) BeforeLoadHook();
    // Drops any earlier input; the lines after it set the same state that OpenRead sets for a
    // file.
    CloseFile();
    InData = Text;
    InPos = 0;
    InOpen = true;
    PushedBack.reset();
    ReadRecords();
}

bool TFileLoad::IsProjectFile(const QString& Name, QString& Reason) {
    // Uses a local buffer rather than InData, so the check does not disturb the reading state.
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
        // In a CR LF file the CR stays on the line, which does not matter as only the beginning is
        // compared.
        const std::string_view line(data.constData() + pos, static_cast<std::size_t>(end - pos));
        for (const auto& set : FLSetList) {
            const std::string_view key = TrimRightBelow33(set->Key);
            if (!key.empty() && line.starts_with(key)) return true;
        }
        pos = end + 1;
    }
    Reason = QStringLiteral("die Datei enthält keine Telorix-Projektdaten");
    return false;
}

QString TFileLoad::LastError() { return LastErrorText; }
bool TFileLoad::LastSaveFailedWhileWriting() { return FailedWhileWriting; }

void TFileLoad::WriteRecord(const TFLSet* Set, QObject* Obj) {
    if (!Set) return;
    WriteLine(Set->Key);
    std::string line;
    for (const auto& e : Set->Entries) {
        // An entry without an InUse test is always written.
        if (e->InUse && !e->InUse(Obj)) continue;
        line = e->Key;
        line += ' ';
        // An empty value text, as from an enum index out of range, leaves only the key once
        // WriteLine has trimmed the line. LoadSet ignores such a line, so the object keeps the
        // value it was created with.
        line += e->Save(Obj);
        WriteLine(line);
    }
}

void TFileLoad::LoadSet(const TFLSet* Set) {
    Trace("LoadSet");
    if (!Set) return;
    // The object is neither kept nor freed here, so CreateRoutine has to see to its ownership.
    QObject* const obj = Set->CreateRoutine ? Set->CreateRoutine() : nullptr;
    std::string line;
    while (ReadLine(line)) {
        if (line.empty()) continue;
        // Any line with a capital P ends the record, whether or not its header is known. An entry
        // key must therefore not begin with one.
        if (line[0] == 'P') {
            UnreadLine(line);
            break;
        }
        // Without an object the record's lines are still consumed.
        if (!obj) continue;
        const std::string_view l(line);
        for (const auto& e : Set->Entries) {
            const std::size_t k = e->Key.size();
            // The space after the key must match too: "size" takes "size x=10 y=20" but not "sizes
            // 3". The loop does not stop at a match, so entries sharing a key all get the value; a
            // line with an unknown key has no effect.
            if (l.size() > k && l[k] == ' ' && l.starts_with(e->Key)) e->Load(obj, l.substr(k + 1));
        }
    }
}

void TFileLoad::ValueCopy(const TFLSet* Set, QObject* Dest, QObject* Source) {
    Trace("FLSet.ValueCopy");
    if (!Set) return;
    for (const auto& e : Set->Entries)
        e->ValueCopy(Dest, Source);
}

// ---- entry kinds ----

std::string TFLEInteger::Save(QObject* Obj) {
    return std::to_string(GetValue(Access, Obj));
}

void TFLEInteger::Load(QObject* Obj, std::string_view ValueText) {
    bool ok = false;
    const int v = DigitsToInt(ValueText, ok);
    // Text that does not parse leaves the value the object already has.
    if (ok) SetValue(Access, Obj, v);
}

void TFLEInteger::ValueCopy(QObject* Dest, QObject* Source) {
    Trace("FLEInteger.ValueCopy");
    CopyValue(Access, Dest, Source);
}

std::string TFLEReal::Save(QObject* Obj) {
    return RealToText(GetValue(Access, Obj));
}

void TFLEReal::Load(QObject* Obj, std::string_view ValueText) {
    bool ok = false;
    const double v = TextToReal(ValueText, ok);
    if (ok) SetValue(Access, Obj, v);
}

void TFLEReal::ValueCopy(QObject* Dest, QObject* Source) {
    CopyValue(Access, Dest, Source);
}

std::string TFLEBool::Save(QObject* Obj) {
    return BoolToText(GetValue(Access, Obj));
}

void TFLEBool::Load(QObject* Obj, std::string_view ValueText) {
    // The test avoids building the two trace strings for each value while tracing is off.
    if (TraceEnabled()) {
        Trace("TFLEBool.Load:FileLine:" + std::string(ValueText));
        Trace("CurrentItem:" + TypeText(Obj));
    }
    bool ok = false;
    const bool v = TextToBool(ValueText, ok);
    if (ok) SetValue(Access, Obj, v);
}

void TFLEBool::ValueCopy(QObject* Dest, QObject* Source) {
    CopyValue(Access, Dest, Source);
}

std::string TFLEColor::Save(QObject* Obj) {
    return ColorText(GetValue(Access, Obj));
}

void TFLEColor::Load(QObject* Obj, std::string_view ValueText) {
    TColor c = 0;
    if (ReadColor(ValueText, c)) SetValue(Access, Obj, c);
}

void TFLEColor::ValueCopy(QObject* Dest, QObject* Source) {
    CopyValue(Access, Dest, Source);
}

std::string TFLEIntXY::Save(QObject* Obj) {
    return "x=" + std::to_string(GetValue(X, Obj)) +
           " y=" + std::to_string(GetValue(Y, Obj));
}

// "x=", digits, one separating character, "y=", digits to the line end.
void TFLEIntXY::Load(QObject* Obj, std::string_view ValueText) {
    if (!ValueText.starts_with("x=")) return;
    const std::size_t yPos = ValueText.find("y=", 2);
    // The length yPos - 3 below would wrap around for "x=y=5", where yPos is 2.
    if (yPos == std::string_view::npos || yPos < 3) return;
    bool okX = false, okY = false;
    // In "x=12 y=34" yPos is 5, so two characters from index 2 give "12", and the text from index
    // 7 gives "34". The 3 stands for "x=" and the separating character.
    const int x = DigitsToInt(ValueText.substr(2, yPos - 3), okX);
    const int y = DigitsToInt(ValueText.substr(yPos + 2), okY);
    // Both numbers must be valid before either is set, so a bad y does not leave a new x behind.
    if (!okX || !okY) return;
    SetValue(X, Obj, x);
    SetValue(Y, Obj, y);
}

void TFLEIntXY::ValueCopy(QObject* Dest, QObject* Source) {
    CopyValue(X, Dest, Source);
    CopyValue(Y, Dest, Source);
}

std::string TFLEString::Save(QObject* Obj) {
    QByteArray utf8 = GetValue(Access, Obj).toUtf8();
    // A quote cannot be enclosed, and a line break would split the record
    // (the second half could even read as a header). Rather than lose the
    // whole text, a quote is written as an apostrophe and a line break as a
    // blank: what is saved reads back as itself.
    utf8.replace('"', '\'').replace('\r', ' ').replace('\n', ' ');
    // Blanks at the end of the text are dropped here, because the closing quote keeps WriteLine's
    // trim from reaching them. The view points into utf8, which must stay unchanged until the text
    // is copied.
    const std::string_view text = TrimRightBelow33(View(utf8));
    std::string s;
    s.reserve(text.size() + 2);
    s += '"';
    s += text;
    s += '"';
    return s;
}

void TFLEString::Load(QObject* Obj, std::string_view ValueText) {
    // A single quote character would pass as both front and back, and its size minus 2 would wrap
    // around; hence the length test. Two quotes alone are valid and set an empty text. Anything
    // after the closing quote, even a blank, makes the value invalid.
    if (ValueText.size() < 2 || ValueText.front() != '"' || ValueText.back() != '"') return;
    SetValue(Access, Obj, FromUtf8(ValueText.substr(1, ValueText.size() - 2)));
}

void TFLEString::ValueCopy(QObject* Dest, QObject* Source) {
    CopyValue(Access, Dest, Source);
}

std::string TFLEFont::Save(QObject* Obj) {
    const TPXFont f = GetValue(Access, Obj);
    std::string s = "name=\"";
    s += f.Name.toUtf8().toStdString();
    // The size has to stand before the colour, since Load accepts it only with a space after it.
    s += "\" size=" + std::to_string(f.Size);
    s += " color=" + ColorText(f.Color);
    if (f.HasStyle()) {
        std::string styles;
        const std::pair<bool, const char*> names[] = {{f.Bold, "bold"},
                                                      {f.Italic, "italic"},
                                                      {f.StrikeOut, "strikeout"},
                                                      {f.Underline, "underline"}};
        for (const auto& [on, name] : names) {
            if (!on) continue;
            // Joined by commas without blanks, as in "bold,underline", because ItemAfter stops at
            // the first space when the line is read.
            if (!styles.empty()) styles += ',';
            styles += name;
        }
        s += " style=" + styles;
    }
    return s;
}

void TFLEFont::Load(QObject* Obj, std::string_view ValueText) {
    TPXFont f; // the toolkit's default font
    if (const std::size_t p = ValueText.find("name=\""); p != std::string_view::npos) {
        const std::size_t start = p + 6;
        const std::size_t end = ValueText.find('"', start);
        // An empty or unclosed name keeps the default font's name.
        if (end != std::string_view::npos && end > start)
            f.Name = FromUtf8(ValueText.substr(start, end - start));
        // The other items follow the name: "size=" inside a name is not one.
        if (end != std::string_view::npos)
            ValueText.remove_prefix(end + 1);
    }
    // The size needs a space after it; at the very end of the line it is
    // not read.
    if (const std::size_t p = ValueText.find("size="); p != std::string_view::npos) {
        const std::size_t start = p + 5;
        const std::size_t end = ValueText.find(' ', start);
        if (end != std::string_view::npos) {
            bool ok = false;
            const int size = DigitsToInt(ValueText.substr(start, end - start), ok);
            if (ok) f.Size = size;
        }
    }
    // A missing or invalid item does not reject the line: the font is set in any case, with the
    // default for what could not be read.
    ReadColor(ItemAfter(ValueText, "color="), f.Color);
    const std::string_view styles = ItemAfter(ValueText, "style=");
    // Save leaves the style item out for a plain font, so an absent item must switch all four
    // styles off.
    f.Bold = styles.find("bold") != std::string_view::npos;
    f.Italic = styles.find("italic") != std::string_view::npos;
    f.StrikeOut = styles.find("strikeout") != std::string_view::npos;
    f.Underline = styles.find("underline") != std::string_view::npos;
    SetValue(Access, Obj, f);
}

void TFLEFont::ValueCopy(QObject* Dest, QObject* Source) {
    CopyValue(Access, Dest, Source);
}

std::string TFLEEnum::Save(QObject* Obj) {
    const int i = GetValue(Access, Obj);
    // An index outside Names gives an empty text rather than a wrong name.
    if (i < 0 || static_cast<std::size_t>(i) >= Names.size()) return {};
    return Names[static_cast<std::size_t>(i)];
}

void TFLEEnum::Load(QObject* Obj, std::string_view ValueText) {
    for (std::size_t i = 0; i < Names.size(); ++i) {
        // Case is ignored here, but Save writes the spelling held in Names. An unknown name
        // changes nothing.
        if (EqualNoCase(ValueText, Names[i])) {
            SetValue(Access, Obj, static_cast<int>(i));
            return;
        }
    }
}

void TFLEEnum::ValueCopy(QObject* Dest, QObject* Source) {
    Trace("FLEEnum.ValueCopy");
    CopyValue(Access, Dest, Source);
}

// ---- builders ----

TFLSet* NewSet(std::string Key, std::function<QObject*()> Create) {
    FLSetList.push_back(std::make_unique<TFLSet>(std::move(Key), std::move(Create)));
    // The pointer stays valid as the list grows, because the vector moves only the unique_ptrs and
    // not the descriptions. It ends with RemoveSet.
    CurrentSet = FLSetList.back().get();
    return CurrentSet;
}

void RemoveSet(TFLSet* Set) {
    // Cleared first, so that the Add functions cannot append to a freed description.
    if (CurrentSet == Set) CurrentSet = nullptr;
    // Frees the entries along with the description, so pointers returned by the Add functions for
    // this set are dead afterwards. A pointer that is not in the list removes nothing.
    std::erase_if(FLSetList, [Set](const std::unique_ptr<TFLSet>& S) { return S.get() == Set; });
}

namespace {

template <class E, class... A> E* AddEntry(A&&... Args) {
    Q_ASSERT(CurrentSet);
    // In builds without assertions a missing NewSet gives null, and no entry is made.
    if (!CurrentSet) return nullptr;
    auto e = std::make_unique<E>(std::forward<A>(Args)...);
    // The description owns the entry; the caller gets a plain pointer, for instance to set InUse.
    E* raw = e.get();
    CurrentSet->Entries.push_back(std::move(e));
    return raw;
}

} // namespace

TFLEInteger* AddInteger(std::string Key, TAccessor<int> Acc) {
    return AddEntry<TFLEInteger>(std::move(Key), std::move(Acc));
}

TFLEReal* AddReal(std::string Key, TAccessor<double> Acc) {
    return AddEntry<TFLEReal>(std::move(Key), std::move(Acc));
}

TFLEBool* AddBool(std::string Key, TAccessor<bool> Acc) {
    return AddEntry<TFLEBool>(std::move(Key), std::move(Acc));
}

TFLEColor* AddColor(std::string Key, TAccessor<TColor> Acc) {
    return AddEntry<TFLEColor>(std::move(Key), std::move(Acc));
}

TFLEIntXY* AddIntXY(std::string Key, TAccessor<int> X, TAccessor<int> Y) {
    return AddEntry<TFLEIntXY>(std::move(Key), std::move(X), std::move(Y));
}

TFLEString* AddString(std::string Key, TAccessor<QString> Acc) {
    return AddEntry<TFLEString>(std::move(Key), std::move(Acc));
}

TFLEFont* AddFont(std::string Key, TAccessor<TPXFont> Acc) {
    return AddEntry<TFLEFont>(std::move(Key), std::move(Acc));
}

// A name's position is its value: with the names "left" and "right", the value 1 is saved as
// "right". Files hold the name, so the list can be reordered without touching them, but a renamed
// item is no longer found in files saved before.
TFLEEnum* AddEnum(std::string Key, std::vector<std::string> Names, TAccessor<int> Acc) {
    return AddEntry<TFLEEnum>(std::move(Key), std::move(Names), std::move(Acc));
}
