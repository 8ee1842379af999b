#pragma once

// Finds German left over in what an English run shows: an umlaut or sharp
// s, a word German texts can hardly do without, or a text that is still the
// German source of a translation.

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QXmlStreamReader>

// The first German word or letter in Text; empty when there is none. Nouns
// count as written (a scenario's lower-case keywords such as "wert" are
// its file format), the small words in any case.
inline QString leftoverGerman(const QString& text) {
    static const QRegularExpression german(QStringLiteral(
        "[äöüÄÖÜß]"
        "|\\b(?:Datei|Fehler|Kanal|Kanäle|Wert|Zeile|Gerät|Verbind|Schnittstelle|Einstellung|Ordner|"
        "Aufruf|Hilfe|Vorgabe|Beispiel|Szenario|Befehl|Formel|Zahl|Zeichen|Seite|Sekunde|Getrennt|"
        "Trennen|Entfernen|Adresse|Bereich|Anzeige|Farbe|Zeigen|Eingang|Ausgang|Blatt|Anzahl|Bild|"
        "Schalt|Bsp)\\w*"
        "|\\b(?i:der|die|das|den|dem|des|und|oder|nicht|kein|keine|ist|sind|wird|werden|mit|von|bis|"
        "auf|für|zum|zur|eine|einen|wie|nach|beim|wenn|auch|nur|noch|schon|sich|aus|vor|seit|zu)\\b"));
    const QRegularExpressionMatch m = german.match(text);
    return m.hasMatch() ? m.captured() : QString();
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
            if (xml.name() == QLatin1String("source")) {
                source = xml.readElementText();
            } else if (xml.name() == QLatin1String("translation")) {
                const QString english = xml.readElementText();
                if (!english.isEmpty() && english != source)
                    sources.insert(source);
            }
        }
    }
    return sources;
}
