#pragma once

#include "Accessor.h"
#include "PropertyRow.h"

#include <QString>
#include <QStringList>

class QComboBox;

// Rows for texts, check boxes, choices and file names. Texts go to the
// setter unchanged when editing is done (Enter or focus loss); the object
// decides what it keeps.

// Caption and one text edit; indexed.
class TextField : public PropertyRow {
public:
    TextField(const QString& caption, Accessor<QString> text);
    void refresh(QObject* obj) override;
    QLabel* label() const { return fLabel; }
    QLineEdit* edit() const { return fEdit; }

private:
    QLabel* fLabel;
    QLineEdit* fEdit;
    Accessor<QString> fText;
};

// Caption, text edit and a check box (e.g. name and "show name").
class TextChoiceField : public PropertyRow {
public:
    TextChoiceField(const QString& caption, const QString& checkCaption,
                        Accessor<QString> text, Accessor<bool> check);
    void refresh(QObject* obj) override;
    QLabel* label() const { return fLabel; }
    QLineEdit* edit() const { return fEdit; }
    QCheckBox* checkBox() const { return fCheck; }

protected:
    QLabel* fLabel;
    QLineEdit* fEdit;
    QCheckBox* fCheck;
    Accessor<QString> fText;
    Accessor<bool> fChecked;
};

// A line under a source edit saying, as the user types, why the text does
// not compile (the lexer's or parser's words); empty while it does.
class SourceHint {
public:
    SourceHint(PropertyRow* Row, QLineEdit* edit, bool output);
    void updateText();
    QLabel* label() const { return fLabel; }

private:
    PropertyRow* fRow;
    QLineEdit* fEdit;
    QLabel* fLabel;
    bool fOutput;
};

// The input formula with "show" check box, light blue.
class InputChoiceField : public TextChoiceField {
public:
    InputChoiceField(Accessor<QString> text, Accessor<bool> check, bool output = false);
    void refresh(QObject* obj) override;
    QLabel* sign() const { return fSign; }
    QLabel* hint() const { return fHint.label(); }

protected:
    QLabel* fSign;
    SourceHint fHint;
};

// The output channel with "show" check box, light green.
class OutputChoiceField : public InputChoiceField {
public:
    OutputChoiceField(Accessor<QString> text, Accessor<bool> check);
};

// Text input channel without check box, light blue.
class InputField : public PropertyRow {
public:
    explicit InputField(Accessor<QString> text, bool output = false);
    void refresh(QObject* obj) override;
    QLabel* label() const { return fLabel; }
    QLabel* sign() const { return fSign; }
    QLineEdit* edit() const { return fEdit; }
    QLabel* hint() const { return fHint.label(); }

protected:
    QLabel* fLabel;
    QLabel* fSign;
    QLineEdit* fEdit;
    Accessor<QString> fText;
    SourceHint fHint;
};

// Output channel without check box, light green.
class OutputField : public InputField {
public:
    explicit OutputField(Accessor<QString> text);
};

// Caption and a check box.
class ChoiceField : public PropertyRow {
public:
    ChoiceField(const QString& caption, const QString& checkCaption, Accessor<bool> check);
    void refresh(QObject* obj) override;
    // Passes the check state to the setter.
    void apply();
    QLabel* label() const { return fLabel; }
    QCheckBox* checkBox() const { return fCheck; }

private:
    QLabel* fLabel;
    QCheckBox* fCheck;
    Accessor<bool> fChecked;
};

// Caption and a drop-down list of fixed items; indexed. The setter gets the
// position of the chosen item.
class ChoiceBox : public PropertyRow {
public:
    ChoiceBox(const QString& caption, const QStringList& items, Accessor<int> itemIndex);
    void refresh(QObject* obj) override;
    QLabel* label() const { return fLabel; }
    QComboBox* comboBox() const { return fCombo; }

private:
    QLabel* fLabel;
    QComboBox* fCombo;
    Accessor<int> fItemIndex;
};

// Caption, file name edit and a button that asks for a file to write;
// indexed. A chosen file inside the project folder is stored by its bare
// name.
class FileField : public PropertyRow {
public:
    FileField(const QString& caption, Accessor<QString> name);
    void refresh(QObject* obj) override;
    // What the button does: ask, then store the name.
    void chooseFile();
    QLabel* label() const { return fLabel; }
    QLineEdit* edit() const { return fEdit; }
    QToolButton* button() const { return fButton; }

protected:
    virtual bool runDialog(const QString& startFolder, QString& name);

private:
    QLabel* fLabel;
    QLineEdit* fEdit;
    QToolButton* fButton;
    Accessor<QString> fName;
    QString fWorkingFolder;
};

// As the file row, but asks for an existing picture.
class PictureFileField : public FileField {
public:
    using FileField::FileField;

protected:
    bool runDialog(const QString& startFolder, QString& name) override;
};
