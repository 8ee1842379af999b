/*
 * Describes the chart's scale settings twice, as rows of the property editor and as named entries
 * of a record. Both use the same seven accessors, so a setting is read and written the same way
 * from either side.
 */
#include "uChartAccessors.h"

#include "uFileLoader.h"
#include "uPropertyEditor.h"

namespace ChartAcc {

// WithLines adds only the separators; the fields and their order are the same without them.
void AddScaleRows(bool WithLines) {
    using E = TPropertyEditor;
    if (WithLines)
        E::AddLinie();
    E::AddRealFeld(QStringLiteral("Abtastperiode/Sek"), Period());
    if (WithLines)
        E::AddLinie();
    E::AddRealPaar(QStringLiteral("Zeitskala X"), QStringLiteral("Min"), QStringLiteral("Max"),
                   TMin(), TMax());
    E::AddRealPaar(QStringLiteral("Werteskala Y"), QStringLiteral("Min"), QStringLiteral("Max"),
                   YMin(), YMax());
    if (WithLines)
        E::AddLinie();
    E::AddIntPaar(QStringLiteral("Skalenteilung"), QStringLiteral("Zeit X"),
                  QStringLiteral("Wert Y"), SpacingX(), SpacingY());
    if (WithLines)
        E::AddLinie();
}

void AddScaleEntries() {
    AddReal("dutycycle", Period());
    AddReal("scaleTMin", TMin());
    AddReal("scaleTMax", TMax());
    AddReal("scaleYMin", YMin());
    AddReal("scaleYMax", YMax());
    AddIntXY("spacing", SpacingX(), SpacingY());
}

} // namespace ChartAcc
