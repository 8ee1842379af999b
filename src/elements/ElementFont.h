#pragma once

#include "Color.h"

#include <QFont>
#include <QString>

// A font as instruments keep it: name, size, colour and style. Copying a
// font copies exactly these.
struct ElementFont {
    QString name = QStringLiteral("default");
    int size = 10;
    Color color = clDefault;
    bool bold = false;
    bool italic = false;
    bool strikeOut = false;
    bool underline = false;

    bool hasStyle() const { return bold || italic || strikeOut || underline; }
    bool operator==(const ElementFont&) const = default;

    // The Qt font to draw with; "default" means the application's family.
    QFont toQFont() const;
    // Takes name, size and style from a Qt font, keeping the colour.
    void fromQFont(const QFont& F);
};
