#include "SimMqtt.h"

#include "ChannelStore.h"
#include "SerialFramer.h"
#include "PlainValue.h"
#include "SimText.h"
#include "SystemError.h"

#include <mosquitto.h>
#include <mqtt_protocol.h>

#include <cerrno>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr std::chrono::milliseconds retryEvery{500};
// A broker that stops answering (stopped, not ended) is given up after this.
constexpr int keepAliveSeconds = 10;

struct MqttText {
    Q_DECLARE_TR_FUNCTIONS(SimMqtt)
};

// Once for the program, cleaned up at its end.
void useLibrary() {
    static const struct Library {
        Library() { mosquitto_lib_init(); }
        ~Library() { mosquitto_lib_cleanup(); }
    } once;
}

} // namespace

// libmosquitto calls these from inside its loop functions, on our thread;
// they only take note, the loop acts afterwards.
struct SimMqtt::Callbacks {
    static SimMqtt& self(void* user) { return *static_cast<SimMqtt*>(user); }

    static void onConnect(mosquitto*, void* user, int rc, int, const mosquitto_property*) {
        SimMqtt& s = self(user);
        if (rc != 0) {
            if (rc != s.lastRefusal_)
                s.notice(MqttText::tr("der Broker auf %1 lehnt die Verbindung ab (%2); neuer Versuch alle 0,5 s")
                             .arg(fromUtf8(s.o_.broker.text()), QString::fromUtf8(mosquitto_reason_string(rc)))
                             .toStdString());
            s.lastRefusal_ = rc;
            return;
        }
        s.connected_ = true;
        s.fresh_ = true;
        s.lastError_ = 0;
        s.lastRefusal_ = 0;
        s.notice(MqttText::tr("mit dem Broker verbunden").toStdString());
    }

    static void onDisconnect(mosquitto*, void* user, int, const mosquitto_property*) {
        SimMqtt& s = self(user);
        const bool was = s.connected_;
        s.connected_ = false;
        s.retryAt_ = Clock::now() + retryEvery;
        if (was)
            s.notice(MqttText::tr("Verbindung zum Broker verloren").toStdString());
    }

    static void onMessage(mosquitto*, void* user, const mosquitto_message* m, const mosquitto_property*) {
        self(user).arrived_.push_back(
            {m->topic, std::string(static_cast<const char*>(m->payload), static_cast<std::size_t>(m->payloadlen))});
    }
};

SimMqtt::SimMqtt(SimMqttOptions options)
    : o_(std::move(options)), clientId_("telorix-sim-" + std::to_string(::getpid())) {
    for (const SimValueTopic& v : o_.valueTopics) {
        topicOf_[v.channel] = v.topic;
        channelOf_[v.topic] = v.channel;
    }
}

SimMqtt::~SimMqtt() {
    if (!mosq_)
        return;
    connected_ = false;  // leaving is no loss
    if (mosquitto_socket(mosq_) >= 0)
        mosquitto_disconnect(mosq_);
    mosquitto_destroy(mosq_);
}

bool SimMqtt::open(std::string& error) {
    useLibrary();
    mosq_ = mosquitto_new(clientId_.c_str(), true, this);
    if (!mosq_) {
        error = MqttText::tr("MQTT-Client %1: %2").arg(fromUtf8(clientId_), systemErrorText(errno)).toStdString();
        return false;
    }
    mosquitto_int_option(mosq_, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V5);
    mosquitto_connect_v5_callback_set(mosq_, Callbacks::onConnect);
    mosquitto_disconnect_v5_callback_set(mosq_, Callbacks::onDisconnect);
    mosquitto_message_v5_callback_set(mosq_, Callbacks::onMessage);
    return true;
}

// One try; on the loopback a refusal comes at once, so it may block.
void SimMqtt::connect() {
    const int rc = configured_ ? mosquitto_reconnect(mosq_)
                               : mosquitto_connect_bind_v5(mosq_, o_.broker.host.c_str(), o_.broker.port,
                                                           keepAliveSeconds, nullptr, nullptr);
    configured_ = true;
    if (rc == MOSQ_ERR_SUCCESS)
        return;  // the CONNACK tells the rest
    const int error = rc == MOSQ_ERR_ERRNO ? errno : 0;
    const int key = error != 0 ? error : -rc;  // errno and the library's codes apart
    retryAt_ = Clock::now() + retryEvery;
    if (key == lastError_)
        return;
    lastError_ = key;
    const QString why = error != 0 ? systemErrorText(error) : QString::fromUtf8(mosquitto_strerror(rc));
    report(MqttText::tr("Broker auf %1 nicht erreichbar (%2); neuer Versuch alle 0,5 s")
               .arg(fromUtf8(o_.broker.text()), why)
               .toStdString());
}

void SimMqtt::tick() {
    if (mosquitto_socket(mosq_) >= 0)
        mosquitto_loop_misc(mosq_);  // keep-alive, and giving up on a silent broker
    else if (!away_ && Clock::now() >= retryAt_)
        connect();
}

