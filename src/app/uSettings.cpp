#include "uSettings.h"

#include "uFileLoader.h"
#include "uPXControls.h"

TSettings::~TSettings() {
    if (Record)
        RemoveSet(Record);
}

void TSettings::GetShowCompileState(bool& V) const { V = CompileStateEnabled; }

void TSettings::SetShowCompileState(bool V) {
    CompileStateEnabled = V;
    emit ShowCompileStateRead(V);
}

void TSettings::FLInit() {
    Record = NewSet("PXGENERAL", [this] { return static_cast<QObject*>(this); });
    AddBool("showCompileState",
            Bind<bool>(&TSettings::GetShowCompileState, &TSettings::SetShowCompileState));
}
