#include "GlyphTable.h"

#include <QTextLayout>

#include <cmath>
#include <limits>
#include <unordered_map>

namespace {

// A slanted font may be a sheared upright one, whose glyphs a run places
// differently where the text is cut off.
bool plainFont(const QFont& f) {
    return f.style() == QFont::StyleNormal && !f.underline() && !f.overline() && !f.strikeOut() &&
           f.letterSpacing() == 0 && f.wordSpacing() == 0 && f.capitalization() == QFont::MixedCase &&
           (f.stretch() == QFont::AnyStretch || f.stretch() == QFont::Unstretched);
}

bool printable(char16_t c) { return c >= 0x20 && c < 0x7F; }

} // namespace

GlyphTable* GlyphTable::of(const QFont& font, int dpi) {
    // A font's shapes do not change; the few fonts a panel uses are kept.
    static std::unordered_map<QString, std::unique_ptr<GlyphTable>> tables;
    const QString key = font.key() + QLatin1Char('@') + QString::number(dpi);
    auto it = tables.find(key);
    if (it == tables.end())
        it = tables.emplace(key, plainFont(font) ? new GlyphTable(font) : nullptr).first;
    return it->second.get();
}

QList<QGlyphRun> GlyphTable::shape(const QString& text, qreal* advance) {
    QTextLayout l(text, font_);
    l.beginLayout();
    QTextLine line = l.createLine();
    line.setLineWidth(0x01000000);
    l.endLayout();
    if (!metricsKnown_) {
        ascent_ = line.ascent();
        descent_ = line.descent();
    }
    if (advance)
        *advance = line.horizontalAdvance();
    return l.glyphRuns();
}

const GlyphTable::Char& GlyphTable::charOf(char16_t c) {
    const int i = c - 0x20;
    Char& ch = chars_[i];
    if (charKnown_[i])
        return ch;
    charKnown_[i] = true;
    qreal advance = 0;
    const QList<QGlyphRun> runs = shape(QString(QChar(c)), &advance);
    if (runs.size() != 1 || runs[0].glyphIndexes().size() != 1)
        return ch;
    const QGlyphRun& run = runs[0];
    if (!metricsKnown_) {
        // The first character sets the font all others must come from.
        raw_ = run.rawFont();
        baseline_ = run.positions()[0].y();
        start_ = run.positions()[0].x();
        metricsKnown_ = true;
    }
    if (run.rawFont() != raw_ || run.positions()[0] != QPointF(start_, baseline_))
        return ch;
    ch.glyph = run.glyphIndexes()[0];
    ch.advance = advance;
    ch.plain = true;
    return ch;
}

bool GlyphTable::pairAdvance(char16_t a, char16_t b, qreal& advance) {
    const quint32 key = quint32(a) << 16 | b;
    auto it = pairs_.constFind(key);
    if (it == pairs_.cend()) {
        qreal found = std::numeric_limits<qreal>::quiet_NaN();
        const QList<QGlyphRun> runs = shape(QString(QChar(a)) + QChar(b));
        if (runs.size() == 1 && runs[0].rawFont() == raw_) {
            const QList<quint32> g = runs[0].glyphIndexes();
            const QList<QPointF> p = runs[0].positions();
            if (g.size() == 2 && g[0] == charOf(a).glyph && g[1] == charOf(b).glyph &&
                p[0] == QPointF(start_, baseline_) && p[1].y() == baseline_)
                found = p[1].x() - p[0].x();
        }
        it = pairs_.insert(key, found);
    }
    advance = *it;
    return !std::isnan(advance);
}

bool GlyphTable::layOut(const QString& text, Line& line) {
    const qsizetype n = text.size();
    // A trailing blank does not count in a line's advance; left to the layout.
    if (n == 0 || n > 256 || text.back() == u' ')
        return false;
    for (QChar c : text)
        if (!printable(c.unicode()) || !charOf(c.unicode()).plain)
            return false;
    if (start_ != 0)
        return false;
    // New lists each time: the run keeps them, and a list it shares would
    // be copied on the next change anyway.
    QList<quint32> glyphs(n);
    QList<QPointF> positions(n);
    qreal x = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        glyphs[i] = charOf(c).glyph;
        positions[i] = QPointF(x, baseline_);
        qreal advance = 0;
        if (i + 1 < n) {
            if (!pairAdvance(c, text[i + 1].unicode(), advance))
                return false;
        } else {
            advance = charOf(c).advance;
        }
        x += advance;
    }
    line.run.setRawFont(raw_);
    line.run.setGlyphIndexes(glyphs);
    line.run.setPositions(positions);
    line.advance = x;
    line.ascent = ascent_;
    line.descent = descent_;
    return true;
}
