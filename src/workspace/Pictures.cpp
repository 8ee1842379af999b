/*
 * Draws the program's small pictures from code and hands them out as pixmaps by name. defs() maps
 * each name to a size and a drawing function; picture() looks the name up, scales a painter from
 * that size to the wanted one, runs the function and caches the result. Each function can
 * therefore use fixed coordinates, whatever size is asked for. An unknown name gives a null pixmap
 * or an invalid size, not an error.
 */
#include "Pictures.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <functional>

namespace {

using Draw = std::function<void(QPainter&)>;

// The size fixes the coordinates Draw may use; changing it without redoing the drawing shifts or
// clips the picture.
struct PictureDef {
    QSize size; // own size; also the drawing's coordinate space
    Draw draw;
};

const QColor outline(0x50, 0x50, 0x50);

// The pen width is in drawing units, so lines grow with the picture. Pen and brush stay set
// afterwards; whoever draws next must set their own.
void fillPolygon(QPainter& P, const QPolygonF& poly, const QColor& fill, const QColor& line) {
    P.setPen(QPen(line, 1.2));
    P.setBrush(fill);
    P.drawPolygon(poly);
}

// A sheet of paper with a folded corner.
void drawPage(QPainter& P) {
    fillPolygon(P, QPolygonF({{7, 3}, {20, 3}, {26, 9}, {26, 29}, {7, 29}}), Qt::white, outline);
    fillPolygon(P, QPolygonF({{20, 3}, {20, 9}, {26, 9}}), QColor(0xD8, 0xD8, 0xD8), outline);
}

void drawNew(QPainter& P) {
    drawPage(P);
    P.setPen(QPen(QColor(0x1E, 0x6E, 0x2A), 1.2));
    P.setBrush(QColor(0x3A, 0xA0, 0x48));
    // The disc lies over the page's lower right corner and reaches to 30 on both axes, just inside
    // the 32 unit space.
    P.drawEllipse(QPointF(23, 23), 7, 7);
    // Flat caps end the strokes exactly at their end points, so both bars of the plus are 9 units
    // long.
    P.setPen(QPen(Qt::white, 2.6, Qt::SolidLine, Qt::FlatCap));
    P.drawLine(QPointF(23, 18.5), QPointF(23, 27.5));
    P.drawLine(QPointF(18.5, 23), QPointF(27.5, 23));
}

void drawOpen(QPainter& P) {
    const QColor dark(0x8A, 0x64, 0x14);
    fillPolygon(P, QPolygonF({{3, 7}, {12, 7}, {14, 10}, {27, 10}, {27, 27}, {3, 27}}),
                QColor(0xD9, 0xA6, 0x3A), dark);
    // Drawn second so that the slanted front covers the back; both share the bottom edge at 27.
    fillPolygon(P, QPolygonF({{7, 15}, {31, 15}, {27, 27}, {3, 27}}), QColor(0xF2, 0xC7, 0x5C), dark);
}

void drawDisk(QPainter& P) {
    P.setPen(QPen(QColor(0x1F, 0x3F, 0x66), 1.2));
    P.setBrush(QColor(0x3A, 0x6F, 0xB0));
    P.drawRoundedRect(QRectF(4, 4, 24, 24), 2, 2);
    // Shutter with its slot, then the label.
    P.setPen(Qt::NoPen);
    P.setBrush(QColor(0xD4, 0xD4, 0xD4));
    P.drawRect(QRectF(10, 4.6, 12, 9));
    P.setBrush(QColor(0x3A, 0x3A, 0x3A));
    P.drawRect(QRectF(17, 6.5, 3, 5));
    P.setBrush(Qt::white);
    P.drawRect(QRectF(8, 17, 16, 10.4));
    P.setPen(QPen(QColor(0x9A, 0x9A, 0x9A), 1.2));
    P.drawLine(QPointF(10, 20.5), QPointF(22, 20.5));
    P.drawLine(QPointF(10, 24), QPointF(22, 24));
}

void drawSaveAs(QPainter& P) {
    // The smaller scale must not reach the pencil, which uses full coordinates. The disk's 4 to 28
    // becomes 3.2 to 22.4, leaving room at the lower right.
    P.save();
    P.scale(0.8, 0.8);
    drawDisk(P);
    P.restore();
    // A pencil across the lower right corner.
    P.setPen(QPen(QColor(0x7A, 0x4A, 0x10), 6.4, Qt::SolidLine, Qt::FlatCap));
    P.drawLine(QPointF(30.5, 15.5), QPointF(21, 25));
    // The narrower bright stroke over the dark one leaves (6.4 - 4) / 2 = 1.2 units of dark on
    // each side as an outline.
    P.setPen(QPen(QColor(0xF0, 0xA8, 0x30), 4, Qt::SolidLine, Qt::FlatCap));
    P.drawLine(QPointF(30, 16), QPointF(21, 25));
    // The tip's base is centred on (21, 25), where the shaft ends, so the two join.
    fillPolygon(P, QPolygonF({{22.8, 26.8}, {19.2, 23.2}, {17.5, 28.5}}), QColor(0xF3, 0xD9, 0xA4),
                QColor(0x7A, 0x4A, 0x10));
}

void drawInfo(QPainter& P) {
    P.setPen(QPen(QColor(0x1D, 0x4A, 0x85), 1.2));
    P.setBrush(QColor(0x2F, 0x6F, 0xC0));
    P.drawEllipse(QPointF(16, 16), 13.5, 13.5);
    P.setPen(Qt::NoPen);
    P.setBrush(Qt::white);
    P.drawEllipse(QPointF(16, 9.5), 2.4, 2.4);
    P.drawRoundedRect(QRectF(14, 13.5, 4, 11.5), 1, 1);
}

// Receive: an arrow down into a tray.
void drawReceive(QPainter& P) {
    // The tray comes first so that the arrow, whose point touches the notch at 22, lies over it.
    fillPolygon(P, QPolygonF({{3, 18}, {10, 18}, {12, 22}, {20, 22}, {22, 18}, {29, 18}, {29, 29}, {3, 29}}),
                QColor(0xE2, 0xE2, 0xE2), outline);
    fillPolygon(P, QPolygonF({{13, 2}, {19, 2}, {19, 12}, {25, 12}, {16, 22}, {7, 12}, {13, 12}}),
                QColor(0x2E, 0x9B, 0x3E), QColor(0x1A, 0x5E, 0x25));
}

// Send: a bold arrow to the right.
void drawSend(QPainter& P) {
    fillPolygon(P, QPolygonF({{3, 12}, {16, 12}, {16, 5}, {29, 16}, {16, 27}, {16, 20}, {3, 20}}),
                QColor(0x2E, 0x6F, 0xC0), QColor(0x1D, 0x4A, 0x85));
}

void drawForward(QPainter& P) {
    const QColor fill(0x3A, 0x8A, 0x3A), line(0x1E, 0x55, 0x1E);
    // The second chevron is the first moved by 11: they span 4 to 19 and 15 to 30, and the point
    // of the first fits into the notch of the second.
    for (const double dx : {0.0, 11.0})
        fillPolygon(P,
                    QPolygonF({{4 + dx, 6}, {10 + dx, 6}, {19 + dx, 16}, {10 + dx, 26}, {4 + dx, 26},
                               {13 + dx, 16}}),
                    fill, line);
}

void drawFileRec(QPainter& P) {
    drawPage(P);
    P.setPen(QPen(QColor(0x9A, 0x9A, 0x9A), 1.2));
    // The top line stops at 18 to stay clear of the folded corner, which starts at 20; the others
    // run to 23.
    for (const double Y : {8.0, 11.5, 15.0})
        P.drawLine(QPointF(10, Y), QPointF(Y < 9 ? 18 : 23, Y));
    P.setPen(QPen(QColor(0x80, 0x10, 0x10), 1.2));
    P.setBrush(QColor(0xD0, 0x20, 0x20));
    P.drawEllipse(QPointF(20, 23), 6, 6);
}

// The look of the dialog arrow on the property rows, twice as large.
void drawArrow(QPainter& P) {
    P.setPen(Qt::NoPen);
    P.setBrush(QColor(0x40, 0x40, 0x40));
    P.drawPolygon(QPolygonF({{10, 6}, {24, 16}, {10, 26}}));
}

// The scroll arrows of the sheet tab bar, in a 21 by 20 space.
Draw tabArrow(bool left, bool active) {
    // Both flags are captured by value, since the function outlives this call. The right arrow
    // mirrors the left one about the middle of the 21 units: 6.5 becomes 14.5.
    return [left, active](QPainter& P) {
        P.setPen(Qt::NoPen);
        P.setBrush(active ? QColor(0x30, 0x30, 0x30) : QColor(0xA8, 0xA8, 0xA8));
        if (left)
            P.drawPolygon(QPolygonF({{6.5, 10}, {13.5, 4.5}, {13.5, 15.5}}));
        else
            P.drawPolygon(QPolygonF({{14.5, 10}, {7.5, 4.5}, {7.5, 15.5}}));
    };
}

// The 44 by 12 badges of the port boxes: a plug outline with the kind.
Draw portBadge(const char* text, QColor fill) {
    // Just the text's pointer is captured, so it must stay valid as long as the table; string
    // literals do.
    return [text, fill](QPainter& P) {
        P.setPen(QPen(outline, 1));
        P.setBrush(fill);
        // The half unit offset puts the 1 unit line on pixel centres at the badge's own size,
        // which keeps it sharp.
        P.drawRoundedRect(QRectF(0.5, 0.5, 43, 11), 3, 3);
        QFont f = P.font();
        // A pixel size keeps the lettering in proportion to the badge whatever the screen's
        // resolution.
        f.setPixelSize(9);
        f.setBold(true);
        P.setFont(f);
        P.setPen(Qt::white);
        P.drawText(QRectF(0, 0, 44, 12), Qt::AlignCenter, QString::fromLatin1(text));
    };
}

const QHash<QString, PictureDef>& defs() {
    // Built once, on the first call, and constant afterwards, so iterators and references into it
    // stay valid. The strings are the keys callers pass to picture(); renaming one makes its
    // lookups come back empty.
    static const QHash<QString, PictureDef> table = [] {
        const QSize icon(32, 32), arrow(21, 20);
        QHash<QString, PictureDef> T;
        T.insert(QStringLiteral("eingang"), {icon, drawReceive});
        T.insert(QStringLiteral("ausgang4"), {icon, drawSend});
        T.insert(QStringLiteral("forward"), {icon, drawForward});
        T.insert(QStringLiteral("filerec"), {icon, drawFileRec});
        T.insert(QStringLiteral("arrow"), {icon, drawArrow});
        T.insert(QStringLiteral("aktiv_links"), {arrow, tabArrow(true, true)});
        T.insert(QStringLiteral("inaktiv_links"), {arrow, tabArrow(true, false)});
        T.insert(QStringLiteral("aktiv_rechts"), {arrow, tabArrow(false, true)});
        T.insert(QStringLiteral("inaktiv_rechts"), {arrow, tabArrow(false, false)});
        T.insert(QStringLiteral("neu"), {icon, drawNew});
        T.insert(QStringLiteral("oeffnen"), {icon, drawOpen});
        T.insert(QStringLiteral("speichernunter"), {icon, drawSaveAs});
        T.insert(QStringLiteral("speichern"), {icon, drawDisk});
        T.insert(QStringLiteral("info"), {icon, drawInfo});
        T.insert(QStringLiteral("44x12_COM"), {QSize(44, 12), portBadge("COM", QColor(0x3C, 0x6E, 0xB4))});
        T.insert(QStringLiteral("44x12_UDP"), {QSize(44, 12), portBadge("UDP", QColor(0x2E, 0x8B, 0x57))});
        T.insert(QStringLiteral("44x12_TCP"), {QSize(44, 12), portBadge("TCP", QColor(0x8B, 0x5A, 0x2B))});
        T.insert(QStringLiteral("44x12_MQTT"), {QSize(44, 12), portBadge("MQTT", QColor(0x66, 0x00, 0x66))});
        return T;
    }();
    return table;
}

} // namespace

