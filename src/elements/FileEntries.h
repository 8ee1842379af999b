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
std::string_view trimRightBelow33(std::string_view S);

// One entry of a record: its key, and for an element of an array property
// whether the object uses it. Entries not in use are not written, but still
// read and copied.
class FileEntry {
public:
    explicit FileEntry(std::string aKey) : key(std::move(aKey)) {}
    virtual ~FileEntry() = default;
    FileEntry(const FileEntry&) = delete;
    FileEntry& operator=(const FileEntry&) = delete;

    // The value text of Obj.
    virtual std::string save(QObject* obj) = 0;
    // Sets the value on Obj if valueText is valid for the kind.
    virtual void load(QObject* obj, std::string_view valueText) = 0;
    virtual void valueCopy(QObject* dest, QObject* source) = 0;

    std::string key;
    InUse inUse;
    // A value the user sets by operating the panel in a run (a typed text):
    // saved with the project, but no edit of it.
    bool operated = false;
};

class IntegerEntry : public FileEntry {
public:
    IntegerEntry(std::string aKey, Accessor<int> acc)
        : FileEntry(std::move(aKey)), access(std::move(acc)) {}
    std::string save(QObject* obj) override;
    void load(QObject* obj, std::string_view valueText) override;
    void valueCopy(QObject* dest, QObject* source) override;
    Accessor<int> access;
};

class RealEntry : public FileEntry {
public:
    RealEntry(std::string aKey, Accessor<double> acc)
        : FileEntry(std::move(aKey)), access(std::move(acc)) {}
    std::string save(QObject* obj) override;
    void load(QObject* obj, std::string_view valueText) override;
    void valueCopy(QObject* dest, QObject* source) override;
    Accessor<double> access;
};

class BoolEntry : public FileEntry {
public:
    BoolEntry(std::string aKey, Accessor<bool> acc)
        : FileEntry(std::move(aKey)), access(std::move(acc)) {}
    std::string save(QObject* obj) override;
    void load(QObject* obj, std::string_view valueText) override;
    void valueCopy(QObject* dest, QObject* source) override;
    Accessor<bool> access;
};

class ColorEntry : public FileEntry {
public:
    ColorEntry(std::string aKey, Accessor<Color> acc)
        : FileEntry(std::move(aKey)), access(std::move(acc)) {}
    std::string save(QObject* obj) override;
    void load(QObject* obj, std::string_view valueText) override;
    void valueCopy(QObject* dest, QObject* source) override;
    Accessor<Color> access;
};

class PointEntry : public FileEntry {
public:
    PointEntry(std::string aKey, Accessor<int> AX, Accessor<int> AY)
        : FileEntry(std::move(aKey)), X(std::move(AX)), Y(std::move(AY)) {}
    std::string save(QObject* obj) override;
    void load(QObject* obj, std::string_view valueText) override;
    void valueCopy(QObject* dest, QObject* source) override;
    Accessor<int> X;
    Accessor<int> Y;
};

class StringEntry : public FileEntry {
public:
    StringEntry(std::string aKey, Accessor<QString> acc)
        : FileEntry(std::move(aKey)), access(std::move(acc)) {}
    std::string save(QObject* obj) override;
    void load(QObject* obj, std::string_view valueText) override;
    void valueCopy(QObject* dest, QObject* source) override;
    Accessor<QString> access;
};

class FontEntry : public FileEntry {
public:
    FontEntry(std::string aKey, Accessor<ElementFont> acc)
        : FileEntry(std::move(aKey)), access(std::move(acc)) {}
    std::string save(QObject* obj) override;
    void load(QObject* obj, std::string_view valueText) override;
    void valueCopy(QObject* dest, QObject* source) override;
    Accessor<ElementFont> access;
};

// An index into Names, written as the name.
class EnumEntry : public FileEntry {
public:
    EnumEntry(std::string aKey, std::vector<std::string> aNames, Accessor<int> acc)
        : FileEntry(std::move(aKey)), names(std::move(aNames)), access(std::move(acc)) {}
    std::string save(QObject* obj) override;
    void load(QObject* obj, std::string_view valueText) override;
    void valueCopy(QObject* dest, QObject* source) override;
    std::vector<std::string> names;
    Accessor<int> access;
};
