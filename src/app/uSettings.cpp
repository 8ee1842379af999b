/*
 * Keeps the general settings and describes them as the stored record PXGENERAL, which FLInit
 * builds and the destructor removes.
 */
#include "uSettings.h"

#include "PropertyList.h"
#include "uFileLoader.h"
#include "uPXControls.h"

TSettings::~TSettings() {
    if (Record)
        RemoveSet(Record);
}

bool TSettings::GetShowCompileState() const { return CompileStateEnabled; }

void TSettings::SetShowCompileState(bool V) {
    CompileStateEnabled = V;
    // Sent even when the value is unchanged, so listeners hear of every set.
    emit ShowCompileStateRead(V);
}

void TSettings::FLInit() {
    TPropertyList P("PXGENERAL", [this] { return static_cast<QObject*>(this); });
    P.StoredBool("showCompileState",
                 Bind<bool>(&TSettings::GetShowCompileState, &TSettings::SetShowCompileState));
    Record = P.BuildRecord();
}
