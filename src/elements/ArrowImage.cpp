/*
 * Paints a dark grey triangle, its tip at the right, on a transparent pixmap and returns it as an
 * icon.
 */
#include "ArrowImage.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

QIcon arrowIcon() {
    QPixmap pix(16, 16);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath tri;
    tri.moveTo(5, 3);
    tri.lineTo(12, 8);
    tri.lineTo(5, 13);
    tri.closeSubpath();
    p.fillPath(tri, QColor(0x40, 0x40, 0x40));
    p.end();
    return QIcon(pix);
}
