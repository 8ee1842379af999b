#pragma once

#include "Accessor.h"
#include "Color.h"
#include "ElementFont.h"
#include "PropertyRow.h"

#include <QColor>
#include <QString>
#include <QWidget>

// A filled rectangle with a thin black outline showing a colour; a click
// on it asks for another colour.
class ColorSwatch : public QWidget {
    Q_OBJECT
public:
    explicit ColorSwatch(QWidget* parent);
    // clDefault is painted black.
    void setColor(Color C);
    QColor fillColor() const { return fill_; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QColor fill_ = Qt::white;
};

// Caption, colour as "$" and eight hex digits, swatch and dialog button;
// indexed. Typed text may also be decimal or signed.
class ColorRow : public PropertyRow {
public:
    ColorRow(const QString& caption, Accessor<Color> color);
    void refresh(QObject* obj) override;
    // What swatch and button do: ask for a colour, then store it.
    void chooseColor();
    QLabel* label() const { return label_; }
    QLineEdit* edit() const { return edit_; }
    ColorSwatch* swatch() const { return swatch_; }
    QToolButton* button() const { return button_; }

private:
    void editDone();

    QLabel* label_;
    QLineEdit* edit_;
    ColorSwatch* swatch_;
    QToolButton* button_;
    Accessor<Color> color_;
    // The colour the dialog opens on.
    Color dialogColor_ = clBlack;
};

// Caption, font name and size edits, colour swatch and a font dialog
// button. Every change passes the whole font to the setter.
class FontRow : public PropertyRow {
public:
    FontRow(const QString& caption, Accessor<ElementFont> font);
    void refresh(QObject* obj) override;
    // The button: ask for a font, then store it.
    void chooseFont();
    // The swatch: ask for the font colour, then store the font.
    void chooseColor();
    QLabel* label() const { return label_; }
    QLineEdit* nameEdit() const { return nameEdit_; }
    QLineEdit* sizeEdit() const { return sizeEdit_; }
    ColorSwatch* swatch() const { return swatch_; }
    QToolButton* button() const { return button_; }

private:
    void editDone();
    void store();

    QLabel* label_;
    QLineEdit* nameEdit_;
    QLineEdit* sizeEdit_;
    ColorSwatch* swatch_;
    QToolButton* button_;
    Accessor<ElementFont> fontAcc_;
    // The font the dialogs start from and every edit builds on.
    ElementFont font_;
};
