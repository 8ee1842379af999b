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
class PropertyRow;
struct ElementFont;

// What a row asks of the listing it sits in: the object on show, the
// dialogs (which tests replace), and a word after it gave the object a
// value. The listing hands itself to each row it takes.
class RowHost {
public:
    virtual ~RowHost() = default;
    virtual QObject* target() const = 0;
    virtual void applied(const PropertyRow* row) = 0;
    virtual bool chooseColor(QColor& inOut) = 0;
    virtual bool chooseFont(ElementFont& inOut) = 0;
    virtual bool chooseSaveFile(const QString& startFolder, QString& name) = 0;
    virtual bool choosePicture(const QString& startFolder, QString& name) = 0;
    // The open project's folder with its trailing separator, or "".
    virtual QString projectFolder() const = 0;
};

// One row of a property listing, 380 wide. The listing that takes it
// places it and becomes its host.
class PropertyRow : public QWidget {
public:
    explicit PropertyRow(int height = 40);

    // Rows of array elements: shown only for objects that use the element.
    InUse inUse;

    // Shows the object's values; rows without values show nothing.
    virtual void refresh(QObject* obj);

    // Gives the row a background of its own; clDefault takes the parent's.
    void setColor(Color C);
    Color color() const { return color_; }

    void setHost(RowHost* host) { host_ = host; }
    RowHost* host() const { return host_; }
    // The object the editor is open on, null when there is none.
    QObject* target() const { return host_ ? host_->target() : nullptr; }

protected:
    // Controls are shown explicitly so they appear even when the row is
    // created inside a box that is already on screen.
    QLabel* newLabel(int L, int T, int W, int H, const QString& text);
    QLineEdit* newEdit(int L, int T, int W, int H, const QString& text);
    QCheckBox* newCheckBox(int L, int T, int W, int H, const QString& text);
    QToolButton* newArrowButton(int L, int T, int W, int H);

    // After this row gave a value to the object: the other rows show what
    // the object made of it, and the rows its values call for show.
    void applied() const;

private:
    Color color_ = clDefault;
    RowHost* host_ = nullptr;
};

// Bold caption, usually the instrument's name at the top of a listing.
class TitleRow : public PropertyRow {
public:
    explicit TitleRow(const QString& caption);
    QLabel* label() const { return label_; }

private:
    QLabel* label_;
};

// Separator: a 1 pixel row with a silver line.
class LineRow : public PropertyRow {
public:
    LineRow();
    QWidget* line() const { return line_; }

private:
    QWidget* line_;
};

// Help text; the row takes the given height.
class DescriptionRow : public PropertyRow {
public:
    DescriptionRow(int height, const QString& text);
    QPlainTextEdit* memo() const { return memo_; }

private:
    QPlainTextEdit* memo_;
};
