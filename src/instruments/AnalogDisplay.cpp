/*
 * Builds a numeric gauge from a caption line, a dial child that holds the scale settings and the
 * needle, and a row of numbers under it. Setters store a value in the dial or in a field, refresh
 * whichever of caption, layout, numbers or dial depends on it, and end with syncEditComp().
 * Control runs one way: denomChanged() settles the text heights, panelResize() turns them into the
 * dial's rectangle and labelsTop_, and placeScaleLabels() puts the numbers there. scaleLabels_ and
 * labelShown_ are parallel lists and must keep equal length.
 */
#include "AnalogDisplay.h"

#include "Convert.h"
#include "ElementAccessors.h"

#include <QPainter>

#include <algorithm>


AnalogDisplay::AnalogDisplay(QWidget* owner)
    : Element(owner), display_(new AnalogDial(this)),
      captionLabel_(this, Qt::AlignLeft | Qt::AlignVCenter) {
    kind = kindNumber;
    typeName = QStringLiteral("PXAnalogDisp");
    sourceKind = SourceFormula;
    cycleRefresh = true;
    resize(200, 40);
    display_->move(0, 0);
    captionLabel_.setGeometry(8, 8, width() - 16, height() - 16);
    captionLabel_.setText(QStringLiteral("name"));
    // Label 0 has to exist before denomChanged() runs, because the height of the scale numbers is
    // measured with its font.
    scaleLabels_.emplace_back(this, Qt::AlignLeft | Qt::AlignTop);
    labelShown_.push_back(false);
    panelResize();
    createScaleLabels();
    // Lays everything out again through panelResize(), which gives the labels just made their text
    // and place.
    denomChanged();
}

namespace {

using Self = AnalogDisplay;

} // namespace

// The order of the calls gives the order of the rows, while the number in a key ranks the entry in
// the record. Each row is bound to a getter and setter pair, so input passes the same limits as a
// direct call.
PropertyList AnalogDisplay::properties() {
    using namespace ElementProps;
    PropertyList P = kindProperties<Self>("PXANALOGDISP");
    P.title(tr("Analoganzeige horizontal"));
    P.line();
    name(P, {"showName", 4}, ElementAcc::showName<Self>());
    input(P, {"showSource", 5}, ElementAcc::showSource<Self>());
    P.textWithCheck(tr("Einheit"), tr("Zeigen"), {"unit", thirdRank},
                    bind<QString>(&Self::getUnitText, &Self::setUnitText), {"showUnit", 6},
                    ElementAcc::showUnit<Self>());
    P.line();
    P.check({"scaleLabeling", 8}, tr("Skalenbeschriftung"), tr("Zeigen"),
            bind<bool>(&Self::getScaleLabeling, &Self::setScaleLabeling));
    P.integer({"decimal", 8}, tr("Nachkommastellen"),
              bind<int>(&Self::getDecimal, &Self::setDecimal));
    P.line();
    placement(P, 7);
    P.line();
    P.realPair(tr("Skalenbereich"), tr("Min"), tr("Max"), "minScale",
               bind<double>(&Self::getMinScale, &Self::setMinScale), "maxScale",
               bind<double>(&Self::getMaxScale, &Self::setMaxScale));
    P.line();
    P.intDouble(tr("Teilung"), tr("Feinteilung"), "spacing",
                bind<int>(&Self::getSpacing, &Self::setSpacing), "subspacing",
                bind<int>(&Self::getSubSpacing, &Self::setSubSpacing));
    P.realDouble(tr("Skalenstärke"), tr("Fein"), "thickness",
                 bind<double>(&Self::getThickness, &Self::setThickness), "subThickness",
                 bind<double>(&Self::getSubThickness, &Self::setSubThickness));
    P.line();
    // The record keeps the background colours before these two.
    constexpr int later = Key::unranked + 1;
    P.color({"needleColor", later}, tr("Zeigerfarbe"),
            bind<Color>(&Self::getNeedleColor, &Self::setNeedleColor));
    P.color({"scaleColor", later}, tr("Skalenfarbe"),
            bind<Color>(&Self::getScaleColor, &Self::setScaleColor));
    background(P);
    P.color("scaleBckGndColor", tr("Skalenhintergrund"),
            bind<Color>(&Self::getScaleBckGndColor, &Self::setScaleBckGndColor));
    frame(P, later);
    P.line();
    P.description(140, tr("Zeigt Zahlenwert, der sich aus der in Eingang definierten "
                          "Berechnungsvorschrift bestimmt, auf einer Analogskala an. "
                          "Eingangswerte müssen als Zahlenwert (\"F\") formatiert sein \n"
                          "Bsp: Eingang \"#5\" führt mit Befehl \"#5F12;\" zur Darstellung "
                          "des Wertes \"12\" auf der Skala."));
    P.line();
    return P;
}

