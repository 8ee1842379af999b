/*
 * Describes a chart of one numeric value over time: its rows in the property editor, its entries
 * for the file loader and its caption. EEInit and FLInit each build their description once for the
 * whole class, and both work through accessors, so editor and file reach a property by the same
 * getter and setter. The source text appears in the caption when showSource_ is set, and heads the
 * curve in either case.
 */
#include "uPXTimeChart.h"

#include "uChartAccessors.h"
#include "uElementAccessors.h"
#include "uFileLoader.h"
#include "uPropertyEditor.h"

// Shared by all charts of this class; null means not built yet, which is what EEInit tests.
TEEListing* TPXTimeChart::Listing = nullptr;
TFLSet* TPXTimeChart::Record = nullptr;

TPXTimeChart::TPXTimeChart(QWidget* Owner) : TPXChartBase(1, Owner) {
    Kind = KindNumber;
    TypeName = QStringLiteral("PXTimeChart");
}

namespace {

using Self = TPXTimeChart;

// Used by EEInit and FLInit alike, so an edited colour and a loaded one pass through the same
// setter.
TAccessor<TColor> CurveColorAcc() {
    return Bind<TColor>(&Self::GetCurveColorAcc, &Self::SetCurveColorAcc);
}

} // namespace

// Rows are added in the order of the calls. A property that is to be both edited and stored needs
// a line here and one in FLInit.
void TPXTimeChart::EEInit() {
    if (Listing)
        return;
    using E = TPropertyEditor;
    Listing = new TEEListing();
    E::AddTitel(QStringLiteral("Zeitdiagramm"));
    E::AddLinie();
    E::AddZeichenUAuswahl(QStringLiteral("Name"), QStringLiteral("Zeigen"), ElementAcc::Denom(),
                          ChartAcc::ShowName());
    E::AddEingangUAuswahl(ElementAcc::Source(), ElementAcc::ShowSource<Self>());
    E::AddZeichenUAuswahl(QStringLiteral("Einheit"), QStringLiteral("Zeigen"), ChartAcc::Unit(),
                          ChartAcc::ShowUnit());
    E::AddLinie();
    ElementRows::AddPlacement();
    ChartAcc::AddScaleRows(false);
    E::AddFarbe(QStringLiteral("Hintergrundfarbe"), ElementAcc::BackColor());
    E::AddFarbe(QStringLiteral("Kurvenhintergrund"), ChartAcc::CurveBack());
    E::AddFarbe(QStringLiteral("Farbe Messkurve"), CurveColorAcc());
    E::AddFarbe(QStringLiteral("Rahmenfarbe"), ElementAcc::FrameColor());
    E::AddIntFeld(QStringLiteral("Rahmenbreite"), ElementAcc::FrameWidth());
    E::AddBeschreibung(
        180, QStringLiteral("Zeichnet Zahlenwerte (\"F\"-Befehle) auf, die sich aus der im "
                            "Eingang definierten Berechnungsvorschrift ergeben. Aufgezeichnet "
                            "wird im Abstand der \"Abtastperiode\" (in Sekunden) der jeweils "
                            "gespeicherte Wert, der Eingang muss also nicht so oft aktualisiert "
                            "werden.\n"
                            "Bsp: Eingang \"#5\" zeichnet mit Befehl \"#5F12,3;\" den Wert "
                            "\"12,3\" auf."));
    E::AddLinie();
    E::Relayout();
}

void TPXTimeChart::FLInit() {
    if (Record)
        return;
    Record = NewKindSet<TPXTimeChart>("PXTIMECHART");
    AddString("denom", ElementAcc::Denom());
    AddString("source", ElementAcc::Source());
    AddString("unit", ChartAcc::Unit());
    ElementRows::AddPlacementEntries();
    AddBool("showName", ChartAcc::ShowName());
    AddBool("showSource", ElementAcc::ShowSource<Self>());
    AddBool("showUnit", ChartAcc::ShowUnit());
    ChartAcc::AddScaleEntries();
    AddColor("bckGndColor", ElementAcc::BackColor());
    AddColor("curveBackColor", ChartAcc::CurveBack());
    AddColor("curveColor", CurveColorAcc());
    AddColor("frameColor", ElementAcc::FrameColor());
    AddInteger("framewidth", ElementAcc::FrameWidth());
}

// With the source "#5" the base line gains " =#5" at its end.
QString TPXTimeChart::CaptionLine() const {
    QString t = TPXChartBase::CaptionLine();
    if (showSource_)
        t += QStringLiteral(" =") + Source;
    return t;
}

// The source alone is reason enough for a caption, even when the base class wants none.
bool TPXTimeChart::CaptionWanted() const {
    return showSource_ || TPXChartBase::CaptionWanted();
}

QStringList TPXTimeChart::CurveHeadings() const { return {Source}; }

// The flag changes first because CaptionLine and CaptionWanted read it.
void TPXTimeChart::SetShowSource(bool V) {
    showSource_ = V;
    UpdateCaption();
    SyncEditComp();
}
