#include "ElementFont.h"

#include <QGuiApplication>

QFont TElementFont::ToQFont() const {
    QFont f = QGuiApplication::font();
    if (!Name.isEmpty() && Name != QLatin1String("default"))
        f.setFamily(Name);
    if (Size > 0)
        f.setPointSize(Size);
    f.setBold(Bold);
    f.setItalic(Italic);
    f.setStrikeOut(StrikeOut);
    f.setUnderline(Underline);
    return f;
}

void TElementFont::FromQFont(const QFont& F) {
    Name = F.family().isEmpty() ? QStringLiteral("default") : F.family();
    if (F.pointSize() > 0)
        Size = F.pointSize();
    Bold = F.bold();
    Italic = F.italic();
    StrikeOut = F.strikeOut();
    Underline = F.underline();
}
