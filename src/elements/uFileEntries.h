#pragma once

#include "uAccessors.h"
#include "uColor.h"
#include "uPXFont.h"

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
class TFLEintrag {
public:
    explicit TFLEintrag(std::string AKey) : Key(std::move(AKey)) {}
    virtual ~TFLEintrag() = default;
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
