/*
 * Plots four curves in one chart, each from its own formula: curve 0 reads the chart's own source,
 * curves 1 to 3 read one ChartInput part each. The constructor creates the parts and registers
 * them with the base through setInput, and the destructor has to stop the sampling before it
 * deletes them. A curve's label is its name or, failing that, its formula, so a change to either
 * goes through updateLegend to the plot. curveHeadings hands out the same labels. The accessors at
 * namespace level bind a curve number to the getters and setters, which lets properties() declare
 * the rows in a loop.
 */
#include "MultiTimeChart.h"

#include "ChartAccessors.h"
#include "ChartPlot.h"
#include "ElementAccessors.h"
#include "ChartInput.h"
#include "TextRows.h"


namespace {

// Indexed by curve, 0 to 3. The constructor reads one entry per curve, so a larger curveCount
// needs more entries here, and more default sources too.
constexpr Color curveColors[] = {0x1C46F0, 0x926221, 0x0F8815, 0x4E34A7};
constexpr Color inputRowColour = 0xFEEDDC;
constexpr Color stateEmpty = clSilver;
constexpr Color stateGood = 0xAFD2AE;
constexpr Color stateBad = 0xADADD3;

} // namespace

MultiTimeChart::MultiTimeChart(QWidget* owner) : ChartBase(curveCount, owner) {
    kind = kindNumber;
    typeName = QStringLiteral("PXMultiTimeChart");
    source = QStringLiteral("#5");
    const char* const sources[] = {"#5+2", "#5+4", "#5+6"};
    for (int i = 1; i < curveCount; ++i) {
        // Part i serves channel i + 1: i = 1 gives the name PXMulTimeChrtCH2 and the source
        // "#5+2", is kept in slot 0 and is handed to the base as input 1.
        auto* in = new ChartInput(this, QStringLiteral("PXMulTimeChrtCH%1").arg(i + 1),
                                     QString::fromLatin1(sources[i - 1]));
        inputs_[static_cast<std::size_t>(i - 1)] = in;
        setInput(i, in);
    }
    for (int c = 0; c < curveCount; ++c)
        setCurveColor(c, curveColors[c]);
    plot().setLegendShown(showLegend_);
    updateLegend();
}

MultiTimeChart::~MultiTimeChart() {
    // The clock reads the parts' values: it ends before they go. No
    // decode may reach a part that is half destroyed.
    stopSampling();
    for (ChartInput*& in : inputs_) {
        in->unregister();
        delete in;
        in = nullptr;
    }
}

namespace {

using Self = MultiTimeChart;

Accessor<QString> sourceAcc(int curve) {
    return bindAt<QString>(&Self::curveSource, &Self::setCurveSource, curve);
}
Accessor<bool> activeAcc(int curve) {
    return bindAt<bool>(&Self::curveActive, &Self::setCurveActive, curve);
}
Accessor<Color> colourAcc(int curve) {
    return bindAt<Color>(&Self::curveColor, &Self::setCurveColor, curve);
}
Accessor<QString> nameAcc(int curve) {
    return bindAt<QString>(&Self::curveName, &Self::setCurveName, curve);
}

} // namespace

PropertyList MultiTimeChart::properties() {
    using namespace ElementProps;
    PropertyList P = kindProperties<Self>("PXMULTITIMECHART");
    P.title(tr("Mehrfach-Zeitdiagramm"));
    P.line();
    name(P, {"showName", 5}, ChartAcc::showName());
    for (int c = 0; c < curveCount; ++c) {
        const std::string source = "source" + std::to_string(c + 1);
        // The callback keeps its own copy of c, as the loop variable is gone once the listing is
        // returned. The cast holds as long as inputWithCheck builds an InputChoiceField.
        P.inputWithCheck({source, sourceRank}, sourceAcc(c), {source + "Active", 7}, activeAcc(c))
            .finish = [c](PropertyRow* r) {
            auto* row = static_cast<InputChoiceField*>(r);
            row->label()->setText(tr("Eingang Kanal %1").arg(c + 1));
            row->checkBox()->setText(tr("Aktiv"));
            row->setColor(inputRowColour);
        };
        P.text({"legend" + std::to_string(c + 1), Key::added}, tr("Name Kanal %1").arg(c + 1),
               nameAcc(c))
            .finish = [](PropertyRow* r) { r->setColor(inputRowColour); };
    }
    P.check({"showLegend", Key::added}, tr("Legende"), tr("Zeigen"),
            bind<bool>(&Self::getShowLegend, &Self::setShowLegend));
    P.textWithCheck(tr("Einheit"), tr("Zeigen"), {"unit", thirdRank}, ChartAcc::unit(),
                    {"showUnit", 6}, ChartAcc::showUnit());
    P.line();
    placement(P, 4);
    ChartAcc::declareScale(P, true);
    background(P);
    P.color("curveBackColor", tr("Kurvenhintergrund"), ChartAcc::curveBack());
    for (int c = 0; c < curveCount; ++c)
        P.color("curve" + std::to_string(c + 1) + "Color", tr("Farbe Messkurve %1").arg(c + 1),
                colourAcc(c));
    frame(P);
    P.line();
    P.description(160, tr("Zeichnet wie das Zeitdiagramm Zahlenwerte auf, aber vier Kurven, "
                          "jede aus ihrer eigenen Berechnungsvorschrift, im Abstand der "
                          "\"Abtastperiode\" (in Sekunden).\n"
                          "Bsp: Eingang \"#5\" zeichnet mit Befehl \"#5F12,3;\" den Wert "
                          "\"12,3\" auf."));
    P.line();
    return P;
}

