#pragma once

#include "uAccessors.h"
#include "uColor.h"

#include <QString>
#include <QWidget>


class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;

// One row of a property listing. It places itself in the listing under
// construction (TPropertyEditor::CurrentListing) at left 0, top NextTop,
// 380 wide, and moves NextTop down by its height.
class TEEEintrag : public QWidget {
public:
    explicit TEEEintrag(int Height = 40);

    // Rows of array elements: shown only for objects that use the element.
    TInUse InUse;

    // Shows the object's values; rows without values show nothing.
    virtual void Refresh(QObject* Obj);

    // Gives the row a background of its own; clDefault takes the parent's.
    void SetColor(TColor C);
    TColor Color() const { return FColor; }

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
    // The object the editor is open on, null when there is none.
    static QObject* Target();

private:
    TColor FColor = clDefault;
};

// Bold caption, usually the instrument's name at the top of a listing.
class TEEETitel : public TEEEintrag {
public:
    explicit TEEETitel(const QString& Caption);
    QLabel* Label() const { return FLabel; }

private:
    QLabel* FLabel;
};

// Separator: a 1 pixel row with a silver line.
class TEEELinie : public TEEEintrag {
public:
    TEEELinie();
    QWidget* Line() const { return FLine; }

private:
    QWidget* FLine;
};

// Help text; the row takes the given height.
class TEEEBeschreibung : public TEEEintrag {
public:
    TEEEBeschreibung(int Height, const QString& Text);
    QPlainTextEdit* Memo() const { return FMemo; }

private:
    QPlainTextEdit* FMemo;
};
