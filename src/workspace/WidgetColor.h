#pragma once

#include "Color.h"

#include <QWidget>

// Fills a widget's background with a colour of the project files' kind.
inline void FillWidget(QWidget* W, TColor C) {
    QPalette pal = W->palette();
    pal.setColor(QPalette::Window, ToQColor(C));
    W->setPalette(pal);
    W->setAutoFillBackground(true);
}
