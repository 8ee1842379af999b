/*
 * Builds the two settings panels of an MQTT port and carries values between their widgets and the
 * port. fill writes the port's settings into the widgets; when the user finishes an entry, a
 * handler copies the settings, changes the copy and hands it back whole. The password takes a
 * separate path into the password store, and only a placeholder tells whether one is kept there.
 * The handlers find the port through box(), which can be null. Refused input is put back to what
 * the port holds and then reported.
 */
#include "MqttPortRows.h"

#include "Color.h"
#include "Dialogs.h"
#include "MqttPort.h"
#include "PasswordStore.h"
#include "PortBox.h"
#include "WidgetColor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>

#include <algorithm>

namespace {

constexpr Color panelColour = 0xE1DEC4;

QLineEdit* rowEdit(QWidget* parent, int X, int Y, int W = 135) {
    auto* e = new QLineEdit(parent);
    e->setGeometry(X, Y, W, 22);
    return e;
}

// The index of an entry equals its QoS level, and fill and editingDone pass the index on
// unchanged. Entries in another order would store the wrong level.
QComboBox* qosCombo(QWidget* parent, int X, int Y) {
    auto* c = new QComboBox(parent);
    c->addItems({QStringLiteral("0"), QStringLiteral("1")});
    c->setGeometry(X, Y, 44, 22);
    return c;
}

} // namespace

MqttPortRows::MqttPortRows(QWidget* parent) : PortSettingsRows(tr("MQTT-Broker"), parent) {
    caption(panel, tr("Adresse"), 10, 38);
    editHost = rowEdit(panel, 110, 34);
    editHost->setToolTip(tr("IP-Adresse oder Name des Brokers"));
    caption(panel, tr("Port"), 10, 62);
    editPort = rowEdit(panel, 110, 58);
    editPort->setToolTip(tr("1883, mit TLS meist 8883"));
    caption(panel, tr("Client-ID"), 10, 86);
    editClientId = rowEdit(panel, 110, 82);
    editClientId->setPlaceholderText(tr("automatisch"));
    editClientId->setToolTip(tr("Leer: für jeden Programmstart eine eigene. Zwei Stationen mit "
                                "derselben ID verdrängen sich beim Broker gegenseitig."));
    caption(panel, tr("Benutzer"), 10, 110);
    editUser = rowEdit(panel, 110, 106);
    caption(panel, tr("Kennwort"), 10, 134);
    editPassword = rowEdit(panel, 110, 130);
    editPassword->setEchoMode(QLineEdit::Password);
    editPassword->setToolTip(tr("Wird nicht im Projekt gespeichert, sondern nur für diesen "
                                "Benutzer dieses Rechners, in einer Datei, die nur er lesen kann"));
    caption(panel, tr("Keep-Alive"), 10, 158);
    spinKeepAlive = new QSpinBox(panel);
    // The spin box clamps what it is given: a stored value of 2 would appear as 5, and the next
    // finished edit would store the 5.
    spinKeepAlive->setRange(5, 3600);
    spinKeepAlive->setSuffix(tr(" s"));
    spinKeepAlive->setGeometry(110, 154, 70, 22);
    checkBoxTls = new QCheckBox(tr("Verschlüsselt (TLS)"), panel);
    // The width follows the translated text, so a longer language isn't cut off.
    checkBoxTls->setGeometry(10, 178, checkBoxTls->sizeHint().width(), 22);
    buildTopicPanel();
    addFilterRows();

    // Connected after both panels are built, since the list takes edits from each of them. The
    // password edit is left out because its text must not go into the settings.
    for (QLineEdit* e : {editHost, editPort, editClientId, editUser, editCommandFilter, editCommandTopic,
                         editStationsTopic, editCaFile, editCertFile, editKeyFile})
        connect(e, &QLineEdit::editingFinished, this, &MqttPortRows::editingDone);
    connect(editPassword, &QLineEdit::editingFinished, this, &MqttPortRows::passwordDone);
    connect(spinKeepAlive, &QSpinBox::editingFinished, this, &MqttPortRows::editingDone);
    // activated comes only from a choice by the user, and clicked only from a click. When fill
    // sets these widgets from the port, neither is emitted, so nothing is written back halfway
    // through.
    for (QComboBox* c : {comboQosIn, comboQosOut})
        connect(c, &QComboBox::activated, this, &MqttPortRows::editingDone);
    for (QCheckBox* c : {checkBoxTls, checkBoxGateway})
        connect(c, &QCheckBox::clicked, this, &MqttPortRows::editingDone);
    // A plain text edit has no editingFinished signal, so its loss of focus is watched in
    // eventFilter instead.
    editValueTopics->installEventFilter(this);
}

