#include "AnalogDial.h"

#include <QPainter>

#include <cmath>

namespace {

// Nearest integer, halves to the even neighbour.
int roundEven(double V) { return static_cast<int>(std::nearbyint(V)); }

QPen tickPen(Color C, double width) {
    QPen pen(toQColor(C));
    pen.setWidth(std::max(roundEven(width), 0));
    pen.setCapStyle(Qt::SquareCap);
    return pen;
}

} // namespace

AnalogDial::AnalogDial(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

bool AnalogDial::setValue(double V) {
    const int before = needleX();
    value = std::isnan(V) ? minScale : V;
    return needleX() != before;
}

bool AnalogDial::drawable() const {
    const double span = maxScale - minScale;
    return spacing >= 1 && span != 0.0 && std::isfinite(span);
}

int AnalogDial::needleX() const {
    const int x0 = scaleLeft(width());
    if (!drawable())
        return x0;
    const int len = scaleRight(width()) - x0;
    const double v = std::isnan(value) ? minScale : value;
    double m = (v - minScale) / (maxScale - minScale);
    if (!(m >= 0.0)) // also naN from infinite values
        m = 0.0;
    if (m > 1.0)
        m = 1.0;
    return x0 + roundEven(len * m);
}

QImage AnalogDial::renderImage() const {
    const int w = std::max(width(), 1);
    const int h = std::max(height(), 1);
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(toQColor(scaleBckGndColor));
    QPainter p(&image);

    const int xn = needleX();
    p.setPen(tickPen(needleColor, thickness + 2));
    p.drawLine(xn, 0, xn, h);
    if (!drawable())
        return image;

    // Ticks go over the needle.
    const int x0 = scaleLeft(w);
    const int x1 = scaleRight(w);
    const int len = x1 - x0;
    const QPen major = tickPen(scaleColor, thickness);
    const QPen minor = tickPen(scaleColor, subThickness);
    // More minor ticks than pixels would only paint the scale solid, slowly.
    const bool minors = subSpacing > 1 && static_cast<int64_t>(spacing) * subSpacing <= len;
    for (int i = 0; i < spacing; ++i) {
        const int x = x0 + static_cast<int>(static_cast<int64_t>(i) * len / spacing);
        p.setPen(major);
        p.drawLine(x, 4, x, h - 4);
        if (!minors)
            continue;
        p.setPen(minor);
        for (int j = 1; j < subSpacing; ++j) {
            const int xs = x + static_cast<int>(static_cast<int64_t>(j) * len / spacing) / subSpacing;
            p.drawLine(xs, 6, xs, h - 6);
        }
    }
    p.setPen(major);
    p.drawLine(x1, 4, x1, h - 4);
    return image;
}

void AnalogDial::paintEvent(QPaintEvent*) {
    QPainter p(this);
    drawInto(p);
}

void AnalogDial::drawInto(QPainter& P) const {
    // Drawn off-screen and copied whole: never a half-drawn scale.
    P.drawImage(0, 0, renderImage());
}
