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

// Not marked opaque although it is: an opaque child cuts a hole into the
// region Qt paints its gauge in, and a sheet of gauges then costs Qt a
// region of hundreds of pieces on every repaint.
AnalogDial::AnalogDial(QWidget* parent) : QWidget(parent) {}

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

AnalogDial::ScaleKey AnalogDial::scaleKey() const {
    return {QSize(std::max(width(), 1), std::max(height(), 1)), drawable(), spacing, subSpacing,
            thickness, subThickness, scaleColor};
}

const QImage& AnalogDial::ticks() const {
    const ScaleKey key = scaleKey();
    if (!ticks_.isNull() && key == ticksKey_)
        return ticks_;
    ticksKey_ = key;
    const int w = key.size.width();
    const int h = key.size.height();
    ticks_ = QImage(w, h, QImage::Format_ARGB32_Premultiplied);
    ticks_.fill(Qt::transparent);
    if (!key.drawable)
        return ticks_;
    QPainter p(&ticks_);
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
    return ticks_;
}

QImage AnalogDial::renderImage() const {
    QImage image(std::max(width(), 1), std::max(height(), 1), QImage::Format_RGB32);
    QPainter p(&image);
    drawInto(p);
    return image;
}

void AnalogDial::paintEvent(QPaintEvent*) {
    QPainter p(this);
    drawInto(p);
}

void AnalogDial::drawInto(QPainter& P) const {
    const QImage& scale = ticks();
    const QRect r(QPoint(0, 0), scale.size());
    P.save();
    P.setClipRect(r, Qt::IntersectClip);
    P.fillRect(r, toQColor(scaleBckGndColor));
    P.setPen(tickPen(needleColor, thickness + 2));
    const int xn = needleX();
    P.drawLine(xn, 0, xn, r.height());
    // The ticks, kept from one paint to the next, go over the needle.
    P.drawImage(0, 0, scale);
    P.restore();
}
