#pragma once

#include <QObject>

#include <memory>

class FileRecord;

// The general settings of a project (record "PXGENERAL").
class Settings : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Reading the key stores the value and lets the "Kompilierstatus"
    // check box take it, which then applies it.
    bool getShowCompileState() const;
    void setShowCompileState(bool V);

    // "PXGENERAL" around this object: loading never makes a second one.
    std::unique_ptr<FileRecord> buildRecord();

signals:
    // A project set the value: the "Kompilierstatus" check box takes it.
    void showCompileStateRead(bool on);
};
