/*
 * Shows a formula's result as text in two labels side by side: a caption just as wide as its text,
 * and the value in the space that is left. updateDisplay writes the value with its unit, while
 * denomChanged writes the caption and then calls panelResize to divide the width again. The
 * setters store their field, run whichever of these steps it affects and finish with syncEditComp.
 */
#include "NumericDisplay.h"

#include "Convert.h"
#include "ElementAccessors.h"
#include "PropertyRow.h"

#include <QPainter>

#include <algorithm>


NumericDisplay::NumericDisplay(QWidget* owner)
    : Element(owner), valueLabel_(this, Qt::AlignRight | Qt::AlignVCenter),
      captionLabel_(this, Qt::AlignLeft | Qt::AlignVCenter) {
    kind = kindNumber;
    typeName = QStringLiteral("PXNumericDisp");
    sourceKind = SourceFormula;
    font_.size = 16;

    resize(200, 50);
    // The geometry given here is provisional, since panelResize below places both labels anew. The
    // fonts have to be set by then, as it measures the caption.
    for (TextLabel* l : {&valueLabel_, &captionLabel_}) {
        l->setGeometry(8, 8, width() - 16, height() - 16);
        applyFont(*l);
    }
    cycleRefresh = true;
    setValue(0.0);
    panelResize();
    updateDisplay();
}

namespace {

using Self = NumericDisplay;

} // namespace

PropertyList NumericDisplay::properties() {
    using namespace ElementProps;
    PropertyList P = kindProperties<Self>("PXNUMERICDISP");
    P.title(tr("Numerische Digitalanzeige"));
    P.line();
    name(P, {"showName", 5}, ElementAcc::showName<Self>());
    input(P, {"showSource", 6}, ElementAcc::showSource<Self>());
    P.textWithCheck(tr("Einheit"), tr("Zeigen"), {"unit", thirdRank},
                    bind<QString>(&Self::getUnitText, &Self::setUnitText), {"showUnit", 7},
                    ElementAcc::showUnit<Self>());
    P.line();
    placement(P, 4);
    P.line();
    P.integer("decimal", tr("Nachkommastellen"), bind<int>(&Self::getDecimal, &Self::setDecimal));
    P.check("fixedDecimal", tr("Feste Kommastellen"), QString(),
            bind<bool>(&Self::getFixedDecimal, &Self::setFixedDecimal));
    P.line();
    ElementProps::font<Self>(P);
    background(P);
    frame(P);
    P.line();
    P.description(140, tr("Zeigt Zahlenwert numerisch an, der sich aus der in Eingang "
                          "definierten Berechnungsvorschrift bestimmt. Eingangswerte müssen "
                          "als Zahlenwert (\"F\") formatiert sein \n"
                          "Bsp: Eingang \"#5+1\" führt mit Befehl \"#5F12,3;\" zur Anzeige "
                          "\"13,3\""));
    P.line();
    return P;
}

void NumericDisplay::updateDisplay() {
    Element::updateDisplay();
    // Without a number there is nothing to format, and the label is left as it stands after the
    // base's update.
    if (!valueIsNumber())
        return;
    QString s = shownNumber(value(), decimal_, fixedDecimal_);
    // The unit follows the digits directly; a gap has to be part of the unit text.
    if (showUnit_)
        s += unitText_;
    valueLabel_.setText(s);
}

void NumericDisplay::resetValue() {
    setValue(0.0);
    updateDisplay();
}

void NumericDisplay::denomChanged() {
    QString s;
    // Each part brings its own equals sign and drops out with it when empty: name "U" and source
    // "#5" give "U=#5=", the name alone gives "U=".
    if (showName_ && !denom.isEmpty())
        s = denom + QLatin1Char('=');
    if (showSource_ && !source.isEmpty())
        s += source + QLatin1Char('=');
    captionLabel_.setText(s);
    panelResize();
}

void NumericDisplay::panelResize() {
    const int f = frameWidth;
    const QString caption = captionLabel_.text();
    // With a width of 200, a frame of 2 and a caption 30 wide, the value starts at x = 32 and is
    // 166 wide. A caption wider than the element leaves it a width of 0, not a negative one.
    const int w = caption.isEmpty() ? 0 : captionLabel_.fontMetrics().horizontalAdvance(caption);
    captionLabel_.setGeometry(f, f, w, height() - 2 * f);
    valueLabel_.setGeometry(f + w, f, std::max(width() - 2 * f - w, 0), height() - 2 * f);
}

void NumericDisplay::setDecimal(int V) {
    // A negative count becomes 0; there is no upper limit here.
    decimal_ = std::max(V, 0);
    setValue(value());
    updateDisplay();
    syncEditComp();
}

void NumericDisplay::setFixedDecimal(bool V) {
    fixedDecimal_ = V;
    updateDisplay();
    syncEditComp();
}

void NumericDisplay::setUnitText(const QString& V) {
    unitText_ = V.left(maxUnit);
    updateDisplay();
    syncEditComp();
}

void NumericDisplay::setShowUnit(bool V) {
    showUnit_ = V;
    updateDisplay();
    syncEditComp();
}

void NumericDisplay::setShowName(bool V) {
    showName_ = V;
    denomChanged();
    syncEditComp();
}

void NumericDisplay::setShowSource(bool V) {
    showSource_ = V;
    denomChanged();
    syncEditComp();
}

void NumericDisplay::setElementFont(const ElementFont& V) {
    font_ = V;
    // Both fonts are set before panelResize, which takes the caption's width from its font
    // metrics.
    applyFont(valueLabel_);
    applyFont(captionLabel_);
    panelResize();
    syncEditComp();
}

void NumericDisplay::applyFont(TextLabel& label) const {
    label.setFont(font_.toQFont());
    label.setColor(toQColor(font_.color));
}

void NumericDisplay::paintFace(QPainter& P) {
    // The base paints first, so that both texts lie on top of its face.
    Element::paintFace(P);
    captionLabel_.paint(P);
    valueLabel_.paint(P);
}

QString NumericDisplay::valueText() const { return valueLabel_.text(); }
QString NumericDisplay::captionText() const { return captionLabel_.text(); }
