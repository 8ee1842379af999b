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
class TTextField : public TPropertyRow {
public:
    TTextField(const QString& Caption, TAccessor<QString> Text);
    void Refresh(QObject* Obj) override;
    QLabel* Label() const { return FLabel; }
    QLineEdit* Edit() const { return FEdit; }

private:
    QLabel* FLabel;
    QLineEdit* FEdit;
    TAccessor<QString> FText;
};

// Caption, text edit and a check box (e.g. name and "show name").
class TTextChoiceField : public TPropertyRow {
public:
    TTextChoiceField(const QString& Caption, const QString& CheckCaption,
                        TAccessor<QString> Text, TAccessor<bool> Check);
    void Refresh(QObject* Obj) override;
    QLabel* Label() const { return FLabel; }
    QLineEdit* Edit() const { return FEdit; }
    QCheckBox* CheckBox() const { return FCheck; }

protected:
    QLabel* FLabel;
    QLineEdit* FEdit;
    QCheckBox* FCheck;
    TAccessor<QString> FText;
    TAccessor<bool> FChecked;
};

// A line under a source edit saying, as the user types, why the text does
// not compile (the lexer's or parser's words); empty while it does.
class TSourceHint {
public:
    TSourceHint(TPropertyRow* Row, QLineEdit* Edit, bool Output);
    void Update();
    QLabel* Label() const { return FLabel; }

private:
    TPropertyRow* FRow;
    QLineEdit* FEdit;
    QLabel* FLabel;
    bool FOutput;
};

// The input formula with "show" check box, light blue.
class TInputChoiceField : public TTextChoiceField {
public:
    TInputChoiceField(TAccessor<QString> Text, TAccessor<bool> Check, bool Output = false);
    void Refresh(QObject* Obj) override;
    QLabel* Sign() const { return FSign; }
    QLabel* Hint() const { return FHint.Label(); }

protected:
    QLabel* FSign;
    TSourceHint FHint;
};

// The output channel with "show" check box, light green.
class TOutputChoiceField : public TInputChoiceField {
public:
    TOutputChoiceField(TAccessor<QString> Text, TAccessor<bool> Check);
};

// Text input channel without check box, light blue.
class TInputField : public TPropertyRow {
public:
    explicit TInputField(TAccessor<QString> Text, bool Output = false);
    void Refresh(QObject* Obj) override;
    QLabel* Label() const { return FLabel; }
    QLabel* Sign() const { return FSign; }
    QLineEdit* Edit() const { return FEdit; }
    QLabel* Hint() const { return FHint.Label(); }

protected:
    QLabel* FLabel;
    QLabel* FSign;
    QLineEdit* FEdit;
    TAccessor<QString> FText;
    TSourceHint FHint;
};

// Output channel without check box, light green.
class TOutputField : public TInputField {
public:
    explicit TOutputField(TAccessor<QString> Text);
};

// Caption and a check box.
class TChoiceField : public TPropertyRow {
public:
    TChoiceField(const QString& Caption, const QString& CheckCaption, TAccessor<bool> Check);
    void Refresh(QObject* Obj) override;
    // Passes the check state to the setter.
    void Apply();
    QLabel* Label() const { return FLabel; }
    QCheckBox* CheckBox() const { return FCheck; }

private:
    QLabel* FLabel;
    QCheckBox* FCheck;
    TAccessor<bool> FChecked;
};

// Caption and a drop-down list of fixed items; indexed. The setter gets the
// position of the chosen item.
class TChoiceBox : public TPropertyRow {
public:
    TChoiceBox(const QString& Caption, const QStringList& Items, TAccessor<int> ItemIndex);
    void Refresh(QObject* Obj) override;
    QLabel* Label() const { return FLabel; }
    QComboBox* ComboBox() const { return FCombo; }

private:
    QLabel* FLabel;
    QComboBox* FCombo;
    TAccessor<int> FItemIndex;
};

// Caption, file name edit and a button that asks for a file to write;
// indexed. A chosen file inside the project folder is stored by its bare
// name.
class TFileField : public TPropertyRow {
public:
    TFileField(const QString& Caption, TAccessor<QString> Name);
    void Refresh(QObject* Obj) override;
    // What the button does: ask, then store the name.
    void ChooseFile();
    QLabel* Label() const { return FLabel; }
    QLineEdit* Edit() const { return FEdit; }
    QToolButton* Button() const { return FButton; }

protected:
    virtual bool RunDialog(const QString& StartFolder, QString& Name);

private:
    QLabel* FLabel;
    QLineEdit* FEdit;
    QToolButton* FButton;
    TAccessor<QString> FName;
    QString FWorkingFolder;
};

// As the file row, but asks for an existing picture.
class TPictureFileField : public TFileField {
public:
    using TFileField::TFileField;

protected:
    bool RunDialog(const QString& StartFolder, QString& Name) override;
};
