<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="de_DE">
<context>
    <name>AboutDialog</name>
    <message>
        <source>Über Telorix</source>
        <translation>About Telorix</translation>
    </message>
    <message>
        <source>&lt;b&gt;Telorix&lt;/b&gt; %1&lt;br&gt;&lt;br&gt;Bedienfelder für Geräte an seriellen Leitungen und UDP-Verbindungen.&lt;br&gt;&lt;br&gt;Verwendet Qt %2 (Widgets, Network, SerialPort).</source>
        <translation>&lt;b&gt;Telorix&lt;/b&gt; %1&lt;br&gt;&lt;br&gt;Operator panels for devices on serial lines and UDP connections.&lt;br&gt;&lt;br&gt;Uses Qt %2 (Widgets, Network, SerialPort).</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>AnalogDisplay</name>
    <message>
        <source>Analoganzeige horizontal</source>
        <translation>Horizontal analog gauge</translation>
    </message>
    <message>
        <source>Einheit</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>Zeigen</source>
        <translation>Show</translation>
    </message>
    <message>
        <source>Skalenbeschriftung</source>
        <translation>Scale labels</translation>
    </message>
    <message>
        <source>Nachkommastellen</source>
        <translation>Decimals</translation>
    </message>
    <message>
        <source>Skalenbereich</source>
        <translation>Scale range</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>Min</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>Max</translation>
    </message>
    <message>
        <source>Teilung</source>
        <translation>Divisions</translation>
    </message>
    <message>
        <source>Feinteilung</source>
        <translation>Subdivisions</translation>
    </message>
    <message>
        <source>Skalenstärke</source>
        <translation>Scale lines</translation>
    </message>
    <message>
        <source>Fein</source>
        <translation>Fine</translation>
    </message>
    <message>
        <source>Zeigerfarbe</source>
        <translation>Needle color</translation>
    </message>
    <message>
        <source>Skalenfarbe</source>
        <translation>Scale color</translation>
    </message>
    <message>
        <source>Skalenhintergrund</source>
        <translation>Scale background</translation>
    </message>
    <message>
        <source>Zeigt Zahlenwert, der sich aus der in Eingang definierten Berechnungsvorschrift bestimmt, auf einer Analogskala an. Eingangswerte müssen als Zahlenwert (&quot;F&quot;) formatiert sein 
Bsp: Eingang &quot;#5&quot; führt mit Befehl &quot;#5F12;&quot; zur Darstellung des Wertes &quot;12&quot; auf der Skala.</source>
        <translation>Shows the number calculated by the formula in Input on an analog scale. Input values must be sent as numbers (&quot;F&quot;).
Example: input &quot;#5&quot; and the command &quot;#5F12;&quot; show the value &quot;12&quot; on the scale.</translation>
    </message>
</context>
<context>
    <name>ChannelTable</name>
    <message>
        <source>Blatt %1</source>
        <translation>Sheet %1</translation>
    </message>
    <message>
        <source>ohne Namen</source>
        <translation>unnamed</translation>
    </message>
    <message>
        <source>„%1“: %2</source>
        <translation>&quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Verwendete Eingangskanäle</source>
        <translation>Input channels in use</translation>
    </message>
    <message>
        <source>Verwendete Ausgangskanäle</source>
        <translation>Output channels in use</translation>
    </message>
    <message>
        <source>Nur fehlerhafte Formeln</source>
        <translation>Only formulas with errors</translation>
    </message>
    <message>
        <source>Keine fehlerhaften Formeln</source>
        <translation>No formulas with errors</translation>
    </message>
    <message>
        <source>Fehlerhafte Formeln: %1</source>
        <translation>Formulas with errors: %1</translation>
    </message>
</context>
<context>
    <name>ChartAcc</name>
    <message>
        <source>Abtastperiode/Sek</source>
        <translation>Sample period/s</translation>
    </message>
    <message>
        <source>Zeitskala X</source>
        <translation>Time scale X</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>Min</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>Max</translation>
    </message>
    <message>
        <source>Werteskala Y</source>
        <translation>Value scale Y</translation>
    </message>
    <message>
        <source>Skalenteilung</source>
        <translation>Scale divisions</translation>
    </message>
    <message>
        <source>Zeit X</source>
        <translation>X axis</translation>
    </message>
    <message>
        <source>Wert Y</source>
        <translation>Y axis</translation>
    </message>
