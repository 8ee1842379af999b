/*
 * Draws a striped frame over its parent widget, sized by follow, which has to be called again when
 * the parent's size changes.
 */
#include "StaleMark.h"

#include <QPainter>
#include <QPainterPath>

StaleMark::StaleMark(QWidget* instrument) : QWidget(instrument) {
    setObjectName(QStringLiteral("staleMark"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    follow();
    show();
    raise();
}

void StaleMark::follow() {
    const QRect r = parentWidget()->rect();
    if (geometry() != r)
        setGeometry(r);
}

void StaleMark::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QPainterPath frame;
    frame.addRect(rect());
    frame.addRect(rect().adjusted(band, band, -band, -band));
    // Odd-even filling leaves the inner rectangle open: on 100 x 50 with a band of 4, the hole is
    // 92 x 42.
    frame.setFillRule(Qt::OddEvenFill);
    // Dark and light stripes, so the frame shows on any background.
    p.fillPath(frame, QColor(0xF0, 0xC8, 0x00));
    p.fillPath(frame, QBrush(QColor(0x40, 0x40, 0x40), Qt::BDiagPattern));
}
