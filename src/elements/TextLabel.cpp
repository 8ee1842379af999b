/*
 * Draws one line of text inside its owner and keeps the laid-out result between paints. The
 * setters record a change and ask the owner to repaint the label's area; paint calls prepare when
 * the text, the font or the device's dpi differs from what was kept. prepare tries the font's
 * glyph table first and falls back to QTextLayout, and paint takes the measures from whichever of
 * the two was used.
 */
#include "TextLabel.h"

#include "Element.h"

#include <QPainter>

TextLabel::TextLabel(Element* owner, Qt::Alignment alignment)
    : owner_(owner), alignment_(alignment), font_(owner->font()) {}

void TextLabel::setText(const QString& text) {
    if (text == text_)
        return;
    text_ = text;
    kept_.prepared = false;
    owner_->updateArea(rect_);
}

void TextLabel::setGeometry(int X, int Y, int W, int H) {
    const QRect r(X, Y, std::max(W, 0), std::max(H, 0));
    if (r == rect_)
        return;
    // The old area is repainted to remove the text there, the new one to draw it.
    owner_->updateArea(rect_);
    rect_ = r;
    owner_->updateArea(rect_);
}

void TextLabel::setFont(const QFont& font) {
    font_ = font;
    kept_.prepared = false;
    // Makes prepare resolve the font and fetch its glyph table again; setText leaves this flag
    // alone because a new text keeps both.
    kept_.fontSet = false;
    owner_->updateArea(rect_);
}

void TextLabel::setColor(const QColor& color) {
    color_ = color;
    // Colour and alignment are applied in paint, so the kept layout stays valid.
    owner_->updateArea(rect_);
}

void TextLabel::setAlignment(Qt::Alignment alignment) {
    if (alignment == alignment_)
        return;
    alignment_ = alignment;
    owner_->updateArea(rect_);
}

void TextLabel::prepare(const QPaintDevice* device) const {
    // One line, as drawText's TextSingleLine makes it.
    QString line = text_;
    for (QChar& c : line)
        if (c == u'\n' || c == u'\r' || c == u'\t')
            c = u' ';
    QTextLayout& l = kept_.layout;
    const int dpi = device ? device->logicalDpiY() : 0;
    if (!kept_.fontSet || dpi != kept_.dpi) {
        const QFont resolved = device ? QFont(font_, device) : font_;
        l.setFont(resolved);
        kept_.table = GlyphTable::of(resolved, dpi);
        kept_.fontSet = true;
    }
    kept_.prepared = true;
    kept_.dpi = dpi;
    kept_.plain = kept_.table && kept_.table->layOut(line, kept_.plainLine);
    // From here l may still hold an earlier text, so paint must test plain before using the
    // layout.
    if (kept_.plain)
        return;
    l.setText(line);
    l.beginLayout();
    l.createLine().setLineWidth(0x01000000);
    l.endLayout();
}

void TextLabel::paint(QPainter& P) const {
    if (text_.isEmpty() || rect_.isEmpty())
        return;
    const QPaintDevice* device = P.device();
    if (!kept_.prepared || kept_.dpi != (device ? device->logicalDpiY() : 0))
        prepare(device);
    QTextLine line;
    qreal height = 0;
    qreal advance = 0;
    if (kept_.plain) {
        height = kept_.plainLine.ascent + kept_.plainLine.descent;
        advance = kept_.plainLine.advance;
    } else {
        line = kept_.layout.lineAt(0);
        height = line.ascent() + line.descent();
        advance = line.horizontalAdvance();
    }
    // The offsets QPainter::drawText gives a single line.
    qreal x = 0;
    qreal y = 0;
    if (alignment_ & Qt::AlignBottom)
        y = rect_.height() - height;
    else if (alignment_ & Qt::AlignVCenter)
        y = (rect_.height() - height) / 2;
    if (alignment_ & Qt::AlignRight)
        x = rect_.width() - advance;
    else if (alignment_ & Qt::AlignHCenter)
        x = (rect_.width() - advance) / 2;
    const QPointF at(rect_.x() + x, rect_.y() + y);
    P.save();
    // This replaces the painter's clip instead of narrowing it; restore brings the owner's clip
    // and pen back.
    P.setClipRect(rect_);
    P.setPen(color_);
    if (kept_.plain)
        P.drawGlyphRun(at, kept_.plainLine.run);
    else
        line.draw(&P, at);
    P.restore();
}
