#include "AnalogDisplay.h"

#include "Convert.h"
#include "ElementAccessors.h"

#include <QPainter>

#include <algorithm>


TAnalogDisplay::TAnalogDisplay(QWidget* Owner)
    : TElement(Owner), display_(new TAnalogDial(this)),
      captionLabel_(this, Qt::AlignLeft | Qt::AlignVCenter) {
    Kind = KindNumber;
    TypeName = QStringLiteral("PXAnalogDisp");
    SourceKind = SourceFormula;
    CycleRefresh = true;
    resize(200, 40);
    display_->move(0, 0);
    captionLabel_.setGeometry(8, 8, width() - 16, height() - 16);
    captionLabel_.setText(QStringLiteral("name"));
    scaleLabels_.emplace_back(this, Qt::AlignLeft | Qt::AlignTop);
    labelShown_.push_back(false);
    PanelResize();
    CreateScaleLabels();
    DenomChanged();
}

namespace {

using Self = TAnalogDisplay;

} // namespace

TPropertyList TAnalogDisplay::Properties() {
    using namespace ElementProps;
    TPropertyList P = KindProperties<Self>("PXANALOGDISP");
    P.Title(QStringLiteral("Analoganzeige horizontal"));
    P.Line();
    Name(P, {"showName", 4}, ElementAcc::ShowName<Self>());
    Input(P, {"showSource", 5}, ElementAcc::ShowSource<Self>());
    P.TextWithCheck(QStringLiteral("Einheit"), QStringLiteral("Zeigen"), {"unit", ThirdRank},
                    Bind<QString>(&Self::GetUnitText, &Self::SetUnitText), {"showUnit", 6},
                    ElementAcc::ShowUnit<Self>());
    P.Line();
    P.Check({"scaleLabeling", 8}, QStringLiteral("Skalenbeschriftung"), QStringLiteral("Zeigen"),
            Bind<bool>(&Self::GetScaleLabeling, &Self::SetScaleLabeling));
    P.Int({"decimal", 8}, QStringLiteral("Nachkommastellen"),
          Bind<int>(&Self::GetDecimal, &Self::SetDecimal));
    P.Line();
    Placement(P, 7);
    P.Line();
    P.RealPair(QStringLiteral("Skalenbereich"), QStringLiteral("Min"), QStringLiteral("Max"),
               "minScale", Bind<double>(&Self::GetMinScale, &Self::SetMinScale), "maxScale",
               Bind<double>(&Self::GetMaxScale, &Self::SetMaxScale));
    P.Line();
    P.IntDouble(QStringLiteral("Teilung"), QStringLiteral("Feinteilung"), "spacing",
                Bind<int>(&Self::GetSpacing, &Self::SetSpacing), "subspacing",
                Bind<int>(&Self::GetSubSpacing, &Self::SetSubSpacing));
    P.RealDouble(QStringLiteral("Skalenstärke"), QStringLiteral("Fein"), "thickness",
                 Bind<double>(&Self::GetThickness, &Self::SetThickness), "subThickness",
                 Bind<double>(&Self::GetSubThickness, &Self::SetSubThickness));
    P.Line();
    // The record keeps the background colours before these two.
    constexpr int Later = TKey::Unranked + 1;
    P.Color({"needleColor", Later}, QStringLiteral("Zeigerfarbe"),
            Bind<TColor>(&Self::GetNeedleColor, &Self::SetNeedleColor));
    P.Color({"scaleColor", Later}, QStringLiteral("Skalenfarbe"),
            Bind<TColor>(&Self::GetScaleColor, &Self::SetScaleColor));
    Background(P);
    P.Color("scaleBckGndColor", QStringLiteral("Skalenhintergrund"),
            Bind<TColor>(&Self::GetScaleBckGndColor, &Self::SetScaleBckGndColor));
    Frame(P, Later);
    P.Line();
    P.Description(140,
                  QStringLiteral("Zeigt Zahlenwert, der sich aus der in Eingang definierten "
                                 "Berechnungsvorschrift bestimmt, auf einer Analogskala an. "
                                 "Eingangswerte müssen als Zahlenwert (\"F\") formatiert sein \n"
                                 "Bsp: Eingang \"#5\" führt mit Befehl \"#5F12;\" zur Darstellung "
                                 "des Wertes \"12\" auf der Skala."));
    P.Line();
    return P;
}

void TAnalogDisplay::UpdateDisplay() {
    TElement::UpdateDisplay();
    if (ValueIsNumber())
        display_->SetValue(Value());
}

void TAnalogDisplay::ResetValue() {
    SetValue(0.0);
    UpdateDisplay();
}

void TAnalogDisplay::DenomChanged() {
    QString s;
    if (showName_)
        s += Denom;
    if (showUnit_ && !unitText_.isEmpty())
        s += QStringLiteral(" in ") + unitText_;
    if (showSource_)
        s += QStringLiteral(" =") + Source;
    if (showName_ || showUnit_ || showSource_) {
        captionLabel_.setText(s);
        captionHeight_ = captionLabel_.fontMetrics().height();
    } else {
        captionHeight_ = 0;
    }
    scaleLabelHeight_ = scaleLabeling_ ? scaleLabels_.front().fontMetrics().height() : 0;
    update();
    PanelResize();
}

void TAnalogDisplay::PanelResize() {
    const int f = FrameWidth;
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
    display_->setGeometry(f, top, std::max(w, 0), std::max(a, 0));
    PlaceScaleLabels();
}

