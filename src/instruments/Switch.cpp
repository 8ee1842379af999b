/*
 * Draws one switch into an image and reports left clicks through a signal. A click does not change
 * the state here: the receiver of clicked decides and calls setPressed. Painting has a single
 * path, from paintEvent through drawInto to image().
 */
#include "Switch.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

constexpr Color downFill = 0xFAB387;
constexpr Color downOuterDark = 0xB09C82;
constexpr Color downOuterLight = 0xF5EDE2;
constexpr Color downInnerDark = 0xB8A78F;
constexpr Color downInnerLight = 0xEBDBC7;
constexpr Color upShadow = 0xA0A0A0;

QColor grey(int G) { return QColor(G, G, G); }

// Lines leave out their end point.
void hLine(QPainter& P, int X0, int X1, int Y, const QColor& C) {
    // Works in both directions: from 0 to 9 fills pixels 0 to 8, from 9 to -1 fills 9 down to 0.
    // The bottom edges use the second form to include both corners.
    if (X1 > X0)
        P.fillRect(X0, Y, X1 - X0, 1, C);
    else if (X1 < X0)
        P.fillRect(X1 + 1, Y, X0 - X1, 1, C);
}

void vLine(QPainter& P, int X, int Y0, int Y1, const QColor& C) {
    if (Y1 > Y0)
        P.fillRect(X, Y0, 1, Y1 - Y0, C);
}

} // namespace

Switch::Switch(QWidget* parent) : QWidget(parent) {
    // Qt may skip erasing the background, since the image covers the whole widget on each paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (const int size = QGuiApplication::font().pointSize(); size > 0)
        font_.size = size;
}

void Switch::setPressed(bool B) {
    if (B == pressed_)
        return;
    pressed_ = B;
    repaint();
}

void Switch::setCaption(const QString& C) {
    caption_ = C;
    update();
}

void Switch::setSwitchFont(const ElementFont& F) {
    font_ = F;
    // image() measures and draws with the widget's font; only the colour is taken from font_.
    setFont(F.toQFont());
    repaint();
}

QImage Switch::image() const {
    const int w = width();
    const int h = height();
    // A QImage of size zero is null and cannot be painted on, hence at least one pixel.
    QImage img(std::max(w, 1), std::max(h, 1), QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    if (pressed_) {
        p.fillRect(0, 0, w, h, toQColor(downFill));
        hLine(p, 0, w - 1, 0, toQColor(downOuterDark));
        vLine(p, 0, 0, h - 1, toQColor(downOuterDark));
        vLine(p, w - 1, 0, h - 1, toQColor(downOuterLight));
        hLine(p, w - 1, -1, h - 1, toQColor(downOuterLight));
        hLine(p, 1, w - 2, 1, toQColor(downInnerDark));
        vLine(p, 1, 1, h - 2, toQColor(downInnerDark));
        vLine(p, w - 2, 1, h - 2, toQColor(downInnerLight));
        hLine(p, w - 2, 0, h - 2, toQColor(downInnerLight));
    } else {
        hLine(p, 0, w - 1, 0, Qt::white);
        vLine(p, 0, 0, h - 1, Qt::white);
        vLine(p, w - 1, 0, h - 1, toQColor(upShadow));
        hLine(p, w - 1, -1, h - 1, toQColor(upShadow));
        // Two bands shading from light grey at the top to darker below.
        const int u = std::max((h - 2) * 4 / 10, 2);
        // At height 50, u is 19 and l is 29: rows 1 to 19 go from grey 245 to 221, rows 20 to 48
        // from 220 to 205. The minimum of 2 for both keeps the divisors u - 1 and l - 1 above
        // zero.
        const int l = std::max(h - 2 - u, 2);
        for (int i = 0; i < u; ++i)
            hLine(p, 1, w - 1, i + 1, grey(245 - (24 * i) / (u - 1)));
        for (int y = u + 1; y <= h - 2; ++y)
            hLine(p, 1, w - 1, y, grey(220 - (15 * (y - 1 - u)) / (l - 1)));
    }
    p.setFont(font());
    p.setPen(toQColor(font_.color));
    const QFontMetrics fm(font());
    // Negative for a caption wider than the switch, which then loses as much on the left as on the
    // right.
    const int tx = (w - fm.horizontalAdvance(caption_)) / 2;
    const int ty = (h - fm.height()) / 2;
    p.drawText(tx, ty + fm.ascent(), caption_);
    return img;
}

void Switch::paintEvent(QPaintEvent*) {
    QPainter p(this);
    drawInto(p);
}

void Switch::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        mouseDown_ = true;
}

void Switch::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !mouseDown_)
        return;
    mouseDown_ = false;
    // Letting go outside the switch cancels the click.
    if (rect().contains(event->position().toPoint()))
        emit clicked();
}

// The toolkit delivers the second press of a quick double click as this
// event alone (press, release, double click, release): it is a press.
void Switch::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }
