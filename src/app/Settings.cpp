#include "Settings.h"

#include "PropertyList.h"
#include "ProjectReader.h"
#include "Element.h"

bool TSettings::GetShowCompileState() const { return CompileStateEnabled; }

void TSettings::SetShowCompileState(bool V) {
    CompileStateEnabled = V;
    emit ShowCompileStateRead(V);
}

std::unique_ptr<TFileRecord> TSettings::BuildRecord() {
    TPropertyList P("PXGENERAL", [this](QObject*) { return static_cast<QObject*>(this); });
    P.StoredBool("showCompileState",
                 Bind<bool>(&TSettings::GetShowCompileState, &TSettings::SetShowCompileState));
    return P.BuildRecord();
}
