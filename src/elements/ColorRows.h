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
class TColorSwatch : public QWidget {
    Q_OBJECT
public:
    explicit TColorSwatch(QWidget* Parent);
    // clDefault is painted black.
    void SetColor(TColor C);
    QColor FillColor() const { return FFill; }

signals:
    void Clicked();

protected:
    void paintEvent(QPaintEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;

private:
    QColor FFill = Qt::white;
};

// Caption, colour as "$" and eight hex digits, swatch and dialog button;
// indexed. Typed text may also be decimal or signed.
class TColorRow : public TPropertyRow {
public:
    TColorRow(const QString& Caption, TAccessor<TColor> Color);
    void Refresh(QObject* Obj) override;
    // What swatch and button do: ask for a colour, then store it.
    void ChooseColor();
    QLabel* Label() const { return FLabel; }
    QLineEdit* Edit() const { return FEdit; }
    TColorSwatch* Swatch() const { return FSwatch; }
    QToolButton* Button() const { return FButton; }

private:
    void EditDone();

    QLabel* FLabel;
    QLineEdit* FEdit;
    TColorSwatch* FSwatch;
    QToolButton* FButton;
    TAccessor<TColor> FColor;
    // The colour the dialog opens on.
    TColor FDialogColor = clBlack;
};

// Caption, font name and size edits, colour swatch and a font dialog
// button. Every change passes the whole font to the setter.
class TFontRow : public TPropertyRow {
public:
    TFontRow(const QString& Caption, TAccessor<TElementFont> Font);
    void Refresh(QObject* Obj) override;
    // The button: ask for a font, then store it.
    void ChooseFont();
    // The swatch: ask for the font colour, then store the font.
    void ChooseColor();
    QLabel* Label() const { return FLabel; }
    QLineEdit* NameEdit() const { return FNameEdit; }
    QLineEdit* SizeEdit() const { return FSizeEdit; }
    TColorSwatch* Swatch() const { return FSwatch; }
    QToolButton* Button() const { return FButton; }

private:
    void EditDone();
    void Store();

    QLabel* FLabel;
    QLineEdit* FNameEdit;
    QLineEdit* FSizeEdit;
    TColorSwatch* FSwatch;
    QToolButton* FButton;
    TAccessor<TElementFont> FFontAcc;
    // The font the dialogs start from and every edit builds on.
    TElementFont FFont;
};
