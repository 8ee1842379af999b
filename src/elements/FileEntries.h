#pragma once

#include "Accessor.h"
#include "Color.h"
#include "ElementFont.h"

#include <QObject>
#include <QString>

#include <string>
#include <string_view>
#include <vector>

// The entries a record description is made of, one class per kind of value,
// each with its own text form in the project file.

// S without trailing characters below code 33 (blanks and controls).
std::string_view TrimRightBelow33(std::string_view S);

// One entry of a record: its key, and for an element of an array property
// whether the object uses it. Entries not in use are not written, but still
// read and copied.
class TFileEntry {
public:
    explicit TFileEntry(std::string AKey) : Key(std::move(AKey)) {}
    virtual ~TFileEntry() = default;
    TFileEntry(const TFileEntry&) = delete;
    TFileEntry& operator=(const TFileEntry&) = delete;

    // The value text of Obj.
    virtual std::string Save(QObject* Obj) = 0;
    // Sets the value on Obj if ValueText is valid for the kind.
    virtual void Load(QObject* Obj, std::string_view ValueText) = 0;
    virtual void ValueCopy(QObject* Dest, QObject* Source) = 0;

    std::string Key;
    TInUse InUse;
};

class TIntegerEntry : public TFileEntry {
public:
    TIntegerEntry(std::string AKey, TAccessor<int> Acc)
        : TFileEntry(std::move(AKey)), Access(std::move(Acc)) {}
    std::string Save(QObject* Obj) override;
    void Load(QObject* Obj, std::string_view ValueText) override;
    void ValueCopy(QObject* Dest, QObject* Source) override;
    TAccessor<int> Access;
};

class TRealEntry : public TFileEntry {
public:
    TRealEntry(std::string AKey, TAccessor<double> Acc)
        : TFileEntry(std::move(AKey)), Access(std::move(Acc)) {}
    std::string Save(QObject* Obj) override;
    void Load(QObject* Obj, std::string_view ValueText) override;
    void ValueCopy(QObject* Dest, QObject* Source) override;
    TAccessor<double> Access;
};

class TBoolEntry : public TFileEntry {
public:
    TBoolEntry(std::string AKey, TAccessor<bool> Acc)
        : TFileEntry(std::move(AKey)), Access(std::move(Acc)) {}
    std::string Save(QObject* Obj) override;
    void Load(QObject* Obj, std::string_view ValueText) override;
    void ValueCopy(QObject* Dest, QObject* Source) override;
    TAccessor<bool> Access;
};

class TColorEntry : public TFileEntry {
public:
    TColorEntry(std::string AKey, TAccessor<TColor> Acc)
        : TFileEntry(std::move(AKey)), Access(std::move(Acc)) {}
    std::string Save(QObject* Obj) override;
    void Load(QObject* Obj, std::string_view ValueText) override;
    void ValueCopy(QObject* Dest, QObject* Source) override;
    TAccessor<TColor> Access;
};

class TPointEntry : public TFileEntry {
public:
    TPointEntry(std::string AKey, TAccessor<int> AX, TAccessor<int> AY)
        : TFileEntry(std::move(AKey)), X(std::move(AX)), Y(std::move(AY)) {}
    std::string Save(QObject* Obj) override;
    void Load(QObject* Obj, std::string_view ValueText) override;
    void ValueCopy(QObject* Dest, QObject* Source) override;
    TAccessor<int> X;
    TAccessor<int> Y;
};

class TStringEntry : public TFileEntry {
public:
    TStringEntry(std::string AKey, TAccessor<QString> Acc)
        : TFileEntry(std::move(AKey)), Access(std::move(Acc)) {}
    std::string Save(QObject* Obj) override;
    void Load(QObject* Obj, std::string_view ValueText) override;
    void ValueCopy(QObject* Dest, QObject* Source) override;
    TAccessor<QString> Access;
};

class TFontEntry : public TFileEntry {
public:
    TFontEntry(std::string AKey, TAccessor<TElementFont> Acc)
        : TFileEntry(std::move(AKey)), Access(std::move(Acc)) {}
    std::string Save(QObject* Obj) override;
    void Load(QObject* Obj, std::string_view ValueText) override;
    void ValueCopy(QObject* Dest, QObject* Source) override;
    TAccessor<TElementFont> Access;
};

// An index into Names, written as the name.
class TEnumEntry : public TFileEntry {
public:
    TEnumEntry(std::string AKey, std::vector<std::string> ANames, TAccessor<int> Acc)
        : TFileEntry(std::move(AKey)), Names(std::move(ANames)), Access(std::move(Acc)) {}
    std::string Save(QObject* Obj) override;
    void Load(QObject* Obj, std::string_view ValueText) override;
    void ValueCopy(QObject* Dest, QObject* Source) override;
    std::vector<std::string> Names;
    TAccessor<int> Access;
};
