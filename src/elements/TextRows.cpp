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
inline constexpr TColor InputRowColor = 0xFEEDDC;
inline constexpr TColor OutputRowColor = 0xDCFEDF;
} // namespace

// --- TTextField

TTextField::TTextField(const QString& Caption, TAccessor<QString> Text)
    : FLabel(NewLabel(10, 10, 130, 20, Caption)),
      FEdit(NewEdit(140, 7, 220, 20, QStringLiteral("Input"))),
      FText(std::move(Text)) {
    QObject::connect(FEdit, &QLineEdit::editingFinished, this, [this] {
        if (QObject* obj = Target()) {
            FText.Set(obj, FEdit->text());
            Applied();
        }
    });
}

void TTextField::Refresh(QObject* Obj) {
    QString text;
    FText.Get(Obj, text);
    FEdit->setText(text);
}

// --- TTextChoiceField

TTextChoiceField::TTextChoiceField(const QString& Caption, const QString& CheckCaption,
                                         TAccessor<QString> Text, TAccessor<bool> Check)
    : FLabel(NewLabel(10, 10, 130, 20, Caption)),
      FEdit(NewEdit(140, 7, 145, 20, QStringLiteral("Input"))),
      FCheck(NewCheckBox(292, 9, 74, 20, CheckCaption)),
      FText(std::move(Text)),
      FChecked(std::move(Check)) {
    QObject::connect(FEdit, &QLineEdit::editingFinished, this, [this] {
        if (QObject* obj = Target()) {
            FText.Set(obj, FEdit->text());
            Applied();
        }
    });
    // clicked, not toggled: Refresh setting the box must not call the setter.
    QObject::connect(FCheck, &QCheckBox::clicked, this, [this](bool Checked) {
        if (QObject* obj = Target()) {
            FChecked.Set(obj, Checked);
            Applied();
        }
    });
}

void TTextChoiceField::Refresh(QObject* Obj) {
    QString text;
    FText.Get(Obj, text);
    FEdit->setText(text);
    bool checked = false;
    FChecked.Get(Obj, checked);
    FCheck->setChecked(checked);
}

// --- TSourceHint

TSourceHint::TSourceHint(TPropertyRow* Row, QLineEdit* Edit, bool Output)
    : FRow(Row), FEdit(Edit), FLabel(new QLabel(Row)), FOutput(Output) {
    // In the row's free strip under the edit, so no row moves.
    FLabel->setGeometry(10, 27, 360, 13);
    QFont f = FLabel->font();
    f.setPixelSize(11);
    FLabel->setFont(f);
    QPalette pal = FLabel->palette();
    pal.setColor(QPalette::WindowText, QColor(0xB0, 0x00, 0x00));
    FLabel->setPalette(pal);
    FLabel->hide();
    QObject::connect(Edit, &QLineEdit::textChanged, FLabel, [this] { Update(); });
}

void TSourceHint::Update() {
    int kind = SourceFormula;
    if (FOutput)
        kind = SourceOutput;
    else if (QObject* obj = FRow->Target())
        if (const QVariant k = obj->property("SourceKind"); k.isValid())
            kind = k.toInt();
    const QByteArray text = FEdit->text().toUtf8();
    const QString message = QString::fromStdString(SourceMessage(
        std::string_view(text.constData(), static_cast<std::size_t>(text.size())), kind));
    FLabel->setText(message);
    FLabel->setToolTip(message);
    FLabel->setVisible(!message.isEmpty());
}

TInputChoiceField::TInputChoiceField(TAccessor<QString> Text, TAccessor<bool> Check,
                                         bool Output)
    : TTextChoiceField(QStringLiteral("Eingang"), QStringLiteral("Zeigen"), std::move(Text),
                          std::move(Check)),
      FSign(NewLabel(127, 10, 12, 20, QStringLiteral("="))), FHint(this, FEdit, Output) {
    SetColor(InputRowColor);
}

void TInputChoiceField::Refresh(QObject* Obj) {
    TTextChoiceField::Refresh(Obj);
    FHint.Update();
}

TOutputChoiceField::TOutputChoiceField(TAccessor<QString> Text, TAccessor<bool> Check)
    : TInputChoiceField(std::move(Text), std::move(Check), true) {
    FLabel->setText(QStringLiteral("Signalausgang"));
    FSign->setText(QStringLiteral("=>"));
    FSign->setGeometry(118, 10, 21, 20);
    SetColor(OutputRowColor);
}

// --- TInputField

