#pragma once

#include <QObject>

#include <memory>

class TFileRecord;

// The general settings of a project (record "PXGENERAL").
class TSettings : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Reading the key stores the value and lets the "Kompilierstatus"
    // check box take it, which then applies it.
    bool GetShowCompileState() const;
    void SetShowCompileState(bool V);

    // "PXGENERAL" around this object: loading never makes a second one.
    std::unique_ptr<TFileRecord> BuildRecord();

signals:
    // A project set the value: the "Kompilierstatus" check box takes it.
    void ShowCompileStateRead(bool On);
};
