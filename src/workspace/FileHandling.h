#pragma once

#include "RecentFiles.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>

class Dialogs;
class Sheet;
class ProjectRecords;
class SheetSet;

// The main window's file commands New, Open, Save as and Save; the window
// title; and the question about unsaved changes. Holds the project's file
// name; saves and loads with the records its owner built.
class FileHandling : public QObject {
    Q_OBJECT
public:
    // Sheets: where a project is loaded and what a save writes. Records:
    // the project's record descriptions. Dialogs: where the messages about
    // files go.
    FileHandling(SheetSet& sheets, const ProjectRecords& records, const Dialogs& dialogs,
                  QObject* parent = nullptr);

    const SheetSet& sheets() const { return sheets_; }

    enum class Answer { Save, Discard, Cancel };

    // Dialogs and questions are hooks so that they can be answered without
    // a user.
    std::function<bool(QString& name)> openDialog;
    std::function<bool(QString& name)> saveDialog;
    std::function<Answer()> askSaveChanges;

    void newProject();
    void openProject();
    // Opens Name as openProject does after its dialog; false when the file
    // could not be read (the message was shown).
    bool openFile(const QString& name);
    void saveProjectAs();
    void saveCurrent();

    // Asks about unsaved changes when there are any; false when the user
    // cancelled (or a wanted save did not happen) and the caller must stop.
    bool maybeSave();
    // Whether the project was edited since it was last saved or opened;
    // operating it in a run is no edit (see editedText).
    bool isModified() const;
    // Whether Edits (an editedText) differs from what was last saved or opened.
    bool isModified(const QByteArray& edits) const { return edits != savedEdits_; }
    // Puts a project text in place of the project (undo, redo): same file
    // name, same sheet shown where it still exists.
    void restoreProject(const QByteArray& text);
    // Takes the project as it is now as the saved state.
    void markSaved();

    // The project file; empty for a project never saved.
    const QString& fileName() const { return fileName_; }
    // Where the file dialogs start: beside the project, else in the folder
    // of the project used last, else where the program started.
    QString dialogFolder() const;
    // The projects opened or saved last.
    RecentFiles& recentFiles() { return recent_; }
    // The project as a save would write it.
    QByteArray projectText() const;
    // The same without the values operating the panel sets (a typed text).
    QByteArray editedText() const;

    void updateTitle(bool withFile);
    QString title() const { return title_; }

signals:
    // Before a project is cleared: the run must end.
    void clearing();
    // The sheets are being emptied: the ports go with them.
    void removingPorts();
    // A new or opened project is in place: editing goes on.
    void projectShown();
    // A file is being read (true) and done (false).
    void loading(bool on);
    void titleChanged(const QString& title);
    // The project now equals its file (saved, opened or new).
    void saved();
    // Another project took this one's place (new or opened).
    void replaced();
    // An edit still open (in the property editor) must end now: it belongs
    // to the project about to be saved, asked about or replaced.
    void editsEnding();
    // The sheets are about to be emptied: nothing may stay marked.
    void emptying();
    // Undo or redo put a project text in place; Sheet is shown.
    void sheetRestored(Sheet* sheet);

public:
    // The real dialogs behind the hooks.
    static bool runOpenDialog(const QString& folder, QString& name);
    static bool runSaveDialog(const QString& folder, QString& name);
    static Answer runAskSaveChanges();

private:
    // New project without asking (Open asks once, before its dialog).
    void clearProject();
    // No marks, no ports, one empty sheet.
    void emptySheets();
    bool saveTo(const QString& name);

    // Tells the user about a file that could not be read or written.
    void message(const QString& text) const;

    SheetSet& sheets_;
    const ProjectRecords& records_;
    const Dialogs& dialogs_;
    QString fileName_;
    QByteArray savedEdits_;
    QString title_;
    RecentFiles recent_;
    const QString startedIn_;
};
