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
