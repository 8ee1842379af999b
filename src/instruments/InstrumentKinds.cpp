/*
 * Keeps one table of the instrument kinds, from which both the add buttons and the file records
 * are derived. The table is built on the first call and then stays unchanged, so pointers into it
 * remain valid until the program ends. Its own order serves the records, while the buttons get a
 * sorted list of pointers.
 */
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

#include <QCoreApplication>

#include <algorithm>

namespace {

// The type K supplies both function pointers, so a new kind needs its include and one table line.
template <class K>
InstrumentKind kind(const char* caption, int buttonPos) {
    return {QString::fromUtf8(caption), buttonPos, &Element::make<K>, &addKindRecord<K>};
}

} // namespace

QString InstrumentKind::shownCaption() const {
    // The German caption is the lookup key, so its UTF-8 bytes must match the text marked in the
    // table. Without a translation Qt returns the key itself.
    return QCoreApplication::translate("InstrumentKinds", caption.toUtf8().constData());
}

const std::vector<InstrumentKind>& instrumentKinds() {
    // The second argument is the button place, not K::kindNumber: InOutChannel has kindNumber 0
    // but place 11.
    static const std::vector<InstrumentKind> kinds = {
        kind<AnalogDisplay>(QT_TRANSLATE_NOOP("InstrumentKinds", "+ Analoganzeige"), 0),
        kind<NumericDisplay>(QT_TRANSLATE_NOOP("InstrumentKinds", "+ Digitalanzeige"), 1),
        kind<TimeChart>(QT_TRANSLATE_NOOP("InstrumentKinds", "+ Zeitdiagramm"), 2),
        kind<MultiTimeChart>(QT_TRANSLATE_NOOP("InstrumentKinds", "+ 4 Zeitkurven"), 3),
        kind<RemoteLabel>(QT_TRANSLATE_NOOP("InstrumentKinds", "+ Fernanzeige"), 4),
        kind<TextSender>(QT_TRANSLATE_NOOP("InstrumentKinds", "+ Zeichenausgabe"), 5),
        kind<PushButton>(QT_TRANSLATE_NOOP("InstrumentKinds", "+ Taster"), 6),
        kind<LedInstrument>(QT_TRANSLATE_NOOP("InstrumentKinds", "+ LED"), 7),
        kind<FileRecorder>(QT_TRANSLATE_NOOP("InstrumentKinds", "+ Dateischreiber"), 10),
        kind<PictureDisplay>(QT_TRANSLATE_NOOP("InstrumentKinds", "+ Bildanzeige"), 9),
        kind<SwitchBar>(QT_TRANSLATE_NOOP("InstrumentKinds", "+ Schalter"), 8),
        kind<InOutChannel>(QT_TRANSLATE_NOOP("InstrumentKinds", "+ E/A-Kanal"), 11),
    };
    return kinds;
}

std::vector<const InstrumentKind*> addButtonKinds() {
    // The page groups the buttons differently from the start-up order.
    std::vector<const InstrumentKind*> result;
    // Taken by reference, as the address of a copy would dangle.
    for (const InstrumentKind& k : instrumentKinds())
        result.push_back(&k);
    // The places are all different, so an unstable sort still gives one fixed order.
    std::sort(result.begin(), result.end(),
              [](const InstrumentKind* A, const InstrumentKind* B) { return A->buttonPos < B->buttonPos; });
    return result;
}

void addKindRecords(ProjectRecords& records) {
    for (const InstrumentKind& k : instrumentKinds())
        if (k.addRecord)
            k.addRecord(records);
}