void AnalogDisplay::updateDisplay() {
    Element::updateDisplay();
    // The needle stays where it was when the value is not a number. A repaint is asked for only
    // when setValue() returns true, and only for the dial's rectangle, not for caption and
    // numbers.
    if (valueIsNumber() && display_->setValue(value()))
        updateArea(display_->geometry());
}

void AnalogDisplay::resetValue() {
    // The reset value is 0.0 whatever the scale is: with a range of 10 to 50 it is not the
    // minimum.
    setValue(0.0);
    updateDisplay();
}

// With name "Temp", unit "V" and formula "#5" all switched on, the caption reads "Temp in V =#5".
// Parts that are off drop out together with their joining text.
void AnalogDisplay::denomChanged() {
    QString s;
    if (showName_)
        s += denom;
    if (showUnit_ && !unitText_.isEmpty())
        s += QStringLiteral(" in ") + unitText_;
    if (showSource_)
        s += QStringLiteral(" =") + source;
    // The switches decide about the line, not the text: with only the unit on and no unit set, the
    // caption is empty but still takes its height.
    if (showName_ || showUnit_ || showSource_) {
        captionLabel_.setText(s);
        captionHeight_ = captionLabel_.fontMetrics().height();
    } else {
        // Height 0 is what hides the caption; the label may keep its former text, as paintFace()
        // skips it.
        captionHeight_ = 0;
    }
    scaleLabelHeight_ = scaleLabeling_ ? scaleLabels_.front().fontMetrics().height() : 0;
    update();
    // Comes last because the layout reads both heights set above.
    panelResize();
}

// Shares out the height from top to bottom. With height 60, frame 1 and both text heights 14, the
// dial starts at 1 + 14 + 5 = 20 and is 58 - 19 - 14 = 25 high, so the numbers begin at 45 and end
// at the lower frame.
void AnalogDisplay::panelResize() {
    const int f = frameWidth;
    const int w = width() - 2 * f;
    int top = f;
    int a = height() - 2 * f;
    captionLabel_.setGeometry(f + 6, f + 3, w - 6, captionHeight_);
    if (captionHeight_ > 0) {
        top = f + captionHeight_ + 5;
        a -= captionHeight_ + 5;
    }
    if (scaleLabelHeight_ > 0) {
        a -= scaleLabelHeight_;
        labelsTop_ = top + a;
    }
    // A widget smaller than its frame and texts would give negative sizes, hence the lower limit
    // of 0.
    display_->setGeometry(f, top, std::max(w, 0), std::max(a, 0));
    placeScaleLabels();
}

void AnalogDisplay::createScaleLabels() {
    // Ten divisions have eleven ticks; with no divisions only label 0 is left.
    const std::size_t n = static_cast<std::size_t>(display_->spacing) + 1;
    // Label 0 stays; the others are made anew.
    scaleLabels_.resize(1, TextLabel(this, Qt::AlignLeft | Qt::AlignTop));
    labelShown_.assign(1, false);
    while (scaleLabels_.size() < n) {
        scaleLabels_.emplace_back(this, Qt::AlignLeft | Qt::AlignTop);
        // The new labels have no text or size and stay hidden until placeScaleLabels() runs, so a
        // caller has to see to that afterwards.
        scaleLabels_.back().setGeometry(0, labelsTop_, 0, 0);
        labelShown_.push_back(false);
    }
    labelShown_.resize(n, false);
    update();
}

QString AnalogDisplay::scaleText(double V) const {
    return shownNumber(V, decimal_, false);
}

void AnalogDisplay::showLabel(std::size_t I, int left, const QString& text) {
    TextLabel& l = scaleLabels_[I];
    // Label 0 lends its font metrics to the whole row, so the widths compared in
    // placeScaleLabels() match the widths set here.
    const QFontMetrics m = scaleLabels_.front().fontMetrics();
    l.setText(text);
    l.setGeometry(left, labelsTop_, m.horizontalAdvance(text), m.height());
    // This is the one place that can switch a label on. With the labelling off, labels still get
    // text and position but are not painted.
    labelShown_[I] = scaleLabeling_;
}

