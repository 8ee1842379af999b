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
    fFill = toQColor(C);
    update();
}

void ColorSwatch::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(Qt::black);
    p.setBrush(fFill);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void ColorSwatch::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        emit clicked();
}

// --- ColorRow

ColorRow::ColorRow(const QString& caption, Accessor<Color> color)
    : fLabel(newLabel(10, 10, 130, 20, caption)),
      fEdit(newEdit(140, 7, 90, 20, QStringLiteral("Farbe"))),
      fSwatch(new ColorSwatch(this)),
      fButton(newArrowButton(332, 7, 28, 28)),
      fColor(std::move(color)) {
    fSwatch->setGeometry(235, 8, 92, 26);
    fSwatch->show();
    QObject::connect(fEdit, &QLineEdit::editingFinished, this, [this] { editDone(); });
    QObject::connect(fSwatch, &ColorSwatch::clicked, this, [this] { chooseColor(); });
    QObject::connect(fButton, &QToolButton::clicked, this, [this] { chooseColor(); });
}

void ColorRow::refresh(QObject* obj) {
    Color c = clBlack;
    fColor.get(obj, c);
    fEdit->setText(QString::fromStdString(intToHexText(c)));
    fSwatch->setColor(c);
    fDialogColor = c;
}

void ColorRow::editDone() {
    bool ok = false;
    const Color c = textToInt(fEdit->text(), ok);
    if (!ok)
        return;
    fSwatch->setColor(c);
    fDialogColor = c;
    if (QObject* obj = target()) {
        fColor.set(obj, c);
        applied();
    }
}

void ColorRow::chooseColor() {
    QColor q = toQColor(fDialogColor);
    if (!host() || !host()->chooseColor(q))
        return;
    const Color c = fromQColor(q);
    fSwatch->setColor(c);
    fEdit->setText(QString::fromStdString(intToHexText(c)));
    fDialogColor = c;
    if (QObject* obj = target()) {
        fColor.set(obj, c);
        applied();
    }
}

// --- FontRow

FontRow::FontRow(const QString& caption, Accessor<ElementFont> font)
    : fLabel(newLabel(10, 10, 130, 20, caption)),
      fNameEdit(newEdit(140, 7, 90, 20, QStringLiteral("Input1"))),
      fSizeEdit(newEdit(235, 7, 35, 20, QStringLiteral("Input2"))),
      fSwatch(new ColorSwatch(this)),
      fButton(newArrowButton(332, 7, 28, 28)),
      fFontAcc(std::move(font)) {
    fSwatch->setGeometry(275, 8, 52, 26);
    fSwatch->show();
    QObject::connect(fNameEdit, &QLineEdit::editingFinished, this, [this] { editDone(); });
    QObject::connect(fSizeEdit, &QLineEdit::editingFinished, this, [this] { editDone(); });
    QObject::connect(fSwatch, &ColorSwatch::clicked, this, [this] { chooseColor(); });
    QObject::connect(fButton, &QToolButton::clicked, this, [this] { chooseFont(); });
}

void FontRow::refresh(QObject* obj) {
    ElementFont f;
    fFontAcc.get(obj, f);
    fNameEdit->setText(f.name);
    fSizeEdit->setText(QString::number(f.size));
    fSwatch->setColor(f.color);
    fFont = f;
}

void FontRow::editDone() {
    ElementFont f = fFont;
    f.name = fNameEdit->text();
    bool ok = false;
    const int size = digitsToInt(fSizeEdit->text().toStdString(), ok);
    if (ok)
        f.size = size;
    else
        fSizeEdit->setText(QString::number(f.size));
    fFont = f;
    store();
}

void FontRow::chooseFont() {
    ElementFont f = fFont;
    if (!host() || !host()->chooseFont(f))
        return;
    if (f.name.isEmpty())
        f.name = QStringLiteral("default");
    fNameEdit->setText(f.name);
    fSizeEdit->setText(QString::number(f.size));
    fSwatch->setColor(f.color);
    fFont = f;
    store();
}

void FontRow::chooseColor() {
    QColor q = toQColor(fFont.color);
    if (!host() || !host()->chooseColor(q))
        return;
    fFont.color = fromQColor(q);
    fSwatch->setColor(fFont.color);
    store();
}

void FontRow::store() {
    if (QObject* obj = target()) {
        fFontAcc.set(obj, fFont);
        applied();
    }
}
