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
    owner_->updateArea(rect_);
    rect_ = r;
    owner_->updateArea(rect_);
}

void TextLabel::setFont(const QFont& font) {
    font_ = font;
    kept_.prepared = false;
    kept_.fontSet = false;
    owner_->updateArea(rect_);
}

void TextLabel::setColor(const QColor& color) {
    color_ = color;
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
        l.setFont(device ? QFont(font_, device) : font_);
        kept_.fontSet = true;
    }
    l.setText(line);
    l.beginLayout();
    l.createLine().setLineWidth(0x01000000);
    l.endLayout();
    kept_.prepared = true;
    kept_.dpi = dpi;
}

void TextLabel::paint(QPainter& P) const {
    if (text_.isEmpty() || rect_.isEmpty())
        return;
    const QPaintDevice* device = P.device();
    if (!kept_.prepared || kept_.dpi != (device ? device->logicalDpiY() : 0))
        prepare(device);
    const QTextLine line = kept_.layout.lineAt(0);
    // The offsets QPainter::drawText gives a single line.
    const qreal height = line.ascent() + line.descent();
    const qreal advance = line.horizontalAdvance();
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
    P.save();
    P.setClipRect(rect_);
    P.setPen(color_);
    line.draw(&P, QPointF(rect_.x() + x, rect_.y() + y));
    P.restore();
}
