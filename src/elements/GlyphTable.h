#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QRawFont>
#include <QString>

#include <memory>

// Plain one-line texts (printable ASCII, such as the numbers instruments
// show) laid out from what shaping gave once per font: each character's
// glyph, and the advance of each pair of characters with its kerning. A
// value that changes on every tick then needs no shaping at all, and comes
// out where QTextLayout puts it. Anything else (other characters, a
// ligature, a pair whose glyphs change, a font with decorations or
// spacing) is left to QTextLayout.
// Main thread only, as painting is.
class GlyphTable {
public:
    // The table of Font as resolved for a paint device (QFont(font, device)),
    // made on first use and kept with the program; null when the font is not
    // plain enough.
    static GlyphTable* of(const QFont& font, int dpi);

    struct Line {
        QGlyphRun run;  // positions relative to the line's top left
        qreal advance = 0;
        qreal ascent = 0;
        qreal descent = 0;
    };
    // Lays Text out; false when it is not plain for this font.
    bool layOut(const QString& text, Line& line);

private:
    explicit GlyphTable(const QFont& font) : font_(font) {}
    // One character shaped alone.
    struct Char {
        bool plain = false;
        quint32 glyph = 0;
        qreal advance = 0; // as the last of a line
    };
    const Char& charOf(char16_t c);
    // The advance of A when B follows; false when the pair is not plain.
    bool pairAdvance(char16_t a, char16_t b, qreal& advance);
    // Shapes Text alone: its glyph runs, and its line's advance.
    QList<QGlyphRun> shape(const QString& text, qreal* advance = nullptr);

    QFont font_;
    QRawFont raw_;
    bool metricsKnown_ = false;
    qreal ascent_ = 0, descent_ = 0, baseline_ = 0, start_ = 0;
    Char chars_[0x7F - 0x20];
    bool charKnown_[0x7F - 0x20] = {};
    QHash<quint32, qreal> pairs_; // NaN: not plain
};
