/*
 * Finds free spots for elements on a sheet and moves them there. placeInView and placeBeside
 * gather the rectangles of the other top-level elements, pick a point that avoids them and finish
 * in placeAt, so an element and its handle move in one step.
 */
#include "Placement.h"

#include "Element.h"
#include "Sheet.h"

#include <QScrollBar>

#include <algorithm>

namespace {

// The rectangles of the sheet's instruments other than E.
std::vector<QRect> othersOn(const Sheet& sheet, const Element* e) {
    std::vector<QRect> taken;
    for (const Element* other : sheet.elementList)
        if (other != e && !other->isSubElement)
            taken.push_back(other->geometry());
    return taken;
}

} // namespace

QPoint freePlace(const QRect& area, QSize size, const std::vector<QRect>& taken, int step,
                 int gap) {
    // QRect's right() and bottom() are the last pixels inside, hence the + 1. A size larger than
    // the area skips the loops and gives the top-left corner.
    const int lastX = area.right() + 1 - size.width(), lastY = area.bottom() + 1 - size.height();
    for (int y = area.top(); y <= lastY; y += step)
        for (int x = area.left(); x <= lastX; x += step) {
            const QRect wanted = QRect(QPoint(x, y), size).adjusted(-gap, -gap, gap, gap);
            const auto hit = std::find_if(taken.begin(), taken.end(),
                                          [&](const QRect& r) { return r.intersects(wanted); });
            if (hit == taken.end())
                return {x, y};
            // Go on at the first grid place right of what is in the way.
            const int need = hit->right() + gap + 1 - area.left();
            // The loop adds step once more, so it is taken off here: with left 0, step 10 and gap
            // 4, a rectangle ending at 52 needs 57, rounds up to 60, and x becomes 50.
            x = area.left() + (need + step - 1) / step * step - step;
        }
    return area.topLeft();
}

void placeAt(Element* e, QPoint p) {
    e->move(p);
    e->syncEditComp();
}

void placeInView(Element* e, const Sheet& sheet) {
    const QRect view(sheet.horizontalScrollBar()->value(), sheet.verticalScrollBar()->value(),
                     sheet.viewport()->width(), sheet.viewport()->height());
    placeAt(e, freePlace(view, e->size(), othersOn(sheet, e)));
}

void placeBeside(Element* copy, QPoint from, const Sheet& sheet) {
    const std::vector<QRect> taken = othersOn(sheet, copy);
    QPoint p = from + QPoint(10, 10);
    // Only an identical rectangle counts as taken; partial overlap is accepted.
    while (std::find(taken.begin(), taken.end(), QRect(p, copy->size())) != taken.end())
        p += QPoint(10, 10);
    placeAt(copy, p);
}