// Caption and edit in one row, the edit right of the caption however long
// the language makes it.
QLineEdit* MqttPortRows::captionedEdit(QWidget* parent, const QString& text, int Y) {
    const QLabel* c = caption(parent, text, 10, Y + 4);
    // A caption ending at 70 gives 76, so the edit starts at the usual 100; one ending at 120
    // pushes it to 126. The right edge stays 10 pixels inside the panel, so a longer caption makes
    // the edit narrower.
    const int x = std::max(100, c->geometry().right() + 6);
    return rowEdit(parent, x, Y, panelWidth - 10 - x);
}

void MqttPortRows::buildTopicPanel() {
    topicPanel = new QWidget(this);
    fillWidget(topicPanel, panelColour);
    // Stands to the right of the first panel with a gap of 4 pixels.
    topicPanel->setGeometry(panelWidth + 4, 0, panelWidth, filterOnHeight);
    caption(topicPanel, tr("Befehle"), 10, 8, true);
    editCommandFilter = captionedEdit(topicPanel, tr("Empfangen"), 32);
    editCommandFilter->setToolTip(tr("Jede Nachricht hier wird wie vom Gerät empfangen ausgewertet; "
                                     "+ und # als Platzhalter"));
    editCommandTopic = captionedEdit(topicPanel, tr("Senden"), 56);
    editCommandTopic->setToolTip(tr("Jeder Befehl, den das Programm sendet, geht hierhin"));
    const QLabel* qosIn = caption(topicPanel, tr("QoS empfangen"), 10, 86);
    const QLabel* qosOut = caption(topicPanel, tr("QoS senden"), 10, 110);
    // The wider of the two captions decides, so that both boxes share one left edge in any
    // language.
    const int qosX = std::max(qosIn->geometry().right(), qosOut->geometry().right()) + 6;
    comboQosIn = qosCombo(topicPanel, qosX, 82);
    comboQosOut = qosCombo(topicPanel, qosX, 106);
    comboQosIn->setToolTip(tr("1: der Broker hebt Werte auf, während die Verbindung fehlt"));
    comboQosOut->setToolTip(tr("1: der Broker bestätigt jeden Befehl, eine fehlende Verbindung "
                               "holt ihn nach"));
    caption(topicPanel, tr("Werte (Thema = Kanal, je Zeile)"), 10, 134);
    editValueTopics = new QPlainTextEdit(topicPanel);
    editValueTopics->setGeometry(10, 152, panelWidth - 20, 44);
    editValueTopics->setPlaceholderText(QStringLiteral("halle/kessel/temp = #5"));
    editValueTopics->setToolTip(tr("Geräte, die einzelne Werte veröffentlichen: eine Nachricht "
                                   "„23.5“ auf dem Thema wird der Wert des Kanals; was das Programm "
                                   "für den Kanal sendet, geht als Wert dorthin"));
    checkBoxGateway = new QCheckBox(tr("Gateway für andere Stationen"), topicPanel);
    checkBoxGateway->setGeometry(10, 200, checkBoxGateway->sizeHint().width(), 22);
    checkBoxGateway->setToolTip(tr("Was die anderen Schnittstellen empfangen, geht auch an „Befehle: "
                                   "Senden“; Befehle von Stationen gehen an die Geräte. Nur mit "
                                   "Benutzern und Zugriffsrechten am Broker einschalten: wer dort "
                                   "veröffentlichen darf, steuert die Geräte."));
    caption(topicPanel, tr("Befehle von Stationen"), 28, 222);
    editStationsTopic = rowEdit(topicPanel, 28, 240, panelWidth - 38);
    caption(topicPanel, tr("Zertifikate (TLS)"), 10, 268, true);
    editCaFile = captionedEdit(topicPanel, tr("CA-Datei"), 288);
    editCaFile->setPlaceholderText(tr("die des Systems"));
    editCertFile = captionedEdit(topicPanel, tr("Zertifikat"), 312);
    editCertFile->setPlaceholderText(tr("keins"));
    editKeyFile = captionedEdit(topicPanel, tr("Schlüssel"), 336);
    editKeyFile->setPlaceholderText(tr("im Zertifikat"));
}

