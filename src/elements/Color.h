#pragma once

#include <QColor>

#include <cstdint>

// Colours as stored in project files: 24 bits, blue in the high byte and red
// in the low byte ($BBGGRR).
using TColor = int32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clYellow = 0x00FFFF;
// "Whatever the toolkit uses"; shown as black where a colour must be painted.
inline constexpr TColor clDefault = 0x20000000;

inline QColor ToQColor(TColor C) {
    if (C == clDefault)
        return QColor(Qt::black);
    return QColor(C & 0xFF, (C >> 8) & 0xFF, (C >> 16) & 0xFF);
}

inline TColor FromQColor(const QColor& C) {
    return static_cast<TColor>(C.red() | (C.green() << 8) | (C.blue() << 16));
}
