#pragma once

#include "ProjectState.h"

#include <QObject>

#include <memory>

class FileRecord;

// The general settings of a project (record "PXGENERAL").
class Settings : public QObject {
    Q_OBJECT
public:
    // State: the project's, which holds the "Kompilierstatus" choice.
    explicit Settings(std::shared_ptr<ProjectState> state, QObject* parent = nullptr)
        : QObject(parent), state_(std::move(state)) {}

    // Reading the key stores the value and lets the "Kompilierstatus"
    // check box take it, which then applies it.
    bool getShowCompileState() const;
    void setShowCompileState(bool V);

    // "PXGENERAL" around this object: loading never makes a second one.
    std::unique_ptr<FileRecord> buildRecord();

signals:
    // A project set the value: the "Kompilierstatus" check box takes it.
    void showCompileStateRead(bool on);

private:
    std::shared_ptr<ProjectState> state_;
};
