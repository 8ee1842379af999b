<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="de_DE">
<context>
    <name>FormulaError</name>
    <message>
        <source>Kanalnummer zu hoch: höchstens #999</source>
        <translation>Channel number too high: at most #999</translation>
    </message>
    <message>
        <source>Kanal unvollständig: nach &quot;#&quot; fehlt die Nummer, z. B. #5</source>
        <translation>Channel incomplete: the number after &quot;#&quot; is missing, e.g. #5</translation>
    </message>
    <message>
        <source>Zeichenkette nicht beendet: das schließende Anführungszeichen fehlt</source>
        <translation>String not ended: the closing quotation mark is missing</translation>
    </message>
    <message>
        <source>Unbekanntes Zeichen oder Wort in der Formel</source>
        <translation>Unknown character or word in the formula</translation>
    </message>
    <message>
        <source>Zahl außerhalb des Wertebereichs</source>
        <translation>Number out of range</translation>
    </message>
    <message>
        <source>Formel unvollständig: am Ende fehlt ein Wert</source>
        <translation>Formula incomplete: a value is missing at the end</translation>
    </message>
    <message>
        <source>Rechenzeichen erwartet (+, -, *, / …)</source>
        <translation>Operator expected (+, -, *, / …)</translation>
    </message>
    <message>
        <source>Rechenzeichen fehlt oder passt hier nicht</source>
        <translation>Operator missing or not allowed here</translation>
    </message>
    <message>
        <source>Wert erwartet: eine Zahl, ein Kanal wie #5 oder eine Funktion</source>
        <translation>Value expected: a number, a channel such as #5 or a function</translation>
    </message>
    <message>
        <source>Schließende Klammer &quot;)&quot; fehlt</source>
        <translation>Closing bracket &quot;)&quot; missing</translation>
    </message>
    <message>
        <source>Nach dem Funktionsnamen fehlt &quot;(&quot;</source>
        <translation>&quot;(&quot; missing after the function name</translation>
    </message>
    <message>
        <source>Falsche Anzahl von Argumenten für die Funktion</source>
        <translation>Wrong number of arguments for the function</translation>
    </message>
    <message>
        <source>Formel zu tief verschachtelt</source>
        <translation>Formula nested too deeply</translation>
    </message>
    <message>
        <source>Genau ein Kanal erwartet, z. B. #25</source>
        <translation>Exactly one channel expected, e.g. #25</translation>
    </message>
</context>
<context>
    <name>RecordFile</name>
    <message>
        <source>Prozess %1</source>
        <translation>process %1</translation>
    </message>
    <message>
        <source>%1, Prozess %2</source>
        <translation>%1, process %2</translation>
    </message>
    <message>
        <source>%1: wird schon von einem anderen Rekorder dieses Projekts beschrieben</source>
        <translation>%1: already being written by another recorder of this project</translation>
    </message>
    <message>
        <source>%1: wird schon von einem anderen Programm beschrieben</source>
        <translation>%1: already being written by another program</translation>
    </message>
    <message>
        <source>%1: wird schon von einem anderen Programm beschrieben (%2)</source>
        <translation>%1: already being written by another program (%2)</translation>
    </message>
    <message>
        <source>%1: kann nicht angelegt werden: %2</source>
        <translation>%1: cannot be created: %2</translation>
    </message>
    <message>
        <source>%1: Schreiben fehlgeschlagen: %2</source>
        <translation>%1: writing failed: %2</translation>
    </message>
    <message>
        <source>%1: Fehler beim Sichern auf den Datenträger: %2</source>
        <translation>%1: saving to the drive failed: %2</translation>
    </message>
    <message>
        <source>1 Zeile wartet im Speicher</source>
        <translation>1 line waiting in memory</translation>
    </message>
    <message>
        <source>%1 Zeilen warten im Speicher</source>
        <translation>%1 lines waiting in memory</translation>
    </message>
    <message>
        <source>%1, 1 Wert verloren</source>
        <translation>%1, 1 value lost</translation>
    </message>
    <message>
        <source>%1, %2 Werte verloren</source>
        <translation>%1, %2 values lost</translation>
    </message>
    <message>
        <source>--- 1 Wert nicht geschrieben (%1), %2 bis %3 ---</source>
        <translation>--- 1 value not written (%1), %2 to %3 ---</translation>
    </message>
    <message>
        <source>--- %1 Werte nicht geschrieben (%2), %3 bis %4 ---</source>
        <translation>--- %1 values not written (%2), %3 to %4 ---</translation>
    </message>
</context>
<context>
    <name>RegularFile</name>
    <message>
        <source>die Datei ist zu groß</source>
        <translation>the file is too large</translation>
    </message>
    <message>
        <source>Lesefehler: %1</source>
        <translation>read error: %1</translation>
    </message>
</context>
<context>
    <name>SafeFile</name>
    <message>
        <source>wird gerade von einem anderen Programm gespeichert</source>
        <translation>is being saved by another program</translation>
    </message>
</context>
<context>
    <name>SystemError</name>
    <message>
        <source>existiert nicht</source>
        <translation>does not exist</translation>
    </message>
    <message>
        <source>Zugriff verweigert (fehlende Berechtigung)</source>
        <translation>access denied (no permission)</translation>
    </message>
    <message>
        <source>ist ein Ordner, keine Datei</source>
        <translation>is a folder, not a file</translation>
    </message>
    <message>
        <source>ein Teil des Pfades ist kein Ordner</source>
        <translation>a part of the path is not a folder</translation>
    </message>
    <message>
        <source>der Datenträger ist schreibgeschützt</source>
        <translation>the drive is write-protected</translation>
    </message>
    <message>
        <source>der Datenträger ist voll</source>
        <translation>the drive is full</translation>
    </message>
    <message>
        <source>die Datei wird zu groß</source>
        <translation>the file is getting too large</translation>
    </message>
    <message>
        <source>wird gerade von einem anderen Programm benutzt</source>
        <translation>is in use by another program</translation>
    </message>
    <message>
        <source>die Adresse oder der Port wird schon benutzt</source>
        <translation>the address or port is already in use</translation>
    </message>
    <message>
        <source>die Adresse gehört nicht zu diesem Rechner</source>
        <translation>the address does not belong to this computer</translation>
    </message>
    <message>
        <source>das Gerät ist nicht vorhanden</source>
        <translation>the device is not present</translation>
    </message>
    <message>
        <source>Ein-/Ausgabefehler am Gerät</source>
        <translation>input/output error on the device</translation>
    </message>
    <message>
        <source>ist keine serielle Schnittstelle</source>
        <translation>is not a serial port</translation>
    </message>
    <message>
        <source>ungültige Einstellung</source>
        <translation>invalid setting</translation>
    </message>
    <message>
        <source>das Netz ist nicht erreichbar</source>
        <translation>the network is unreachable</translation>
    </message>
    <message>
        <source>die Gegenstelle hat die Verbindung abgelehnt</source>
        <translation>the other side refused the connection</translation>
    </message>
    <message>
        <source>die Gegenstelle antwortet nicht (Zeitüberschreitung)</source>
        <translation>the other side does not answer (timeout)</translation>
    </message>
    <message>
        <source>die Gegenstelle ist nicht erreichbar</source>
        <translation>the other side is unreachable</translation>
    </message>
    <message>
        <source>die Gegenstelle hat die Verbindung abgebrochen</source>
        <translation>the other side broke off the connection</translation>
    </message>
    <message>
        <source>unbekannter Fehler</source>
        <translation>unknown error</translation>
    </message>
    <message>
        <source>Systemfehler %1 (%2)</source>
        <translation>system error %1 (%2)</translation>
    </message>
    <message>
        <source>ist keine gewöhnliche Datei (eine Pipe oder ein Gerät)</source>
        <translation>is not a regular file (a pipe or a device)</translation>
    </message>
</context>
<context>
    <name>TcpPortSettings</name>
    <message>
        <source>TCP-Server %1:%2</source>
        <translation>TCP server %1:%2</translation>
    </message>
</context>
</TS>