void TAnalogDisplay::CreateScaleLabels() {
    const std::size_t n = static_cast<std::size_t>(display_->Spacing) + 1;
    // Label 0 stays; the others are made anew.
    scaleLabels_.resize(1, TTextLabel(this, Qt::AlignLeft | Qt::AlignTop));
    labelShown_.assign(1, false);
    while (scaleLabels_.size() < n) {
        scaleLabels_.emplace_back(this, Qt::AlignLeft | Qt::AlignTop);
        scaleLabels_.back().setGeometry(0, labelsTop_, 0, 0);
        labelShown_.push_back(false);
    }
    labelShown_.resize(n, false);
    update();
}

QString TAnalogDisplay::ScaleText(double V) const {
    return QString::fromLatin1(CutDecimals(RealToText(V), decimal_, false));
}

void TAnalogDisplay::ShowLabel(std::size_t I, int Left, const QString& Text) {
    TTextLabel& l = scaleLabels_[I];
    const QFontMetrics m = scaleLabels_.front().fontMetrics();
    l.setText(Text);
    l.setGeometry(Left, labelsTop_, m.horizontalAdvance(Text), m.height());
    labelShown_[I] = scaleLabeling_;
}

void TAnalogDisplay::PlaceScaleLabels() {
    if (scaleLabels_.empty())
        return;
    std::fill(labelShown_.begin(), labelShown_.end(), false);
    const int f = FrameWidth;
    const int w = width() - 2 * f;
    const int x0 = f + TAnalogDial::ScaleLeft(w);
    const int len = f + TAnalogDial::ScaleRight(w) - x0;
    const QFontMetrics m = scaleLabels_.front().fontMetrics();
    const double minScale = display_->MinScale;

    QString t = ScaleText(minScale);
    int wt = m.horizontalAdvance(t);
    ShowLabel(0, x0 - wt / 2, t);

    const std::size_t n = scaleLabels_.size();
    if (n > 1) {
        const int spacing = display_->Spacing;
        const double step = (display_->MaxScale - minScale) / spacing;
        double v = minScale;
        std::size_t last = 0;
        int xLast = x0;
        int wLast = wt;
        int x = x0;
        for (std::size_t i = 1; i < n; ++i) {
            v += step; // accumulated, as the scale has always been labelled
            x = x0 + static_cast<int>(static_cast<int64_t>(i) * len / spacing);
            t = ScaleText(v);
            wt = m.horizontalAdvance(t);
            if ((wLast + wt + 10) / 2 >= x - xLast)
                continue;
            ShowLabel(i, x - wt / 2, t);
            last = i;
            xLast = x;
            wLast = wt;
        }
        // The right end is always labelled unless only the left one fitted.
        if (last != 0 && last != n - 1) {
            labelShown_[last] = false;
            ShowLabel(n - 1, x - wt / 2, t);
        }
    }
    for (TTextLabel& l : scaleLabels_) {
        const QRect r = l.geometry();
        l.setGeometry(r.x(), labelsTop_, r.width(), r.height());
    }
    update();
}

void TAnalogDisplay::SetUnitText(const QString& V) {
    unitText_ = V.left(MaxUnit);
    DenomChanged();
    SyncEditComp();
}

void TAnalogDisplay::SetShowName(bool V) {
    showName_ = V;
    DenomChanged();
    SyncEditComp();
}

void TAnalogDisplay::SetShowUnit(bool V) {
    showUnit_ = V;
    DenomChanged();
    SyncEditComp();
}

void TAnalogDisplay::SetShowSource(bool V) {
    showSource_ = V;
    DenomChanged();
    SyncEditComp();
}

void TAnalogDisplay::SetScaleLabeling(bool V) {
    scaleLabeling_ = V;
    CreateScaleLabels();
    DenomChanged();
    SyncEditComp();
}

void TAnalogDisplay::SetDecimal(int V) {
    decimal_ = std::max(V, 0);
    DenomChanged();
    SyncEditComp();
}

void TAnalogDisplay::SetSpacing(int V) {
    display_->Spacing = std::clamp(V, 0, MaxDivisions);
    CreateScaleLabels();
    PlaceScaleLabels();
    Repaint();
    SyncEditComp();
}

void TAnalogDisplay::SetSubSpacing(int V) {
    display_->SubSpacing = std::clamp(V, 0, MaxDivisions);
    Repaint();
    SyncEditComp();
}

void TAnalogDisplay::SetMinScale(double V) {
    display_->MinScale = V;
    PlaceScaleLabels();
    Repaint();
    SyncEditComp();
}

void TAnalogDisplay::SetMaxScale(double V) {
    display_->MaxScale = V;
    PlaceScaleLabels();
    Repaint();
    SyncEditComp();
}

namespace {

// Pens wider than any gauge are of no use and slow to draw.
double PenWidth(double V) { return std::isfinite(V) ? std::clamp(V, 0.0, 1000.0) : 0.0; }

} // namespace

void TAnalogDisplay::SetThickness(double V) {
    display_->Thickness = PenWidth(V);
    Repaint();
    SyncEditComp();
}

void TAnalogDisplay::SetSubThickness(double V) {
    display_->SubThickness = PenWidth(V);
    Repaint();
    SyncEditComp();
}

void TAnalogDisplay::SetScaleBckGndColor(TColor V) {
    display_->ScaleBckGndColor = V;
    Repaint();
    SyncEditComp();
}

void TAnalogDisplay::SetScaleColor(TColor V) {
    display_->ScaleColor = V;
    Repaint();
    SyncEditComp();
}

void TAnalogDisplay::SetNeedleColor(TColor V) {
    display_->NeedleColor = V;
    Repaint();
    SyncEditComp();
}

void TAnalogDisplay::PaintFace(QPainter& P) {
    TElement::PaintFace(P);
    if (captionHeight_ > 0)
        captionLabel_.Paint(P);
    for (std::size_t i = 0; i < scaleLabels_.size(); ++i)
        if (labelShown_[i])
            scaleLabels_[i].Paint(P);
}
