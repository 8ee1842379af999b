#include "WidgetDialogs.h"

#include "MessageBox.h"
#include "ElementFont.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>

namespace {

// Dialogs belong to the window the user works in.
QWidget* DialogParent() {
    return QApplication::activeWindow();
}

} // namespace

const TDialogs* DialogsOf(const QWidget* W) {
    if (!W) return nullptr;
    const auto* owner = dynamic_cast<const TDialogsOwner*>(W->window());
    return owner ? &owner->Dialogs() : nullptr;
}

void TWidgetDialogs::Message(const QString& Text) const {
    ShowMessageBox(DialogParent(), QMessageBox::Information, Text);
}

bool TWidgetDialogs::ChooseColor(QColor& InOut) const {
    const QColor chosen = QColorDialog::getColor(InOut, DialogParent());
    if (!chosen.isValid()) return false;
    InOut = chosen;
    return true;
}

bool TWidgetDialogs::ChooseFont(TElementFont& InOut) const {
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, InOut.ToQFont(), DialogParent());
    if (ok) InOut.FromQFont(chosen);
    return ok;
}

bool TWidgetDialogs::ChooseSaveFile(const QString& StartFolder, QString& Name) const {
    // The file is written later, by the instrument; asking here whether to
    // overwrite it would be premature.
    const QString chosen =
        QFileDialog::getSaveFileName(DialogParent(), QStringLiteral("Dateiname"), StartFolder,
                                     QString(), nullptr, QFileDialog::DontConfirmOverwrite);
    if (chosen.isEmpty()) return false;
    Name = chosen;
    return true;
}

bool TWidgetDialogs::ChoosePicture(const QString& StartFolder, QString& Name) const {
    const QString chosen = QFileDialog::getOpenFileName(
        DialogParent(), QStringLiteral("Bilddatei auswählen"), StartFolder,
        QStringLiteral("Bildformate (*.png *.bmp *.jpg *.jpeg)"));
    if (chosen.isEmpty()) return false;
    Name = chosen;
    return true;
}

bool TWidgetDialogs::ChooseExportFile(const QString& Filter, QString& Name) const {
    const QString chosen = QFileDialog::getSaveFileName(nullptr, QString(), QString(), Filter);
    if (chosen.isEmpty()) return false;
    Name = chosen;
    return true;
}
