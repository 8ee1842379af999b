#pragma once

#include "Color.h"

#include <QFont>
#include <QString>

// A font as instruments keep it: name, size, colour and style. Copying a
// font copies exactly these.
struct TElementFont {
    QString Name = QStringLiteral("default");
    int Size = 10;
    TColor Color = clDefault;
    bool Bold = false;
    bool Italic = false;
    bool StrikeOut = false;
    bool Underline = false;

    bool HasStyle() const { return Bold || Italic || StrikeOut || Underline; }
    bool operator==(const TElementFont&) const = default;

    // The Qt font to draw with; "default" means the application's family.
    QFont ToQFont() const;
    // Takes name, size and style from a Qt font, keeping the colour.
    void FromQFont(const QFont& F);
};
