/*
 * Asks the user for colours, fonts and file names with Qt's standard dialogs and shows messages in
 * the program's message box. The choose methods write to their reference parameter after a
 * confirmed choice and otherwise return false with the caller's value unchanged. dialogsOf is the
 * way from a widget to the dialogs its top-level window provides.
 */
#include "WidgetDialogs.h"

#include "MessageBox.h"
#include "ElementFont.h"
#include "FilePaths.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>

namespace {

// Dialogs belong to the window the user works in.
QWidget* dialogParent() {
    // Null while no window of the application is active; the dialogs then open without a parent.
    return QApplication::activeWindow();
}

} // namespace

// The cast goes sideways from the window to its DialogsOwner base, if it has one. Callers must
// expect null for a null widget and for a window that is no DialogsOwner.
const Dialogs* dialogsOf(const QWidget* W) {
    if (!W) return nullptr;
    const auto* owner = dynamic_cast<const DialogsOwner*>(W->window());
    return owner ? &owner->dialogs() : nullptr;
}

void WidgetDialogs::message(const QString& text, MessageKind kind) const {
    showMessageBox(dialogParent(), kind, text);
}

bool WidgetDialogs::chooseColor(QColor& inOut) const {
    const QColor chosen = QColorDialog::getColor(inOut, dialogParent());
    // A cancelled colour dialog returns an invalid colour.
    if (!chosen.isValid()) return false;
    inOut = chosen;
    return true;
}

bool WidgetDialogs::chooseFont(ElementFont& inOut) const {
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, inOut.toQFont(), dialogParent());
    // After a cancel, chosen is the initial font and looks like a valid choice, so ok has to
    // decide.
    if (ok) inOut.fromQFont(chosen);
    return ok;
}

bool WidgetDialogs::chooseSaveFile(const QString& startFolder, QString& name) const {
    // The file is written later, by the instrument; asking here whether to
    // overwrite it would be premature.
    const QString chosen = QFileDialog::getSaveFileName(
        dialogParent(), QCoreApplication::translate("WidgetDialogs", "Dateiname"), startFolder,
        QString(), nullptr, QFileDialog::DontConfirmOverwrite);
    if (chosen.isEmpty()) return false;
    name = chosen;
    return true;
}

bool WidgetDialogs::choosePicture(const QString& startFolder, QString& name) const {
    const QString chosen = QFileDialog::getOpenFileName(
        dialogParent(), QCoreApplication::translate("WidgetDialogs", "Bilddatei auswählen"),
        startFolder,
        QCoreApplication::translate("WidgetDialogs", "Bildformate (*.png *.bmp *.jpg *.jpeg)"));
    if (chosen.isEmpty()) return false;
    name = chosen;
    return true;
}

bool WidgetDialogs::chooseExportFile(const QString& filter, const QString& startFolder,
                                     QString& name) const {
    // A dialog object, because the static getSaveFileName cannot be given a default suffix.
    QFileDialog dialog(nullptr, QString(), startFolder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The dialog adds the extension itself, so that it asks before it
    // replaces "werte.csv" when "werte" was typed.
    dialog.setDefaultSuffix(filterSuffix(filter).mid(1));
    // The list is tested as well, since constFirst must not be called on an empty one.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    name = dialog.selectedFiles().constFirst();
    return true;
}
