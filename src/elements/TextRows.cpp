/*
 * Builds the property rows for texts, check boxes, choices and file names, which share one cycle:
 * refresh reads the object's value through the getter into the widgets, and a finished edit or a
 * click sends the widget's value through the setter, followed by applied(). target() is asked at
 * the moment of the signal, and without an object nothing is stored. The handlers use signals that
 * setting a value from code does not raise, or refresh blocks them, so showing a value never
 * writes it back. Formula rows add a SourceHint that follows the text while it is typed, before
 * the setter gets it.
 */
#include "TextRows.h"

#include "FilePaths.h"
#include "CompiledSource.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolButton>

namespace {
inline constexpr Color inputRowColor = 0xFEEDDC;
inline constexpr Color outputRowColor = 0xDCFEDF;
} // namespace

// --- TextField

TextField::TextField(const QString& caption, Accessor<QString> text)
    : label_(newLabel(10, 10, 130, 20, caption)),
      edit_(newEdit(140, 7, 220, 20, QStringLiteral("Input"))),
      text_(std::move(text)) {
    QObject::connect(edit_, &QLineEdit::editingFinished, this, [this] {
        if (QObject* obj = target()) {
            text_.set(obj, edit_->text());
            applied();
        }
    });
}

void TextField::refresh(QObject* obj) {
    QString text;
    text_.get(obj, text);
    edit_->setText(text);
}

// --- TextChoiceField

TextChoiceField::TextChoiceField(const QString& caption, const QString& checkCaption,
                                         Accessor<QString> text, Accessor<bool> check)
    : label_(newLabel(10, 10, 130, 20, caption)),
      edit_(newEdit(140, 7, 145, 20, QStringLiteral("Input"))),
      check_(newCheckBox(292, 9, 74, 20, checkCaption)),
      text_(std::move(text)),
      checked_(std::move(check)) {
    // Text and box are stored separately: finishing the edit does not touch the check state, and a
    // click on the box does not send a text still being typed.
    QObject::connect(edit_, &QLineEdit::editingFinished, this, [this] {
        if (QObject* obj = target()) {
            text_.set(obj, edit_->text());
            applied();
        }
    });
    // clicked, not toggled: Refresh setting the box must not call the setter.
    QObject::connect(check_, &QCheckBox::clicked, this, [this](bool checked) {
        if (QObject* obj = target()) {
            checked_.set(obj, checked);
            applied();
        }
    });
}

void TextChoiceField::refresh(QObject* obj) {
    QString text;
    text_.get(obj, text);
    edit_->setText(text);
    bool checked = false;
    checked_.get(obj, checked);
    check_->setChecked(checked);
}

// --- SourceHint

SourceHint::SourceHint(PropertyRow* row, QLineEdit* edit, bool output)
    : row_(row), edit_(edit), label_(new QLabel(row)), output_(output) {
    // In the row's free strip under the edit, so no row moves.
    label_->setGeometry(10, 27, 360, 13);
    // 11 pixels, so that a line of text fits the label's height of 13.
    QFont f = label_->font();
    f.setPixelSize(11);
    label_->setFont(f);
    QPalette pal = label_->palette();
    pal.setColor(QPalette::WindowText, QColor(0xB0, 0x00, 0x00));
    label_->setPalette(pal);
    label_->hide();
    // textChanged comes with every keystroke and also when refresh sets a different text. The
    // lambda captures this, so a hint must stay where it was constructed and not be copied or
    // moved.
    QObject::connect(edit, &QLineEdit::textChanged, label_, [this] { updateText(); });
}

// The kind decides how the text is judged. An output row always uses SourceOutput; otherwise the
// object's SourceKind property counts, and SourceFormula stands in when there is no object or no
// such property.
void SourceHint::updateText() {
    int kind = SourceFormula;
    if (output_)
        kind = SourceOutput;
    else if (QObject* obj = row_->target())
        if (const QVariant k = obj->property("SourceKind"); k.isValid())
            kind = k.toInt();
    // The string_view below points into this buffer, so it must live until sourceMessage has
    // returned.
    const QByteArray text = edit_->text().toUtf8();
    const QString message = QString::fromStdString(sourceMessage(
        std::string_view(text.constData(), static_cast<std::size_t>(text.size())), kind));
    label_->setText(message);
    label_->setToolTip(message);
    label_->setVisible(!message.isEmpty());
}

// edit_ belongs to the base class, which is constructed first, so hint_ can connect to it here.
InputChoiceField::InputChoiceField(Accessor<QString> text, Accessor<bool> check, bool output)
    : TextChoiceField(QCoreApplication::translate("PropertyRow", "Eingang"),
                      QCoreApplication::translate("PropertyRow", "Zeigen"), std::move(text),
                      std::move(check)),
      sign_(newLabel(127, 10, 12, 20, QStringLiteral("="))), hint_(this, edit_, output) {
    setColor(inputRowColor);
}

void InputChoiceField::refresh(QObject* obj) {
    TextChoiceField::refresh(obj);
    // Needed although setText can trigger the hint itself: when the new object has the same text,
    // textChanged stays silent, yet its SourceKind may differ.
    hint_.updateText();
}

