#pragma once

#include <QString>

class QColor;
class QWidget;
struct ElementFont;

// What a message tells, which decides its icon.
enum class MessageKind { Information, Warning, Error, Question };

// The modal dialogs and message boxes of the program, in one small
// interface: the objects that open them are given one, so that tests and
// runs without a user can answer in their place. Each Choose* returns
// whether the user confirmed; the In/Out value is the start value and the
// choice.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual void message(const QString& text, MessageKind kind) const = 0;
    virtual bool chooseColor(QColor& inOut) const = 0;
    virtual bool chooseFont(ElementFont& inOut) const = 0;
    // A file an instrument will write, starting in startFolder.
    virtual bool chooseSaveFile(const QString& startFolder, QString& name) const = 0;
    virtual bool choosePicture(const QString& startFolder, QString& name) const = 0;
    // A file to export to, of the type Filter names ("CSV-Dateien (*.csv)"),
    // starting in startFolder (empty: where the user was last).
    virtual bool chooseExportFile(const QString& filter, const QString& startFolder,
                                  QString& name) const = 0;
};

// The window that holds W hands out its dialogs when it has any (the main
// window does); null otherwise, and then nothing is asked.
class DialogsOwner {
public:
    virtual ~DialogsOwner() = default;
    virtual const Dialogs& dialogs() const = 0;
};
const Dialogs* dialogsOf(const QWidget* W);
