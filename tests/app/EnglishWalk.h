#pragma once

// Looking through what a window shows for German left over in an English
// run: every caption, item, tip and title of a widget tree, and a check of
// each text for what gives German away.

#include "LeftoverGerman.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

// One text and where it was seen.
struct ShownText {
    QString where;
    QString text;
};

// The texts of a menu and its submenus ("Deutsch", which names itself, is
// the caller's to leave out).
inline void collectMenu(const QMenu* menu, QList<ShownText>& out) {
    out.append({QStringLiteral("menu"), menu->title()});
    for (const QAction* a : menu->actions()) {
        if (a->isSeparator())
            continue;
        if (a->menu())
            collectMenu(a->menu(), out);
        else
            out.append({QStringLiteral("menu ") + menu->title(), a->text()});
        if (!a->toolTip().isEmpty() && a->toolTip() != a->text().remove(QLatin1Char('&')))
            out.append({QStringLiteral("tip ") + a->text(), a->toolTip()});
    }
}

// Every text Root and its children show; Skip leaves a widget and its
// children out (another part's texts).
inline QList<ShownText> shownTexts(QWidget* root,
                                   const std::function<bool(const QWidget*)>& skip = {}) {
    QList<ShownText> out;
    auto skipped = [&](const QWidget* w) {
        for (const QWidget* p = w; p && p != root->parentWidget(); p = p->parentWidget())
            if (skip && skip(p))
                return true;
        return false;
    };
    QList<QWidget*> all = root->findChildren<QWidget*>();
    all.prepend(root);
    for (QWidget* w : all) {
        if (skipped(w))
            continue;
        const QString where = QString::fromLatin1(w->metaObject()->className());
        if (!w->toolTip().isEmpty())
            out.append({where + QStringLiteral(" tip"), w->toolTip()});
        if (w->isWindow() && !w->windowTitle().isEmpty())
            out.append({where + QStringLiteral(" title"), w->windowTitle()});
        if (auto* l = qobject_cast<QLabel*>(w))
            out.append({where, l->text()});
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            out.append({where, b->text()});
        else if (auto* c = qobject_cast<QComboBox*>(w)) {
            for (int i = 0; i < c->count(); ++i)
                out.append({where + QStringLiteral(" item"), c->itemText(i)});
        } else if (auto* s = qobject_cast<QSpinBox*>(w))
            out.append({where, s->specialValueText() + QLatin1Char(' ') + s->suffix()});
        else if (auto* e = qobject_cast<QPlainTextEdit*>(w))
            out.append({where, e->toPlainText()});
        else if (auto* m = qobject_cast<QMenu*>(w))
            collectMenu(m, out);
    }
    return out;
}


// "where: text [word]" for each text with German in it, or that is one of
// Untranslated as it stands.
inline QStringList germanLeft(const QList<ShownText>& texts,
                              const QSet<QString>& untranslated = {}) {
    QStringList found;
    for (const ShownText& t : texts) {
        QString word = leftoverGerman(t.text);
        if (word.isEmpty() && untranslated.contains(t.text))
            word = QStringLiteral("untranslated");
        if (!word.isEmpty())
            found << t.where + QStringLiteral(": \"") + t.text + QStringLiteral("\" [") + word +
                         QLatin1Char(']');
    }
    return found;
}
