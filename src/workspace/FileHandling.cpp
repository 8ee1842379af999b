#include "FileHandling.h"

#include "Trace.h"

#include "Sheet.h"
#include "SheetSet.h"
#include "ProjectReader.h"
#include "FilePaths.h"
#include "MessageBox.h"
#include "Element.h"
#include "ProjectRecords.h"
#include "Dialogs.h"
#include "Sheets.h"
#include "SheetTabBar.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>

namespace {

QString AppTitle() { return QStringLiteral("Telorix"); }
QString ProjectFilter() { return QStringLiteral("Telorix Projekt (*.tlrx)"); }

QString OpenFailed(const QString& Name, const QString& Reason) {
    return QStringLiteral("Fehler beim Öffnen der Datei.\n\n%1: %2")
        .arg(QDir::toNativeSeparators(Name), Reason);
}

QString StartFolder() {
    static const QString workingFolder = QDir::currentPath();
    return workingFolder;
}

} // namespace

TFileHandling::TFileHandling(TSheetSet& Sheets, const TProjectRecords& Records,
                             const TDialogs& Dialogs, QObject* Parent)
    : QObject(Parent), OpenDialog(&RunOpenDialog), SaveDialog(&RunSaveDialog),
      AskSaveChanges(&RunAskSaveChanges), sheets_(Sheets), records_(Records), dialogs_(Dialogs) {
    StartFolder(); // the dialogs start where the program started
}

void TFileHandling::Message(const QString& Text) const {
    qCWarning(lcFile).noquote() << QString(Text).replace(QStringLiteral("\n\n"), QStringLiteral(" "));
    dialogs_.Message(Text);
}

void TFileHandling::EmptySheets() {
    emit Emptying();
    emit EditsEnding();
    if (sheets_.Current())
        sheets_.Current()->hide();
    emit RemovingPorts();
    BackToOneSheet(sheets_);
}

void TFileHandling::ClearProject() {
    emit Clearing();
    EmptySheets();
    fileName_.clear();
    emit ProjectShown();
    UpdateTitle(false);
}

void TFileHandling::NewProject() {
    if (!MaybeSave())
        return;
    ClearProject();
    MarkSaved();
    emit Replaced();
}

void TFileHandling::OpenProject() {
    if (!MaybeSave())
        return;
    QString name;
    if (!OpenDialog || !OpenDialog(name))
        return;
    OpenFile(name);
}

bool TFileHandling::OpenFile(const QString& Name) {
    // A file that is no project must not become an empty project that a
    // later save writes over it; the current project stays as it is.
    QString reason;
    if (!TFileLoad::IsProjectFile(Name, records_, reason)) {
        Message(OpenFailed(Name, reason));
        return false;
    }
    // Clearing hides the property editor: it may hold an object about to
    // be replaced.
    ClearProject();
    fileName_ = Name;
    SetProjectFolder(ExtractFolder(Name));
    emit Loading(true);
    // Hidden while it fills, shown whole afterwards: a visible sheet would
    // move, resize and repaint each instrument as its entries are read.
    if (sheets_.Current())
        sheets_.Current()->hide();
    const bool ok = TFileLoad::LoadProject(
        Name, records_, sheets_.Current() ? sheets_.Current()->Canvas() : nullptr, reason);
    emit Loading(false);
    if (!ok)
        Message(OpenFailed(Name, reason));
    emit ProjectShown();
    if (sheets_.Tabs)
        sheets_.Tabs->SelectTab(0);
    if (sheets_.Current())
        sheets_.Current()->show();
    UpdateTitle(true);
    MarkSaved();
    emit Replaced();
    return ok;
}

bool TFileHandling::SaveTo(const QString& Name) {
    const QString oldFolder = ProjectFolder();
    SetProjectFolder(ExtractFolder(Name));
    const TSaveResult saved = SaveProjectFile(Name, sheets_, records_);
    if (saved.Ok) {
        fileName_ = Name;
        MarkSaved();
    } else {
        // The project keeps the name it had: the new one holds nothing.
        SetProjectFolder(oldFolder);
        // The cause first: a full disk is not a file that cannot be opened.
        if (saved.FailedWhileWriting)
            Message(QStringLiteral("Fehler beim Speichern: %2.\n\n%1: die Datei ist unverändert.")
                        .arg(QDir::toNativeSeparators(Name), saved.Reason));
        else
            Message(QStringLiteral("Fehler beim Speichern: Datei kann nicht geöffnet werden.\n\n%1: %2")
                        .arg(QDir::toNativeSeparators(Name), saved.Reason));
    }
    return saved.Ok;
}

