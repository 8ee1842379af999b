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
