#pragma once

#include "Dialogs.h"

#include <QDialog>
#include <QDialogButtonBox>

class QAbstractButton;
class QLabel;
class QPushButton;

// The program's message box, titled "Telorix": an icon for its kind and the
// text, wrapped at a width that fits it (a long file name gets the room it
// needs, up to the screen), so no line is ever cut.
class MessageDialog : public QDialog {
    Q_OBJECT
public:
    MessageDialog(MessageKind kind, const QString& text, QWidget* parent = nullptr);

    QPushButton* addButton(const QString& caption, QDialogButtonBox::ButtonRole role);
    void setDefaultButton(QPushButton* button);
    // Runs the box (with an "OK" button when none was added); the button
    // the user chose, null when the box was closed otherwise.
    QAbstractButton* ask();

    MessageKind kind() const { return kind_; }
    QLabel* textLabel() const { return text_; }
    // Whether every line of the text shows whole in the label.
    bool showsWholeText() const;

private:
    void fitText();

    MessageKind kind_;
    QLabel* text_;
    QDialogButtonBox* buttons_;
    QAbstractButton* clicked_ = nullptr;
};

// A box with an "OK" button, run modally.
void showMessageBox(QWidget* parent, MessageKind kind, const QString& text);
