#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>

class TDialogs;
class TSheet;
class TProjectRecords;
class TSheetSet;

// The main window's file commands New, Open, Save as and Save; the window
// title; and the question about unsaved changes. Holds the project's file
// name; saves and loads with the records its owner built.
class TFileHandling : public QObject {
    Q_OBJECT
public:
    // Sheets: where a project is loaded and what a save writes. Records:
    // the project's record descriptions. Dialogs: where the messages about
    // files go.
    TFileHandling(TSheetSet& Sheets, const TProjectRecords& Records, const TDialogs& Dialogs,
                  QObject* Parent = nullptr);

    enum class Answer { Save, Discard, Cancel };

    // Dialogs and questions are hooks so that they can be answered without
    // a user.
    std::function<bool(QString& Name)> OpenDialog;
    std::function<bool(QString& Name)> SaveDialog;
    std::function<Answer()> AskSaveChanges;

    void NewProject();
    void OpenProject();
    // Opens Name as OpenProject does after its dialog; false when the file
    // could not be read (the message was shown).
    bool OpenFile(const QString& Name);
    void SaveProjectAs();
    void SaveCurrent();

    // Asks about unsaved changes when there are any; false when the user
    // cancelled (or a wanted save did not happen) and the caller must stop.
    bool MaybeSave();
    bool IsModified() const;
    // Whether Text differs from what was last saved or opened.
    bool IsModified(const QByteArray& Text) const { return Text != savedText_; }
    // Puts a project text in place of the project (undo, redo): same file
    // name, same sheet shown where it still exists.
    void RestoreProject(const QByteArray& Text);
    // Takes the project as it is now as the saved state.
    void MarkSaved();

    // The project file; empty for a project never saved.
    const QString& FileName() const { return fileName_; }
    // The project as a save would write it.
    QByteArray ProjectText() const;

    void UpdateTitle(bool WithFile);
    QString Title() const { return title_; }

signals:
    // Before a project is cleared: the run must end.
    void Clearing();
    // The sheets are being emptied: the ports go with them.
    void RemovingPorts();
    // A new or opened project is in place: editing goes on.
    void ProjectShown();
    // A file is being read (true) and done (false).
    void Loading(bool On);
    void TitleChanged(const QString& Title);
    // The project now equals its file (saved, opened or new).
    void Saved();
    // Another project took this one's place (new or opened).
    void Replaced();
    // An edit still open (in the property editor) must end now: it belongs
    // to the project about to be saved, asked about or replaced.
    void EditsEnding();
    // The sheets are about to be emptied: nothing may stay marked.
    void Emptying();
    // Undo or redo put a project text in place; Sheet is shown.
    void SheetRestored(TSheet* Sheet);

public:
    // The real dialogs behind the hooks.
    static bool RunOpenDialog(QString& Name);
    static bool RunSaveDialog(QString& Name);
    static Answer RunAskSaveChanges();

private:
    // New project without asking (Open asks once, before its dialog).
    void ClearProject();
    // No marks, no ports, one empty sheet.
    void EmptySheets();
    bool SaveTo(const QString& Name);

    // Tells the user about a file that could not be read or written.
    void Message(const QString& Text) const;

    TSheetSet& sheets_;
    const TProjectRecords& records_;
    const TDialogs& dialogs_;
    QString fileName_;
    QByteArray savedText_;
    QString title_;
};
