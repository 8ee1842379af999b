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
    QLabel* label() const { return label_; }
    QLineEdit* edit() const { return edit_; }

private:
    QLabel* label_;
    QLineEdit* edit_;
    Accessor<QString> text_;
};

// Caption, text edit and a check box (e.g. name and "show name").
class TextChoiceField : public PropertyRow {
public:
    TextChoiceField(const QString& caption, const QString& checkCaption,
                        Accessor<QString> text, Accessor<bool> check);
    void refresh(QObject* obj) override;
    QLabel* label() const { return label_; }
    QLineEdit* edit() const { return edit_; }
    QCheckBox* checkBox() const { return check_; }

protected:
    QLabel* label_;
    QLineEdit* edit_;
    QCheckBox* check_;
    Accessor<QString> text_;
    Accessor<bool> checked_;
};

// A line under a source edit saying, as the user types, why the text does
// not compile (the lexer's or parser's words); empty while it does.
class SourceHint {
public:
    SourceHint(PropertyRow* row, QLineEdit* edit, bool output);
    void updateText();
    QLabel* label() const { return label_; }

private:
    PropertyRow* row_;
    QLineEdit* edit_;
    QLabel* label_;
    bool output_;
};

// The input formula with "show" check box, light blue.
class InputChoiceField : public TextChoiceField {
public:
    InputChoiceField(Accessor<QString> text, Accessor<bool> check, bool output = false);
    void refresh(QObject* obj) override;
    QLabel* sign() const { return sign_; }
    QLabel* hint() const { return hint_.label(); }

protected:
    QLabel* sign_;
    SourceHint hint_;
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
    QLabel* label() const { return label_; }
    QLabel* sign() const { return sign_; }
    QLineEdit* edit() const { return edit_; }
    QLabel* hint() const { return hint_.label(); }

protected:
    QLabel* label_;
    QLabel* sign_;
    QLineEdit* edit_;
    Accessor<QString> text_;
    SourceHint hint_;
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
    QLabel* label() const { return label_; }
    QCheckBox* checkBox() const { return check_; }

private:
    QLabel* label_;
    QCheckBox* check_;
    Accessor<bool> checked_;
};

// Caption and a drop-down list of fixed items; indexed. The setter gets the
// position of the chosen item.
class ChoiceBox : public PropertyRow {
public:
    ChoiceBox(const QString& caption, const QStringList& items, Accessor<int> itemIndex);
    void refresh(QObject* obj) override;
    QLabel* label() const { return label_; }
    QComboBox* comboBox() const { return combo_; }

private:
    QLabel* label_;
    QComboBox* combo_;
    Accessor<int> itemIndex_;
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
    QLabel* label() const { return label_; }
    QLineEdit* edit() const { return edit_; }
    QToolButton* button() const { return button_; }

protected:
    virtual bool runDialog(const QString& startFolder, QString& name);

private:
    QLabel* label_;
    QLineEdit* edit_;
    QToolButton* button_;
    Accessor<QString> name_;
    QString workingFolder_;
};

// As the file row, but asks for an existing picture.
class PictureFileField : public FileField {
public:
    using FileField::FileField;

protected:
    bool runDialog(const QString& startFolder, QString& name) override;
};
