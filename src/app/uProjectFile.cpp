/*
 * Assembles the records of a project in a fixed order: sheet, general settings, ports, then the
 * kinds.
 */
#include "uProjectFile.h"

#include "PortTypes.h"
#include "uFileLoader.h"
#include "uKinds.h"
#include "uPortRecords.h"
#include "uSettings.h"
#include "uSheets.h"

#include <vector>

std::unique_ptr<TPortRecords> BuildProjectRecords(TProjectRecords& Records, TSettings& Settings,
                                                  TPortManager& Ports) {
    Records.SetSheetRecord(Records.Add(BuildSheetRecord()));
    const TFLSet& general = Records.Add(Settings.BuildRecord());
    std::vector<TPortRecordFactory> factories;
    for (const TPortType& t : PortTypes())
        factories.push_back(t.MakeRecord);
    auto ports = std::make_unique<TPortRecords>(Ports, factories, Records);
    // The writer keeps references to general and Settings and a plain pointer to the port records,
    // so the caller must hold the returned object for as long as Records may write.
    Records.SetHeadWriter([&general, &Settings, portRecords = ports.get()](TRecordWriter& Out) {
        Out.WriteRecord(general, &Settings);
        portRecords->WriteAll(Out);
    });
    AddKindRecords(Records);
    return ports;
}
