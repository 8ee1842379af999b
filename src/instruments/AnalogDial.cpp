#include "AnalogDial.h"

#include <QPainter>

#include <cmath>

namespace {

// Nearest integer, halves to the even neighbour.
int RoundEven(double V) { return static_cast<int>(std::nearbyint(V)); }

QPen TickPen(TColor C, double Width) {
    QPen pen(ToQColor(C));
    pen.setWidth(std::max(RoundEven(Width), 0));
    pen.setCapStyle(Qt::SquareCap);
    return pen;
}

} // namespace

TAnalogDial::TAnalogDial(QWidget* Parent) : QWidget(Parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TAnalogDial::SetValue(double V) {
    Value = std::isnan(V) ? MinScale : V;
    update();
}

bool TAnalogDial::Drawable() const {
    const double span = MaxScale - MinScale;
    return Spacing >= 1 && span != 0.0 && std::isfinite(span);
}

int TAnalogDial::NeedleX() const {
    const int x0 = ScaleLeft(width());
    if (!Drawable())
        return x0;
    const int len = ScaleRight(width()) - x0;
    const double v = std::isnan(Value) ? MinScale : Value;
    double m = (v - MinScale) / (MaxScale - MinScale);
    if (!(m >= 0.0)) // also NaN from infinite values
        m = 0.0;
    if (m > 1.0)
        m = 1.0;
    return x0 + RoundEven(len * m);
}

QImage TAnalogDial::Render() const {
    const int w = std::max(width(), 1);
    const int h = std::max(height(), 1);
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(ToQColor(ScaleBckGndColor));
    QPainter p(&image);

    const int xn = NeedleX();
    p.setPen(TickPen(NeedleColor, Thickness + 2));
    p.drawLine(xn, 0, xn, h);
    if (!Drawable())
        return image;

    // Ticks go over the needle.
    const int x0 = ScaleLeft(w);
    const int x1 = ScaleRight(w);
    const int len = x1 - x0;
    const QPen major = TickPen(ScaleColor, Thickness);
    const QPen minor = TickPen(ScaleColor, SubThickness);
    // More minor ticks than pixels would only paint the scale solid, slowly.
    const bool minors = SubSpacing > 1 && static_cast<int64_t>(Spacing) * SubSpacing <= len;
    for (int i = 0; i < Spacing; ++i) {
        const int x = x0 + static_cast<int>(static_cast<int64_t>(i) * len / Spacing);
        p.setPen(major);
        p.drawLine(x, 4, x, h - 4);
        if (!minors)
            continue;
        p.setPen(minor);
        for (int j = 1; j < SubSpacing; ++j) {
            const int xs = x + static_cast<int>(static_cast<int64_t>(j) * len / Spacing) / SubSpacing;
            p.drawLine(xs, 6, xs, h - 6);
        }
    }
    p.setPen(major);
    p.drawLine(x1, 4, x1, h - 4);
    return image;
}

void TAnalogDial::paintEvent(QPaintEvent*) {
    QPainter p(this);
    DrawInto(p);
}

void TAnalogDial::DrawInto(QPainter& P) const {
    // Drawn off-screen and copied whole: never a half-drawn scale.
    P.drawImage(0, 0, Render());
}
