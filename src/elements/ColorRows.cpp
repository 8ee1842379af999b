#include "ColorRows.h"

#include "Convert.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

// --- TColorSwatch

TColorSwatch::TColorSwatch(QWidget* Parent) : QWidget(Parent) {
    setCursor(Qt::PointingHandCursor);
}

void TColorSwatch::SetColor(TColor C) {
    FFill = ToQColor(C);
    update();
}

void TColorSwatch::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(Qt::black);
    p.setBrush(FFill);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TColorSwatch::mousePressEvent(QMouseEvent* Event) {
    if (Event->button() == Qt::LeftButton)
        emit Clicked();
}

// --- TColorRow

TColorRow::TColorRow(const QString& Caption, TAccessor<TColor> Color)
    : FLabel(NewLabel(10, 10, 130, 20, Caption)),
      FEdit(NewEdit(140, 7, 90, 20, QStringLiteral("Farbe"))),
      FSwatch(new TColorSwatch(this)),
      FButton(NewArrowButton(332, 7, 28, 28)),
      FColor(std::move(Color)) {
    FSwatch->setGeometry(235, 8, 92, 26);
    FSwatch->show();
    QObject::connect(FEdit, &QLineEdit::editingFinished, this, [this] { EditDone(); });
    QObject::connect(FSwatch, &TColorSwatch::Clicked, this, [this] { ChooseColor(); });
    QObject::connect(FButton, &QToolButton::clicked, this, [this] { ChooseColor(); });
}

void TColorRow::Refresh(QObject* Obj) {
    TColor c = clBlack;
    FColor.Get(Obj, c);
    FEdit->setText(QString::fromStdString(IntToHexText(c)));
    FSwatch->SetColor(c);
    FDialogColor = c;
}

void TColorRow::EditDone() {
    bool ok = false;
    const TColor c = TextToInt(FEdit->text(), ok);
    if (!ok)
        return;
    FSwatch->SetColor(c);
    FDialogColor = c;
    if (QObject* obj = Target()) {
        FColor.Set(obj, c);
        Applied();
    }
}

void TColorRow::ChooseColor() {
    QColor q = ToQColor(FDialogColor);
    if (!Host() || !Host()->ChooseColor(q))
        return;
    const TColor c = FromQColor(q);
    FSwatch->SetColor(c);
    FEdit->setText(QString::fromStdString(IntToHexText(c)));
    FDialogColor = c;
    if (QObject* obj = Target()) {
        FColor.Set(obj, c);
        Applied();
    }
}

// --- TFontRow

TFontRow::TFontRow(const QString& Caption, TAccessor<TElementFont> Font)
    : FLabel(NewLabel(10, 10, 130, 20, Caption)),
      FNameEdit(NewEdit(140, 7, 90, 20, QStringLiteral("Input1"))),
      FSizeEdit(NewEdit(235, 7, 35, 20, QStringLiteral("Input2"))),
      FSwatch(new TColorSwatch(this)),
      FButton(NewArrowButton(332, 7, 28, 28)),
      FFontAcc(std::move(Font)) {
    FSwatch->setGeometry(275, 8, 52, 26);
    FSwatch->show();
    QObject::connect(FNameEdit, &QLineEdit::editingFinished, this, [this] { EditDone(); });
    QObject::connect(FSizeEdit, &QLineEdit::editingFinished, this, [this] { EditDone(); });
    QObject::connect(FSwatch, &TColorSwatch::Clicked, this, [this] { ChooseColor(); });
    QObject::connect(FButton, &QToolButton::clicked, this, [this] { ChooseFont(); });
}

void TFontRow::Refresh(QObject* Obj) {
    TElementFont f;
    FFontAcc.Get(Obj, f);
    FNameEdit->setText(f.Name);
    FSizeEdit->setText(QString::number(f.Size));
    FSwatch->SetColor(f.Color);
    FFont = f;
}

void TFontRow::EditDone() {
    TElementFont f = FFont;
    f.Name = FNameEdit->text();
    bool ok = false;
    const int size = DigitsToInt(FSizeEdit->text().toStdString(), ok);
    if (ok)
        f.Size = size;
    else
        FSizeEdit->setText(QString::number(f.Size));
    FFont = f;
    Store();
}

void TFontRow::ChooseFont() {
    TElementFont f = FFont;
    if (!Host() || !Host()->ChooseFont(f))
        return;
    if (f.Name.isEmpty())
        f.Name = QStringLiteral("default");
    FNameEdit->setText(f.Name);
    FSizeEdit->setText(QString::number(f.Size));
    FSwatch->SetColor(f.Color);
    FFont = f;
    Store();
}

void TFontRow::ChooseColor() {
    QColor q = ToQColor(FFont.Color);
    if (!Host() || !Host()->ChooseColor(q))
        return;
    FFont.Color = FromQColor(q);
    FSwatch->SetColor(FFont.Color);
    Store();
}

void TFontRow::Store() {
    if (QObject* obj = Target()) {
        FFontAcc.Set(obj, FFont);
        Applied();
    }
}