void TFileHandling::SaveProjectAs() {
    QString name;
    if (SaveDialog && SaveDialog(name) && SaveTo(name))
        UpdateTitle(true);
    emit EditsEnding();
}

void TFileHandling::SaveCurrent() {
    if (fileName_.isEmpty()) {
        SaveProjectAs();
        return;
    }
    SaveTo(fileName_);
    emit EditsEnding();
}

void TFileHandling::RestoreProject(const QByteArray& Text) {
    const int sheet = sheets_.Tabs ? sheets_.Tabs->ActiveIndex() : 0;
    EmptySheets();
    TFileLoad::LoadProjectText(Text, records_,
                               sheets_.Current() ? sheets_.Current()->Canvas() : nullptr);
    if (sheets_.Tabs) {
        sheets_.Tabs->SelectTab(0);
        sheets_.Tabs->SelectTab(std::min(sheet, sheets_.Tabs->TabCount() - 1));
    }
    if (sheets_.Current()) {
        sheets_.Current()->show();
        emit SheetRestored(sheets_.Current());
        // The sheet that had the keys may be gone: the next Ctrl+Z, arrow
        // or Delete must still reach edit mode.
        if (EditMode)
            sheets_.Current()->setFocus();
    }
}

QByteArray TFileHandling::ProjectText() const { return ::ProjectText(sheets_, records_); }

bool TFileHandling::IsModified() const { return ProjectText() != savedText_; }

void TFileHandling::MarkSaved() {
    savedText_ = ProjectText();
    emit Saved();
}

bool TFileHandling::MaybeSave() {
    // An edit still open in the property editor belongs to the project.
    emit EditsEnding();
    if (!IsModified())
        return true;
    switch (AskSaveChanges ? AskSaveChanges() : Answer::Discard) {
    case Answer::Save:
        SaveCurrent();
        return !IsModified();
    case Answer::Discard:
        return true;
    case Answer::Cancel:
    default:
        return false;
    }
}

void TFileHandling::UpdateTitle(bool WithFile) {
    if (!WithFile) {
        title_ = AppTitle() + QStringLiteral("[*]");
    } else {
        QString name = MakeRelative(fileName_, ProjectFolder());
        const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
        if (dot >= 0)
            name.truncate(dot);
        // "[*]": Qt shows a "*" there while the project has unsaved changes.
        title_ = name.left(32) + QStringLiteral("[*] - ") + AppTitle();
    }
    emit TitleChanged(title_);
}

bool TFileHandling::RunOpenDialog(QString& Name) {
    const QString chosen = QFileDialog::getOpenFileName(
        QApplication::activeWindow(), QStringLiteral("Öffnen"), StartFolder(), ProjectFilter());
    if (chosen.isEmpty())
        return false;
    Name = chosen;
    return true;
}

bool TFileHandling::RunSaveDialog(QString& Name) {
    QFileDialog dialog(QApplication::activeWindow(), QStringLiteral("Speichern unter"),
                       StartFolder(), ProjectFilter());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("tlrx"));
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    Name = dialog.selectedFiles().constFirst();
    return true;
}

TFileHandling::Answer TFileHandling::RunAskSaveChanges() {
    QMessageBox box(QMessageBox::Question, AppTitle(), QStringLiteral("Änderungen speichern?"),
                    QMessageBox::NoButton, QApplication::activeWindow());
    QPushButton* yes = box.addButton(QStringLiteral("Ja"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("Nein"), QMessageBox::NoRole);
    box.addButton(QStringLiteral("Abbrechen"), QMessageBox::RejectRole);
    box.setDefaultButton(yes);
    WidenMessageBox(box);
    box.exec();
    if (box.clickedButton() == yes)
        return Answer::Save;
    if (box.clickedButton() == no)
        return Answer::Discard;
    return Answer::Cancel;
}
