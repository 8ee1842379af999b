/*
 * Builds a chart with a single curve on top of ChartBase, which does the recording and drawing.
 * properties() ties each editable setting to a getter and setter. The flag showSource_ drives the
 * caption: captionWanted() decides whether there is one and captionLine() what it says, so
 * setShowSource() has the caption rebuilt after changing the flag.
 */
#include "TimeChart.h"

#include "ChartAccessors.h"
#include "ElementAccessors.h"


TimeChart::TimeChart(QWidget* owner) : ChartBase(1, owner) {
    kind = kindNumber;
    typeName = QStringLiteral("PXTimeChart");
}

namespace {

using Self = TimeChart;

} // namespace

PropertyList TimeChart::properties() {
    using namespace ElementProps;
    PropertyList P = kindProperties<Self>("PXTIMECHART");
    P.title(tr("Zeitdiagramm"));
    P.line();
    name(P, {"showName", 5}, ChartAcc::showName());
    input(P, {"showSource", 6}, ElementAcc::showSource<Self>());
    P.textWithCheck(tr("Einheit"), tr("Zeigen"), {"unit", thirdRank}, ChartAcc::unit(),
                    {"showUnit", 7}, ChartAcc::showUnit());
    P.line();
    placement(P, 4);
    ChartAcc::declareScale(P, false);
    background(P);
    P.color("curveBackColor", tr("Kurvenhintergrund"), ChartAcc::curveBack());
    // The base class keeps its colours by curve number; this getter and setter pair fixes the
    // number to 0, the chart's one curve.
    P.color("curveColor", tr("Farbe Messkurve"),
            bind<Color>(&Self::getCurveColorAcc, &Self::setCurveColorAcc));
    frame(P);
    P.description(180, tr("Zeichnet Zahlenwerte (\"F\"-Befehle) auf, die sich aus der im "
                          "Eingang definierten Berechnungsvorschrift ergeben. Aufgezeichnet "
                          "wird im Abstand der \"Abtastperiode\" (in Sekunden) der jeweils "
                          "gespeicherte Wert, der Eingang muss also nicht so oft aktualisiert "
                          "werden.\n"
                          "Bsp: Eingang \"#5\" zeichnet mit Befehl \"#5F12,3;\" den Wert "
                          "\"12,3\" auf."));
    P.line();
    return P;
}

// Appends the formula to the base's line: with source "#5" the caption ends in " =#5".
QString TimeChart::captionLine() const {
    QString t = ChartBase::captionLine();
    if (showSource_)
        t += QStringLiteral(" =") + source;
    return t;
}

// Showing the formula is reason enough for a caption, even when the base class wants none.
bool TimeChart::captionWanted() const {
    return showSource_ || ChartBase::captionWanted();
}

// One heading for the one curve: the name, or the formula when no name is given.
QStringList TimeChart::curveHeadings() const {
    return {denom.isEmpty() ? source : denom};
}

void TimeChart::setShowSource(bool V) {
    showSource_ = V;
    updateCaption();
    syncEditComp();
}
