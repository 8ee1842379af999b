#include "ProjectRecordTable.h"

#include "SheetSet.h"

#include "PortTypes.h"
#include "ProjectReader.h"
#include "InstrumentKinds.h"
#include "PortRecords.h"
#include "Settings.h"
#include "Sheets.h"

#include <vector>

std::unique_ptr<TPortRecords> BuildProjectRecords(TProjectRecords& Records, TSheetSet& Sheets,
                                                  TSettings& Settings, TPortManager& Ports) {
    Records.SetSheetRecord(Records.Add(BuildSheetRecord(Sheets)));
    const TFileRecord& general = Records.Add(Settings.BuildRecord());
    std::vector<TPortRecordFactory> factories;
    for (const TPortType& t : PortTypes())
        factories.push_back(t.MakeRecord);
    auto ports = std::make_unique<TPortRecords>(Ports, factories, Records);
    Records.SetHeadWriter([&general, &Settings, portRecords = ports.get()](TRecordWriter& Out) {
        Out.WriteRecord(general, &Settings);
        portRecords->WriteAll(Out);
    });
    AddKindRecords(Records);
    return ports;
}