// The cast is unchecked: only an MqttPort may be passed.
void MqttPortRows::fill(Port* port) {
    const MqttPortSettings& s = static_cast<MqttPort*>(port)->settings();
    editHost->setText(s.getHost());
    editPort->setText(s.getPort());
    editClientId->setText(s.getClientId());
    editUser->setText(s.getUser());
    // A password typed but not yet finished must not remain when the rows change to another port.
    editPassword->clear();
    spinKeepAlive->setValue(s.getKeepAlive());
    checkBoxTls->setChecked(s.getTls());
    editCommandFilter->setText(s.getCommandFilter());
    editCommandTopic->setText(s.getCommandTopic());
    comboQosIn->setCurrentIndex(s.getQosIn());
    comboQosOut->setCurrentIndex(s.getQosOut());
    QString lines;
    // Writes the form the parser reads back, one entry a line: topic halle/kessel/temp with
    // channel 5 becomes "halle/kessel/temp = #5".
    for (const MqttPortSettings::ValueTopic& v : s.valueTopics())
        lines += QStringLiteral("%1 = #%2\n").arg(v.topic).arg(v.channel);
    editValueTopics->setPlainText(lines);
    checkBoxGateway->setChecked(s.getGateway());
    editStationsTopic->setText(s.getStationsTopic());
    editCaFile->setText(s.getCaFile());
    editCertFile->setText(s.getCertFile());
    editKeyFile->setText(s.getKeyFile());
    // Last, because showUse reads the check boxes and the user edit that were filled above.
    showPasswordState();
    showUse();
}

void MqttPortRows::showUse() {
    // Works from the widgets, not from the port, so it fits what is on screen. The texts of
    // disabled edits are kept and still stored.
    const bool tls = checkBoxTls->isChecked();
    for (QLineEdit* e : {editCaFile, editCertFile, editKeyFile})
        e->setEnabled(tls);
    editStationsTopic->setEnabled(checkBoxGateway->isChecked());
    // Without a user there is no login to keep a password for; passwordDone drops one in that case
    // too.
    editPassword->setEnabled(!editUser->text().trimmed().isEmpty());
}

void MqttPortRows::showPasswordState() {
    // Without a box there is no port to ask, and the placeholder becomes empty, as it does for a
    // port without a user. A port that has a user but no store shows that none is saved.
    auto* mqtt = box() ? static_cast<MqttPort*>(box()->port) : nullptr;
    const PasswordStore* store = mqtt ? mqtt->passwordStore() : nullptr;
    if (!mqtt || mqtt->settings().getUser().isEmpty())
        editPassword->setPlaceholderText(QString());
    else if (store && !store->password(mqtt->passwordKey()).isEmpty())
        editPassword->setPlaceholderText(tr("gespeichert"));
    else
        editPassword->setPlaceholderText(tr("keins gespeichert"));
}

// The text is copied into the queued call, so the caller's string may be gone by then. With this
// object as context, the call is dropped if the rows are destroyed first.
void MqttPortRows::refuse(const QString& text) {
    // After the edit's own events: this may come from a focus change.
    QMetaObject::invokeMethod(
        this,
        [this, text] {
            if (const Dialogs* d = dialogsOf(this))
                d->message(text, MessageKind::Warning);
        },
        Qt::QueuedConnection);
}

