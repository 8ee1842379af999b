#include "MainMenu.h"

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
    if (a->shortcuts().isEmpty() && !fallback.isEmpty())
        a->setShortcut(fallback);
    return a;
}

} // namespace

MainMenu::MainMenu(QWidget* window, QWidget* editArea) : QMenuBar(window) {
    QMenu* file = addMenu(QStringLiteral("&Datei"));
    newAction = standardEntry(file, QStringLiteral("&Neu"), QKeySequence::New);
    openAction = standardEntry(file, QStringLiteral("Ö&ffnen..."), QKeySequence::Open);
    recentMenu = file->addMenu(QStringLiteral("&Zuletzt geöffnet"));
    file->addSeparator();
    saveAction = standardEntry(file, QStringLiteral("&Speichern"), QKeySequence::Save);
    saveAsAction = standardEntry(file, QStringLiteral("Speichern &unter..."), QKeySequence::SaveAs,
                                 QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    file->addSeparator();
    quitAction = standardEntry(file, QStringLiteral("&Beenden"), QKeySequence::Quit,
                               QKeySequence(Qt::CTRL | Qt::Key_Q));
    for (QAction* a : {newAction, openAction, saveAction, saveAsAction, quitAction})
        window->addAction(a);

    QMenu* edit = addMenu(QStringLiteral("&Bearbeiten"));
    undoAction = standardEntry(edit, QStringLiteral("&Rückgängig"), QKeySequence::Undo);
    redoAction = standardEntry(edit, QStringLiteral("&Wiederholen"), QKeySequence::Redo);
    // Ctrl+Y has always redone here; Ctrl+Shift+Z is what most programs take.
    for (const QKeySequence& keys : {QKeySequence(Qt::CTRL | Qt::Key_Y),
                                    QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)})
        if (!redoAction->shortcuts().contains(keys))
            redoAction->setShortcuts(redoAction->shortcuts() << keys);
    edit->addSeparator();
    copyAction = standardEntry(edit, QStringLiteral("&Kopieren"), QKeySequence::Copy);
    pasteAction = standardEntry(edit, QStringLiteral("&Einfügen"), QKeySequence::Paste);
    deleteAction = standardEntry(edit, QStringLiteral("&Entfernen"), QKeySequence::Delete);
    // In a text field these keys are the field's own.
    for (QAction* a : {undoAction, redoAction, copyAction, pasteAction, deleteAction}) {
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        editArea->addAction(a);
    }

    QMenu* view = addMenu(QStringLiteral("&Ansicht"));
    const char* pages[] = {"Ausführen", "Bearbeiten", "Konsole", "Terminal", "Schnittstelle"};
    for (int i = 0; i < 5; ++i) {
        QAction* a = view->addAction(QString::fromUtf8(pages[i]));
        a->setShortcut(QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_1 + i)));
        window->addAction(a);
        pageActions << a;
    }
    view->addSeparator();
    channelListAction = view->addAction(QStringLiteral("&Kanalliste"));

    QMenu* help = addMenu(QStringLiteral("&Hilfe"));
    helpAction = standardEntry(help, QStringLiteral("&Hilfe"), QKeySequence::HelpContents,
                               QKeySequence(Qt::Key_F1));
    window->addAction(helpAction);
    help->addSeparator();
    aboutAction = help->addAction(QStringLiteral("Ü&ber Telorix"));
    setRecentFiles({});
}

void MainMenu::setRecentFiles(const QStringList& files) {
    recentMenu->clear();
    if (files.isEmpty()) {
        recentMenu->addAction(QStringLiteral("(keine)"))->setEnabled(false);
        return;
    }
    int n = 0;
    for (const QString& name : files) {
        // "&1 anlage.tlrx (/home/…/projekte)": the number chooses it by key.
        const QFileInfo info(name);
        const QString text = QStringLiteral("&%1 %2  (%3)")
                                 .arg(++n)
                                 .arg(info.fileName(), QDir::toNativeSeparators(info.absolutePath()));
        QAction* a = recentMenu->addAction(text);
        a->setData(name);
        connect(a, &QAction::triggered, this, [this, name] { emit recentFileChosen(name); });
    }
}
