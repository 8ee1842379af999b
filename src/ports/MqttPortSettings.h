#pragma once

#include <QString>

#include <vector>

// An MQTT port's settings: the broker, how to log in (the password is kept
// per user outside the project, see PasswordStore), the topics of commands
// and of plain values, and the gateway. They take effect at the next Connect.
class MqttPortSettings {
public:
    // The port's project-file record.
    static constexpr const char* recordKey = "PXMQTTPORT";

    // A topic whose messages are one channel's plain value.
    struct ValueTopic {
        QString topic;
        int channel = 0;
        bool operator==(const ValueTopic&) const = default;
    };

    QString getHost() const { return host_; }
    void setHost(const QString& V) { host_ = V; }
    QString getPort() const { return port_; }
    void setPort(const QString& V) { port_ = V; }
    bool getTls() const { return tls_; }
    void setTls(bool V) { tls_ = V; }
    QString getCaFile() const { return caFile_; }
    void setCaFile(const QString& V) { caFile_ = V; }
    QString getCertFile() const { return certFile_; }
    void setCertFile(const QString& V) { certFile_ = V; }
    QString getKeyFile() const { return keyFile_; }
    void setKeyFile(const QString& V) { keyFile_ = V; }
    // Empty: one of its own for every run of the program.
    QString getClientId() const { return clientId_; }
    void setClientId(const QString& V);
    QString getUser() const { return user_; }
    void setUser(const QString& V) { user_ = V; }
    // Seconds, 5 to 3600.
    int getKeepAlive() const { return keepAlive_; }
    void setKeepAlive(int V);
    // 0 or 1, received and sent.
    int getQosIn() const { return qosIn_; }
    void setQosIn(int V);
    int getQosOut() const { return qosOut_; }
    void setQosOut(int V);
    // "Befehle empfangen": a filter, "+" and "#" allowed; empty: none.
    QString getCommandFilter() const { return commandFilter_; }
    void setCommandFilter(const QString& V);
    // "Befehle senden": a topic; empty: the commands go nowhere.
    QString getCommandTopic() const { return commandTopic_; }
    void setCommandTopic(const QString& V);
    // "halle/kessel/temp=#5;halle/pumpe=#7", as written to the file.
    QString getValueTopicsText() const;
    void setValueTopicsText(const QString& V);
    bool getGateway() const { return gateway_; }
    void setGateway(bool V) { gateway_ = V; }
    // "Befehle von Stationen": a topic.
    QString getStationsTopic() const { return stationsTopic_; }
    void setStationsTopic(const QString& V);

    const std::vector<ValueTopic>& valueTopics() const { return valueTopics_; }
    // The channel of a value topic, -1 for another topic.
    int valueChannel(const QString& topic) const;
    // The value topic of a channel; empty when it has none.
    QString valueTopicOf(int channel) const;

    // Reads "topic=#5" lines or ";"-separated entries ("#" optional);
    // false with the first entry it cannot take in Wrong.
    static bool parseValueTopics(const QString& text, std::vector<ValueTopic>& out, QString& wrong);
    // Whether Topic can be published to: not empty, no "+" or "#".
    static bool validTopic(const QString& topic);
    // Whether Filter can be subscribed to.
    static bool validFilter(const QString& filter);

    // "127.0.0.1 /1883", "broker /8883 | TLS | Gateway"
    QString summary() const;
    // "MQTT 127.0.0.1:1883"
    QString deviceName() const;

    // The record's entries in file order (see ComPortSettings::describe).
    template <class R>
    static void describe(R& record) {
        using S = MqttPortSettings;
        record.string("host", &S::getHost, &S::setHost);
        record.string("port", &S::getPort, &S::setPort);
        record.boolean("tls", &S::getTls, &S::setTls);
        record.string("caFile", &S::getCaFile, &S::setCaFile);
        record.string("certFile", &S::getCertFile, &S::setCertFile);
        record.string("keyFile", &S::getKeyFile, &S::setKeyFile);
        record.string("clientId", &S::getClientId, &S::setClientId);
        record.string("user", &S::getUser, &S::setUser);
        record.integer("keepAlive", &S::getKeepAlive, &S::setKeepAlive);
        record.integer("qosIn", &S::getQosIn, &S::setQosIn);
        record.integer("qosOut", &S::getQosOut, &S::setQosOut);
        record.string("subscribe", &S::getCommandFilter, &S::setCommandFilter);
        record.string("publish", &S::getCommandTopic, &S::setCommandTopic);
        record.string("values", &S::getValueTopicsText, &S::setValueTopicsText);
        record.boolean("gateway", &S::getGateway, &S::setGateway);
        record.string("stations", &S::getStationsTopic, &S::setStationsTopic);
    }

    bool operator==(const MqttPortSettings&) const = default;

private:
    QString host_ = QStringLiteral("localhost");
    QString port_ = QStringLiteral("1883");
    bool tls_ = false;
    QString caFile_;
    QString certFile_;
    QString keyFile_;
    QString clientId_;
    QString user_;
    int keepAlive_ = 30;
    int qosIn_ = 0;
    int qosOut_ = 0;
    QString commandFilter_ = QStringLiteral("telorix/geraet");
    QString commandTopic_ = QStringLiteral("telorix/panel");
    std::vector<ValueTopic> valueTopics_;
    bool gateway_ = false;
    QString stationsTopic_ = QStringLiteral("telorix/stationen");
};
