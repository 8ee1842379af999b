#pragma once

// Finds German left over in a text that should be English: an umlaut or sharp
// s, or one of the words German texts can hardly do without.

#include <QRegularExpression>
#include <QString>

// The first German word or letter in Text; empty when there is none.
inline QString leftoverGerman(const QString& text) {
    static const QRegularExpression word(QStringLiteral(
        "[äöüÄÖÜß]|\\b(?:Datei|Dateien|Fehler|Kanal|Kanäle|Wert|Werte|Zeile|Zeilen|Gerät|Verbindung|"
        "Schnittstelle|Einstellung|Ordner|Aufruf|Hilfe|Vorgabe|Beispiel|Szenario|Befehl|Befehle|"
        "Formel|Zahl|Zeichen|Seite|Sekunden|der|die|das|den|dem|des|und|oder|nicht|kein|keine|ist|"
        "sind|wird|werden|mit|von|bis|auf|für|zum|zur|eine|einen|wie|nach|beim|wenn|auch|nur|"
        "noch|schon|sich)\\b"));
    const QRegularExpressionMatch m = word.match(text);
    return m.hasMatch() ? m.captured() : QString();
}
