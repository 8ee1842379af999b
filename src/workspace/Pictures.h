#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStringList>

// The program's pictures, drawn at run time and kept once drawn.
//
// Names: "eingang", "ausgang4", "forward", "filerec", "arrow", the tab
// arrows "aktiv_links", "inaktiv_links", "aktiv_rechts", "inaktiv_rechts",
// the file icons "neu", "oeffnen", "speichernunter", "speichern" and the
// about icon "info". An unknown name gives a null pixmap.

// At the picture's own size (32 by 32; the tab arrows 21 by 20).
QPixmap picture(const QString& name);
// Drawn for the given size rather than scaled, so small sizes stay sharp.
QPixmap picture(const QString& name, QSize size);
// The picture's own size, or an invalid size for an unknown name.
QSize pictureSize(const QString& name);
QStringList pictureNames();
