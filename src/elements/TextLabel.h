#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QRect>
#include <QString>

class QPainter;
class Element;

// A text inside an instrument, drawn by the instrument itself. Instruments
// redraw many texts on every refresh; keeping them out of the widget tree
// keeps a sheet with hundreds of instruments cheap to paint. Transparent:
// the instrument's background shows behind the text.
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
    Element* owner_;
    Qt::Alignment alignment_;
    QString text_;
    QRect rect_;
    QFont font_;
    QColor color_ = Qt::black;
};
