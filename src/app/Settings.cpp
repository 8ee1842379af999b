/*
 * Keeps no copy of the compile-state choice: getter, setter and the project record all work on the
 * shared ProjectState.
 */
#include "Settings.h"

#include "PropertyList.h"
#include "ProjectReader.h"

bool Settings::getShowCompileState() const { return state_->compileStateEnabled; }

void Settings::setShowCompileState(bool V) {
    state_->compileStateEnabled = V;
    // Emitted even when the value is unchanged.
    emit showCompileStateRead(V);
}

std::unique_ptr<FileRecord> Settings::buildRecord() {
    PropertyList P("PXGENERAL", [this](QObject*) { return static_cast<QObject*>(this); });
    P.storedBool("showCompileState",
                 bind<bool>(&Settings::getShowCompileState, &Settings::setShowCompileState));
    return P.buildRecord();
}
