#pragma once

#include "UiLanguage.h"

#include <QMenuBar>

class QAction;
class QMenu;
class QWidget;

// The main window's menu bar: "Datei", "Bearbeiten", "Ansicht", "Hilfe",
// with the platform's standard shortcuts. It only holds the actions; the
// main window connects them.
class MainMenu : public QMenuBar {
    Q_OBJECT
public:
    // EditArea: where edit mode's shortcuts act (the sheets); elsewhere the
    // keys stay with the widget that has them.
    MainMenu(QWidget* window, QWidget* editArea);

    // "Datei"
    QAction* newAction;
    QAction* openAction;
    QMenu* recentMenu;
    QAction* saveAction;
    QAction* saveAsAction;
    QAction* quitAction;
    // "Bearbeiten"
    QAction* undoAction;
    QAction* redoAction;
    QAction* copyAction;
    QAction* pasteAction;
    QAction* deleteAction;
    // "Ansicht": one action for each page, in the order of the page tabs.
    QList<QAction*> pageActions;
    QAction* channelListAction;
    // "Sprache": "Deutsch", "English" (the one of this run checked) and a
    // disabled note that the choice takes effect at the next start.
    QMenu* languageMenu;
    QAction* germanAction;
    QAction* englishAction;
    QAction* languageNote;
    // "Hilfe"
    QAction* helpAction;
    QAction* aboutAction;

    // Fills "Zuletzt geöffnet" with Files (newest first); empty: one
    // disabled entry says so.
    void setRecentFiles(const QStringList& files);

signals:
    void recentFileChosen(const QString& name);
    void languageChosen(UiLanguage language);

private:
    void addLanguageMenu(QMenu* view);
};
