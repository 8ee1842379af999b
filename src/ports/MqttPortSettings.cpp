/*
 * Guards the values an MQTT port is set up with: a setter here stores only what passes its check
 * and otherwise silently keeps the old value, so a bad entry never replaces a usable one. Topics
 * and filters are judged by libmosquitto's own rules. The value topics travel as one text, which
 * is parsed into a list of topic and channel pairs, searched in both directions and joined again
 * for saving.
 */
#include "MqttPortSettings.h"

#include "ChannelFilter.h"
#include "Convert.h"

#include <QStringList>

#include <mosquitto.h>

void MqttPortSettings::setClientId(const QString& V) {
    // A broker takes up to 65535 bytes, many only 23; what a broker cannot
    // take it says at connect.
    if (V.toUtf8().size() <= 65535)
        clientId_ = V;
}

void MqttPortSettings::setKeepAlive(int V) {
    if (V >= 5 && V <= 3600)
        keepAlive_ = V;
}

// QoS 2 is ignored like any other number outside 0 and 1.
void MqttPortSettings::setQosIn(int V) {
    if (V == 0 || V == 1)
        qosIn_ = V;
}

void MqttPortSettings::setQosOut(int V) {
    if (V == 0 || V == 1)
        qosOut_ = V;
}

bool MqttPortSettings::validTopic(const QString& topic) {
    const QByteArray t = topic.toUtf8();
    // The length handed over counts UTF-8 bytes, not the QString's characters, so an umlaut counts
    // as two.
    return !t.isEmpty() && mosquitto_pub_topic_check2(t.constData(), static_cast<size_t>(t.size())) == MOSQ_ERR_SUCCESS;
}

bool MqttPortSettings::validFilter(const QString& filter) {
    const QByteArray t = filter.toUtf8();
    return !t.isEmpty() && mosquitto_sub_topic_check2(t.constData(), static_cast<size_t>(t.size())) == MOSQ_ERR_SUCCESS;
}

void MqttPortSettings::setCommandFilter(const QString& V) {
    // Empty is let through first because validFilter() refuses it, though here it means no
    // subscription.
    if (V.isEmpty() || validFilter(V))
        commandFilter_ = V;
}

void MqttPortSettings::setCommandTopic(const QString& V) {
    if (V.isEmpty() || validTopic(V))
        commandTopic_ = V;
}

void MqttPortSettings::setStationsTopic(const QString& V) {
    if (V.isEmpty() || validTopic(V))
        stationsTopic_ = V;
}

bool MqttPortSettings::parseValueTopics(const QString& text, std::vector<ValueTopic>& out, QString& wrong) {
    out.clear();
    QString all = text;
    all.replace(QLatin1Char('\n'), QLatin1Char(';'));
    for (const QString& raw : all.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString entry = raw.trimmed();
        if (entry.isEmpty())
            continue;
        // The last "=" splits, so a topic may contain one itself: "a=b=#5" gives topic "a=b" and
        // channel 5.
        const int eq = entry.lastIndexOf(QLatin1Char('='));
        QString number = eq < 0 ? QString() : entry.mid(eq + 1).trimmed();
        if (number.startsWith(QLatin1Char('#')))
            number.remove(0, 1);
        bool ok = false;
        const int channel = digitsToInt(number.toStdString(), ok);
        const QString topic = eq < 0 ? QString() : entry.left(eq).trimmed();
        // Without "=" the topic is empty, which is enough to refuse the entry. Channel 0 and
        // numbers from channelCount on are refused too. Entries before the wrong one are already
        // in Out by then.
        if (!ok || channel < 1 || channel >= channelCount || !validTopic(topic) ||
            topic.contains(QLatin1Char('"'))) {
            wrong = entry;
            return false;
        }
        out.push_back({topic, channel});
    }
    return true;
}

QString MqttPortSettings::getValueTopicsText() const {
    QStringList parts;
    for (const ValueTopic& v : valueTopics_)
        parts << QStringLiteral("%1=#%2").arg(v.topic).arg(v.channel);
    return parts.join(QLatin1Char(';'));
}

void MqttPortSettings::setValueTopicsText(const QString& V) {
    // Parsed into a local list, so one wrong entry leaves the whole old list in place.
    std::vector<ValueTopic> list;
    QString wrong;
    if (parseValueTopics(V, list, wrong))
        valueTopics_ = std::move(list);
}

// The parser lets a topic or channel appear twice; here and in valueTopicOf() the first entry
// wins.
int MqttPortSettings::valueChannel(const QString& topic) const {
    for (const ValueTopic& v : valueTopics_)
        if (v.topic == topic)
            return v.channel;
    return -1;
}

QString MqttPortSettings::valueTopicOf(int channel) const {
    for (const ValueTopic& v : valueTopics_)
        if (v.channel == channel)
            return v.topic;
    return {};
}

QString MqttPortSettings::summary() const {
    QString s = QStringLiteral("%1 /%2").arg(host_, port_);
    if (tls_)
        s += QStringLiteral(" | TLS");
    if (gateway_)
        s += QStringLiteral(" | Gateway");
    return s;
}

QString MqttPortSettings::deviceName() const { return QStringLiteral("MQTT %1:%2").arg(host_, port_); }
