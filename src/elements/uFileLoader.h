#pragma once

#include "uAccessors.h"
#include "uColor.h"
#include "uPXFont.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Project files: plain text, one record per saved object. A record is a
// header line holding the record key (e.g. "PXLED") followed by one
// "key value" line per entry. Each kind of object registers one record
// description (TFLSet) at start-up; loading, saving and value copies all walk
// those descriptions. The module state below makes this non-re-entrant: one
// save, load or copy at a time, main thread only.

class TFLSet;

// The file primitives and the whole-project operations.
class TFileLoad {
public:
    virtual ~TFileLoad() = default;

    // Opens the file named by SetFileName for writing. Nothing reaches the
    // file itself before CloseFile succeeds.
    static bool OpenWrite();
    static bool OpenRead();
    // After writing: true only if every line reached the file.
    static bool CloseFile();
    // Removes trailing characters below code 33, writes the line and CR LF.
    static void WriteLine(std::string_view Line);
    // The pushed-back line if there is one, else the next line without its
    // line end (CR LF, LF or CR). False at the end of the file.
    static bool ReadLine(std::string& Line);
    static void UnreadLine(const std::string& Line);

    // Opens the file, runs WriteAllRecords (which calls WriteRecord
    // for every saved object) and commits the file. On any
    // failure the previous file is left as it was and the result is false.
    static bool SaveProject(const std::function<void()>& WriteAllRecords);
    // Exactly the bytes SaveProject would write.
    static QByteArray ProjectText(const std::function<void()>& WriteAllRecords);
    // False only when the file cannot be opened; its content is read
    // leniently.
    static bool LoadProject();
    // The same from a project text in memory (undo and redo).
    static void LoadProjectText(const QByteArray& Text);
    // Whether Name holds a project: an existing, readable, non-empty text
    // file with at least one record header. Reason says why not, in German.
    static bool IsProjectFile(const QString& Name, QString& Reason);
    // Why the last open, save or close failed, in German ("" after success).
    static QString LastError();
    // The last save could open its file but not write it (a full disk):
    // the file is as it was.
    static bool LastSaveFailedWhileWriting();

    // Header and the entries in use of Set for Obj.
    static void WriteRecord(const TFLSet* Set, QObject* Obj);
    // Creates the object through Set's CreateRoutine and reads its entries up
    // to the next header.
    static void LoadSet(const TFLSet* Set);
    // Copies every entry, enabled or not, from Source to Dest.
    static void ValueCopy(const TFLSet* Set, QObject* Dest, QObject* Source);
};

void SetFileName(const QString& Name);
const QString& FileName();

// Run by LoadProject before it opens the file (the property editor closes
// itself there, as it may hold an object about to be replaced).
void SetBeforeLoadHook(std::function<void()> Hook);

// One entry of a record: its key, and for an element of an array property
// whether the object uses it. Entries not in use are not written, but still
// read and copied.
class TFLEintrag : public TFileLoad {
public:
    explicit TFLEintrag(std::string AKey) : Key(std::move(AKey)) {}
    TFLEintrag(const TFLEintrag&) = delete;
    TFLEintrag& operator=(const TFLEintrag&) = delete;

    // The value text of Obj.
    virtual std::string Save(QObject* Obj) = 0;
    // Sets the value on Obj if ValueText is valid for the kind.
    virtual void Load(QObject* Obj, std::string_view ValueText) = 0;
    virtual void ValueCopy(QObject* Dest, QObject* Source) = 0;

    std::string Key;
    TInUse InUse;
};

class TFLEInteger : public TFLEintrag {
public:
    TFLEInteger(std::string AKey, TAccessor<int> Acc)
        : TFLEintrag(std::move(AKey)), Access(std::move(Acc)) {}
    std::string Save(QObject* Obj) override;
    void Load(QObject* Obj, std::string_view ValueText) override;
    void ValueCopy(QObject* Dest, QObject* Source) override;
    TAccessor<int> Access;
};

class TFLEReal : public TFLEintrag {
public:
    TFLEReal(std::string AKey, TAccessor<double> Acc)
        : TFLEintrag(std::move(AKey)), Access(std::move(Acc)) {}
    std::string Save(QObject* Obj) override;
    void Load(QObject* Obj, std::string_view ValueText) override;
    void ValueCopy(QObject* Dest, QObject* Source) override;
    TAccessor<double> Access;
};