TInputField::TInputField(TAccessor<QString> Text, bool Output)
    : FLabel(NewLabel(10, 10, 130, 20, QStringLiteral("Signaleingang"))),
      FSign(NewLabel(127, 10, 12, 20, QStringLiteral("="))),
      FEdit(NewEdit(140, 7, 220, 20, QStringLiteral("Input"))),
      FText(std::move(Text)), FHint(this, FEdit, Output) {
    SetColor(InputRowColor);
    QObject::connect(FEdit, &QLineEdit::editingFinished, this, [this] {
        if (QObject* obj = Target()) {
            FText.Set(obj, FEdit->text());
            Applied();
        }
    });
}

void TInputField::Refresh(QObject* Obj) {
    QString text;
    FText.Get(Obj, text);
    FEdit->setText(text);
    FHint.Update();
}

TOutputField::TOutputField(TAccessor<QString> Text) : TInputField(std::move(Text), true) {
    FLabel->setText(QStringLiteral("Ausgang"));
    FSign->setText(QStringLiteral("=>"));
    FSign->setGeometry(118, 10, 21, 20);
    SetColor(OutputRowColor);
}

// --- TChoiceField

TChoiceField::TChoiceField(const QString& Caption, const QString& CheckCaption,
                                 TAccessor<bool> Check)
    : FLabel(NewLabel(10, 10, 140, 20, Caption)),
      FCheck(NewCheckBox(152, 9, 208, 20, CheckCaption)),
      FChecked(std::move(Check)) {
    QObject::connect(FCheck, &QCheckBox::clicked, this, [this] { Apply(); });
}

void TChoiceField::Refresh(QObject* Obj) {
    bool checked = false;
    FChecked.Get(Obj, checked);
    FCheck->setChecked(checked);
}

void TChoiceField::Apply() {
    if (QObject* obj = Target()) {
        FChecked.Set(obj, FCheck->isChecked());
        Applied();
    }
}

// --- TChoiceBox

TChoiceBox::TChoiceBox(const QString& Caption, const QStringList& Items,
                               TAccessor<int> ItemIndex)
    : FLabel(NewLabel(10, 10, 130, 20, Caption)),
      FCombo(new QComboBox(this)),
      FItemIndex(std::move(ItemIndex)) {
    FCombo->setGeometry(140, 6, 220, 20);
    FCombo->addItems(Items);
    FCombo->show();
    QObject::connect(FCombo, &QComboBox::currentIndexChanged, this, [this](int I) {
        QObject* obj = Target();
        if (!obj || I < 0)
            return;
        FItemIndex.Set(obj, I);
        Applied();
    });
}

void TChoiceBox::Refresh(QObject* Obj) {
    int index = -1;
    FItemIndex.Get(Obj, index);
    // Showing the value is no change of the selection.
    const QSignalBlocker block(FCombo);
    FCombo->setCurrentIndex(index >= 0 && index < FCombo->count() ? index : -1);
}

// --- TFileField, TPictureFileField

TFileField::TFileField(const QString& Caption, TAccessor<QString> Name)
    : FLabel(NewLabel(10, 10, 130, 20, Caption)),
      FEdit(NewEdit(140, 7, 187, 20, QStringLiteral("Input"))),
      FButton(NewArrowButton(332, 7, 28, 28)),
      FName(std::move(Name)),
      FWorkingFolder(QDir::currentPath()) {
    QObject::connect(FEdit, &QLineEdit::editingFinished, this, [this] {
        if (QObject* obj = Target()) {
            FName.Set(obj, FEdit->text());
            Applied();
        }
    });
    QObject::connect(FButton, &QToolButton::clicked, this, [this] { ChooseFile(); });
}

void TFileField::Refresh(QObject* Obj) {
    QString name;
    FName.Get(Obj, name);
    FEdit->setText(name);
}

void TFileField::ChooseFile() {
    const QString projectFolder = Host() ? Host()->ProjectFolder() : QString();
    QString name;
    if (!RunDialog(projectFolder.isEmpty() ? FWorkingFolder : projectFolder, name))
        return;
    name = MakeRelative(name, projectFolder);
    FEdit->setText(name);
    if (QObject* obj = Target()) {
        FName.Set(obj, name);
        Applied();
    }
}

bool TFileField::RunDialog(const QString& StartFolder, QString& Name) {
    return Host() && Host()->ChooseSaveFile(StartFolder, Name);
}

bool TPictureFileField::RunDialog(const QString& StartFolder, QString& Name) {
    return Host() && Host()->ChoosePicture(StartFolder, Name);
}