// Goes from left to right and shows a number only where it keeps clear of the last one shown, then
// makes sure of the right end.
void AnalogDisplay::placeScaleLabels() {
    if (scaleLabels_.empty())
        return;
    // Labels passed over below would otherwise keep their flag from an earlier layout.
    std::fill(labelShown_.begin(), labelShown_.end(), false);
    const int f = frameWidth;
    const int w = width() - 2 * f;
    const int x0 = f + AnalogDial::scaleLeft(w);
    const int len = f + AnalogDial::scaleRight(w) - x0;
    const QFontMetrics m = scaleLabels_.front().fontMetrics();
    const double minScale = display_->minScale;

    QString t = scaleText(minScale);
    int wt = m.horizontalAdvance(t);
    showLabel(0, x0 - wt / 2, t);

    const std::size_t n = scaleLabels_.size();
    if (n > 1) {
        const int spacing = display_->spacing;
        // More than one label means at least one division, so the divisor is not 0. This holds as
        // long as createScaleLabels() runs after each change of spacing.
        const double step = (display_->maxScale - minScale) / spacing;
        double v = minScale;
        std::size_t last = 0;
        int xLast = x0;
        int wLast = wt;
        int x = x0;
        for (std::size_t i = 1; i < n; ++i) {
            v += step; // accumulated, as the scale has always been labelled
            // Multiplying in 64 bits avoids overflow, and dividing last keeps rounding errors from
            // adding up: a length of 100 in 3 divisions gives 33, 66 and 100.
            x = x0 + static_cast<int>(static_cast<int64_t>(i) * len / spacing);
            t = scaleText(v);
            wt = m.horizontalAdvance(t);
            // Numbers are centred on their ticks, so half of both widths plus 5 pixels must be
            // less than the tick distance. Two numbers 20 wide need more than 25 pixels.
            if ((wLast + wt + 10) / 2 >= x - xLast)
                continue;
            showLabel(i, x - wt / 2, t);
            last = i;
            xLast = x;
            wLast = wt;
        }
        // The right end is always labelled unless only the left one fitted.
        if (last != 0 && last != n - 1) {
            // The last number shown gives way to the one at the right end. x, wt and t still
            // belong to label n - 1, since the loop sets them before it decides to skip.
            labelShown_[last] = false;
            showLabel(n - 1, x - wt / 2, t);
        }
    }
    // Labels that were passed over also move to the current row, keeping their x and size.
    for (TextLabel& l : scaleLabels_) {
        const QRect r = l.geometry();
        l.setGeometry(r.x(), labelsTop_, r.width(), r.height());
    }
    update();
}

void AnalogDisplay::setUnitText(const QString& V) {
    unitText_ = V.left(maxUnit);
    denomChanged();
    syncEditComp();
}

void AnalogDisplay::setShowName(bool V) {
    showName_ = V;
    denomChanged();
    syncEditComp();
}

void AnalogDisplay::setShowUnit(bool V) {
    showUnit_ = V;
    denomChanged();
    syncEditComp();
}

void AnalogDisplay::setShowSource(bool V) {
    showSource_ = V;
    denomChanged();
    syncEditComp();
}

void AnalogDisplay::setScaleLabeling(bool V) {
    scaleLabeling_ = V;
    // Labels are remade first; denomChanged() then works out their height and places them.
    createScaleLabels();
    denomChanged();
    syncEditComp();
}

void AnalogDisplay::setDecimal(int V) {
    // Negative counts become 0. denomChanged() reaches the numbers through panelResize(), which
    // writes them anew.
    decimal_ = std::max(V, 0);
    denomChanged();
    syncEditComp();
}

void AnalogDisplay::setSpacing(int V) {
    // A value of 5000 is stored as 1000 and gives 1001 labels, which must exist before they are
    // placed.
    display_->spacing = std::clamp(V, 0, maxDivisions);
    createScaleLabels();
    placeScaleLabels();
    redraw();
    syncEditComp();
}

void AnalogDisplay::setSubSpacing(int V) {
    display_->subSpacing = std::clamp(V, 0, maxDivisions);
    redraw();
    syncEditComp();
}

void AnalogDisplay::setMinScale(double V) {
    // The minimum is not compared with the maximum; from 10 to 0 in 5 divisions the numbers step
    // by -2.
    display_->minScale = V;
    placeScaleLabels();
    redraw();
    syncEditComp();
}

void AnalogDisplay::setMaxScale(double V) {
    display_->maxScale = V;
    placeScaleLabels();
    redraw();
    syncEditComp();
}

namespace {

// Pens wider than any gauge are of no use and slow to draw.
double penWidth(double V) { return std::isfinite(V) ? std::clamp(V, 0.0, 1000.0) : 0.0; }

} // namespace

void AnalogDisplay::setThickness(double V) {
    // NaN and infinities end up as 0, while a finite 2500 is cut to 1000.
    display_->thickness = penWidth(V);
    redraw();
    syncEditComp();
}

void AnalogDisplay::setSubThickness(double V) {
    display_->subThickness = penWidth(V);
    redraw();
    syncEditComp();
}

void AnalogDisplay::setScaleBckGndColor(Color V) {
    display_->scaleBckGndColor = V;
    redraw();
    syncEditComp();
}

void AnalogDisplay::setScaleColor(Color V) {
    display_->scaleColor = V;
    redraw();
    syncEditComp();
}

void AnalogDisplay::setNeedleColor(Color V) {
    display_->needleColor = V;
    redraw();
    syncEditComp();
}

void AnalogDisplay::paintFace(QPainter& P) {
    // The base face goes first so that the texts lie on top of it; the dial is not painted here.
    Element::paintFace(P);
    if (captionHeight_ > 0)
        captionLabel_.paint(P);
    for (std::size_t i = 0; i < scaleLabels_.size(); ++i)
        if (labelShown_[i])
            scaleLabels_[i].paint(P);
}
