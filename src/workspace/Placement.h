#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <vector>

class Element;
class Sheet;

// Where a new instrument of Size goes: the first place in Area, row by row
// on a grid of Step pixels, that keeps Gap pixels from every rectangle of
// Taken. Where none is free, Area's top-left corner.
QPoint freePlace(const QRect& area, QSize size, const std::vector<QRect>& taken, int step = 10,
                 int gap = 4);

// Puts E at the first free place in the part of its sheet on show.
void placeInView(Element* e, const Sheet& sheet);
// Puts a pasted copy 10 px right of and below From, further on while a copy
// of the same size already sits there.
void placeBeside(Element* copy, QPoint from, const Sheet& sheet);
// Moves E to P and lets its handle follow.
void placeAt(Element* e, QPoint p);
