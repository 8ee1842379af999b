/*
 * Builds the menu bar with its shortcuts and fills the submenus for recent files and language.
 * Many actions are added a second time, to the window or to the edit area, because a shortcut acts
 * where its action belongs. A chosen language or recent file leaves as a signal carrying the
 * choice, while the other actions are only stored in members for others to connect.
 */
#include "MainMenu.h"

#include <QActionGroup>
#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>

namespace {

// The platform's keys for Key; where it has none (some desktops know no
// "Save as" key), the one most programs use.
QAction* standardEntry(QMenu* menu, const QString& text, QKeySequence::StandardKey key,
                       QKeySequence fallback = {}) {
    QAction* a = menu->addAction(text);
    a->setShortcuts(key);
    // An empty list after setShortcuts means that the platform has no key for this command. The
    // fallback is therefore never added beside a platform key.
    if (a->shortcuts().isEmpty() && !fallback.isEmpty())
        a->setShortcut(fallback);
    return a;
}

} // namespace

MainMenu::MainMenu(QWidget* window, QWidget* editArea) : QMenuBar(window) {
    QMenu* file = addMenu(tr("&Datei"));
    newAction = standardEntry(file, tr("&Neu"), QKeySequence::New);
    openAction = standardEntry(file, tr("Ö&ffnen..."), QKeySequence::Open);
    recentMenu = file->addMenu(tr("&Zuletzt geöffnet"));
    file->addSeparator();
    saveAction = standardEntry(file, tr("&Speichern"), QKeySequence::Save);
    saveAsAction = standardEntry(file, tr("Speichern &unter..."), QKeySequence::SaveAs,
                                 QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    file->addSeparator();
    quitAction = standardEntry(file, tr("&Beenden"), QKeySequence::Quit,
                               QKeySequence(Qt::CTRL | Qt::Key_Q));
    // Belonging to the window as well, these actions keep their shortcuts independent of the menu
    // they are listed in.
    for (QAction* a : {newAction, openAction, saveAction, saveAsAction, quitAction})
        window->addAction(a);

    QMenu* edit = addMenu(tr("&Bearbeiten"));
    undoAction = standardEntry(edit, tr("&Rückgängig"), QKeySequence::Undo);
    redoAction = standardEntry(edit, tr("&Wiederholen"), QKeySequence::Redo);
    // Ctrl+Y has always redone here; Ctrl+Shift+Z is what most programs take.
    for (const QKeySequence& keys : {QKeySequence(Qt::CTRL | Qt::Key_Y),
                                    QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)})
        if (!redoAction->shortcuts().contains(keys))
            redoAction->setShortcuts(redoAction->shortcuts() << keys);
    edit->addSeparator();
    copyAction = standardEntry(edit, tr("&Kopieren"), QKeySequence::Copy);
    pasteAction = standardEntry(edit, tr("&Einfügen"), QKeySequence::Paste);
    deleteAction = standardEntry(edit, tr("&Entfernen"), QKeySequence::Delete);
    // In a text field these keys are the field's own.
    for (QAction* a : {undoAction, redoAction, copyAction, pasteAction, deleteAction}) {
        // The default context would let these keys act anywhere in the window. This one needs the
        // focus in a widget that has the action or in one of its children, so the action must also
        // be added to the edit area; the menu alone would not do.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        editArea->addAction(a);
    }

    QMenu* view = addMenu(tr("&Ansicht"));
    // QT_TR_NOOP only marks the texts for translation; tr in the loop looks them up. The position
    // in the array decides both the shortcut and the index in pageActions.
    const char* pages[] = {QT_TR_NOOP("Ausführen"), QT_TR_NOOP("Bearbeiten"), QT_TR_NOOP("Konsole"),
                           QT_TR_NOOP("Terminal"), QT_TR_NOOP("Schnittstelle")};
    for (int i = 0; i < 5; ++i) {
        QAction* a = view->addAction(tr(pages[i]));
        // The key codes of the digits follow one another, so i = 0 gives Ctrl+1 and i = 4 gives
        // Ctrl+5.
        a->setShortcut(QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_1 + i)));
        window->addAction(a);
        pageActions << a;
    }
    view->addSeparator();
    channelListAction = view->addAction(tr("&Kanalliste"));
    view->addSeparator();
    addLanguageMenu(view);

    QMenu* help = addMenu(tr("&Hilfe"));
    helpAction = standardEntry(help, tr("&Hilfe"), QKeySequence::HelpContents,
                               QKeySequence(Qt::Key_F1));
    window->addAction(helpAction);
    help->addSeparator();
    aboutAction = help->addAction(tr("Ü&ber Telorix"));
    // Gives the submenu its disabled entry until a list of files is set.
    setRecentFiles({});
}

// Each language by its own name, the one of this run checked; the choice
// is kept for the next start, since the windows take their texts when they
// are built.
void MainMenu::addLanguageMenu(QMenu* view) {
    languageMenu = view->addMenu(tr("&Sprache"));
    // An action group is exclusive by default, so checking one language unchecks the other.
    auto* group = new QActionGroup(languageMenu);
    germanAction = languageMenu->addAction(QStringLiteral("Deutsch"));
    englishAction = languageMenu->addAction(QStringLiteral("English"));
    for (QAction* a : {germanAction, englishAction}) {
        a->setCheckable(true);
        group->addAction(a);
    }
    (uiLanguage() == UiLanguage::English ? englishAction : germanAction)->setChecked(true);
    // triggered follows a user's choice and not setChecked, so marking the language of this run
    // emits nothing.
    connect(germanAction, &QAction::triggered, this,
            [this] { emit languageChosen(UiLanguage::German); });
    connect(englishAction, &QAction::triggered, this,
            [this] { emit languageChosen(UiLanguage::English); });
    languageMenu->addSeparator();
    languageNote = languageMenu->addAction(tr("Wirkt beim nächsten Start"));
    languageNote->setEnabled(false);
}

void MainMenu::setRecentFiles(const QStringList& files) {
    recentMenu->clear();
    if (files.isEmpty()) {
        recentMenu->addAction(tr("(keine)"))->setEnabled(false);
        return;
    }
    int n = 0;
    for (const QString& name : files) {
        // "&1 anlage.tlrx (/home/…/projekte)": the number chooses it by key.
        const QFileInfo info(name);
        // The number is filled in first, then both names in a single arg call. Chained calls would
        // also replace a "%3" that happens to be part of a file name; in one call the inserted
        // names are not searched again.
        const QString text = QStringLiteral("&%1 %2  (%3)")
                                 .arg(++n)
                                 .arg(info.fileName(), QDir::toNativeSeparators(info.absolutePath()));
        QAction* a = recentMenu->addAction(text);
        a->setData(name);
        // The lambda holds its own copy of the name, since the list passed in may be gone by the
        // time the entry is chosen.
        connect(a, &QAction::triggered, this, [this, name] { emit recentFileChosen(name); });
    }
}
