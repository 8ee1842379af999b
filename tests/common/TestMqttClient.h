#pragma once

// A small MQTT client for tests (libmosquitto, its network loop on a thread
// of its own): connects, subscribes and publishes, waiting for the broker's
// answer each time, and keeps every message that arrives.

#include <mosquitto.h>
#include <mqtt_protocol.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

struct TestMqttMessage {
    std::string topic;
    std::string payload;
    int qos = 0;
    bool retain = false;
    int64_t arrivedUs = 0; // steady clock, for latencies
};

struct TestMqttLogin {
    std::string clientId{};  // empty: one of its own
    bool cleanSession = true;
    bool v5 = false;
    std::string username{};
    std::string password{};
    std::string caFile{};  // set: TLS, the broker's certificate checked against it
    std::string certFile{};
    std::string keyFile{};
};

class TestMqttClient {
public:
    using Messages = std::vector<TestMqttMessage>;

    TestMqttClient() { library(); }
    ~TestMqttClient() { close(); }
    TestMqttClient(const TestMqttClient&) = delete;
    TestMqttClient& operator=(const TestMqttClient&) = delete;

    // The CONNACK's code: 0 accepted, else the broker's refusal (5 not
    // authorized; with v5 135). -1 when none came (refused, TLS failed,
    // timed out; error() says why). Connected, the client reconnects by
    // itself when it loses the broker.
    int connect(int port, const TestMqttLogin& login = {}, int timeoutMs = 5000) {
        close();
        const std::string id = login.clientId.empty() ? uniqueId() : login.clientId;
        mosq_ = mosquitto_new(id.c_str(), login.cleanSession, this);
        if (!mosq_)
            return failed("mosquitto_new");
        mosquitto_int_option(mosq_, MOSQ_OPT_PROTOCOL_VERSION, login.v5 ? MQTT_PROTOCOL_V5 : MQTT_PROTOCOL_V311);
        mosquitto_int_option(mosq_, MOSQ_OPT_TCP_NODELAY, 1);
        if (!login.username.empty())
            mosquitto_username_pw_set(mosq_, login.username.c_str(), login.password.c_str());
        if (!login.caFile.empty() &&
            mosquitto_tls_set(mosq_, login.caFile.c_str(), nullptr, orNull(login.certFile), orNull(login.keyFile),
                              nullptr) != MOSQ_ERR_SUCCESS)
            return failed("mosquitto_tls_set");
        mosquitto_connect_v5_callback_set(mosq_, onConnect);
        mosquitto_disconnect_v5_callback_set(mosq_, onDisconnect);
        mosquitto_message_v5_callback_set(mosq_, onMessage);
        mosquitto_publish_v5_callback_set(mosq_, onPublish);
        mosquitto_subscribe_v5_callback_set(mosq_, onSubscribe);
        mosquitto_log_callback_set(mosq_, onLog);
        {
            std::lock_guard lock(mutex_);
            connack_ = -1;
            ended_ = false;
        }
        const int rc = mosquitto_connect(mosq_, "127.0.0.1", port, 10);
        if (rc != MOSQ_ERR_SUCCESS)
            return failed(rc == MOSQ_ERR_ERRNO ? std::string(std::strerror(errno)) : mosquitto_strerror(rc));
        mosquitto_loop_start(mosq_);
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return connack_ >= 0 || ended_; });
        const int code = connack_;
        lock.unlock();
        if (code != 0)
            close();
        else
            // The library formats every line for a log callback, one per
            // packet: connected, only the connection's own failures matter.
            mosquitto_log_callback_set(mosq_, nullptr);
        return code;
    }

    bool connected() const { return connected_; }

    // A clean DISCONNECT; a persistent session stays with the broker.
    void close() {
        if (!mosq_)
            return;
        mosquitto_disconnect(mosq_);
        mosquitto_loop_stop(mosq_, false);
        mosquitto_destroy(mosq_);
        mosq_ = nullptr;
        connected_ = false;
    }

    // Waits for the SUBACK; false when refused or none came.
    bool subscribe(const std::string& filter, int qos = 0, int timeoutMs = 5000) {
        int mid = 0;
        if (!mosq_ || mosquitto_subscribe(mosq_, &mid, filter.c_str(), qos) != MOSQ_ERR_SUCCESS)
            return false;
        std::unique_lock lock(mutex_);
        if (!changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return granted_.count(mid) > 0; }))
            return false;
        return granted_[mid] <= 2;
    }

    // At QoS 1 it waits for the PUBACK when asked.
    bool publish(const std::string& topic, std::string_view payload, int qos = 0, bool retain = false,
                 bool waitForAck = true, int timeoutMs = 5000) {
        int mid = 0;
        if (!mosq_ || mosquitto_publish(mosq_, &mid, topic.c_str(), static_cast<int>(payload.size()), payload.data(),
                                        qos, retain) != MOSQ_ERR_SUCCESS)
            return false;
        if (qos == 0 || !waitForAck)
            return true;
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return acked_.count(mid) > 0; });
    }

    Messages messages() const {
        std::lock_guard lock(mutex_);
        return messages_;
    }

    // The payloads that came on Topic, in order.
    std::vector<std::string> payloads(const std::string& topic) const {
        std::vector<std::string> out;
        for (const TestMqttMessage& m : messages())
            if (m.topic == topic)
                out.push_back(m.payload);
        return out;
    }

    void clear() {
        std::lock_guard lock(mutex_);
        messages_.clear();
    }

    // Until Count messages came, or Done says so.
    bool waitFor(std::size_t count, int timeoutMs = 5000) {
        return waitFor([count](const Messages& m) { return m.size() >= count; }, timeoutMs);
    }
    bool waitFor(const std::function<bool(const Messages&)>& done, int timeoutMs = 5000) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return done(messages_); });
    }
    // Until the client is connected again (after the broker came back).
    bool waitForConnection(int timeoutMs = 5000) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return connected_.load(); });
    }

    std::string error() const {
        std::lock_guard lock(mutex_);
        return error_;
    }

