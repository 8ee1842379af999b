#pragma once

#include "Accessor.h"
#include "Color.h"

#include <QString>
#include <QWidget>


class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;

class QColor;
class TPropertyRow;
struct TElementFont;

// What a row asks of the listing it sits in: the object on show, the
// dialogs (which tests replace), and a word after it gave the object a
// value. The listing hands itself to each row it takes.
class TRowHost {
public:
    virtual ~TRowHost() = default;
    virtual QObject* Target() const = 0;
    virtual void Applied(const TPropertyRow* Row) = 0;
    virtual bool ChooseColor(QColor& InOut) = 0;
    virtual bool ChooseFont(TElementFont& InOut) = 0;
    virtual bool ChooseSaveFile(const QString& StartFolder, QString& Name) = 0;
    virtual bool ChoosePicture(const QString& StartFolder, QString& Name) = 0;
    // The open project's folder with its trailing separator, or "".
    virtual QString ProjectFolder() const = 0;
};

// One row of a property listing, 380 wide. The listing that takes it
// places it and becomes its host.
class TPropertyRow : public QWidget {
public:
    explicit TPropertyRow(int Height = 40);

    // Rows of array elements: shown only for objects that use the element.
    TInUse InUse;

    // Shows the object's values; rows without values show nothing.
    virtual void Refresh(QObject* Obj);

    // Gives the row a background of its own; clDefault takes the parent's.
    void SetColor(TColor C);
    TColor Color() const { return FColor; }

    void SetHost(TRowHost* Host) { FHost = Host; }
    TRowHost* Host() const { return FHost; }
    // The object the editor is open on, null when there is none.
    QObject* Target() const { return FHost ? FHost->Target() : nullptr; }

protected:
    // Controls are shown explicitly so they appear even when the row is
    // created inside a box that is already on screen.
    QLabel* NewLabel(int L, int T, int W, int H, const QString& Text);
    QLineEdit* NewEdit(int L, int T, int W, int H, const QString& Text);
    QCheckBox* NewCheckBox(int L, int T, int W, int H, const QString& Text);
    QToolButton* NewArrowButton(int L, int T, int W, int H);

    // After this row gave a value to the object: the other rows show what
    // the object made of it, and the rows its values call for show.
    void Applied() const;

private:
    TColor FColor = clDefault;
    TRowHost* FHost = nullptr;
};

// Bold caption, usually the instrument's name at the top of a listing.
class TTitleRow : public TPropertyRow {
public:
    explicit TTitleRow(const QString& Caption);
    QLabel* Label() const { return FLabel; }

private:
    QLabel* FLabel;
};

// Separator: a 1 pixel row with a silver line.
class TLineRow : public TPropertyRow {
public:
    TLineRow();
    QWidget* Line() const { return FLine; }

private:
    QWidget* FLine;
};

// Help text; the row takes the given height.
class TDescriptionRow : public TPropertyRow {
public:
    TDescriptionRow(int Height, const QString& Text);
    QPlainTextEdit* Memo() const { return FMemo; }

private:
    QPlainTextEdit* FMemo;
};
