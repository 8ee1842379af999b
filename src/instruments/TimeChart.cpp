#include "TimeChart.h"

#include "ChartAccessors.h"
#include "ElementAccessors.h"


TTimeChart::TTimeChart(QWidget* Owner) : TChartBase(1, Owner) {
    Kind = KindNumber;
    TypeName = QStringLiteral("PXTimeChart");
}

namespace {

using Self = TTimeChart;

} // namespace

TPropertyList TTimeChart::Properties() {
    using namespace ElementProps;
    TPropertyList P = KindProperties<Self>("PXTIMECHART");
    P.Title(QStringLiteral("Zeitdiagramm"));
    P.Line();
    Name(P, {"showName", 5}, ChartAcc::ShowName());
    Input(P, {"showSource", 6}, ElementAcc::ShowSource<Self>());
    P.TextWithCheck(QStringLiteral("Einheit"), QStringLiteral("Zeigen"), {"unit", ThirdRank},
                    ChartAcc::Unit(), {"showUnit", 7}, ChartAcc::ShowUnit());
    P.Line();
    Placement(P, 4);
    ChartAcc::DeclareScale(P, false);
    Background(P);
    P.Color("curveBackColor", QStringLiteral("Kurvenhintergrund"), ChartAcc::CurveBack());
    P.Color("curveColor", QStringLiteral("Farbe Messkurve"),
            Bind<TColor>(&Self::GetCurveColorAcc, &Self::SetCurveColorAcc));
    Frame(P);
    P.Description(
        180, QStringLiteral("Zeichnet Zahlenwerte (\"F\"-Befehle) auf, die sich aus der im "
                            "Eingang definierten Berechnungsvorschrift ergeben. Aufgezeichnet "
                            "wird im Abstand der \"Abtastperiode\" (in Sekunden) der jeweils "
                            "gespeicherte Wert, der Eingang muss also nicht so oft aktualisiert "
                            "werden.\n"
                            "Bsp: Eingang \"#5\" zeichnet mit Befehl \"#5F12,3;\" den Wert "
                            "\"12,3\" auf."));
    P.Line();
    return P;
}

QString TTimeChart::CaptionLine() const {
    QString t = TChartBase::CaptionLine();
    if (showSource_)
        t += QStringLiteral(" =") + Source;
    return t;
}

bool TTimeChart::CaptionWanted() const {
    return showSource_ || TChartBase::CaptionWanted();
}

QStringList TTimeChart::CurveHeadings() const { return {Source}; }

void TTimeChart::SetShowSource(bool V) {
    showSource_ = V;
    UpdateCaption();
    SyncEditComp();
}
