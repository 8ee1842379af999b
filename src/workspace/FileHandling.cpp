/*
 * Starts, loads, saves and restores the project held in the sheets and records. Whether it has
 * unsaved changes is not tracked by a flag: the text of the present project is compared with the
 * text kept by markSaved, which must therefore run after the content is final. newProject and
 * openProject first go through maybeSave, then empty the sheets, and announce the replacement
 * last. The dialogs are function objects, and the code copes with empty ones.
 */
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
#include <QFileInfo>
#include <QPushButton>

#include <algorithm>

namespace {

QString appTitle() { return QStringLiteral("Telorix"); }
QString projectFilter() {
    return FileHandling::tr("Telorix Projekt (*.tlrx)");
}

QString openFailed(const QString& name, const QString& reason) {
    // Both values go in through a single arg call, so a file name that itself contains %2 is not
    // filled in with the reason.
    return FileHandling::tr("Fehler beim Öffnen der Datei.\n\n%1: %2")
        .arg(QDir::toNativeSeparators(name), reason);
}

} // namespace

FileHandling::FileHandling(SheetSet& sheets, const ProjectRecords& records,
                             const Dialogs& dialogs, QObject* parent)
    : QObject(parent),
      openDialog([this](QString& name) { return runOpenDialog(dialogFolder(), name); }),
      saveDialog([this](QString& name) { return runSaveDialog(dialogFolder(), name); }),
      askSaveChanges(&runAskSaveChanges), sheets_(sheets), records_(records), dialogs_(dialogs),
      startedIn_(QDir::currentPath()) {}

// The folder of the open project comes first, then the last one used if it still exists, then the
// working directory at construction. The dialogs call this each time they open, so the answer is
// current.
QString FileHandling::dialogFolder() const {
    if (!fileName_.isEmpty())
        return QFileInfo(fileName_).absolutePath();
    const QString last = recent_.lastFolder();
    if (!last.isEmpty() && QFileInfo(last).isDir())
        return last;
    return startedIn_;
}

void FileHandling::message(const QString& text) const {
    // Works on a copy, so the log gets one line while the user sees the paragraphs.
    qCWarning(lcFile).noquote() << QString(text).replace(QStringLiteral("\n\n"), QStringLiteral(" "));
    dialogs_.message(text, MessageKind::Error);
}

// The signals go out while the sheets and elements still exist, so that receivers can let go of
// them. File name and saved text stay untouched, which restoreProject relies on.
void FileHandling::emptySheets() {
    emit emptying();
    emit editsEnding();
    if (sheets_.current())
        sheets_.current()->hide();
    emit removingPorts();
    backToOneSheet(sheets_);
}

// Neither asks about unsaved changes nor marks the result as saved; both are up to the callers.
void FileHandling::clearProject() {
    emit clearing();
    emptySheets();
    fileName_.clear();
    emit projectShown();
    updateTitle(false);
}

void FileHandling::newProject() {
    if (!maybeSave())
        return;
    clearProject();
    // The empty project becomes the standard of comparison, or closing it at once would ask about
    // changes.
    markSaved();
    emit replaced();
}

void FileHandling::openProject() {
    if (!maybeSave())
        return;
    QString name;
    if (!openDialog || !openDialog(name))
        return;
    openFile(name);
}

// Does not ask about unsaved changes, so a caller other than openProject has to run maybeSave
// first. Once the check of the file has passed, the old project is given up, and a load that fails
// later does not bring it back.
bool FileHandling::openFile(const QString& name) {
    // A file that is no project must not become an empty project that a
    // later save writes over it; the current project stays as it is.
    QString reason;
    if (!FileLoad::isProjectFile(name, records_, reason)) {
        message(openFailed(name, reason));
        return false;
    }
    // Clearing hides the property editor: it may hold an object about to
    // be replaced.
    clearProject();
    fileName_ = name;
    // Set before the load, and needed by updateTitle, which shortens the file name relative to it.
    sheets_.state().folder = extractFolder(name);
    emit loading(true);
    // Hidden while it fills, shown whole afterwards: a visible sheet would
    // move, resize and repaint each instrument as its entries are read.
    if (sheets_.current())
        sheets_.current()->hide();
    const bool ok = FileLoad::loadProject(
        name, records_, sheets_.current() ? sheets_.current()->canvas() : nullptr, reason);
    emit loading(false);
    if (!ok)
        message(openFailed(name, reason));
    emit projectShown();
    if (sheets_.tabs)
        sheets_.tabs->selectTab(0);
    if (sheets_.current())
        sheets_.current()->show();
    updateTitle(true);
    // The comparison text is made from the loaded project, not from the file, so a file written in
    // a different form does not count as modified.
    markSaved();
    emit replaced();
    if (ok)
        recent_.add(name);
    return ok;
}

bool FileHandling::saveTo(const QString& name) {
    const QString oldFolder = sheets_.state().folder;
    // Switched before writing, because saveProjectFile receives the sheets and with them this
    // folder. A failed save puts the old one back.
    sheets_.state().folder = extractFolder(name);
    const SaveResult saved = saveProjectFile(name, sheets_, records_);
    if (saved.ok) {
        fileName_ = name;
        recent_.add(name);
        markSaved();
    } else {
        // The project keeps the name it had: the new one holds nothing.
        sheets_.state().folder = oldFolder;
        // The cause first: a full disk is not a file that cannot be opened.
        if (saved.failedWhileWriting)
            message(tr("Fehler beim Speichern: %2.\n\n%1: die Datei ist unverändert.")
                        .arg(QDir::toNativeSeparators(name), saved.reason));
        else
            message(tr("Fehler beim Speichern: Datei kann nicht geöffnet werden.\n\n%1: %2")
                        .arg(QDir::toNativeSeparators(name), saved.reason));
    }
    return saved.ok;
}

