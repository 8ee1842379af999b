/*
 * Keeps one table of the instrument kinds and answers from it the questions that concern them all.
 * An entry joins a caption and a button position to two functions, one that makes the element and
 * one that adds its record. AddButtonKinds() gives the entries in button order, while
 * AddKindRecords() goes through them in table order.
 */
#include "uKinds.h"

#include "uPXAnalogDisp.h"
#include "uPXButton.h"
#include "uPXFileRec.h"
#include "uPXInOut.h"
#include "uPXNumericDisp.h"
#include "uPXPicture.h"
#include "uPXRemoteLabel.h"
#include "uPXMultiTimeChart.h"
#include "uPXStringSend.h"
#include "uPXSwitch.h"
#include "uPXTimeChart.h"
#include "uPXled.h"

#include <algorithm>

namespace {

// Turns a class into plain data by taking the addresses of its two template instances, so that the
// table can hold unrelated classes side by side.
template <class K>
TKindInfo Kind(const char* Caption, int ButtonPos) {
    return {QString::fromUtf8(Caption), ButtonPos, &TPXElement::Make<K>, &AddKindRecord<K>};
}

} // namespace

// Built on the first call and kept until the program ends, so pointers to its entries stay valid.
const std::vector<TKindInfo>& InstrumentKinds() {
    static const std::vector<TKindInfo> kinds = {
        Kind<TPXAnalogDisp>("+ Analoganzeige", 0),
        Kind<TPXNumericDisp>("+ Digitalanzeige", 1),
        Kind<TPXTimeChart>("+ Zeitdiagramm", 2),
        Kind<TPXMultiTimeChart>("+ Mehrfachzeitdia", 3),
        Kind<TPXRemoteLabel>("+ Fernanzeige", 4),
        Kind<TPXStringSend>("+ Zeichenausgabe", 5),
        Kind<TPXButton>("+ Taster", 6),
        Kind<TPXled>("+ LED", 7),
        Kind<TPXFileRec>("+ Dateischreiber", 10),
        Kind<TPXPicture>("+ Bildanzeige", 9),
        Kind<TPXSwitch>("+ Schalter", 8),
        Kind<TPXInOut>("+E/A-Kanal", 11),
    };
    return kinds;
}

// The pointers lead into the static table and are not the caller's to delete. Example: file
// writer, picture and switch follow one another in the table with positions 10, 9 and 8, so they
// come out as switch, picture, file writer.
std::vector<const TKindInfo*> AddButtonKinds() {
    // The page groups the buttons differently from the start-up order.
    std::vector<const TKindInfo*> result;
    for (const TKindInfo& k : InstrumentKinds())
        result.push_back(&k);
    // std::sort does not keep equal elements in order, so each kind needs a position of its own.
    std::sort(result.begin(), result.end(),
              [](const TKindInfo* A, const TKindInfo* B) { return A->ButtonPos < B->ButtonPos; });
    return result;
}

void AddKindRecords(TProjectRecords& Records) {
    for (const TKindInfo& k : InstrumentKinds())
        if (k.AddRecord)
            k.AddRecord(Records);
}
