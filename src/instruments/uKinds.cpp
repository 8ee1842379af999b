#include "uKinds.h"

#include "uPXFileRec.h"
#include "uPXInOut.h"
#include "uPXNumericDisp.h"

namespace {

TKindInfo Kind(const char* Caption) { return {QString::fromUtf8(Caption)}; }

template <class K>
TKindInfo Kind(const char* Caption) {
    return {QString::fromUtf8(Caption), &K::ElemCreate, &K::EEInit, &K::FLInit};
}

} // namespace

const std::vector<TKindInfo>& InstrumentKinds() {
    static const std::vector<TKindInfo> kinds = {
        Kind("+ Analoganzeige"),
        Kind<TPXNumericDisp>("+ Digitalanzeige"),
        Kind("+ Zeitdiagramm"),
        Kind("+ Mehrfachzeitdia"),
        Kind("+ Fernanzeige"),
        Kind("+ Zeichenausgabe"),
        Kind("+ Taster"),
        Kind("+ LED"),
        Kind<TPXFileRec>("+ Dateischreiber"),
        Kind("+ Bildanzeige"),
        Kind("+ Schalter"),
        Kind<TPXInOut>("+E/A-Kanal"),
    };
    return kinds;
}

std::vector<const TKindInfo*> AddButtonKinds() {
    // The page groups the buttons differently from the start-up order.
    static const char* const order[] = {
        "+ Analoganzeige", "+ Digitalanzeige", "+ Zeitdiagramm", "+ Mehrfachzeitdia",
        "+ Fernanzeige",   "+ Zeichenausgabe", "+ Taster",       "+ LED",
        "+ Schalter",      "+ Bildanzeige",    "+ Dateischreiber", "+E/A-Kanal"};
    std::vector<const TKindInfo*> result;
    for (const char* caption : order)
        for (const TKindInfo& k : InstrumentKinds())
            if (k.Caption == QString::fromUtf8(caption))
                result.push_back(&k);
    return result;
}

void InitInstrumentKinds() {
    for (const TKindInfo& k : InstrumentKinds())
        if (k.EEInit)
            k.EEInit();
    for (const TKindInfo& k : InstrumentKinds())
        if (k.FLInit)
            k.FLInit();
}
