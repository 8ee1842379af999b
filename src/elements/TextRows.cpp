#include "TextRows.h"

#include "FilePaths.h"
#include "CompiledSource.h"

#include <QCheckBox>
#include <QComboBox>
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
    : fLabel(newLabel(10, 10, 130, 20, caption)),
      fEdit(newEdit(140, 7, 220, 20, QStringLiteral("Input"))),
      fText(std::move(text)) {
    QObject::connect(fEdit, &QLineEdit::editingFinished, this, [this] {
        if (QObject* obj = target()) {
            fText.set(obj, fEdit->text());
            applied();
        }
    });
}

void TextField::refresh(QObject* obj) {
    QString text;
    fText.get(obj, text);
    fEdit->setText(text);
}

// --- TextChoiceField

TextChoiceField::TextChoiceField(const QString& caption, const QString& checkCaption,
                                         Accessor<QString> text, Accessor<bool> check)
    : fLabel(newLabel(10, 10, 130, 20, caption)),
      fEdit(newEdit(140, 7, 145, 20, QStringLiteral("Input"))),
      fCheck(newCheckBox(292, 9, 74, 20, checkCaption)),
      fText(std::move(text)),
      fChecked(std::move(check)) {
    QObject::connect(fEdit, &QLineEdit::editingFinished, this, [this] {
        if (QObject* obj = target()) {
            fText.set(obj, fEdit->text());
            applied();
        }
    });
    // clicked, not toggled: Refresh setting the box must not call the setter.
    QObject::connect(fCheck, &QCheckBox::clicked, this, [this](bool checked) {
        if (QObject* obj = target()) {
            fChecked.set(obj, checked);
            applied();
        }
    });
}

void TextChoiceField::refresh(QObject* obj) {
    QString text;
    fText.get(obj, text);
    fEdit->setText(text);
    bool checked = false;
    fChecked.get(obj, checked);
    fCheck->setChecked(checked);
}

// --- SourceHint

SourceHint::SourceHint(PropertyRow* Row, QLineEdit* edit, bool output)
    : fRow(Row), fEdit(edit), fLabel(new QLabel(Row)), fOutput(output) {
    // In the row's free strip under the edit, so no row moves.
    fLabel->setGeometry(10, 27, 360, 13);
    QFont f = fLabel->font();
    f.setPixelSize(11);
    fLabel->setFont(f);
    QPalette pal = fLabel->palette();
    pal.setColor(QPalette::WindowText, QColor(0xB0, 0x00, 0x00));
    fLabel->setPalette(pal);
    fLabel->hide();
    QObject::connect(edit, &QLineEdit::textChanged, fLabel, [this] { updateText(); });
}

void SourceHint::updateText() {
    int kind = SourceFormula;
    if (fOutput)
        kind = SourceOutput;
    else if (QObject* obj = fRow->target())
        if (const QVariant k = obj->property("SourceKind"); k.isValid())
            kind = k.toInt();
    const QByteArray text = fEdit->text().toUtf8();
    const QString message = QString::fromStdString(sourceMessage(
        std::string_view(text.constData(), static_cast<std::size_t>(text.size())), kind));
    fLabel->setText(message);
    fLabel->setToolTip(message);
    fLabel->setVisible(!message.isEmpty());
}

InputChoiceField::InputChoiceField(Accessor<QString> text, Accessor<bool> check,
                                         bool output)
    : TextChoiceField(QStringLiteral("Eingang"), QStringLiteral("Zeigen"), std::move(text),
                          std::move(check)),
      fSign(newLabel(127, 10, 12, 20, QStringLiteral("="))), fHint(this, fEdit, output) {
    setColor(inputRowColor);
}

void InputChoiceField::refresh(QObject* obj) {
    TextChoiceField::refresh(obj);
    fHint.updateText();
}

OutputChoiceField::OutputChoiceField(Accessor<QString> text, Accessor<bool> check)
    : InputChoiceField(std::move(text), std::move(check), true) {
    fLabel->setText(QStringLiteral("Signalausgang"));
    fSign->setText(QStringLiteral("=>"));
    fSign->setGeometry(118, 10, 21, 20);
    setColor(outputRowColor);
}

// --- InputField

