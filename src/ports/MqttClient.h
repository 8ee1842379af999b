#pragma once

#include "MqttPortSettings.h"
#include "PortFault.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct mosquitto;
struct mosquitto_message;
typedef struct mqtt5__property mosquitto_property;

// One connection to a broker through libmosquitto (MQTT 5), driven by the
// thread that calls loop(); publish() may be called from any thread. It
// subscribes to what the settings name on every connect, so a connection
// that comes back listens again.
class MqttClient {
public:
    // A message for the port: its topic and payload (valid during the call).
    using OnMessage = std::function<void(const char* topic, std::string_view payload)>;

    MqttClient(const MqttPortSettings& settings, const QString& password, const QString& clientId,
               OnMessage onMessage);
    ~MqttClient();
    MqttClient(const MqttClient&) = delete;
    MqttClient& operator=(const MqttClient&) = delete;

    // Connects and waits, at most TimeoutMs (Stop is asked every 10 ms), for
    // the broker to take the login and every subscription. An empty fault
    // on success.
    PortFault connect(int timeoutMs, const std::function<bool()>& stop);
    // One pass of the network loop, waiting at most 10 ms for the line.
    // False when the connection is gone, with why in Fault.
    bool loop(PortFault& fault);
    // Queues a message; false when it cannot go out (QoS 0 while the line
    // is down). Any thread.
    bool publish(const QByteArray& topic, std::string_view payload, int qos);
    // Ends the connection in order: the broker forgets the session.
    void disconnect();

    // What went wrong where the library only logs it (TLS).
    static PortError tlsOrOther(int rc);

private:
    static void onConnect(mosquitto*, void* self, int rc, int flags, const mosquitto_property*);
    static void onSubscribe(mosquitto*, void* self, int mid, int count, const int* granted,
                            const mosquitto_property*);
    static void onMessage(mosquitto*, void* self, const mosquitto_message* msg, const mosquitto_property*);
    static void onDisconnect(mosquitto*, void* self, int rc, const mosquitto_property*);
    static void onLog(mosquitto*, void* self, int level, const char* text);

    PortFault fault(PortError error, int sysCode = 0, const QString& detail = {}) const;
    // Why the library call returned Rc.
    PortFault faultOf(int rc) const;
    PortFault setUp(const QString& password);
    // One connect, once the broker's address answers.
    PortFault attempt(int port, std::chrono::steady_clock::time_point until,
                      const std::function<bool()>& stop);
    void subscribeAll();

    const MqttPortSettings set_;
    const OnMessage onMessage_;
    const QByteArray clientId_;
    mosquitto* mosq_ = nullptr;
    mosquitto_property* connectProps_ = nullptr;
    PortFault setupFault_;

    // Written by the callbacks, on the thread in loop() or connect().
    int connack_ = -1;            // -1 until the broker answered
    int pendingSubscriptions_ = 0;
    QString refusedFilter_;       // a subscription the broker refused
    int disconnectReason_ = 0;
    std::string lastError_;       // the library's last error line (TLS)
    std::vector<std::pair<int, QString>> subscriptions_; // mid, filter
};
