#pragma once

#include <QColor>

#include <cstdint>

// Colours as stored in project files: 24 bits, blue in the high byte and red
// in the low byte ($BBGGRR).
using Color = int32_t;

inline constexpr Color clBlack = 0x000000;
inline constexpr Color clWhite = 0xFFFFFF;
inline constexpr Color clSilver = 0xC0C0C0;
inline constexpr Color clRed = 0x0000FF;
inline constexpr Color clGreen = 0x008000;
inline constexpr Color clLime = 0x00FF00;
inline constexpr Color clYellow = 0x00FFFF;
// "Whatever the toolkit uses"; shown as black where a colour must be painted.
inline constexpr Color clDefault = 0x20000000;

inline QColor toQColor(Color C) {
    if (C == clDefault)
        return QColor(Qt::black);
    return QColor(C & 0xFF, (C >> 8) & 0xFF, (C >> 16) & 0xFF);
}

inline Color fromQColor(const QColor& C) {
    return static_cast<Color>(C.red() | (C.green() << 8) | (C.blue() << 16));
}