InputField::InputField(Accessor<QString> text, bool output)
    : fLabel(newLabel(10, 10, 130, 20, QStringLiteral("Signaleingang"))),
      fSign(newLabel(127, 10, 12, 20, QStringLiteral("="))),
      fEdit(newEdit(140, 7, 220, 20, QStringLiteral("Input"))),
      fText(std::move(text)), fHint(this, fEdit, output) {
    setColor(inputRowColor);
    QObject::connect(fEdit, &QLineEdit::editingFinished, this, [this] {
        if (QObject* obj = target()) {
            fText.set(obj, fEdit->text());
            applied();
        }
    });
}

void InputField::refresh(QObject* obj) {
    QString text;
    fText.get(obj, text);
    fEdit->setText(text);
    fHint.updateText();
}

OutputField::OutputField(Accessor<QString> text) : InputField(std::move(text), true) {
    fLabel->setText(QStringLiteral("Ausgang"));
    fSign->setText(QStringLiteral("=>"));
    fSign->setGeometry(118, 10, 21, 20);
    setColor(outputRowColor);
}

// --- ChoiceField

ChoiceField::ChoiceField(const QString& caption, const QString& checkCaption,
                                 Accessor<bool> check)
    : fLabel(newLabel(10, 10, 140, 20, caption)),
      fCheck(newCheckBox(152, 9, 208, 20, checkCaption)),
      fChecked(std::move(check)) {
    QObject::connect(fCheck, &QCheckBox::clicked, this, [this] { apply(); });
}

void ChoiceField::refresh(QObject* obj) {
    bool checked = false;
    fChecked.get(obj, checked);
    fCheck->setChecked(checked);
}

void ChoiceField::apply() {
    if (QObject* obj = target()) {
        fChecked.set(obj, fCheck->isChecked());
        applied();
    }
}

// --- ChoiceBox

ChoiceBox::ChoiceBox(const QString& caption, const QStringList& items,
                               Accessor<int> itemIndex)
    : fLabel(newLabel(10, 10, 130, 20, caption)),
      fCombo(new QComboBox(this)),
      fItemIndex(std::move(itemIndex)) {
    fCombo->setGeometry(140, 6, 220, 20);
    fCombo->addItems(items);
    fCombo->show();
    QObject::connect(fCombo, &QComboBox::currentIndexChanged, this, [this](int I) {
        QObject* obj = target();
        if (!obj || I < 0)
            return;
        fItemIndex.set(obj, I);
        applied();
    });
}

void ChoiceBox::refresh(QObject* obj) {
    int index = -1;
    fItemIndex.get(obj, index);
    // Showing the value is no change of the selection.
    const QSignalBlocker block(fCombo);
    fCombo->setCurrentIndex(index >= 0 && index < fCombo->count() ? index : -1);
}

// --- FileField, PictureFileField

FileField::FileField(const QString& caption, Accessor<QString> name)
    : fLabel(newLabel(10, 10, 130, 20, caption)),
      fEdit(newEdit(140, 7, 187, 20, QStringLiteral("Input"))),
      fButton(newArrowButton(332, 7, 28, 28)),
      fName(std::move(name)),
      fWorkingFolder(QDir::currentPath()) {
    QObject::connect(fEdit, &QLineEdit::editingFinished, this, [this] {
        if (QObject* obj = target()) {
            fName.set(obj, fEdit->text());
            applied();
        }
    });
    QObject::connect(fButton, &QToolButton::clicked, this, [this] { chooseFile(); });
}

void FileField::refresh(QObject* obj) {
    QString name;
    fName.get(obj, name);
    fEdit->setText(name);
}

void FileField::chooseFile() {
    const QString projectFolder = host() ? host()->projectFolder() : QString();
    QString name;
    if (!runDialog(projectFolder.isEmpty() ? fWorkingFolder : projectFolder, name))
        return;
    name = makeRelative(name, projectFolder);
    fEdit->setText(name);
    if (QObject* obj = target()) {
        fName.set(obj, name);
        applied();
    }
}

bool FileField::runDialog(const QString& startFolder, QString& name) {
    return host() && host()->chooseSaveFile(startFolder, name);
}

bool PictureFileField::runDialog(const QString& startFolder, QString& name) {
    return host() && host()->choosePicture(startFolder, name);
}
