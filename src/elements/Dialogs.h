#pragma once

#include <QString>

class QColor;
class QWidget;
struct TElementFont;

// The modal dialogs and message boxes of the program, in one small
// interface: the objects that open them are given one, so that tests and
// runs without a user can answer in their place. Each Choose* returns
// whether the user confirmed; the In/Out value is the start value and the
// choice.
class TDialogs {
public:
    virtual ~TDialogs() = default;
    virtual void Message(const QString& Text) const = 0;
    virtual bool ChooseColor(QColor& InOut) const = 0;
    virtual bool ChooseFont(TElementFont& InOut) const = 0;
    // A file an instrument will write, starting in StartFolder.
    virtual bool ChooseSaveFile(const QString& StartFolder, QString& Name) const = 0;
    virtual bool ChoosePicture(const QString& StartFolder, QString& Name) const = 0;
    // A file to export to, of the type Filter names ("CSV-Dateien (*.csv)").
    virtual bool ChooseExportFile(const QString& Filter, QString& Name) const = 0;
};

// The window that holds W hands out its dialogs when it has any (the main
// window does); null otherwise, and then nothing is asked.
class TDialogsOwner {
public:
    virtual ~TDialogsOwner() = default;
    virtual const TDialogs& Dialogs() const = 0;
};
const TDialogs* DialogsOf(const QWidget* W);