void MqttPortRows::editingDone() {
    if (!takesEdit())
        return;
    auto* mqtt = static_cast<MqttPort*>(box()->port);
    // A copy: the port sees no half-changed settings, only the complete set passed to setSettings
    // below.
    MqttPortSettings s = mqtt->settings();
    s.setHost(editHost->text().trimmed());
    s.setPort(editPort->text().trimmed());
    s.setClientId(editClientId->text().trimmed());
    s.setUser(editUser->text().trimmed());
    s.setKeepAlive(spinKeepAlive->value());
    s.setTls(checkBoxTls->isChecked());
    s.setQosIn(comboQosIn->currentIndex());
    s.setQosOut(comboQosOut->currentIndex());
    s.setGateway(checkBoxGateway->isChecked());
    s.setCaFile(editCaFile->text().trimmed());
    s.setCertFile(editCertFile->text().trimmed());
    s.setKeyFile(editKeyFile->text().trimmed());
    // The topics get a table because their setters can refuse a text. Each row pairs an edit with
    // its setter and getter, so the loop can compare what was typed with what was kept.
    const struct {
        QLineEdit* edit;
        void (MqttPortSettings::*set)(const QString&);
        QString (MqttPortSettings::*get)() const;
    } topics[] = {
        {editCommandFilter, &MqttPortSettings::setCommandFilter, &MqttPortSettings::getCommandFilter},
        {editCommandTopic, &MqttPortSettings::setCommandTopic, &MqttPortSettings::getCommandTopic},
        {editStationsTopic, &MqttPortSettings::setStationsTopic, &MqttPortSettings::getStationsTopic},
    };
    QString refused;
    for (const auto& t : topics) {
        const QString typed = t.edit->text().trimmed();
        (s.*t.set)(typed);
        // If "a/b" is stored and "a/+" is typed for sending, the setter keeps "a/b"; the
        // comparison then differs and the edit goes back to "a/b". Of several refused texts the
        // message names the last.
        if ((s.*t.get)() != typed) {
            refused = typed;
            t.edit->setText((s.*t.get)());
        }
    }
    // Before showPasswordState, which reads the user from the port and not from the edit. The
    // accepted values are stored even if a topic was refused.
    mqtt->setSettings(s);
    showPasswordState();
    showUse();
    edited();
    if (!refused.isEmpty())
        refuse(tr("„%1“ ist kein gültiges Thema: ein Thema zum Senden darf weder „+“ noch „#“ "
                  "enthalten, ein Filter hat „#“ nur am Ende und „+“ nur zwischen „/“.")
                   .arg(refused));
}

void MqttPortRows::passwordDone() {
    // Not trimmed, unlike the other edits: spaces can be part of a password. An empty edit means
    // no change and leaves the stored one alone.
    const QString typed = editPassword->text();
    if (typed.isEmpty() || !box())
        return;
    // Cleared before anything can fail, so the typed text doesn't stay in the edit on any of the
    // paths below.
    editPassword->clear();
    auto* mqtt = static_cast<MqttPort*>(box()->port);
    PasswordStore* store = mqtt->passwordStore();
    if (!store || mqtt->settings().getUser().isEmpty())
        return;
    if (!store->setPassword(mqtt->passwordKey(), typed))
        refuse(tr("Das Kennwort konnte nicht gespeichert werden: %1").arg(store->reason()));
    showPasswordState();
    box()->hideIndicator();
}

void MqttPortRows::valueTopicsDone() {
    if (!box())
        return;
    // This list serves only to check and compare; the settings take the text itself further down.
    std::vector<MqttPortSettings::ValueTopic> list;
    QString wrong;
    auto* mqtt = static_cast<MqttPort*>(box()->port);
    if (!MqttPortSettings::parseValueTopics(editValueTopics->toPlainText(), list, wrong)) {
        // Puts back all rows from the port, not just this one. The refused line is still at hand
        // in wrong for the message.
        fill(mqtt);
        refuse(tr("„%1“ ist keine Zuordnung Thema = Kanal, z. B. „halle/kessel/temp = #5“ "
                  "(ein Thema ohne „+“ und „#“, ein Kanal von 1 bis 999).")
                   .arg(wrong));
        return;
    }
    // Losing the focus without a change ends here. The comparison stands first, so takesEdit is
    // asked only when there is something to store.
    if (list == mqtt->settings().valueTopics() || !takesEdit())
        return;
    MqttPortSettings s = mqtt->settings();
    s.setValueTopicsText(editValueTopics->toPlainText());
    mqtt->setSettings(s);
    edited();
}

bool MqttPortRows::eventFilter(QObject* watched, QEvent* event) {
    if (watched == editValueTopics && event->type() == QEvent::FocusOut)
        valueTopicsDone();
    // The event is passed on after it was used, since the edit needs its focus loss as well, for
    // instance to stop the cursor.
    return PortSettingsRows::eventFilter(watched, event);
}
