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
TInstrumentKind Kind(const char* Caption, int ButtonPos) {
    return {QString::fromUtf8(Caption), ButtonPos, &TElement::Make<K>, &AddKindRecord<K>};
}

} // namespace

const std::vector<TInstrumentKind>& InstrumentKinds() {
    static const std::vector<TInstrumentKind> kinds = {
        Kind<TAnalogDisplay>("+ Analoganzeige", 0),
        Kind<TNumericDisplay>("+ Digitalanzeige", 1),
        Kind<TTimeChart>("+ Zeitdiagramm", 2),
        Kind<TMultiTimeChart>("+ Mehrfachzeitdia", 3),
        Kind<TRemoteLabel>("+ Fernanzeige", 4),
        Kind<TTextSender>("+ Zeichenausgabe", 5),
        Kind<TPushButton>("+ Taster", 6),
        Kind<TLedInstrument>("+ LED", 7),
        Kind<TFileRecorder>("+ Dateischreiber", 10),
        Kind<TPictureDisplay>("+ Bildanzeige", 9),
        Kind<TSwitchBar>("+ Schalter", 8),
        Kind<TInOutChannel>("+E/A-Kanal", 11),
    };
    return kinds;
}

std::vector<const TInstrumentKind*> AddButtonKinds() {
    // The page groups the buttons differently from the start-up order.
    std::vector<const TInstrumentKind*> result;
    for (const TInstrumentKind& k : InstrumentKinds())
        result.push_back(&k);
    std::sort(result.begin(), result.end(),
              [](const TInstrumentKind* A, const TInstrumentKind* B) { return A->ButtonPos < B->ButtonPos; });
    return result;
}

void AddKindRecords(TProjectRecords& Records) {
    for (const TInstrumentKind& k : InstrumentKinds())
        if (k.AddRecord)
            k.AddRecord(Records);
}