void FileHandling::saveProjectAs() {
    QString name;
    if (saveDialog && saveDialog(name) && saveTo(name))
        updateTitle(true);
    emit editsEnding();
}

// A project without a name goes through the save dialog. Otherwise the name stays, and the title
// needs no update.
void FileHandling::saveCurrent() {
    if (fileName_.isEmpty()) {
        saveProjectAs();
        return;
    }
    saveTo(fileName_);
    emit editsEnding();
}

// Does not call markSaved: the restored state is still compared with the last save, so going back
// to exactly that state counts as unmodified.
void FileHandling::restoreProject(const QByteArray& text) {
    // Read before emptySheets, which goes back to one sheet.
    const int sheet = sheets_.tabs ? sheets_.tabs->activeIndex() : 0;
    emptySheets();
    FileLoad::loadProjectText(text, records_,
                               sheets_.current() ? sheets_.current()->canvas() : nullptr);
    if (sheets_.tabs) {
        sheets_.tabs->selectTab(0);
        // The restored project may have fewer sheets: with index 3 active before and 2 tabs now,
        // min(3, 1) selects the last one.
        sheets_.tabs->selectTab(std::min(sheet, sheets_.tabs->tabCount() - 1));
    }
    if (sheets_.current()) {
        sheets_.current()->show();
        emit sheetRestored(sheets_.current());
        // The sheet that had the keys may be gone: the next Ctrl+Z, arrow
        // or Delete must still reach edit mode.
        if (sheets_.state().editMode)
            sheets_.current()->setFocus();
    }
}

// The leading colons reach the free function; without them the member of the same name would hide
// it.
QByteArray FileHandling::projectText() const { return ::projectText(sheets_, records_); }

// Builds the whole text anew on each call, so the cost grows with the project. A change that was
// taken back leaves no trace.
bool FileHandling::isModified() const { return editedText() != savedEdits_; }

QByteArray FileHandling::editedText() const { return ::editedText(sheets_, records_); }

void FileHandling::markSaved() {
    savedEdits_ = editedText();
    emit saved();
}

// True means that the caller may drop the project.
bool FileHandling::maybeSave() {
    // An edit still open in the property editor belongs to the project.
    emit editsEnding();
    if (!isModified())
        return true;
    // With no question function set, changes are discarded without asking.
    switch (askSaveChanges ? askSaveChanges() : Answer::Discard) {
    case Answer::Save:
        saveCurrent();
        // Saving may have failed, or the user may have cancelled the file dialog. The project is
        // then still modified, and false keeps the caller from replacing it.
        return !isModified();
    case Answer::Discard:
        return true;
    case Answer::Cancel:
    default:
        return false;
    }
}

void FileHandling::updateTitle(bool withFile) {
    if (!withFile) {
        title_ = appTitle() + QStringLiteral("[*]");
    } else {
        QString name = makeRelative(fileName_, sheets_.state().folder);
        // Only the last suffix is dropped: plant.v2.tlrx shows as plant.v2[*] - Telorix. The name
        // is then cut to 32 characters.
        const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
        if (dot >= 0)
            name.truncate(dot);
        // "[*]": Qt shows a "*" there while the project has unsaved changes.
        title_ = name.left(32) + QStringLiteral("[*] - ") + appTitle();
    }
    emit titleChanged(title_);
}

bool FileHandling::runOpenDialog(const QString& folder, QString& name) {
    const QString chosen = QFileDialog::getOpenFileName(QApplication::activeWindow(), tr("Öffnen"),
                                                        folder, projectFilter());
    // An empty result means the dialog was cancelled; the caller's name stays untouched.
    if (chosen.isEmpty())
        return false;
    name = chosen;
    return true;
}

bool FileHandling::runSaveDialog(const QString& folder, QString& name) {
    QFileDialog dialog(QApplication::activeWindow(), tr("Speichern unter"), folder,
                       projectFilter());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Added by Qt to a name typed without a suffix: plant becomes plant.tlrx.
    dialog.setDefaultSuffix(QStringLiteral("tlrx"));
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    name = dialog.selectedFiles().constFirst();
    return true;
}

FileHandling::Answer FileHandling::runAskSaveChanges() {
    MessageDialog box(MessageKind::Question, tr("Änderungen speichern?"),
                      QApplication::activeWindow());
    QPushButton* yes = box.addButton(tr("Ja"), QDialogButtonBox::YesRole);
    QPushButton* no = box.addButton(tr("Nein"), QDialogButtonBox::NoRole);
    box.addButton(tr("Abbrechen"), QDialogButtonBox::RejectRole);
    box.setDefaultButton(yes);
    QAbstractButton* chosen = box.ask();
    if (chosen == yes)
        return Answer::Save;
    if (chosen == no)
        return Answer::Discard;
    // Everything but the two buttons above counts as cancel, so a box closed without a choice
    // discards nothing.
    return Answer::Cancel;
}