class TFLEBool : public TFLEintrag {
public:
    TFLEBool(std::string AKey, TAccessor<bool> Acc)
        : TFLEintrag(std::move(AKey)), Access(std::move(Acc)) {}
    std::string Save(QObject* Obj) override;
    void Load(QObject* Obj, std::string_view ValueText) override;
    void ValueCopy(QObject* Dest, QObject* Source) override;
    TAccessor<bool> Access;
};

class TFLEColor : public TFLEintrag {
public:
    TFLEColor(std::string AKey, TAccessor<TColor> Acc)
        : TFLEintrag(std::move(AKey)), Access(std::move(Acc)) {}
    std::string Save(QObject* Obj) override;
    void Load(QObject* Obj, std::string_view ValueText) override;
    void ValueCopy(QObject* Dest, QObject* Source) override;
    TAccessor<TColor> Access;
};

class TFLEIntXY : public TFLEintrag {
public:
    TFLEIntXY(std::string AKey, TAccessor<int> AX, TAccessor<int> AY)
        : TFLEintrag(std::move(AKey)), X(std::move(AX)), Y(std::move(AY)) {}
    std::string Save(QObject* Obj) override;
    void Load(QObject* Obj, std::string_view ValueText) override;
    void ValueCopy(QObject* Dest, QObject* Source) override;
    TAccessor<int> X;
    TAccessor<int> Y;
};

class TFLEString : public TFLEintrag {
public:
    TFLEString(std::string AKey, TAccessor<QString> Acc)
        : TFLEintrag(std::move(AKey)), Access(std::move(Acc)) {}
    std::string Save(QObject* Obj) override;
    void Load(QObject* Obj, std::string_view ValueText) override;
    void ValueCopy(QObject* Dest, QObject* Source) override;
    TAccessor<QString> Access;
};

class TFLEFont : public TFLEintrag {
public:
    TFLEFont(std::string AKey, TAccessor<TPXFont> Acc)
        : TFLEintrag(std::move(AKey)), Access(std::move(Acc)) {}
    std::string Save(QObject* Obj) override;
    void Load(QObject* Obj, std::string_view ValueText) override;
    void ValueCopy(QObject* Dest, QObject* Source) override;
    TAccessor<TPXFont> Access;
};

// An index into Names, written as the name.
class TFLEEnum : public TFLEintrag {
public:
    TFLEEnum(std::string AKey, std::vector<std::string> ANames, TAccessor<int> Acc)
        : TFLEintrag(std::move(AKey)), Names(std::move(ANames)), Access(std::move(Acc)) {}
    std::string Save(QObject* Obj) override;
    void Load(QObject* Obj, std::string_view ValueText) override;
    void ValueCopy(QObject* Dest, QObject* Source) override;
    std::vector<std::string> Names;
    TAccessor<int> Access;
};

// One record description. CreateRoutine returns the object a loaded record
// applies to (a new instrument, or the settings object itself).
class TFLSet {
public:
    TFLSet(std::string AKey, std::function<QObject*()> ACreate)
        : Key(std::move(AKey)), CreateRoutine(std::move(ACreate)) {}
    TFLSet(const TFLSet&) = delete;
    TFLSet& operator=(const TFLSet&) = delete;

    std::string Key;
    std::function<QObject*()> CreateRoutine;
    std::vector<std::unique_ptr<TFLEintrag>> Entries;
};

// All record descriptions in registration order; the first whose key begins
// a header line takes the record.
extern std::vector<std::unique_ptr<TFLSet>> FLSetList;
// The description the builders below add entries to.
extern TFLSet* CurrentSet;

// Builders. NewSet appends a description to FLSetList and makes it
// CurrentSet; each Add* appends an entry to CurrentSet and returns it so the
// caller can say when it is in use.
TFLSet* NewSet(std::string Key, std::function<QObject*()> Create);
// Removes Set from FLSetList and frees it (tests, and kinds that go away).
void RemoveSet(TFLSet* Set);

TFLEInteger* AddInteger(std::string Key, TAccessor<int> Acc);
TFLEReal* AddReal(std::string Key, TAccessor<double> Acc);
TFLEBool* AddBool(std::string Key, TAccessor<bool> Acc);
TFLEColor* AddColor(std::string Key, TAccessor<TColor> Acc);
TFLEIntXY* AddIntXY(std::string Key, TAccessor<int> X, TAccessor<int> Y);
TFLEString* AddString(std::string Key, TAccessor<QString> Acc);
TFLEFont* AddFont(std::string Key, TAccessor<TPXFont> Acc);
TFLEEnum* AddEnum(std::string Key, std::vector<std::string> Names, TAccessor<int> Acc);