// Curve 0 has to be told apart before input() is called: input() subtracts one, and for 0 the
// index would wrap round and at() would throw.
QString MultiTimeChart::curveSource(int curve) const {
    return curve == 0 ? source : input(curve)->source;
}

void MultiTimeChart::setCurveSource(int curve, const QString& V) {
    if (curve == 0) {
        setSource(V);
        return;
    }
    // A part's formula is written straight into its field, so the cut to maxSource and the call of
    // sourceChanged have to happen here; curve 0 leaves both to setSource.
    input(curve)->source = V.left(maxSource);
    sourceChanged();
    syncEditComp();
}

void MultiTimeChart::setCurveName(int curve, const QString& V) {
    names_.at(static_cast<std::size_t>(curve)) = V.left(maxDenom);
    updateLegend();
    syncEditComp();
}

QString MultiTimeChart::curveLabel(int curve) const {
    const QString& name = names_.at(static_cast<std::size_t>(curve));
    return name.isEmpty() ? curveSource(curve) : name;
}

void MultiTimeChart::setShowLegend(bool V) {
    showLegend_ = V;
    plot().setLegendShown(V);
    // A queued replot waits for the event loop, so several changes in a row cost one drawing of
    // the plot.
    plot().replot(QCustomPlot::rpQueuedReplot);
    syncEditComp();
}

void MultiTimeChart::sourceChanged() {
    ChartBase::sourceChanged();
    // Curves without a name show their formula, so a new formula can change the legend.
    updateLegend();
}

void MultiTimeChart::updateLegend() {
    for (int c = 0; c < curveCount; ++c)
        plot().setCurveName(c, curveLabel(c));
    plot().replot(QCustomPlot::rpQueuedReplot);
}

void MultiTimeChart::setCurveActive(int curve, bool V) {
    active_.at(static_cast<std::size_t>(curve)) = V;
    // A hidden curve is still sampled; shown again, it has its history.
    plot().setCurveVisible(curve, V);
    plot().replot(QCustomPlot::rpQueuedReplot);
    syncEditComp();
}

void MultiTimeChart::showCompileState() {
    if (isSubElement)
        return;
    // Empty formulas count as neither good nor bad. Four empty ones give stateEmpty, one that
    // compiles beside three empty ones gives stateGood, and a single non-empty one that fails
    // gives stateBad.
    bool allEmpty = sourceEmpty;
    bool allGood = compileOK || sourceEmpty;
    for (const ChartInput* in : inputs_) {
        allEmpty = allEmpty && in->sourceEmpty;
        allGood = allGood && (in->compileOK || in->sourceEmpty);
    }
    const Color c = allEmpty ? stateEmpty : (allGood ? stateGood : stateBad);
    // The outline in the state colour; frameColor stays for hideCompileState.
    const Color frame = frameColor;
    // The state colour is no edit by the user, so editor syncing is held back during the call. The
    // earlier flag is put back rather than cleared, which keeps a suspension begun by a caller in
    // force.
    const bool suspended = editSyncSuspended;
    editSyncSuspended = true;
    setFrameColor(c);
    editSyncSuspended = suspended;
    frameColor = frame;
}

// One heading per curve in curve order, hidden curves included, as they are sampled too.
QStringList MultiTimeChart::curveHeadings() const {
    QStringList h;
    for (int c = 0; c < curveCount; ++c)
        h << curveLabel(c);
    return h;
}
