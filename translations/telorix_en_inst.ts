<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="de_DE">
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
    <name>MessageDialog</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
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
</TS>
