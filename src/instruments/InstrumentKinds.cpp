#include "InstrumentKinds.h"

#include "AnalogDisplay.h"
#include "PushButton.h"
#include "FileRecorder.h"
#include "InOutChannel.h"
#include "NumericDisplay.h"
#include "PictureDisplay.h"
#include "RemoteLabel.h"
#include "MultiTimeChart.h"
#include "TextSender.h"
#include "SwitchBar.h"
#include "TimeChart.h"
#include "LedInstrument.h"

#include <algorithm>

namespace {

template <class K>
InstrumentKind kind(const char* caption, int buttonPos) {
    return {QString::fromUtf8(caption), buttonPos, &Element::make<K>, &addKindRecord<K>};
}

} // namespace

const std::vector<InstrumentKind>& instrumentKinds() {
    static const std::vector<InstrumentKind> kinds = {
        kind<AnalogDisplay>("+ Analoganzeige", 0),
        kind<NumericDisplay>("+ Digitalanzeige", 1),
        kind<TimeChart>("+ Zeitdiagramm", 2),
        kind<MultiTimeChart>("+ 4 Zeitkurven", 3),
        kind<RemoteLabel>("+ Fernanzeige", 4),
        kind<TextSender>("+ Zeichenausgabe", 5),
        kind<PushButton>("+ Taster", 6),
        kind<LedInstrument>("+ LED", 7),
        kind<FileRecorder>("+ Dateischreiber", 10),
        kind<PictureDisplay>("+ Bildanzeige", 9),
        kind<SwitchBar>("+ Schalter", 8),
        kind<InOutChannel>("+ E/A-Kanal", 11),
    };
    return kinds;
}

std::vector<const InstrumentKind*> addButtonKinds() {
    // The page groups the buttons differently from the start-up order.
    std::vector<const InstrumentKind*> result;
    for (const InstrumentKind& k : instrumentKinds())
        result.push_back(&k);
    std::sort(result.begin(), result.end(),
              [](const InstrumentKind* A, const InstrumentKind* B) { return A->buttonPos < B->buttonPos; });
    return result;
}

void addKindRecords(ProjectRecords& records) {
    for (const InstrumentKind& k : instrumentKinds())
        if (k.addRecord)
            k.addRecord(records);
}
