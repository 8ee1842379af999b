#pragma once

#include "SimLink.h"
#include "SimOptions.h"

#include <chrono>
#include <cstddef>
#include <deque>
#include <map>
#include <string>
#include <vector>

struct mosquitto;

// The device talks through an MQTT broker on this machine (MQTT 5,
// libmosquitto driven by the simulator's own loop). Its commands go to one
// topic, one command a message; the panel's come on another; a channel may
// have a topic of its own with the plain value. Without a broker it tries
// again every 0,5 s; at QoS 1 what it says meanwhile waits and goes out
// once the broker is back.
class SimMqtt : public SimLink {
public:
    explicit SimMqtt(SimMqttOptions options);
    ~SimMqtt() override;
    SimMqtt(const SimMqtt&) = delete;
    SimMqtt& operator=(const SimMqtt&) = delete;

    // Makes the client; the first try to connect is in the first tick.
    // False with a German Error when the library cannot.
    bool open(std::string& error);

    void pollFds(std::vector<pollfd>& out) const override;
    // At QoS 1 true while the broker is away too: the command waits.
    bool send(std::string_view command) override;
    void receive(const OnCommand& onCommand) override;
    std::string description() const override;
    void tick() override;
    // Away the device disconnects and is silent; back it connects again.
    // What waited for the broker still goes out then.
    void goAway() override;
    bool comeBack(std::string& error) override;

    // At most this many commands wait for the broker; beyond, the oldest go.
    static constexpr std::size_t maxWaiting = 100000;

private:
    using Clock = std::chrono::steady_clock;
    struct Callbacks;
    struct Message {
        std::string topic;
        std::string payload;
    };

    void connect();
    void connected();
    bool publish(const Message& m);
    void handle(const Message& m, const OnCommand& onCommand) const;

    SimMqttOptions o_;
    std::string clientId_;
    std::map<int, std::string> topicOf_;  // channel -> value topic
    std::map<std::string, int> channelOf_;
    mosquitto* mosq_ = nullptr;
    bool configured_ = false;  // host and port known to the library
    bool connected_ = false;   // the broker accepted us (CONNACK)
    bool fresh_ = false;       // connected since the last receive
    bool away_ = false;
    Clock::time_point retryAt_ = Clock::now();
    int lastError_ = 0;        // said once, not on every try
    int lastRefusal_ = 0;      // the broker's, said once as well
    std::vector<Message> arrived_;
    std::deque<Message> waiting_;  // QoS 1 while no broker
    bool dropped_ = false;
};