// For an unknown name the size is invalid, which the other overload answers with a null pixmap.
QPixmap picture(const QString& name) {
    return picture(name, pictureSize(name));
}

QPixmap picture(const QString& name, QSize size) {
    const auto it = defs().constFind(name);
    if (it == defs().constEnd() || size.isEmpty())
        return {};
    // One entry for each name and size, such as neu@16x16. Nothing is removed, so many different
    // sizes keep adding pixmaps. Returned copies share their pixels until one is changed.
    static QHash<QString, QPixmap> cache;
    const QString key = name + QLatin1Char('@') + QString::number(size.width()) + QLatin1Char('x') +
                        QString::number(size.height());
    if (const auto hit = cache.constFind(key); hit != cache.constEnd())
        return *hit;
    QPixmap pix(size);
    // A new pixmap's contents are undefined, and the drawings do not cover all of it.
    pix.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixmap is copied into the cache.
        QPainter P(&pix);
        P.setRenderHint(QPainter::Antialiasing);
        // A 32 by 32 drawing asked for at 16 by 24 is scaled by 0.5 and 0.75. The cast matters: in
        // whole numbers 16 / 32 would be 0.
        P.scale(double(size.width()) / it->size.width(), double(size.height()) / it->size.height());
        it->draw(P);
    }
    cache.insert(key, pix);
    return pix;
}

QSize pictureSize(const QString& name) {
    const auto it = defs().constFind(name);
    return it == defs().constEnd() ? QSize() : it->size;
}

QStringList pictureNames() {
    QStringList names = defs().keys();
    // The hash returns its keys in no fixed order; sorting makes the list repeatable.
    names.sort();
    return names;
}