</context>
<context>
    <name>ChartBase</name>
    <message>
        <source>Ziehen nach rechts unten: vergrößern · Doppelklick: Zoom zurücksetzen</source>
        <translation>Drag down and right: zoom in · Double-click: reset zoom</translation>
    </message>
    <message>
        <source>Bild konnte nicht erzeugt werden</source>
        <translation>the image could not be made</translation>
    </message>
    <message>
        <source>Zoom zurücksetzen</source>
        <translation>Reset zoom</translation>
    </message>
    <message>
        <source>Daten speichern...</source>
        <translation>Save data...</translation>
    </message>
    <message>
        <source>Bild speichern...</source>
        <translation>Save image...</translation>
    </message>
    <message>
        <source>CSV-Dateien (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
    <message>
        <source>PNG-Bilder (*.png)</source>
        <translation>PNG images (*.png)</translation>
    </message>
    <message>
        <source>Fehler beim Speichern der Datei.

%1: %2</source>
        <translation>Could not save the file.

%1: %2</translation>
    </message>
</context>
<context>
    <name>ChartExport</name>
    <message>
        <source>Zeit/s</source>
        <translation>Time/s</translation>
    </message>
</context>
<context>
    <name>ComPortRows</name>
    <message>
        <source>Serielle Schnittstelle</source>
        <translation>Serial port</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Baudrate</source>
        <translation>Baud rate</translation>
    </message>
    <message>
        <source>Datenbit</source>
        <translation>Data bits</translation>
    </message>
    <message>
        <source>Parität</source>
        <translation>Parity</translation>
    </message>
    <message>
        <source>Stoppbit</source>
        <translation>Stop bits</translation>
    </message>
    <message>
        <source>Keine</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Gerade</source>
        <translation>Even</translation>
    </message>
    <message>
        <source>Ungerade</source>
        <translation>Odd</translation>
    </message>
    <message>
        <source>Markierung</source>
        <translation>Mark</translation>
    </message>
    <message>
        <source>Leerzeichen</source>
        <translation>Space</translation>
    </message>
    <message>
        <source>Verfügbare Schnittstellen</source>
        <translation>Available ports</translation>
    </message>
    <message>
        <source>Aktualisieren</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Keine Schnittstellen verfügbar</source>
        <translation>No ports available</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Aufruf: telorix [--connect] [PROJEKT.tlrx]
        telorix --check PROJEKT.tlrx
        telorix --help | --version

  PROJEKT.tlrx        öffnet das Projekt beim Start
  --connect           verbindet gleich nach dem Start (Seite &quot;Ausführen&quot;)
  --check PROJEKT     lädt das Projekt ohne Fenster und prüft die Formeln
                      jedes Instruments (0: alles gut, 1: Fehler, 2: Datei
                      nicht lesbar)
  --help              diese Hilfe
  --version           Versionsnummer
</source>
        <translation>Usage: telorix [--connect] [PROJECT.tlrx]
       telorix --check PROJECT.tlrx
       telorix --help | --version

  PROJECT.tlrx        opens the project at start
  --connect           connects right after the start (&quot;Run&quot; page)
  --check PROJECT     loads the project without a window and checks the
                      formulas of every instrument (0: all good, 1: errors,
                      2: file not readable)
  --lang de|en        language of the interface: German or English (else the
                      one chosen in the &quot;View&quot; menu, else the system&apos;s)
  --help              this help
  --version           version number
</translation>
    </message>
    <message>
        <source>Unbekannte Option: %1
</source>
        <translation>Unknown option: %1
</translation>
    </message>
    <message>
        <source>--lang braucht eine Sprache: de oder en.
</source>
        <translation>--lang needs a language: de or en.
</translation>
    </message>
    <message>
        <source>Unbekannte Sprache: %1 (de oder en)
</source>
        <translation>Unknown language: %1 (de or en)
</translation>
    </message>
    <message>
        <source>--check braucht eine Projektdatei.
</source>
        <translation>--check needs a project file.
</translation>
    </message>
</context>
<context>
    <name>ElementProps</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Zeigen</source>
        <translation>Show</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>X =</source>
        <translation>X =</translation>
    </message>
    <message>
        <source>Y =</source>
        <translation>Y =</translation>
    </message>
    <message>
        <source>Abmaße</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>Breite</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>Höhe</source>
        <translation>Height</translation>
    </message>
    <message>
        <source>Schriftart</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>Hintergrundfarbe</source>
        <translation>Background color</translation>
    </message>
    <message>
        <source>Rahmenfarbe</source>
        <translation>Frame color</translation>
    </message>
    <message>
        <source>Rahmenbreite</source>
        <translation>Frame width</translation>
    </message>
</context>
<context>
    <name>FileHandling</name>
    <message>
        <source>Telorix Projekt (*.tlrx)</source>
        <translation>Telorix project (*.tlrx)</translation>
    </message>
    <message>
        <source>Fehler beim Öffnen der Datei.

%1: %2</source>
        <translation>Could not open the file.

%1: %2</translation>
    </message>
    <message>
        <source>Fehler beim Speichern: %2.

%1: die Datei ist unverändert.</source>
        <translation>Could not save: %2.

%1: the file is unchanged.</translation>
    </message>
    <message>
        <source>Fehler beim Speichern: Datei kann nicht geöffnet werden.

%1: %2</source>
        <translation>Could not save: the file cannot be opened.

%1: %2</translation>
    </message>
    <message>
        <source>Öffnen</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Speichern unter</source>
        <translation>Save As</translation>
    </message>
    <message>
        <source>Änderungen speichern?</source>
        <translation>Save changes?</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>FileRecorder</name>
    <message>
        <source>Rekorder</source>
        <translation>Recorder</translation>
    </message>
    <message>
        <source>Dateirekorder</source>
        <translation>File recorder</translation>
    </message>
    <message>
        <source>Dateiname</source>
        <translation>File name</translation>
    </message>
    <message>
        <source>Nummerierung</source>
        <translation>Numbering</translation>
    </message>
    <message>
        <source>Aufzeichnen</source>
        <translation>Record</translation>
    </message>
    <message>
        <source>Zeitstempel</source>
        <translation>Time stamp</translation>
    </message>
    <message>
        <source>Dateiformat</source>
        <translation>File format</translation>
    </message>
    <message>
        <source>csv-kompatibel</source>
        <translation>CSV compatible</translation>
    </message>
    <message>
        <source>Eingehende Zahlenwerte werden in eine Datei geschrieben. Auf Wunsch werden sie nummeriert und/oder mit einem Zeitstempel (in Sekunden) versehen.
Nach dem Öffnen des Projekts und nach &quot;Werte löschen&quot; wird die Datei überschrieben, sonst werden die Werte wiederholter Verbindungen angehängt.
Mit der Option &quot;csv-kompatibel&quot; trennen Tabellenkalkulationen beim Öffnen der Datei die Spalten.</source>
        <translation>Writes incoming numbers to a file, if wanted numbered and/or with a time stamp (in seconds).
After the project is opened and after &quot;Clear values&quot; the file is written anew; otherwise the values of later connections are added to it.
With &quot;CSV compatible&quot; a spreadsheet opening the file splits it into columns.</translation>
    </message>
    <message>
        <source>%1: die frühere Aufzeichnung heißt jetzt %2</source>
        <translation>%1: the earlier recording is now named %2</translation>
    </message>
</context>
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
    <name>HelpWindow</name>
    <message>
        <source>Telorix – Hilfe</source>
        <translation>Telorix – Help</translation>
    </message>
    <message>
        <source>Zurück</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Zur vorigen Seite</source>
        <translation>To the previous page</translation>
    </message>
    <message>
        <source>Vor</source>
        <translation>Forward</translation>
    </message>
    <message>
        <source>Zur nächsten Seite</source>
        <translation>To the next page</translation>
    </message>
    <message>
        <source>Inhalt</source>
        <translation>Contents</translation>
    </message>
    <message>
        <source>Zum Inhaltsverzeichnis</source>
        <translation>To the table of contents</translation>
    </message>
</context>
<context>
    <name>InOutChannel</name>
    <message>
        <source>E/A-Kanal</source>
        <translation>I/O channel</translation>
    </message>
    <message>
        <source>Eingabe/Ausgabe</source>
        <translation>Input/Output</translation>
    </message>
    <message>
        <source>Beim Ausführen</source>
        <translation>While running</translation>
    </message>
    <message>
        <source>ausblenden</source>
        <translation>hide</translation>
    </message>
    <message>
        <source>Eingehende Werte werden berechnet und sofort an den Ausgang geleitet. Auf diese Weise können von der Gegenstelle ausgelöste Berechungen durchgeführt werden oder auch Werte von einer Schnittstelle an die nächste weitergeleitet werden.
Wenn kein Ausgang angegeben ist, wird der Eingang dennoch berechnet.</source>
        <translation>Incoming values are calculated and passed to the output at once. This way the other end can start calculations, or values can be forwarded from one interface to the next.
Without an output the input is still calculated.</translation>
    </message>
</context>
<context>
    <name>InstrumentKinds</name>
    <message>
        <source>+ Analoganzeige</source>
        <translation>+ Analog gauge</translation>
    </message>
    <message>
        <source>+ Digitalanzeige</source>
        <translation>+ Digital display</translation>
    </message>
    <message>
        <source>+ Zeitdiagramm</source>
        <translation>+ Time chart</translation>
    </message>
    <message>
        <source>+ 4 Zeitkurven</source>
        <translation>+ 4 time curves</translation>
    </message>
    <message>
        <source>+ Fernanzeige</source>
        <translation>+ Text display</translation>
    </message>
    <message>
        <source>+ Zeichenausgabe</source>
        <translation>+ Text output</translation>
    </message>
    <message>
        <source>+ Taster</source>
        <translation>+ Push button</translation>
    </message>
    <message>
        <source>+ LED</source>
        <translation>+ LED</translation>
    </message>
    <message>
        <source>+ Dateischreiber</source>
        <translation>+ File recorder</translation>
    </message>
    <message>
        <source>+ Bildanzeige</source>
        <translation>+ Picture display</translation>
    </message>
    <message>
        <source>+ Schalter</source>
        <translation>+ Switches</translation>
    </message>
    <message>
        <source>+ E/A-Kanal</source>
        <translation>+ I/O channel</translation>
    </message>
</context>
<context>
    <name>LedInstrument</name>
    <message>
        <source>LED-Anzeige</source>
        <translation>LED display</translation>
    </message>
    <message>
        <source>Anzahl Farben</source>
        <translation>Number of colors</translation>
    </message>
    <message>
        <source>Nachtfarbe (=0)</source>
        <translation>Off color (=0)</translation>
    </message>
    <message>
        <source>Leuchtfarbe (=%1)</source>
        <translation>Lit color (=%1)</translation>
    </message>
    <message>
        <source>Einzelne LED. Die Anzahl der Leuchtfarben kann bis maximal 10 Farben eingestellt werden. Jeder Farbe ist ein Index zugeordnet (0;1;2;3...) über welchen sie über den Eingang angewählt werden kann. Ein Eingangswert von 0 zeigt die Nachtfarbe, ein Wert von 1 die Leuchtfarbe 1 usw.. Zwischenwerte werden aufgerundet. Die Anzeige wird direkt übernommen und sollte daher nicht übertrieben oft aktualisiert werden.</source>
        <translation>A single LED with up to 10 lit colors. Each color has an index (0;1;2;3...) by which the input selects it. An input value of 0 shows the off color, a value of 1 lit color 1 and so on. Values in between are rounded up. The LED changes at once, so its input should not be updated too often.</translation>
    </message>
</context>
<context>
    <name>MainMenu</name>
    <message>
        <source>&amp;Datei</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Neu</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>Ö&amp;ffnen...</source>
        <translation>&amp;Open...</translation>
    </message>
    <message>
        <source>&amp;Zuletzt geöffnet</source>
        <translation>Open &amp;Recent</translation>
    </message>
    <message>
        <source>&amp;Speichern</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>Speichern &amp;unter...</source>
        <translation>Save &amp;As...</translation>
    </message>
    <message>
        <source>&amp;Beenden</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <source>&amp;Bearbeiten</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>&amp;Rückgängig</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>&amp;Wiederholen</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <source>&amp;Kopieren</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>&amp;Einfügen</source>
        <translation>&amp;Paste</translation>
    </message>
    <message>
        <source>&amp;Entfernen</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>&amp;Ansicht</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>Ausführen</source>
        <translation>Run</translation>
    </message>
    <message>
        <source>Bearbeiten</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Konsole</source>
        <translation>Console</translation>
    </message>
    <message>
        <source>Terminal</source>
        <translation>Terminal</translation>
    </message>
    <message>
        <source>Schnittstelle</source>
        <translation>Interface</translation>
    </message>
    <message>
        <source>&amp;Kanalliste</source>
        <translation>&amp;Channel List</translation>
    </message>
    <message>
        <source>&amp;Hilfe</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>Ü&amp;ber Telorix</source>
        <translation>&amp;About Telorix</translation>
    </message>
    <message>
        <source>&amp;Sprache</source>
        <translation>&amp;Language</translation>
    </message>
    <message>
        <source>Wirkt beim nächsten Start</source>
        <translation>Takes effect at the next start</translation>
    </message>
    <message>
        <source>(keine)</source>
        <translation>(none)</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Neu</source>
        <translation>New</translation>
    </message>
    <message>
        <source>Öffnen</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Speichern unter</source>
        <translation>Save as</translation>
    </message>
    <message>
        <source>Speichern</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Über Telorix</source>
        <translation>About Telorix</translation>
    </message>
    <message>
        <source>Getrennt</source>
        <translation>Disconnected</translation>
    </message>
    <message>
        <source>Verbunden, aber es ist keine Schnittstelle eingerichtet: auf der Seite &quot;Schnittstelle&quot; eine hinzufügen.</source>
        <translation>Connected, but no interface is set up: add one on the &quot;Interface&quot; page.</translation>
    </message>
    <message>
        <source>Ausführen</source>
        <translation>Run</translation>
    </message>
    <message>
        <source>Bearbeiten</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Konsole</source>
        <translation>Console</translation>
    </message>
    <message>
        <source>Terminal</source>
        <translation>Terminal</translation>
    </message>
    <message>
        <source>Schnittstelle</source>
        <translation>Interface</translation>
    </message>
    <message>
        <source>Klicken: die fehlerhaften Formeln in der Kanalliste</source>
        <translation>Click: the faulty formulas in the channel list</translation>
    </message>
    <message>
        <source>Anzeige löschen</source>
        <translation>Clear display</translation>
    </message>
    <message>
        <source>Aktion</source>
        <translation>Action</translation>
    </message>
    <message>
        <source>Verbinden</source>
        <translation>Connect</translation>
    </message>
    <message>
        <source>Trennen</source>
        <translation>Disconnect</translation>
    </message>
    <message>
        <source>Hilfe</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Werte löschen</source>
        <translation>Clear values</translation>
    </message>
    <message>
        <source>Instrumente</source>
        <translation>Instruments</translation>
    </message>
    <message>
        <source>Eingang</source>
        <translation>Input</translation>
    </message>
    <message>
        <source>Ausgang</source>
        <translation>Output</translation>
    </message>
    <message>
        <source>Manuelle Befehle</source>
        <translation>Manual commands</translation>
    </message>
    <message>
        <source>Kompilierstatus</source>
        <translation>Compile state</translation>
    </message>
    <message>
        <source>Anzeige</source>
        <translation>Display</translation>
    </message>
    <message>
        <source>Entfernen</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Instrumente hinzufügen</source>
        <translation>Add instruments</translation>
    </message>
    <message>
        <source>Kanalliste</source>
        <translation>Channel list</translation>
    </message>
    <message>
        <source>Hintergrund</source>
        <translation>Background</translation>
    </message>
    <message>
        <source>Hilfsmittel</source>
        <translation>Tools</translation>
    </message>
    <message>
        <source>Schnittstelle hinzufügen</source>
        <translation>Add interface</translation>
    </message>
    <message>
        <source>Verbindungstest</source>
        <translation>Connection test</translation>
    </message>
    <message>
        <source>Es können mehrere Schnittstellen eingerichtet werden. Bei aktiviertem Kanalfilter werden nur Befehle mit Kanälen innerhalb der angegebenen Bereiche entgegengenommen (Eingang) und gesendet (Ausgang). Kanal #0 bis #49 sind Broadcast-Kanäle (nicht filterbar).</source>
        <translation>Several interfaces can be set up. With the channel filter on, only commands whose channels lie inside the given ranges are received (input) and sent (output). Channels #0 to #49 are broadcast channels (never filtered).</translation>
    </message>
    <message>
        <source>Konsole aktiv</source>
        <translation>Console active</translation>
    </message>
    <message>
        <source>Wenn aktiviert, zeigt die Konsole alle Werte und Zeichenketten an, die über Kanal 0 eingehen. Kanal 0 ist reserviert für die Konsole.
Zeilenumbrüche werden mit &quot;\n&quot; erzeugt.
Bsp: &quot;#0F12,3;&quot; (=&quot;12,3&quot;) oder &quot;#0SEins\n;&quot; (=&quot;Eins&quot; mit Umbruch)</source>
        <translation>When active, the console shows every value and string that arrives on channel 0. Channel 0 is reserved for the console.
Line breaks are made with &quot;\n&quot;.
E.g. &quot;#0F12,3;&quot; (=&quot;12,3&quot;) or &quot;#0SOne\n;&quot; (=&quot;One&quot; and a line break)</translation>
    </message>
    <message>
        <source>Terminal aktiv</source>
        <translation>Terminal active</translation>
    </message>
    <message>
        <source>Wenn aktiviert, zeigt das Terminal alle eingehenden Zeichen jener Schnittstelle an, welche in der Schnittstellenliste an erster Stelle steht.
Gültige Befehle werden im rechten Fenster aufgelistet.
Das &apos;x&apos; zeigt an, dass der Befehl an ein Instrument weitergeleitet wurde.</source>
        <translation>When active, the terminal shows every character that arrives on the interface that is first in the list of interfaces.
Valid commands are listed in the right-hand window.
An &apos;x&apos; means that the command was passed on to an instrument.</translation>
    </message>
    <message>
        <source>Die gewählte Sprache kann nicht für den nächsten Start gespeichert werden: %1 ist nicht beschreibbar.

Mit &quot;--lang %2&quot; beim Start gilt sie trotzdem.</source>
        <translation>The chosen language cannot be saved for the next start: %1 cannot be written.

Starting with &quot;--lang %2&quot; gives it all the same.</translation>
    </message>
</context>
<context>
    <name>MessageDialog</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>MqttPortRows</name>
    <message>
        <source>MQTT-Broker</source>
        <translation>MQTT broker</translation>
    </message>
    <message>
        <source>Adresse</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>IP-Adresse oder Name des Brokers</source>
        <translation>IP address or name of the broker</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>1883, mit TLS meist 8883</source>
        <translation>1883, with TLS usually 8883</translation>
    </message>
    <message>
        <source>Client-ID</source>
        <translation>Client ID</translation>
    </message>
    <message>
        <source>automatisch</source>
        <translation>automatic</translation>
    </message>
    <message>
        <source>Leer: für jeden Programmstart eine eigene. Zwei Stationen mit derselben ID verdrängen sich beim Broker gegenseitig.</source>
        <translation>Empty: a new one for every start of the program. Two stations with the same ID push each other off the broker.</translation>
    </message>
    <message>
        <source>Benutzer</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Kennwort</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Wird nicht im Projekt gespeichert, sondern nur für diesen Benutzer dieses Rechners, in einer Datei, die nur er lesen kann</source>
        <translation>Not saved in the project, only for this user of this computer, in a file only they can read</translation>
    </message>
    <message>
        <source>Keep-Alive</source>
        <translation>Keep-alive</translation>
    </message>
    <message>
        <source> s</source>
        <translation> s</translation>
    </message>
    <message>
        <source>Verschlüsselt (TLS)</source>
        <translation>Encrypted (TLS)</translation>
    </message>
    <message>
        <source>Jede Nachricht hier wird wie vom Gerät empfangen ausgewertet; + und # als Platzhalter</source>
        <translation>Every message here is decoded as if the device had sent it; + and # as wildcards</translation>
    </message>
    <message>
        <source>Jeder Befehl, den das Programm sendet, geht hierhin</source>
        <translation>Every command the program sends goes here</translation>
    </message>
    <message>
        <source>QoS empfangen</source>
        <translation>Receive QoS</translation>
    </message>
    <message>
        <source>1: der Broker hebt Werte auf, während die Verbindung fehlt</source>
        <translation>1: the broker keeps values while the connection is down</translation>
    </message>
    <message>
        <source>Werte (Thema = Kanal, je Zeile)</source>
        <translation>Values (topic = channel, one per line)</translation>
    </message>
    <message>
        <source>Geräte, die einzelne Werte veröffentlichen: eine Nachricht „23.5“ auf dem Thema wird der Wert des Kanals; was das Programm für den Kanal sendet, geht als Wert dorthin</source>
        <translation>Devices that publish single values: a message “23.5” on the topic becomes the channel&apos;s value; what the program sends for the channel goes there as a value</translation>
    </message>
    <message>
        <source>Gateway für andere Stationen</source>
        <translation>Gateway for other stations</translation>
    </message>
    <message>
        <source>Befehle von Stationen</source>
        <translation>Commands from stations</translation>
    </message>
    <message>
        <source>Zertifikate (TLS)</source>
        <translation>Certificates (TLS)</translation>
    </message>
    <message>
        <source>CA-Datei</source>
        <translation>CA file</translation>
    </message>
    <message>
        <source>die des Systems</source>
        <translation>the system&apos;s</translation>
    </message>
    <message>
        <source>Zertifikat</source>
        <translation>Certificate</translation>
    </message>
    <message>
        <source>keins</source>
        <translation>none</translation>
    </message>
    <message>
        <source>Schlüssel</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>im Zertifikat</source>
        <translation>in the certificate</translation>
    </message>
    <message>
        <source>gespeichert</source>
        <translation>saved</translation>
    </message>
    <message>
        <source>keins gespeichert</source>
        <translation>none saved</translation>
    </message>
    <message>
        <source>„%1“ ist kein gültiges Thema: ein Thema zum Senden darf weder „+“ noch „#“ enthalten, ein Filter hat „#“ nur am Ende und „+“ nur zwischen „/“.</source>
        <translation>“%1” is not a valid topic: a topic to send to may contain neither “+” nor “#”, a filter has “#” only at its end and “+” only between “/”.</translation>
    </message>
    <message>
        <source>Das Kennwort konnte nicht gespeichert werden: %1</source>
        <translation>The password could not be saved: %1</translation>
    </message>
    <message>
        <source>„%1“ ist keine Zuordnung Thema = Kanal, z. B. „halle/kessel/temp = #5“ (ein Thema ohne „+“ und „#“, ein Kanal von 1 bis 999).</source>
        <translation>“%1” is not an assignment topic = channel, e.g. “halle/kessel/temp = #5” (a topic without “+” and “#”, a channel from 1 to 999).</translation>
    </message>
    <message>
        <source>Befehle</source>
        <translation>Commands</translation>
    </message>
    <message>
        <source>Empfangen</source>
        <translation>Receive</translation>
    </message>
    <message>
        <source>Senden</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>QoS senden</source>
        <translation>Send QoS</translation>
    </message>
    <message>
        <source>1: der Broker bestätigt jeden Befehl, eine fehlende Verbindung holt ihn nach</source>
        <translation>1: the broker confirms every command; one sent while the connection is down goes out once it is back</translation>
    </message>
    <message>
        <source>Was die anderen Schnittstellen empfangen, geht auch an „Befehle: Senden“; Befehle von Stationen gehen an die Geräte. Nur mit Benutzern und Zugriffsrechten am Broker einschalten: wer dort veröffentlichen darf, steuert die Geräte.</source>
        <translation>What the other interfaces receive also goes to “Commands: Send”; commands from stations go to the devices. Only switch this on with users and access rights on the broker: whoever may publish there controls the devices.</translation>
    </message>
</context>
<context>
    <name>MultiTimeChart</name>
    <message>
        <source>Mehrfach-Zeitdiagramm</source>
        <translation>Multi-curve time chart</translation>
    </message>
    <message>
        <source>Eingang Kanal %1</source>
        <translation>Input channel %1</translation>
    </message>
    <message>
        <source>Aktiv</source>
        <translation>Active</translation>
    </message>
    <message>
        <source>Name Kanal %1</source>
        <translation>Name channel %1</translation>
    </message>
    <message>
        <source>Legende</source>
        <translation>Legend</translation>
    </message>
    <message>
        <source>Zeigen</source>
        <translation>Show</translation>
    </message>
    <message>
        <source>Einheit</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>Kurvenhintergrund</source>
        <translation>Curve background</translation>
    </message>
    <message>
        <source>Farbe Messkurve %1</source>
        <translation>Color of curve %1</translation>
    </message>
    <message>
        <source>Zeichnet wie das Zeitdiagramm Zahlenwerte auf, aber vier Kurven, jede aus ihrer eigenen Berechnungsvorschrift, im Abstand der &quot;Abtastperiode&quot; (in Sekunden).
Bsp: Eingang &quot;#5&quot; zeichnet mit Befehl &quot;#5F12,3;&quot; den Wert &quot;12,3&quot; auf.</source>
        <translation>Records numbers like the time chart, but four curves, each from its own formula, once every &quot;Sample period&quot; (in seconds).
Example: input &quot;#5&quot; and the command &quot;#5F12,3;&quot; record the value &quot;12.3&quot;.</translation>
    </message>
</context>
<context>
    <name>NumericDisplay</name>
    <message>
        <source>Numerische Digitalanzeige</source>
        <translation>Numeric display</translation>
    </message>
    <message>
        <source>Einheit</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>Zeigen</source>
        <translation>Show</translation>
    </message>
    <message>
        <source>Nachkommastellen</source>
        <translation>Decimals</translation>
    </message>
    <message>
        <source>Feste Kommastellen</source>
        <translation>Fixed decimals</translation>
    </message>
    <message>
        <source>Zeigt Zahlenwert numerisch an, der sich aus der in Eingang definierten Berechnungsvorschrift bestimmt. Eingangswerte müssen als Zahlenwert (&quot;F&quot;) formatiert sein 
Bsp: Eingang &quot;#5+1&quot; führt mit Befehl &quot;#5F12,3;&quot; zur Anzeige &quot;13,3&quot;</source>
        <translation>Shows the number calculated by the formula in Input. Input values must be sent as numbers (&quot;F&quot;).
Example: input &quot;#5+1&quot; and the command &quot;#5F12,3;&quot; show &quot;13.3&quot;</translation>
    </message>
</context>
<context>
    <name>PasswordStore</name>
    <message>
        <source>%1 ist auch für andere lesbar und wird nicht benutzt (chmod 600 %1)</source>
        <translation>%1 can be read by others too and is not used (chmod 600 %1)</translation>
    </message>
</context>
<context>
    <name>PictureDisplay</name>
    <message>
        <source>Bildanzeige</source>
        <translation>Picture display</translation>
    </message>
    <message>
        <source>Bildmodus</source>
        <translation>Picture mode</translation>
    </message>
    <message>
        <source>Einpassen</source>
        <translation>Fit</translation>
    </message>
    <message>
        <source>Strecken</source>
        <translation>Stretch</translation>
    </message>
    <message>
        <source>Feste Breite</source>
        <translation>Fixed width</translation>
    </message>
    <message>
        <source>Feste Höhe</source>
        <translation>Fixed height</translation>
    </message>
    <message>
        <source>Originalgröße</source>
        <translation>Original size</translation>
    </message>
    <message>
        <source>Anzahl Bilder</source>
        <translation>Number of pictures</translation>
    </message>
    <message>
        <source>Bilddatei (=%1)</source>
        <translation>Picture file (=%1)</translation>
    </message>
    <message>
        <source>Anfangswert</source>
        <translation>Initial value</translation>
    </message>
    <message>
        <source>Bildanzeige für PNG-, BMP- und JPG-Dateien. Bis zu 10 Bilder können geladen werden; jedes wird über seinen Index (1;2;3...) über den Eingang angewählt. Ein Eingangswert von 0 blendet die Anzeige aus, ein Wert von 1 zeigt Bild 1 usw.. Zwischenwerte werden aufgerundet. Auch für ein festes Bild geeignet: der Eingang bleibt dann leer, der Anfangswert wählt das Bild.</source>
        <translation>Shows PNG, BMP and JPG files. Up to 10 pictures can be loaded; the input selects each by its index (1;2;3...). An input value of 0 hides the display, a value of 1 shows picture 1 and so on. Values in between are rounded up. Also suits a fixed picture: the input then stays empty and the initial value chooses the picture.</translation>
    </message>
</context>
<context>
    <name>PortBox</name>
    <message>
        <source>noch nichts empfangen</source>
        <translation>nothing received yet</translation>
    </message>
    <message>
        <source>zuletzt vor %1 s</source>
        <translation>last %1 s ago</translation>
    </message>
    <message>
        <source>Empfangen %1 · Gesendet %2 · %3</source>
        <translation>Received %1 · Sent %2 · %3</translation>
    </message>
    <message>
        <source>Verbindung verloren – neuer Versuch in %1 s</source>
        <translation>Connection lost – retrying in %1 s</translation>
    </message>
    <message>
        <source>Verbindung verloren – neuer Versuch läuft</source>
        <translation>Connection lost – retrying now</translation>
    </message>
    <message>
        <source>Verbindung verloren – wartet auf das Gerät</source>
        <translation>Connection lost – waiting for the device</translation>
    </message>
    <message>
        <source>Wartet auf das Gerät</source>
        <translation>Waiting for the device</translation>
    </message>
    <message>
        <source>Getrennt: geöffnet, aber wieder geschlossen, weil eine andere Schnittstelle nicht verbunden werden konnte</source>
        <translation>Disconnected: opened, but closed again because another interface could not be connected</translation>
    </message>
    <message>
        <source> · verworfen %1</source>
        <translation> · dropped %1</translation>
    </message>
</context>
<context>
    <name>PortErrorWords</name>
    <message>
        <source>existiert nicht</source>
        <translation>does not exist</translation>
    </message>
    <message>
        <source>Zugriff verweigert (fehlende Berechtigung)</source>
        <translation>access denied (missing permission)</translation>
    </message>
    <message>
        <source>wird gerade von einem anderen Programm benutzt</source>
        <translation>is in use by another program</translation>
    </message>
    <message>
        <source>das Gerät ist nicht vorhanden</source>
        <translation>the device is not present</translation>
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
        <source>die Adresse oder der Port wird schon benutzt</source>
        <translation>the address or port is already in use</translation>
    </message>
    <message>
        <source>die Adresse gehört nicht zu diesem Rechner</source>
        <translation>the address does not belong to this computer</translation>
    </message>
    <message>
        <source>Adresse oder Portnummer ungültig oder unbekannt</source>
        <translation>address or port number invalid or unknown</translation>
    </message>
    <message>
        <source>das Netz ist nicht erreichbar</source>
        <translation>the network is unreachable</translation>
    </message>
    <message>
        <source>die Gegenstelle hat die Verbindung abgelehnt</source>
        <translation>the peer refused the connection</translation>
    </message>
    <message>
        <source>Ein-/Ausgabefehler am Gerät</source>
        <translation>input/output error on the device</translation>
    </message>
    <message>
        <source>die Gegenstelle hat die Verbindung beendet</source>
        <translation>the peer closed the connection</translation>
    </message>
    <message>
        <source>UDP-Port %2 auf %1: </source>
        <translation>UDP port %2 on %1: </translation>
    </message>
    <message>
        <source>TCP-Port %2 auf %1: </source>
        <translation>TCP port %2 on %1: </translation>
    </message>
    <message>
        <source>Gegenstelle %1 Port %2: </source>
        <translation>Peer %1 port %2: </translation>
    </message>
    <message>
        <source>keine Daten von %1 seit %2 s</source>
        <translation>no data from %1 for %2 s</translation>
    </message>
    <message>
        <source>der Broker lehnt Benutzername oder Kennwort ab</source>
        <translation>the broker refuses the user name or password</translation>
    </message>
    <message>
        <source>der Broker hat die Verbindung abgelehnt (%1)</source>
        <translation>the broker refused the connection (%1)</translation>
    </message>
    <message>
        <source>das Zertifikat des Brokers wird nicht anerkannt (%1)</source>
        <translation>the broker&apos;s certificate is not accepted (%1)</translation>
    </message>
    <message>
        <source>keine verschlüsselte Verbindung (%1)</source>
        <translation>no encrypted connection (%1)</translation>
    </message>
    <message>
        <source>die Datei „%1“ kann nicht gelesen werden</source>
        <translation>the file “%1” cannot be read</translation>
    </message>
    <message>
        <source>das Thema „%1“ ist ungültig</source>
        <translation>the topic “%1” is not valid</translation>
    </message>
    <message>
        <source>der Broker erlaubt nicht, „%1“ zu abonnieren</source>
        <translation>the broker does not allow subscribing to “%1”</translation>
    </message>
    <message>
        <source>eine andere Verbindung hat sich mit derselben Client-ID „%1“ angemeldet</source>
        <translation>another connection logged in with the same client ID “%1”</translation>
    </message>
    <message>
        <source>Broker %1 Port %2: </source>
        <translation>Broker %1 port %2: </translation>
    </message>
    <message>
        <source>der Broker nimmt keine Verbindung an (läuft er?)</source>
        <translation>the broker takes no connection (is it running?)</translation>
    </message>
    <message>
        <source>der Broker hat die Verbindung beendet</source>
        <translation>the broker closed the connection</translation>
    </message>
</context>
<context>
    <name>PortSettingsRows</name>
    <message>
        <source>Kanalfilter</source>
        <translation>Channel filter</translation>
    </message>
    <message>
        <source>aktiv</source>
        <translation>active</translation>
    </message>
    <message>
        <source>Bereich 1</source>
        <translation>Range 1</translation>
    </message>
    <message>
        <source>bis</source>
        <translation>to</translation>
    </message>
    <message>
        <source>Bereich 2</source>
        <translation>Range 2</translation>
    </message>
    <message>
        <source>Automatisch wieder verbinden</source>
        <translation>Reconnect automatically</translation>
    </message>
    <message>
        <source>Warnen nach</source>
        <translation>Warn after</translation>
    </message>
    <message>
        <source>aus</source>
        <translation>off</translation>
    </message>
    <message>
        <source>Meldet, wenn so viele Sekunden lang nichts vom Gerät kam (0 = aus)</source>
        <translation>Warns when nothing came from the device for this many seconds (0 = off)</translation>
    </message>
    <message>
        <source>s ohne Daten</source>
        <translation>s without data</translation>
    </message>
    <message>
        <source>Geht die Verbindung während des Betriebs verloren, versucht es diese Schnittstelle selbst wieder; die anderen laufen weiter</source>
        <translation>If the connection is lost during a run, this interface tries again by itself; the others keep running</translation>
    </message>
    <message>
        <source>Diese Verbindung geht nicht verloren; ein Gerät, das schweigt, meldet die Überwachung darunter</source>
        <translation>This connection cannot be lost; a device that falls silent is reported by the watch below</translation>
    </message>
</context>
<context>
    <name>PortTypes</name>
    <message>
        <source>Serielle</source>
        <translation>Serial</translation>
    </message>
    <message>
        <source>UDP-Verbindung</source>
        <translation>UDP connection</translation>
    </message>
    <message>
        <source>TCP-Verbindung</source>
        <translation>TCP connection</translation>
    </message>
    <message>
        <source>MQTT-Broker</source>
        <translation>MQTT broker</translation>
    </message>
</context>
<context>
    <name>PortWatch</name>
    <message>
        <source>%1 verbindet neu</source>
        <translation>%1 reconnecting</translation>
    </message>
    <message>
        <source>%1 wartet auf das Gerät</source>
        <translation>%1 waiting for the device</translation>
    </message>
    <message>
        <source>Verbindung zu %1 verloren</source>
        <translation>Connection to %1 lost</translation>
    </message>
    <message>
        <source>Verbindung zu %1 wieder da</source>
        <translation>Connection to %1 back</translation>
    </message>
</context>
<context>
    <name>ProjectCheck</name>
    <message>
        <source>leer</source>
        <translation>empty</translation>
    </message>
    <message>
        <source>Bilddatei nicht lesbar</source>
        <translation>picture file not readable</translation>
    </message>
    <message>
        <source>Fehler beim Öffnen der Datei.

%1: %2</source>
        <translation>Error opening the file.

%1: %2</translation>
    </message>
</context>
<context>
    <name>ProjectReader</name>
    <message>
        <source>das ist ein Ordner, keine Projektdatei</source>
        <translation>this is a folder, not a project file</translation>
    </message>
    <message>
        <source>der Ordner %1 existiert nicht</source>
        <translation>the folder %1 does not exist</translation>
    </message>
    <message>
        <source>die Datei ist leer</source>
        <translation>the file is empty</translation>
    </message>
    <message>
        <source>das ist keine Textdatei (sie enthält Binärdaten)</source>
        <translation>this is not a text file (it holds binary data)</translation>
    </message>
    <message>
        <source>die Datei enthält keine Telorix-Projektdaten</source>
        <translation>the file holds no Telorix project data</translation>
    </message>
</context>
<context>
    <name>PropertyEditor</name>
    <message>
        <source>Hilfe zu dieser Instrumentart öffnen</source>
        <translation>Open the help on this kind of instrument</translation>
    </message>
    <message>
        <source>Hilfe…</source>
        <translation>Help…</translation>
    </message>
</context>
<context>
    <name>PropertyRow</name>
    <message>
        <source>Eingang</source>
        <translation>Input</translation>
    </message>
    <message>
        <source>Zeigen</source>
        <translation>Show</translation>
    </message>
    <message>
        <source>Signalausgang</source>
        <translation>Signal output</translation>
    </message>
    <message>
        <source>Signaleingang</source>
        <translation>Signal input</translation>
    </message>
    <message>
        <source>Ausgang</source>
        <translation>Output</translation>
    </message>
</context>
<context>
    <name>PushButton</name>
    <message>
        <source>Taster</source>
        <translation>Push button</translation>
    </message>
    <message>
        <source>Ein-Aus-Signal</source>
        <translation>On-off signal</translation>
    </message>
    <message>
        <source>Aktiv</source>
        <translation>Active</translation>
    </message>
    <message>
        <source>Sendet beim Drücken des Tasters den Wert 1 als Zahlenwert (&quot;F&quot;). Im Modus &quot;Ein-Aus-Signal&quot; wird beim Durchdrücken des Tasters der Wert 1 und beim Loslassen der Wert 0 gesendet.
Bsp: Mit Ausgang &quot;#5&quot; erzeugt ein Drücken den Befehl &quot;#5F1;&quot;</source>
        <translation>Sends the value 1 as a number (&quot;F&quot;) when the button is pressed. With &quot;On-off signal&quot; pressing the button sends 1 and letting it go sends 0.
Example: with output &quot;#5&quot; a press sends the command &quot;#5F1;&quot;</translation>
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
    <name>RemoteLabel</name>
    <message>
        <source>leer</source>
        <translation>empty</translation>
    </message>
    <message>
        <source>Fernanzeige</source>
        <translation>Text display</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Zeigt Zeichenfolge (&quot;S&quot;) an, die über den in Signaleingang definierten Kanal eingeht.
Bsp: Mit Eingang &quot;#5&quot; erscheint die Anzeige &quot;Eins&quot; beim Befehl &quot;#5SEins;&quot;</source>
        <translation>Shows the text (&quot;S&quot;) that arrives on the channel given in Signal input.
Example: with input &quot;#5&quot; the command &quot;#5SOne;&quot; shows &quot;One&quot;</translation>
    </message>
</context>
<context>
    <name>RunCycle</name>
    <message>
        <source>Verbinden...</source>
        <translation>Connecting...</translation>
    </message>
    <message>
        <source>Getrennt</source>
        <translation>Disconnected</translation>
    </message>
    <message>
        <source>Keine Schnittstelle</source>
        <translation>No interface</translation>
    </message>
    <message>
        <source>Verbunden</source>
        <translation>Connected</translation>
    </message>
    <message>
        <source>Verbunden – %1 Formel fehlerhaft</source>
        <translation>Connected – %1 faulty formula</translation>
    </message>
    <message>
        <source>Verbunden – %1 Formeln fehlerhaft</source>
        <translation>Connected – %1 faulty formulas</translation>
    </message>
</context>
<context>
    <name>RunPage</name>
    <message>
        <source>Nach vorne</source>
        <translation>Bring to front</translation>
    </message>
    <message>
        <source>Nach hinten</source>
        <translation>Send to back</translation>
    </message>
    <message>
        <source>Kopieren</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Einfügen</source>
        <translation>Paste</translation>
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
    <name>SheetBackground</name>
    <message>
        <source>Blatthintergrund</source>
        <translation>Sheet background</translation>
    </message>
    <message>
        <source>Ausführen</source>
        <translation>Run</translation>
    </message>
    <message>
        <source>Bearbeiten</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Bildmodus</source>
        <translation>Picture mode</translation>
    </message>
    <message>
        <source>Strecken</source>
        <translation>Stretch</translation>
    </message>
    <message>
        <source>Feste Breite</source>
        <translation>Fixed width</translation>
    </message>
    <message>
        <source>Feste Höhe</source>
        <translation>Fixed height</translation>
    </message>
    <message>
        <source>Originalgröße</source>
        <translation>Original size</translation>
    </message>
    <message>
        <source>Abmaße</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>Breite</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>Höhe</source>
        <translation>Height</translation>
    </message>
    <message>
        <source>Bilddatei</source>
        <translation>Picture file</translation>
    </message>
    <message>
        <source>Hintergrundfarben und Hintergrundbild.
Die Einstellungen beziehen sich nur auf das aktuelle Blatt. Weitere Blätter werden getrennt eingestellt.</source>
        <translation>Background colors and background picture.
The settings apply to the current sheet only; every other sheet has its own.</translation>
    </message>
</context>
<context>
    <name>SheetTabBar</name>
    <message>
        <source>Blatt %1</source>
        <translation>Sheet %1</translation>
    </message>
    <message>
        <source>Neues Blatt</source>
        <translation>New sheet</translation>
    </message>
    <message>
        <source>Blatt löschen</source>
        <translation>Delete sheet</translation>
    </message>
    <message>
        <source>Nach links</source>
        <translation>Move left</translation>
    </message>
    <message>
        <source>Nach rechts</source>
        <translation>Move right</translation>
    </message>
    <message>
        <source>Umbenennen</source>
        <translation>Rename</translation>
    </message>
</context>
<context>
    <name>SimEndpoint</name>
    <message>
        <source>&quot;%1&quot; ist keine Adresse der Form RECHNER:PORT</source>
        <translation>&quot;%1&quot; is not an address of the form HOST:PORT</translation>
    </message>
    <message>
        <source>&quot;%1&quot;: %2 ist keine Loopback-Adresse; der Simulator spricht nur mit diesem Rechner (127.0.0.1, ::1 oder localhost)</source>
        <translation>&quot;%1&quot;: %2 is not a loopback address; the simulator only talks to this computer (127.0.0.1, ::1 or localhost)</translation>
    </message>
    <message>
        <source>&quot;%1&quot;: der Port muss eine ganze Zahl von 1 bis 65535 sein</source>
        <translation>&quot;%1&quot;: the port must be a whole number from 1 to 65535</translation>
    </message>
</context>
<context>
    <name>SimMqtt</name>
    <message>
        <source>der Broker auf %1 lehnt die Verbindung ab (%2); neuer Versuch alle 0,5 s</source>
        <translation>the broker on %1 refuses the connection (%2); a new attempt every 0.5 s</translation>
    </message>
    <message>
        <source>mit dem Broker verbunden</source>
        <translation>connected to the broker</translation>
    </message>
    <message>
        <source>Verbindung zum Broker verloren</source>
        <translation>connection to the broker lost</translation>
    </message>
    <message>
        <source>MQTT-Client %1: %2</source>
        <translation>MQTT client %1: %2</translation>
    </message>
    <message>
        <source>Broker auf %1 nicht erreichbar (%2); neuer Versuch alle 0,5 s</source>
        <translation>broker on %1 not reachable (%2); a new attempt every 0.5 s</translation>
    </message>
    <message>
        <source>mehr als %1 Befehle warten auf den Broker; die ältesten gehen verloren</source>
        <translation>more than %1 commands are waiting for the broker; the oldest are lost</translation>
    </message>
    <message>
        <source>MQTT über den Broker auf %1 als %2: Befehle des Geräts auf &quot;%3&quot;, des Bedienpanels auf &quot;%4&quot;</source>
        <translation>MQTT through the broker on %1 as %2: the device&apos;s commands on &quot;%3&quot;, the panel&apos;s on &quot;%4&quot;</translation>
    </message>
    <message>
        <source>; Kanal %1 als Wert auf &quot;%2&quot;</source>
        <translation>; channel %1 as a value on &quot;%2&quot;</translation>
    </message>
    <message>
        <source>; QoS %1</source>
        <translation>; QoS %1</translation>
    </message>
</context>
<context>
    <name>SimOptions</name>
    <message>
        <source>%1 braucht eine Zahl von %2 bis %3</source>
        <translation>%1 needs a number from %2 to %3</translation>
    </message>
    <message>
        <source>%1 geht nicht zusammen mit %2 (nur eine Art der Verbindung)</source>
        <translation>%1 cannot be combined with %2 (only one kind of connection)</translation>
    </message>
    <message>
        <source>--lang braucht de oder en</source>
        <translation>--lang needs de or en</translation>
    </message>
    <message>
        <source>unbekannte Option %1 (Hilfe: telorix-sim --help)</source>
        <translation>unknown option %1 (help: telorix-sim --help)</translation>
    </message>
    <message>
        <source>nur ein Szenario, nicht auch %1</source>
        <translation>only one scenario, not also %1</translation>
    </message>
    <message>
        <source>%1 braucht einen Pfad</source>
        <translation>%1 needs a path</translation>
    </message>
    <message>
        <source>%1 braucht RECHNER:PORT</source>
        <translation>%1 needs HOST:PORT</translation>
    </message>
    <message>
        <source>kein Szenario angegeben (Hilfe: telorix-sim --help)</source>
        <translation>no scenario given (help: telorix-sim --help)</translation>
    </message>
    <message>
        <source>--port und --peer müssen verschieden sein</source>
        <translation>--port and --peer must differ</translation>
    </message>
    <message>
        <source>--drop-after und --back-after gehören zusammen: wie lange das Gerät da ist und wie lange es weg ist</source>
        <translation>--drop-after and --back-after go together: how long the device is there and how long it is away</translation>
    </message>
    <message>
        <source>--link geht nur mit --pty</source>
        <translation>--link only works with --pty</translation>
    </message>
    <message>
        <source>--qos braucht 0 oder 1</source>
        <translation>--qos needs 0 or 1</translation>
    </message>
    <message>
        <source>%1 braucht ein Thema</source>
        <translation>%1 needs a topic</translation>
    </message>
    <message>
        <source>%1 &quot;%2&quot;: ein Thema ist nicht leer, hat weder + noch # und ist gültiges UTF-8</source>
        <translation>%1 &quot;%2&quot;: a topic is not empty, has neither + nor # and is valid UTF-8</translation>
    </message>
    <message>
        <source>--value-topic braucht THEMA=KANAL, etwa haus/temperatur=5</source>
        <translation>--value-topic needs TOPIC=CHANNEL, such as house/temperature=5</translation>
    </message>
    <message>
        <source>--value-topic &quot;%1&quot;: der Kanal muss eine ganze Zahl von 1 bis 999 sein</source>
        <translation>--value-topic &quot;%1&quot;: the channel must be a whole number from 1 to 999</translation>
    </message>
    <message>
        <source>%1 geht nur mit --mqtt</source>
        <translation>%1 only works with --mqtt</translation>
    </message>
    <message>
        <source>--value-topic: Kanal %1 hat schon das Thema &quot;%2&quot;</source>
        <translation>--value-topic: channel %1 already has the topic &quot;%2&quot;</translation>
    </message>
    <message>
        <source>--value-topic: das Thema &quot;%1&quot; ist schon vergeben; jeder Kanal braucht ein eigenes, auch neben --topic und --listen-topic</source>
        <translation>--value-topic: the topic &quot;%1&quot; is already taken; each channel needs one of its own, apart from --topic and --listen-topic too</translation>
    </message>
</context>
<context>
    <name>SimProgram</name>
    <message>
        <source>Aufruf: telorix-sim [Optionen] SZENARIO
        telorix-sim --flood N [Optionen] [SZENARIO]
        telorix-sim --help | --version

Spielt ein Gerät für Telorix: sendet Befehle wie &quot;#5F12,3;&quot; nach einem
Szenario und antwortet auf Befehle des Bedienpanels.

</source>
        <translation>Usage: telorix-sim [options] SCENARIO
       telorix-sim --flood N [options] [SCENARIO]
       telorix-sim --help | --version

Plays a device for Telorix: sends commands such as &quot;#5F12,3;&quot; following a
scenario and answers the commands of the panel.

</translation>
    </message>
    <message>
        <source>  --port N        eigener UDP-Port auf 127.0.0.1 (Vorgabe 15006)
  --peer N        UDP-Port des Bedienpanels auf 127.0.0.1 (Vorgabe 15005)
  --pty           statt UDP ein Pseudo-Terminal anlegen; sein Pfad wird
                  ausgegeben und im Bedienpanel als serielle Schnittstelle
                  eingetragen
  --link PFAD     mit --pty: eine symbolische Verknüpfung PFAD zeigt stets auf
                  das aktuelle Pseudo-Terminal; im Bedienpanel PFAD eintragen
                  (eine vorhandene Datei wird nie ersetzt)
  --tcp-server N  statt UDP auf TCP-Port N auf 127.0.0.1 warten, bis sich ein
                  Bedienpanel verbindet; eines zur Zeit, weitere Verbindungen
                  werden sofort geschlossen
  --tcp-connect RECHNER:PORT
                  statt UDP sich mit einem Bedienpanel verbinden, das als
                  TCP-Server wartet; RECHNER ist 127.0.0.1, ::1 oder localhost;
                  abgelehnt oder getrennt: neuer Versuch alle 0,5 s
</source>
        <translation>  --port N        own UDP port on 127.0.0.1 (default 15006)
  --peer N        UDP port of the panel on 127.0.0.1 (default 15005)
  --pty           make a pseudo-terminal instead of UDP; its path is
                  printed, enter it in the panel as the serial port
  --link PATH     with --pty: a symbolic link PATH always points to the
                  current pseudo-terminal; enter PATH in the panel
                  (an existing file is never replaced)
  --tcp-server N  instead of UDP, wait on TCP port N on 127.0.0.1 until a
                  panel connects; one at a time, further connections
                  are closed at once
  --tcp-connect HOST:PORT
                  instead of UDP, connect to a panel that waits as a TCP
                  server; HOST is 127.0.0.1, ::1 or localhost;
                  refused or disconnected: a new attempt every 0.5 s
</translation>
    </message>
    <message>
        <source>  --drop-after S  mit --back-after: nach S Sekunden geht das Gerät weg (die
                  Schnittstelle wird geschlossen, wie ausgesteckt)
  --back-after S  und kommt nach S Sekunden wieder, im Wechsel bis zum Ende;
                  jeden Wechsel meldet eine Zeile (&quot;Gerät getrennt&quot;,
                  &quot;Gerät wieder da&quot;)
  --flood N       N Befehle pro Sekunde, reihum über die Regeln des Szenarios
                  (ohne Szenario: eine Rampe auf Kanal 1), für Lasttests
  --duration S    nach S Sekunden beenden (sonst bis Strg+C)
  --seed N        Startwert der Zufallswelle (gleicher Wert, gleicher Verlauf)
  --verbose       jeden gesendeten (&gt;) und empfangenen (&lt;) Befehl ausgeben
                  und was mit der Verbindung geschieht
  --help          diese Hilfe
  --version       Versionsnummer

</source>
        <translation>  --drop-after S  with --back-after: after S seconds the device goes away
                  (the port is closed, as if unplugged)
  --back-after S  and comes back after S seconds, in turn until the end;
                  each change is told in a line (&quot;device disconnected&quot;,
                  &quot;device back&quot;)
  --flood N       N commands per second, in turn over the rules of the
                  scenario (without one: a ramp on channel 1), for load tests
  --duration S    end after S seconds (otherwise at Ctrl+C)
  --seed N        seed of the random wave (same seed, same course)
  --verbose       print every command sent (&gt;) and received (&lt;)
                  and what happens to the connection
  --lang de|en    language of the messages (default: the system&apos;s)
  --help          this help
  --version       version number

</translation>
    </message>
    <message>
        <source>Szenario: eine Regel je Zeile; &quot;//&quot; beginnt einen Kommentar; Zahlen mit &quot;,&quot;
oder &quot;.&quot;; ein Kanal als &quot;5&quot; oder &quot;#5&quot;.
  zahl KANAL WELLE [offset=X] [amplitude=X] [periode=S] [rate=N] [stellen=N]
      WELLE: konstant, sinus, rampe, rechteck oder zufall; sendet rate Werte
      pro Sekunde (Vorgabe 1), gerundet auf stellen Nachkommastellen (Vorgabe 2)
  text KANAL [rate=N] &quot;Text&quot; [&quot;Text&quot; ...]
      sendet die Texte reihum
  antwort KANAL -&gt; KANAL [wert=X]
      was das Bedienpanel auf dem ersten Kanal sendet, kommt auf dem zweiten
      zurück (mit wert=X stattdessen die Zahl X)
Beispiel: examples/demo.sim

</source>
        <translation>Scenario: one rule per line; &quot;//&quot; starts a comment; numbers with &quot;,&quot; or
&quot;.&quot;; a channel as &quot;5&quot; or &quot;#5&quot;. The words of a rule are written as shown:
  zahl CHANNEL WAVE [offset=X] [amplitude=X] [periode=S] [rate=N] [stellen=N]
      a number; WAVE: konstant, sinus, rampe, rechteck or zufall (constant,
      sine, ramp, square, random); sends rate values per second
      (default 1), rounded to stellen decimal places (default 2)
  text CHANNEL [rate=N] &quot;Text&quot; [&quot;Text&quot; ...]
      sends the texts in turn
  antwort CHANNEL -&gt; CHANNEL [wert=X]
      an answer: what the panel sends on the first channel comes back on
      the second (with wert=X the number X instead)
Example: examples/demo.sim

</translation>
    </message>
    <message>
        <source>Rückgabe: 0 beendet, 1 Schnittstelle nicht nutzbar, 2 Fehler im Aufruf oder
im Szenario.
</source>
        <translation>Exit code: 0 ended, 1 port not usable, 2 mistake in the command line or in
the scenario.
</translation>
    </message>
    <message>
        <source>Schnittstelle: %1
</source>
        <translation>Port: %1
</translation>
    </message>
    <message>
        <source>Verknüpfung: %1 -&gt; %2
</source>
        <translation>Link: %1 -&gt; %2
</translation>
    </message>
    <message>
        <source>telorix-sim: Gerät getrennt
</source>
        <translation>telorix-sim: device disconnected
</translation>
    </message>
    <message>
        <source>telorix-sim: Gerät wieder da
</source>
        <translation>telorix-sim: device back
</translation>
    </message>
    <message>
        <source>telorix-sim: %1; Ende mit Strg+C
</source>
        <translation>telorix-sim: %1; stop with Ctrl+C
</translation>
    </message>
    <message>
        <source>telorix-sim: beendet, %1 Befehle gesendet, %2 empfangen
</source>
        <translation>telorix-sim: ended, %1 commands sent, %2 received
</translation>
    </message>
    <message>
        <source>  --mqtt RECHNER:PORT
                  statt UDP über einen MQTT-Broker sprechen (MQTT 5, Client
                  telorix-sim-PID); RECHNER ist 127.0.0.1, ::1 oder localhost;
                  kein Broker: neuer Versuch alle 0,5 s; jede Verbindung und
                  jeder Verlust meldet eine Zeile (&quot;mit dem Broker verbunden&quot;,
                  &quot;Verbindung zum Broker verloren&quot;)
  --topic T       mit --mqtt: jeder Befehl des Geräts geht als eigene
                  Nachricht an T (Vorgabe telorix/geraet)
  --listen-topic T
                  mit --mqtt: die Befehle des Bedienpanels kommen auf T, eine
                  Nachricht darf mehrere enthalten (Vorgabe telorix/panel)
  --value-topic T=K
                  mit --mqtt: Kanal K (1 bis 999) als bloßer Wert auf T, etwa
                  23.5 oder ein Text, in beide Richtungen; mehrmals möglich
  --qos 0|1       mit --mqtt: QoS beim Senden und Abonnieren (Vorgabe 0); mit 1
                  warten die Befehle, solange der Broker weg ist
</source>
        <translation>  --mqtt HOST:PORT
                  instead of UDP, talk through an MQTT broker (MQTT 5, client
                  telorix-sim-PID); HOST is 127.0.0.1, ::1 or localhost;
                  no broker: a new attempt every 0.5 s; each connection and
                  each loss is told in a line (&quot;connected to the broker&quot;,
                  &quot;connection to the broker lost&quot;)
  --topic T       with --mqtt: each command of the device goes to T as a
                  message of its own (default telorix/geraet)
  --listen-topic T
                  with --mqtt: the commands of the panel come on T, one
                  message may hold several (default telorix/panel)
  --value-topic T=C
                  with --mqtt: channel C (1 to 999) as the plain value on T,
                  such as 23.5 or a text, both ways; may be given repeatedly
  --qos 0|1       with --mqtt: QoS for publishing and subscribing (default
                  0); with 1 the commands wait while the broker is away
</translation>
    </message>
</context>
<context>
    <name>SimPty</name>
    <message>
        <source>Pseudo-Terminal: %1</source>
        <translation>pseudo-terminal: %1</translation>
    </message>
    <message>
        <source>Pseudo-Terminal %1, erreichbar als %2 (%2 im Bedienpanel als serielle Schnittstelle eintragen)</source>
        <translation>pseudo-terminal %1, reachable as %2 (enter %2 in the panel as the serial port)</translation>
    </message>
    <message>
        <source>Pseudo-Terminal %1 (im Bedienpanel als serielle Schnittstelle eintragen)</source>
        <translation>pseudo-terminal %1 (enter it in the panel as the serial port)</translation>
    </message>
</context>
<context>
    <name>SimScenario</name>
    <message>
        <source>Anführungszeichen nicht geschlossen</source>
        <translation>quotation mark not closed</translation>
    </message>
    <message>
        <source>Ungültiger Kanal &quot;%1&quot; (erlaubt: 0 bis %2)</source>
        <translation>invalid channel &quot;%1&quot; (allowed: 0 to %2)</translation>
    </message>
    <message>
        <source>Unerwartet: &quot;%1&quot;</source>
        <translation>unexpected: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Unbekannte Angabe &quot;%1&quot; (erlaubt: %2)</source>
        <translation>unknown setting &quot;%1&quot; (allowed: %2)</translation>
    </message>
    <message>
        <source>Angabe &quot;%1&quot; doppelt</source>
        <translation>setting &quot;%1&quot; given twice</translation>
    </message>
    <message>
        <source>Ungültige Zahl &quot;%1&quot; bei %2</source>
        <translation>invalid number &quot;%1&quot; for %2</translation>
    </message>
    <message>
        <source>periode muss größer als 0 sein</source>
        <translation>periode must be greater than 0</translation>
    </message>
    <message>
        <source>rate muss größer als 0 und höchstens %1 sein</source>
        <translation>rate must be greater than 0 and at most %1</translation>
    </message>
    <message>
        <source>stellen: eine ganze Zahl von 0 bis 15</source>
        <translation>stellen: a whole number from 0 to 15</translation>
    </message>
    <message>
        <source>Erwartet: zahl KANAL WELLE [offset=X] [amplitude=X] [periode=S] [rate=N] [stellen=N]</source>
        <translation>expected: zahl CHANNEL WAVE [offset=X] [amplitude=X] [periode=S] [rate=N] [stellen=N]</translation>
    </message>
    <message>
        <source>Unbekannte Welle &quot;%1&quot; (erlaubt: konstant, sinus, rampe, rechteck, zufall)</source>
        <translation>unknown wave &quot;%1&quot; (allowed: konstant, sinus, rampe, rechteck, zufall)</translation>
    </message>
    <message>
        <source>Ein Text darf kein &quot;;&quot; enthalten (das Gerät liest es als Ende des Befehls)</source>
        <translation>a text must not contain &quot;;&quot; (the device reads it as the end of the command)</translation>
    </message>
    <message>
        <source>Text zu lang (höchstens %1 Zeichen)</source>
        <translation>text too long (at most %1 characters)</translation>
    </message>
    <message>
        <source>Erwartet: text KANAL [rate=N] &quot;Text&quot; [&quot;Text&quot; ...]</source>
        <translation>expected: text CHANNEL [rate=N] &quot;Text&quot; [&quot;Text&quot; ...]</translation>
    </message>
    <message>
        <source>Erwartet: antwort KANAL -&gt; KANAL [wert=X]</source>
        <translation>expected: antwort CHANNEL -&gt; CHANNEL [wert=X]</translation>
    </message>
    <message>
        <source>Unbekannte Anweisung &quot;%1&quot; (erlaubt: zahl, text, antwort)</source>
        <translation>unknown rule &quot;%1&quot; (allowed: zahl, text, antwort)</translation>
    </message>
    <message>
        <source>Kanal fehlt</source>
        <translation>channel missing</translation>
    </message>
    <message>
        <source>keine Textdatei (enthält Null-Bytes)</source>
        <translation>not a text file (contains zero bytes)</translation>
    </message>
    <message>
        <source>%1: zu groß für ein Szenario (über 1 MiB)</source>
        <translation>%1: too large for a scenario (over 1 MiB)</translation>
    </message>
</context>
<context>
    <name>SimSymlink</name>
    <message>
        <source>%1: ist keine symbolische Verknüpfung; der Simulator ersetzt keine vorhandene Datei</source>
        <translation>%1: is not a symbolic link; the simulator never replaces an existing file</translation>
    </message>
    <message>
        <source>%1: Ordner %2 %3</source>
        <translation>%1: folder %2 %3</translation>
    </message>
    <message>
        <source>%1: %2 ist kein Ordner</source>
        <translation>%1: %2 is not a folder</translation>
    </message>
    <message>
        <source>Verknüpfung %1: %2</source>
        <translation>link %1: %2</translation>
    </message>
</context>
<context>
    <name>SimTcpClient</name>
    <message>
        <source>verbunden mit dem Bedienpanel auf %1</source>
        <translation>connected to the panel at %1</translation>
    </message>
    <message>
        <source>Bedienpanel auf %1 nicht erreichbar (%2); neuer Versuch alle 0,5 s</source>
        <translation>panel at %1 not reachable (%2); a new attempt every 0.5 s</translation>
    </message>
    <message>
        <source>Bedienpanel hat die Verbindung getrennt; neuer Versuch alle 0,5 s</source>
        <translation>the panel closed the connection; a new attempt every 0.5 s</translation>
    </message>
    <message>
        <source>TCP-Verbindung zum Bedienpanel auf %1 (im Bedienpanel einen TCP-Server an Port %2 eintragen)</source>
        <translation>TCP connection to the panel at %1 (set up a TCP server on port %2 in the panel)</translation>
    </message>
</context>
<context>
    <name>SimTcpServer</name>
    <message>
        <source>TCP-Port %1 auf 127.0.0.1: %2</source>
        <translation>TCP port %1 on 127.0.0.1: %2</translation>
    </message>
    <message>
        <source>zweite Verbindung von %1 abgewiesen: es ist schon ein Bedienpanel verbunden</source>
        <translation>second connection from %1 refused: a panel is already connected</translation>
    </message>
    <message>
        <source>Bedienpanel verbunden (%1)</source>
        <translation>panel connected (%1)</translation>
    </message>
    <message>
        <source>Bedienpanel hat die Verbindung getrennt; warte auf das nächste</source>
        <translation>the panel closed the connection; waiting for the next one</translation>
    </message>
    <message>
        <source>TCP-Server auf 127.0.0.1 Port %1 (im Bedienpanel eine TCP-Verbindung zu 127.0.0.1 Port %1 eintragen)</source>
        <translation>TCP server on 127.0.0.1 port %1 (set up a TCP connection to 127.0.0.1 port %1 in the panel)</translation>
    </message>
</context>
<context>
    <name>SimUdp</name>
    <message>
        <source>UDP-Port %1 auf 127.0.0.1: %2</source>
        <translation>UDP port %1 on 127.0.0.1: %2</translation>
    </message>
    <message>
        <source>UDP auf 127.0.0.1: Simulator an Port %1, Bedienpanel an Port %2</source>
        <translation>UDP on 127.0.0.1: simulator on port %1, panel on port %2</translation>
    </message>
</context>
<context>
    <name>SwitchBar</name>
    <message>
        <source>Aus</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>Ein</source>
        <translation>On</translation>
    </message>
    <message>
        <source>Schalterleiste</source>
        <translation>Switch bar</translation>
    </message>
    <message>
        <source>Ausrichtung</source>
        <translation>Orientation</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>Vertikal</source>
        <translation>Vertical</translation>
    </message>
    <message>
        <source>Modus</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>XOR - Radioleiste</source>
        <translation>XOR - radio buttons</translation>
    </message>
    <message>
        <source>DIP-Schalter</source>
        <translation>DIP switch</translation>
    </message>
    <message>
        <source>Schaltflächen</source>
        <translation>Buttons</translation>
    </message>
    <message>
        <source>Beschriftung (=%1)</source>
        <translation>Caption (=%1)</translation>
    </message>
    <message>
        <source>Schalterleiste mit 1 bis 10 Schaltelementen.
XOR - Radioleiste: Es ist immer genau ein Schalter gedrückt. Gesendet wird die Nummer des gedrückten Schalters (0 bis 9). Bsp: Mit Ausgang &quot;#5&quot; sendet der dritte Schalter &quot;#5F2;&quot;.
Schalterleiste: Die Schalter sind voneinander unabhängig. Gesendet wird die Nummer des Schalters, gefolgt von seinem neuen Zustand (1 gedrückt, 0 gelöst). Bsp: Mit Ausgang &quot;#5&quot; sendet der dritte Schalter &quot;#5F20;&quot;, wenn er gedrückt war, und &quot;#5F21;&quot;, wenn er nicht gedrückt war.
DIP-Schalter: Gesendet wird die Summe von 2 hoch Nummer über alle gedrückten Schalter. Bsp: Mit Ausgang &quot;#5&quot; und den Schaltern 0 und 2 gedrückt wird &quot;#5F5;&quot; gesendet.</source>
        <translation>A bar of 1 to 10 switches.
XOR - radio buttons: exactly one switch is pressed at any time. The number of the pressed switch is sent (0 to 9). Example: with output &quot;#5&quot; the third switch sends &quot;#5F2;&quot;.
Switch bar: the switches are independent. The number of the switch is sent, followed by its new state (1 pressed, 0 released). Example: with output &quot;#5&quot; the third switch sends &quot;#5F20;&quot; when it was pressed and &quot;#5F21;&quot; when it was not.
DIP switch: the sum of 2 to the power of the number of every pressed switch is sent. Example: with output &quot;#5&quot; and switches 0 and 2 pressed, &quot;#5F5;&quot; is sent.</translation>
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
    <name>TcpPortRows</name>
    <message>
        <source>TCP-Verbindung</source>
        <translation>TCP connection</translation>
    </message>
    <message>
        <source>Betriebsart</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>Client: verbindet sich mit dem Gerät
Server: wartet, bis sich das Gerät verbindet</source>
        <translation>Client: connects to the device
Server: waits until the device connects</translation>
    </message>
    <message>
        <source>Gerät (Client)</source>
        <translation>Device (client)</translation>
    </message>
    <message>
        <source>Adresse</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>IP-Adresse oder Name des Geräts</source>
        <translation>IP address or name of the device</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Eigene Adresse (Server)</source>
        <translation>Local address (server)</translation>
    </message>
    <message>
        <source>Die Adresse dieses Rechners, auf der gewartet wird (0.0.0.0: alle)</source>
        <translation>The address of this computer to listen on (0.0.0.0: all)</translation>
    </message>
</context>
<context>
    <name>TcpPortSettings</name>
    <message>
        <source>TCP-Server %1:%2</source>
        <translation>TCP server %1:%2</translation>
    </message>
</context>
<context>
    <name>TerminalPage</name>
    <message>
        <source>Gefilterte Befehle</source>
        <translation>Filtered commands</translation>
    </message>
    <message>
        <source>verarbeitet</source>
        <translation>processed</translation>
    </message>
</context>
<context>
    <name>TextSender</name>
    <message>
        <source>Zeichenausgabe</source>
        <translation>Text output</translation>
    </message>
    <message>
        <source>Farbe Schriftfeld</source>
        <translation>Text field color</translation>
    </message>
    <message>
        <source>Sendet beliebige im Textfeld eingegebene Zeichenfolge an den in Signalausgang angegebenen Kanal.
Bsp: Zeichenfolge &quot;Test12&quot; und Ausgang &quot;#5&quot; resultiert in Ausgabe &quot;#5STest12;&quot;</source>
        <translation>Sends whatever text is typed into the text field to the channel given in Signal output.
Example: the text &quot;Test12&quot; and output &quot;#5&quot; send &quot;#5STest12;&quot;</translation>
    </message>
    <message>
        <source>Nicht gesendet: Der Text enthält &quot;;&quot;. Das Gerät liest &quot;;&quot; als Ende des Befehls und den Rest als weiteren Befehl.</source>
        <translation>Not sent: the text contains &quot;;&quot;. The device reads &quot;;&quot; as the end of the command and the rest as another command.</translation>
    </message>
    <message>
        <source>Nicht gesendet: Der Befehl wäre länger als %1 Zeichen, das Gerät würde ihn abschneiden.</source>
        <translation>Not sent: the command would be longer than %1 characters; the device would cut it off.</translation>
    </message>
</context>
<context>
    <name>TimeChart</name>
    <message>
        <source>Zeitdiagramm</source>
        <translation>Time chart</translation>
    </message>
    <message>
        <source>Einheit</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>Zeigen</source>
        <translation>Show</translation>
    </message>
    <message>
        <source>Kurvenhintergrund</source>
        <translation>Curve background</translation>
    </message>
    <message>
        <source>Farbe Messkurve</source>
        <translation>Curve color</translation>
    </message>
    <message>
        <source>Zeichnet Zahlenwerte (&quot;F&quot;-Befehle) auf, die sich aus der im Eingang definierten Berechnungsvorschrift ergeben. Aufgezeichnet wird im Abstand der &quot;Abtastperiode&quot; (in Sekunden) der jeweils gespeicherte Wert, der Eingang muss also nicht so oft aktualisiert werden.
Bsp: Eingang &quot;#5&quot; zeichnet mit Befehl &quot;#5F12,3;&quot; den Wert &quot;12,3&quot; auf.</source>
        <translation>Records numbers (&quot;F&quot; commands) calculated by the formula in Input. Once every &quot;Sample period&quot; (in seconds) the value held at that moment is recorded, so the input need not be updated that often.
Example: input &quot;#5&quot; and the command &quot;#5F12,3;&quot; record the value &quot;12.3&quot;.</translation>
    </message>
</context>
<context>
    <name>UdpPortRows</name>
    <message>
        <source>UDP-Verbindung</source>
        <translation>UDP connection</translation>
    </message>
    <message>
        <source>Eigene Adresse</source>
        <translation>Local address</translation>
    </message>
    <message>
        <source>IP-Adresse</source>
        <translation>IP address</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Gegenstelle</source>
        <translation>Peer</translation>
    </message>
</context>
<context>
    <name>WidgetDialogs</name>
    <message>
        <source>Dateiname</source>
        <translation>File name</translation>
    </message>
    <message>
        <source>Bilddatei auswählen</source>
        <translation>Choose a picture file</translation>
    </message>
    <message>
        <source>Bildformate (*.png *.bmp *.jpg *.jpeg)</source>
        <translation>Pictures (*.png *.bmp *.jpg *.jpeg)</translation>
    </message>
</context>
<context>
    <name>WriteConsent</name>
    <message>
        <source>%1: liegt außerhalb des Projektordners, Schreiben nicht erlaubt</source>
        <translation>%1: lies outside the project folder, writing not allowed</translation>
    </message>
    <message>
        <source>%1: liegt außerhalb des Projektordners; der Rekorder bleibt aus, bis Sie beim nächsten „Verbinden“ zustimmen</source>
        <translation>%1: lies outside the project folder; the recorder stays off until you agree at the next “Connect”</translation>
    </message>
    <message>
        <source>Ein Rekorder dieses Projekts will in eine Datei außerhalb des Projektordners schreiben:

%1

Eine Projektdatei kann von jemand anderem stammen. Soll Telorix in diese Datei schreiben? Die Antwort gilt für dieses Projekt und diese Datei.</source>
        <translation>A recorder of this project wants to write to a file outside the project folder:

%1

A project file may come from someone else. Should Telorix write to this file? The answer holds for this project and this file.</translation>
    </message>
    <message>
        <source>Schreiben erlauben</source>
        <translation>Allow writing</translation>
    </message>
    <message>
        <source>Nicht schreiben</source>
        <translation>Do not write</translation>
    </message>
</context>
</TS>
