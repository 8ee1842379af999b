#pragma once

// Looking through what a window shows for German left over in an English
// run: every caption, item, tip and title of a widget tree, and a check of
// each text for what gives German away.

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSet>
#include <QSpinBox>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <QXmlStreamReader>

#include <functional>

// What shows a text is German: an umlaut or ß, or a word English never
// uses; empty for none.
inline QString germanIn(const QString& text) {
    for (const QChar c : QStringLiteral("äöüÄÖÜß"))
        if (text.contains(c))
            return QString(c);
    static const QRegularExpression words(
        QStringLiteral("\\b(Datei\\w*|Fehler\\w*|Kanal\\w*|Kan\\w*le|Wert\\w*|Schnittstelle\\w*|"
                       "Verbind\\w*|Getrennt|Trennen|Entfernen|Ger\\w*t|Einstellung|Adresse|"
                       "Bereich|Seite|Hilfe|"
                       "Zeichen\\w*|Befehl\\w*|Anzeige|nicht|und|oder|der|die|das|dem|den|"
                       "mit|bis|aus|auf|ist|wird|kein\\w*|noch|nach|vor|seit|zu)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = words.match(text);
    return m.hasMatch() ? m.captured(1) : QString();
}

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

// Every German text the translation files in Folder give an English text
// other than itself: shown as it is in an English run, it was left
// untranslated.
inline QSet<QString> translatedSources(const QString& folder) {
    QSet<QString> sources;
    const QDir dir(folder);
    for (const QString& name : dir.entryList({QStringLiteral("*.ts")}, QDir::Files)) {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        QXmlStreamReader xml(&f);
        QString source;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == QLatin1String("source"))
                source = xml.readElementText();
            else if (xml.name() == QLatin1String("translation") && xml.readElementText() != source)
                sources.insert(source);
        }
    }
    return sources;
}

// "where: text [word]" for each text with German in it, or that is one of
// Untranslated as it stands.
inline QStringList germanLeft(const QList<ShownText>& texts,
                              const QSet<QString>& untranslated = {}) {
    QStringList found;
    for (const ShownText& t : texts) {
        QString word = germanIn(t.text);
        if (word.isEmpty() && untranslated.contains(t.text))
            word = QStringLiteral("untranslated");
        if (!word.isEmpty())
            found << t.where + QStringLiteral(": \"") + t.text + QStringLiteral("\" [") + word +
                         QLatin1Char(']');
    }
    return found;
}