private:
    // Once for the test program; cleaned up at its end.
    static void library() {
        static const struct Library {
            Library() { mosquitto_lib_init(); }
            ~Library() { mosquitto_lib_cleanup(); }
        } once;
    }

    static std::string uniqueId() {
        static std::atomic<int> n{0};
        return "telorix-test-" + std::to_string(::getpid()) + "-" + std::to_string(++n);
    }

    static const char* orNull(const std::string& s) { return s.empty() ? nullptr : s.c_str(); }

    int failed(const std::string& why) {
        {
            std::lock_guard lock(mutex_);
            error_ = why + (error_.empty() ? "" : " (" + error_ + ")");
        }
        close();
        return -1;
    }

    static TestMqttClient& self(void* user) { return *static_cast<TestMqttClient*>(user); }

    static void onConnect(mosquitto*, void* user, int rc, int, const mosquitto_property*) {
        TestMqttClient& c = self(user);
        std::lock_guard lock(c.mutex_);
        c.connack_ = rc;
        c.connected_ = rc == 0;
        c.changed_.notify_all();
    }
    static void onDisconnect(mosquitto*, void* user, int, const mosquitto_property*) {
        TestMqttClient& c = self(user);
        std::lock_guard lock(c.mutex_);
        c.connected_ = false;
        c.ended_ = true;
        c.changed_.notify_all();
    }
    static void onMessage(mosquitto*, void* user, const mosquitto_message* m, const mosquitto_property*) {
        TestMqttClient& c = self(user);
        std::lock_guard lock(c.mutex_);
        c.messages_.push_back({m->topic, std::string(static_cast<const char*>(m->payload),
                                                     static_cast<std::size_t>(m->payloadlen)),
                               m->qos, m->retain,
                               std::chrono::duration_cast<std::chrono::microseconds>(
                                   std::chrono::steady_clock::now().time_since_epoch())
                                   .count()});
        c.changed_.notify_all();
    }
    static void onPublish(mosquitto*, void* user, int mid, int, const mosquitto_property*) {
        TestMqttClient& c = self(user);
        std::lock_guard lock(c.mutex_);
        c.acked_.insert(mid);
        c.changed_.notify_all();
    }
    static void onSubscribe(mosquitto*, void* user, int mid, int count, const int* granted,
                            const mosquitto_property*) {
        TestMqttClient& c = self(user);
        std::lock_guard lock(c.mutex_);
        c.granted_[mid] = count > 0 ? granted[0] : 0x80;
        c.changed_.notify_all();
    }
    // The library's own words, for failure messages (TLS errors).
    static void onLog(mosquitto*, void* user, int level, const char* text) {
        if (level != MOSQ_LOG_ERR && level != MOSQ_LOG_WARNING)
            return;
        TestMqttClient& c = self(user);
        std::lock_guard lock(c.mutex_);
        c.error_ = text;
    }

    mosquitto* mosq_ = nullptr;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    Messages messages_;
    std::set<int> acked_;
    std::map<int, int> granted_;
    int connack_ = -1;
    bool ended_ = false;
    std::atomic<bool> connected_{false};
    std::string error_;
};
