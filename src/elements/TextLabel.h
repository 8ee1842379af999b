#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QRect>
#include <QString>
#include <QTextLayout>

#include "GlyphTable.h"

class QPaintDevice;
class QPainter;
class Element;

// A text inside an instrument, drawn by the instrument itself. Instruments
// redraw many texts on every refresh; keeping them out of the widget tree
// keeps a sheet with hundreds of instruments cheap to paint. Transparent:
// the instrument's background shows behind the text.
//
// The text's layout is kept from one paint to the next (a caption that does
// not change is not shaped again) and made anew after a change of text or
// font; it is placed as QPainter::drawText places one line. A number needs
// no shaping at all (GlyphTable).
class TextLabel {
public:
    TextLabel(Element* owner, Qt::Alignment alignment);

    const QString& text() const { return text_; }
    // Repaints the label's area when the text changed.
    void setText(const QString& text);

    QRect geometry() const { return rect_; }
    void setGeometry(int X, int Y, int W, int H);
    int width() const { return rect_.width(); }

    const QFont& font() const { return font_; }
    void setFont(const QFont& font);
    QFontMetrics fontMetrics() const { return QFontMetrics(font_); }
    const QColor& color() const { return color_; }
    void setColor(const QColor& color);
    Qt::Alignment alignment() const { return alignment_; }
    void setAlignment(Qt::Alignment alignment);

    // Called from the owner's paintEvent.
    void paint(QPainter& P) const;

private:
    // Lays text_ out in font_ for Device, once after each change.
    void prepare(const QPaintDevice* device) const;

    Element* owner_;
    Qt::Alignment alignment_;
    QString text_;
    QRect rect_;
    QFont font_;
    QColor color_ = Qt::black;
    // The kept layout; a copy of the label lays its text out anew.
    struct Kept {
        Kept() { layout.setCacheEnabled(true); }
        Kept(const Kept&) : Kept() {}
        Kept& operator=(const Kept&) {
            prepared = false;
            fontSet = false;
            return *this;
        }
        QTextLayout layout;
        // A plain text is laid out from its font's glyph table instead.
        GlyphTable* table = nullptr;
        bool plain = false;
        GlyphTable::Line plainLine;
        bool prepared = false;
        // The layout holds font_ for the device of dpi.
        bool fontSet = false;
        int dpi = 0;
    };
    mutable Kept kept_;
};