void SimMqtt::pollFds(std::vector<pollfd>& out) const {
    const int fd = mosquitto_socket(mosq_);
    if (fd >= 0)
        out.push_back({fd, static_cast<short>(POLLIN | (mosquitto_want_write(mosq_) ? POLLOUT : 0)), 0});
}

void SimMqtt::receive(const OnCommand& onCommand) {
    // The library reads a packet at a time: on while there is more, within
    // bounds so the scenario keeps its pace.
    for (int n = 0; n < 256; ++n) {
        const int fd = mosquitto_socket(mosq_);
        if (fd < 0)
            break;
        pollfd p{fd, static_cast<short>(POLLIN | (mosquitto_want_write(mosq_) ? POLLOUT : 0)), 0};
        if (::poll(&p, 1, 0) <= 0)
            break;
        if (p.revents & POLLOUT)
            mosquitto_loop_write(mosq_, 1);
        if ((p.revents & (POLLIN | POLLHUP | POLLERR)) && mosquitto_socket(mosq_) >= 0)
            mosquitto_loop_read(mosq_, 1);
    }
    if (fresh_)
        connected();
    std::vector<Message> arrived;
    arrived.swap(arrived_);
    if (!away_)
        for (const Message& m : arrived)
            handle(m, onCommand);
}

// Subscribes anew (a clean session each time) and sends what waited. What
// the library itself still held from before the loss it has sent again
// already, so the order stays.
void SimMqtt::connected() {
    fresh_ = false;
    const int options = MQTT_SUB_OPT_NO_LOCAL;  // never our own messages back
    mosquitto_subscribe_v5(mosq_, nullptr, o_.listenTopic.c_str(), o_.qos, options, nullptr);
    for (const SimValueTopic& v : o_.valueTopics)
        mosquitto_subscribe_v5(mosq_, nullptr, v.topic.c_str(), o_.qos, options, nullptr);
    while (connected_ && !waiting_.empty()) {
        publish(waiting_.front());
        waiting_.pop_front();
    }
    dropped_ = false;
}

void SimMqtt::handle(const Message& m, const OnCommand& onCommand) const {
    if (const auto value = channelOf_.find(m.topic); value != channelOf_.end()) {
        // A payload no command can carry is dropped, as the panel does.
        std::string command;
        if (plainValueCommand(value->second, m.payload, command))
            onCommand(command);
        return;
    }
    // A message is whole: commands never go on into the next one.
    SerialFramer framer;
    framer.feedBlock(m.payload, [&](std::string_view command) { onCommand(command); });
}

// At QoS 1 the library keeps the message until the broker has it, over a
// lost connection too, whatever it answers here.
bool SimMqtt::publish(const Message& m) {
    return mosquitto_publish_v5(mosq_, nullptr, m.topic.c_str(), static_cast<int>(m.payload.size()),
                                m.payload.data(), o_.qos, false, nullptr) == MOSQ_ERR_SUCCESS;
}

bool SimMqtt::send(std::string_view command) {
    if (away_)
        return false;
    Message m{o_.topic, std::string(command)};
    int channel = 0;
    std::string value;
    if (!topicOf_.empty() && commandPlainValue(command, channel, value))
        if (const auto topic = topicOf_.find(channel); topic != topicOf_.end())
            m = {topic->second, value};
    if (connected_)
        return publish(m);
    if (o_.qos == 0)
        return false;  // gone, as a value sent to nobody
    if (waiting_.size() >= maxWaiting) {
        waiting_.pop_front();
        if (!dropped_)
            notice(MqttText::tr("mehr als %1 Befehle warten auf den Broker; die ältesten gehen verloren")
                       .arg(maxWaiting)
                       .toStdString());
        dropped_ = true;
    }
    waiting_.push_back(std::move(m));
    return true;
}

void SimMqtt::goAway() {
    away_ = true;
    connected_ = false;  // no loss to tell: the device went
    if (mosquitto_socket(mosq_) < 0)
        return;
    mosquitto_disconnect(mosq_);
    // A DISCONNECT that could not go out at once must not keep the line
    // open; the library closes it on its next read.
    if (const int fd = mosquitto_socket(mosq_); fd >= 0)
        ::shutdown(fd, SHUT_RDWR);
}

bool SimMqtt::comeBack(std::string&) {
    away_ = false;
    lastError_ = 0;
    lastRefusal_ = 0;
    connect();
    return true;
}

std::string SimMqtt::description() const {
    QString text = MqttText::tr("MQTT über den Broker auf %1 als %2: Befehle des Geräts auf \"%3\", des "
                                "Bedienpanels auf \"%4\"")
                       .arg(fromUtf8(o_.broker.text()), fromUtf8(clientId_), fromUtf8(o_.topic),
                            fromUtf8(o_.listenTopic));
    for (const SimValueTopic& v : o_.valueTopics)
        text += MqttText::tr("; Kanal %1 als Wert auf \"%2\"").arg(v.channel).arg(fromUtf8(v.topic));
    return (text + MqttText::tr("; QoS %1").arg(o_.qos)).toStdString();
}
