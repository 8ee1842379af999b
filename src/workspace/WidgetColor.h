#pragma once

#include "Color.h"

#include <QWidget>

// Fills a widget's background with a colour of the project files' kind.
inline void fillWidget(QWidget* W, Color C) {
    QPalette pal = W->palette();
    pal.setColor(QPalette::Window, toQColor(C));
    W->setPalette(pal);
    W->setAutoFillBackground(true);
}
