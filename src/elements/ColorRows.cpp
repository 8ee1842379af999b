/*
 * Property rows that show and edit a colour or a font of the target object. A refresh reads the
 * object through the accessor into the widgets and into the row's own copy, dialogColor_ or font_.
 * A typed change or a confirmed dialog updates that copy, then writes it to the target and calls
 * applied. Without a target the row keeps the new choice but writes it nowhere.
 */
#include "ColorRows.h"

#include "Convert.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

// --- ColorSwatch

ColorSwatch::ColorSwatch(QWidget* parent) : QWidget(parent) {
    setCursor(Qt::PointingHandCursor);
}

void ColorSwatch::setColor(Color C) {
    fill_ = toQColor(C);
    update();
}

void ColorSwatch::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(Qt::black);
    p.setBrush(fill_);
    // A one-pixel outline is drawn one pixel beyond the rectangle's width and height, so without
    // the -1 its right and bottom lines would fall outside the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void ColorSwatch::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        emit clicked();
}

// --- ColorRow

ColorRow::ColorRow(const QString& caption, Accessor<Color> color)
    : label_(newLabel(10, 10, 130, 20, caption)),
      edit_(newEdit(140, 7, 90, 20, QStringLiteral("Farbe"))),
      swatch_(new ColorSwatch(this)),
      button_(newArrowButton(332, 7, 28, 28)),
      color_(std::move(color)) {
    swatch_->setGeometry(235, 8, 92, 26);
    // A child added to a parent that is already on screen stays hidden until it is shown.
    swatch_->show();
    QObject::connect(edit_, &QLineEdit::editingFinished, this, [this] { editDone(); });
    QObject::connect(swatch_, &ColorSwatch::clicked, this, [this] { chooseColor(); });
    QObject::connect(button_, &QToolButton::clicked, this, [this] { chooseColor(); });
}

void ColorRow::refresh(QObject* obj) {
    Color c = clBlack;
    color_.get(obj, c);
    edit_->setText(QString::fromStdString(intToHexText(c)));
    swatch_->setColor(c);
    dialogColor_ = c;
}

void ColorRow::editDone() {
    bool ok = false;
    const Color c = textToInt(edit_->text(), ok);
    // Text that is no number stays in the edit as typed; swatch, dialog colour and object keep the
    // last valid colour.
    if (!ok)
        return;
    swatch_->setColor(c);
    dialogColor_ = c;
    if (QObject* obj = target()) {
        color_.set(obj, c);
        applied();
    }
}

// A cancelled dialog, or no host to open one, changes nothing. A colour of clDefault opens the
// dialog on black, and confirming that stores clBlack, since a QColor cannot carry the clDefault
// marker.
void ColorRow::chooseColor() {
    QColor q = toQColor(dialogColor_);
    if (!host() || !host()->chooseColor(q))
        return;
    const Color c = fromQColor(q);
    swatch_->setColor(c);
    edit_->setText(QString::fromStdString(intToHexText(c)));
    dialogColor_ = c;
    if (QObject* obj = target()) {
        color_.set(obj, c);
        applied();
    }
}

// --- FontRow

FontRow::FontRow(const QString& caption, Accessor<ElementFont> font)
    : label_(newLabel(10, 10, 130, 20, caption)),
      nameEdit_(newEdit(140, 7, 90, 20, QStringLiteral("Input1"))),
      sizeEdit_(newEdit(235, 7, 35, 20, QStringLiteral("Input2"))),
      swatch_(new ColorSwatch(this)),
      button_(newArrowButton(332, 7, 28, 28)),
      fontAcc_(std::move(font)) {
    swatch_->setGeometry(275, 8, 52, 26);
    swatch_->show();
    QObject::connect(nameEdit_, &QLineEdit::editingFinished, this, [this] { editDone(); });
    QObject::connect(sizeEdit_, &QLineEdit::editingFinished, this, [this] { editDone(); });
    QObject::connect(swatch_, &ColorSwatch::clicked, this, [this] { chooseColor(); });
    QObject::connect(button_, &QToolButton::clicked, this, [this] { chooseFont(); });
}

void FontRow::refresh(QObject* obj) {
    ElementFont f;
    fontAcc_.get(obj, f);
    nameEdit_->setText(f.name);
    // The start of a long name, not its end ("eration Sans").
    nameEdit_->setCursorPosition(0);
    sizeEdit_->setText(QString::number(f.size));
    swatch_->setColor(f.color);
    font_ = f;
}

void FontRow::editDone() {
    // Starting from font_ keeps the parts that have no edit here, such as the colour.
    ElementFont f = font_;
    f.name = nameEdit_->text();
    bool ok = false;
    const int size = digitsToInt(sizeEdit_->text().toStdString(), ok);
    // A rejected size puts the old number back into the edit, while the name typed beside it is
    // still stored.
    if (ok)
        f.size = size;
    else
        sizeEdit_->setText(QString::number(f.size));
    font_ = f;
    store();
}

void FontRow::chooseFont() {
    ElementFont f = font_;
    if (!host() || !host()->chooseFont(f))
        return;
    // A nameless font is stored under the literal name "default", so the name edit never goes
    // blank after the dialog.
    if (f.name.isEmpty())
        f.name = QStringLiteral("default");
    nameEdit_->setText(f.name);
    nameEdit_->setCursorPosition(0);
    sizeEdit_->setText(QString::number(f.size));
    swatch_->setColor(f.color);
    font_ = f;
    store();
}

void FontRow::chooseColor() {
    QColor q = toQColor(font_.color);
    if (!host() || !host()->chooseColor(q))
        return;
    // Name and size go to the setter as font_ holds them, because the accessor takes only whole
    // fonts.
    font_.color = fromQColor(q);
    swatch_->setColor(font_.color);
    store();
}

void FontRow::store() {
    if (QObject* obj = target()) {
        fontAcc_.set(obj, font_);
        applied();
    }
}