OutputChoiceField::OutputChoiceField(Accessor<QString> text, Accessor<bool> check)
    : InputChoiceField(std::move(text), std::move(check), true) {
    label_->setText(QCoreApplication::translate("PropertyRow", "Signalausgang"));
    sign_->setText(QStringLiteral("=>"));
    // The longer sign grows to the left: 118 + 21 gives the same right edge, 139, as the base's
    // 127 + 12, just before the edit at 140.
    sign_->setGeometry(118, 10, 21, 20);
    // Replaces the input colour the base constructor has set.
    setColor(outputRowColor);
}

// --- InputField

InputField::InputField(Accessor<QString> text, bool output)
    : label_(
          newLabel(10, 10, 130, 20, QCoreApplication::translate("PropertyRow", "Signaleingang"))),
      sign_(newLabel(127, 10, 12, 20, QStringLiteral("="))),
      edit_(newEdit(140, 7, 220, 20, QStringLiteral("Input"))), text_(std::move(text)),
      hint_(this, edit_, output) {
    setColor(inputRowColor);
    QObject::connect(edit_, &QLineEdit::editingFinished, this, [this] {
        if (QObject* obj = target()) {
            text_.set(obj, edit_->text());
            applied();
        }
    });
}

void InputField::refresh(QObject* obj) {
    QString text;
    text_.get(obj, text);
    edit_->setText(text);
    // Covers an object with the same text but another SourceKind, for which textChanged is not
    // raised.
    hint_.updateText();
}

OutputField::OutputField(Accessor<QString> text) : InputField(std::move(text), true) {
    label_->setText(QCoreApplication::translate("PropertyRow", "Ausgang"));
    sign_->setText(QStringLiteral("=>"));
    sign_->setGeometry(118, 10, 21, 20);
    setColor(outputRowColor);
}

// --- ChoiceField

ChoiceField::ChoiceField(const QString& caption, const QString& checkCaption,
                                 Accessor<bool> check)
    : label_(newLabel(10, 10, 140, 20, caption)),
      check_(newCheckBox(152, 9, 208, 20, checkCaption)),
      checked_(std::move(check)) {
    QObject::connect(check_, &QCheckBox::clicked, this, [this] { apply(); });
}

void ChoiceField::refresh(QObject* obj) {
    bool checked = false;
    checked_.get(obj, checked);
    check_->setChecked(checked);
}

// Reads the box itself instead of taking a state, so code can set the box and then call this;
// setChecked alone does not raise clicked.
void ChoiceField::apply() {
    if (QObject* obj = target()) {
        checked_.set(obj, check_->isChecked());
        applied();
    }
}

// --- ChoiceBox

ChoiceBox::ChoiceBox(const QString& caption, const QStringList& items,
                               Accessor<int> itemIndex)
    : label_(newLabel(10, 10, 130, 20, caption)),
      combo_(new QComboBox(this)),
      itemIndex_(std::move(itemIndex)) {
    combo_->setGeometry(140, 6, 220, 20);
    // Filling an empty combo box selects its first item. The connection is made afterwards, so
    // this change does not reach the setter.
    combo_->addItems(items);
    combo_->show();
    QObject::connect(combo_, &QComboBox::currentIndexChanged, this, [this](int I) {
        QObject* obj = target();
        // A negative index means that nothing is selected, which is no position to store.
        if (!obj || I < 0)
            return;
        itemIndex_.set(obj, I);
        applied();
    });
}

void ChoiceBox::refresh(QObject* obj) {
    int index = -1;
    itemIndex_.get(obj, index);
    // Showing the value is no change of the selection.
    const QSignalBlocker block(combo_);
    // A value outside the list shows an empty selection: with three items, 2 selects the last one,
    // while 3 and -1 both give -1.
    combo_->setCurrentIndex(index >= 0 && index < combo_->count() ? index : -1);
}

// --- FileField, PictureFileField

FileField::FileField(const QString& caption, Accessor<QString> name)
    : label_(newLabel(10, 10, 130, 20, caption)),
      edit_(newEdit(140, 7, 187, 20, QStringLiteral("Input"))),
      button_(newArrowButton(332, 7, 28, 28)),
      name_(std::move(name)),
      workingFolder_(QDir::currentPath()) {
    QObject::connect(edit_, &QLineEdit::editingFinished, this, [this] {
        if (QObject* obj = target()) {
            name_.set(obj, edit_->text());
            applied();
        }
    });
    QObject::connect(button_, &QToolButton::clicked, this, [this] { chooseFile(); });
}

void FileField::refresh(QObject* obj) {
    QString name;
    name_.get(obj, name);
    edit_->setText(name);
}

void FileField::chooseFile() {
    // The dialog starts in the project folder or, without a host or a project folder, in the
    // directory that was current when the row was constructed.
    const QString projectFolder = host() ? host()->projectFolder() : QString();
    QString name;
    if (!runDialog(projectFolder.isEmpty() ? workingFolder_ : projectFolder, name))
        return;
    name = makeRelative(name, projectFolder);
    // setText does not raise editingFinished, so the name has to be stored explicitly below.
    edit_->setText(name);
    if (QObject* obj = target()) {
        name_.set(obj, name);
        applied();
    }
}

// Without a host this returns false like a cancelled dialog, and chooseFile then leaves edit and
// object unchanged.
bool FileField::runDialog(const QString& startFolder, QString& name) {
    return host() && host()->chooseSaveFile(startFolder, name);
}

// Replaces just the question; chooseFile still shortens, shows and stores the name.
bool PictureFileField::runDialog(const QString& startFolder, QString& name) {
    return host() && host()->choosePicture(startFolder, name);
}
