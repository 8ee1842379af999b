#pragma once

#include "PortSettingsRows.h"

class QPlainTextEdit;

// The MQTT port's settings: the broker and the login on the panel every
// port has, the topics, the gateway and the certificates on a second panel
// beside it.
class MqttPortRows : public PortSettingsRows {
    Q_OBJECT
public:
    explicit MqttPortRows(QWidget* parent = nullptr);

    static QString boxTitle() { return tr("MQTT-Broker"); }
    static QString boxIcon() { return QStringLiteral("44x12_MQTT"); }

    QLineEdit* editHost;
    QLineEdit* editPort;
    QLineEdit* editClientId;
    QLineEdit* editUser;
    // Kept per user outside the project; never shown.
    QLineEdit* editPassword;
    QSpinBox* spinKeepAlive;
    QCheckBox* checkBoxTls;

    QWidget* topicPanel;
    QLineEdit* editCommandFilter;
    QLineEdit* editCommandTopic;
    QComboBox* comboQosIn;
    QComboBox* comboQosOut;
    // "topic = #channel", one a line.
    QPlainTextEdit* editValueTopics;
    QCheckBox* checkBoxGateway;
    QLineEdit* editStationsTopic;
    QLineEdit* editCaFile;
    QLineEdit* editCertFile;
    QLineEdit* editKeyFile;

protected:
    void fill(Port* port) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildTopicPanel();
    static QLineEdit* captionedEdit(QWidget* parent, const QString& text, int Y);
    void editingDone();
    void passwordDone();
    void valueTopicsDone();
    void showPasswordState();
    void showUse();
    // Tells the user in a message; the rows show what the port kept.
    void refuse(const QString& text);
};
