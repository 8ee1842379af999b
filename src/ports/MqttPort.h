#pragma once

#include "MqttPortSettings.h"
#include "Port.h"

#include <QString>

#include <memory>
#include <mutex>

class PasswordStore;
class PortSender;

// A port to an MQTT broker. Messages on the command topics are decoded as
// if a device had sent them; a message on a value topic is one channel's
// plain value. What the panel sends goes to the command topic, or to its
// channel's value topic as a plain value. As a gateway it also passes on
// what the program's other ports receive and sends what stations publish
// on to the devices.
class MqttPort : public Port, public CommandRelay {
    Q_OBJECT
public:
    using Settings = MqttPortSettings;

    MqttPort();
    ~MqttPort() override;

    const char* typeKey() const override { return Settings::recordKey; }
    QString settingsSummary() const override { return settings_.summary(); }
    QString deviceName() const override { return settings_.deviceName(); }
    // The library connects again; a broker that is down at "Verbinden"
    // is waited for as well.
    bool canReconnect() const override { return true; }
    // Main thread; they take effect at the next Connect.
    const MqttPortSettings& settings() const { return settings_; }
    void setSettings(const MqttPortSettings& S) { settings_ = S; }

    // Where the password of the settings' user is kept (not in the
    // project); null: none.
    void setPasswordStore(PasswordStore* store) { passwords_ = store; }
    PasswordStore* passwordStore() const { return passwords_; }
    // The key of the settings' user in the store.
    QString passwordKey() const;

    // How long Connect waits for the broker to answer.
    static constexpr int connectTimeoutMs = 3000;

    void connectDevice() override;
    void disconnectDevice() override;
    void startReceiving() override;
    bool connectionLost() override;
    void send(std::string_view command) override;
    // Any thread: as the running connection was set up.
    bool takesCommands() const override { return !gatewayRun_.load(std::memory_order_relaxed); }
    CommandRelay* becomeGateway(PortSender& devices) override;
    // A command another port received, published for the stations.
    void relayCommand(std::string_view command) override;

private:
    class MqttThread;
    friend class MqttThread;

    // A message from the broker, on the thread that runs the client.
    void take(const char* topic, std::string_view payload);
    void passToDevices(std::string_view payload);

    MqttPortSettings settings_;
    PasswordStore* passwords_ = nullptr;
    // The client id when the settings name none: this port's, for this run
    // of the program.
    const QString ownClientId_;
    // Held by senders while they use thread_, and by Disconnect while it
    // ends it.
    std::mutex sendLock_;
    std::unique_ptr<MqttThread> thread_;
    std::atomic<bool> lost_{false};
    std::atomic<bool> gatewayRun_{false}; // connected as a gateway
    std::atomic<PortSender*> devices_{nullptr};
};
