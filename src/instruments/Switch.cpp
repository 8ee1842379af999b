#include "Switch.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

constexpr TColor DownFill = 0xFAB387;
constexpr TColor DownOuterDark = 0xB09C82;
constexpr TColor DownOuterLight = 0xF5EDE2;
constexpr TColor DownInnerDark = 0xB8A78F;
constexpr TColor DownInnerLight = 0xEBDBC7;
constexpr TColor UpShadow = 0xA0A0A0;

QColor Grey(int G) { return QColor(G, G, G); }

// Lines leave out their end point.
void HLine(QPainter& P, int X0, int X1, int Y, const QColor& C) {
    if (X1 > X0)
        P.fillRect(X0, Y, X1 - X0, 1, C);
    else if (X1 < X0)
        P.fillRect(X1 + 1, Y, X0 - X1, 1, C);
}

void VLine(QPainter& P, int X, int Y0, int Y1, const QColor& C) {
    if (Y1 > Y0)
        P.fillRect(X, Y0, 1, Y1 - Y0, C);
}

} // namespace

TSwitch::TSwitch(QWidget* Parent) : QWidget(Parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (const int size = QGuiApplication::font().pointSize(); size > 0)
        font_.Size = size;
}

void TSwitch::SetPressed(bool B) {
    if (B == pressed_)
        return;
    pressed_ = B;
    repaint();
}

void TSwitch::SetCaption(const QString& C) {
    caption_ = C;
    update();
}

void TSwitch::SetSwitchFont(const TElementFont& F) {
    font_ = F;
    setFont(F.ToQFont());
    repaint();
}

QImage TSwitch::Image() const {
    const int w = width();
    const int h = height();
    QImage img(std::max(w, 1), std::max(h, 1), QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    if (pressed_) {
        p.fillRect(0, 0, w, h, ToQColor(DownFill));
        HLine(p, 0, w - 1, 0, ToQColor(DownOuterDark));
        VLine(p, 0, 0, h - 1, ToQColor(DownOuterDark));
        VLine(p, w - 1, 0, h - 1, ToQColor(DownOuterLight));
        HLine(p, w - 1, -1, h - 1, ToQColor(DownOuterLight));
        HLine(p, 1, w - 2, 1, ToQColor(DownInnerDark));
        VLine(p, 1, 1, h - 2, ToQColor(DownInnerDark));
        VLine(p, w - 2, 1, h - 2, ToQColor(DownInnerLight));
        HLine(p, w - 2, 0, h - 2, ToQColor(DownInnerLight));
    } else {
        HLine(p, 0, w - 1, 0, Qt::white);
        VLine(p, 0, 0, h - 1, Qt::white);
        VLine(p, w - 1, 0, h - 1, ToQColor(UpShadow));
        HLine(p, w - 1, -1, h - 1, ToQColor(UpShadow));
        // Two bands shading from light grey at the top to darker below.
        const int u = std::max((h - 2) * 4 / 10, 2);
        const int l = std::max(h - 2 - u, 2);
        for (int i = 0; i < u; ++i)
            HLine(p, 1, w - 1, i + 1, Grey(245 - (24 * i) / (u - 1)));
        for (int y = u + 1; y <= h - 2; ++y)
            HLine(p, 1, w - 1, y, Grey(220 - (15 * (y - 1 - u)) / (l - 1)));
    }
    p.setFont(font());
    p.setPen(ToQColor(font_.Color));
    const QFontMetrics fm(font());
    const int tx = (w - fm.horizontalAdvance(caption_)) / 2;
    const int ty = (h - fm.height()) / 2;
    p.drawText(tx, ty + fm.ascent(), caption_);
    return img;
}

void TSwitch::paintEvent(QPaintEvent*) {
    QPainter p(this);
    DrawInto(p);
}

void TSwitch::mousePressEvent(QMouseEvent* Event) {
    if (Event->button() == Qt::LeftButton)
        mouseDown_ = true;
}

void TSwitch::mouseReleaseEvent(QMouseEvent* Event) {
    if (Event->button() != Qt::LeftButton || !mouseDown_)
        return;
    mouseDown_ = false;
    if (rect().contains(Event->position().toPoint()))
        emit Clicked();
}

// The toolkit delivers the second press of a double click as a press as
// well; nothing more is wanted from it.
void TSwitch::mouseDoubleClickEvent(QMouseEvent* Event) { Event->accept(); }
