/*
 * Translates the stored font to a QFont for drawing and back; an unset family or size falls back
 * to the application's font.
 */
#include "ElementFont.h"

#include <QGuiApplication>

QFont ElementFont::toQFont() const {
    QFont f = QGuiApplication::font();
    if (!name.isEmpty() && name != QLatin1String("default"))
        f.setFamily(name);
    if (size > 0)
        f.setPointSize(size);
    f.setBold(bold);
    f.setItalic(italic);
    f.setStrikeOut(strikeOut);
    f.setUnderline(underline);
    return f;
}

void ElementFont::fromQFont(const QFont& F) {
    name = F.family().isEmpty() ? QStringLiteral("default") : F.family();
    // A QFont sized in pixels reports -1 points; the old size then stays.
    if (F.pointSize() > 0)
        size = F.pointSize();
    bold = F.bold();
    italic = F.italic();
    strikeOut = F.strikeOut();
    underline = F.underline();
}
