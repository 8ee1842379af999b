/*
 * Runs one MQTT 5 connection to a broker on top of libmosquitto. The constructor prepares the
 * handle and keeps a setup fault for connect, which probes the address, logs in and waits until
 * the subscriptions are answered. After that the caller must keep calling loop, since received
 * messages are delivered from inside it. The callbacks leave their results in members such as
 * connack_, pendingSubscriptions_ and disconnectReason_, and attempt and faultOf turn these into a
 * PortFault.
 */
#include "MqttClient.h"

#include "NetAddress.h"
#include "Trace.h"

#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <mosquitto.h>
#include <mqtt_protocol.h>
#include <netdb.h>

namespace {

void initLibrary() {
    // A function-local static: the library is initialised once, by the first client, even if two
    // are made at the same time.
    static const int done = mosquitto_lib_init();
    (void)done;
}

// With QoS 1 the broker keeps the session, and what arrives for it, this
// long after the line went: a connection that comes back within it misses
// nothing. An orderly end ends the session at once.
constexpr int sessionKeepSeconds = 600;

using Clock = std::chrono::steady_clock;

// Whether the broker's address answers within the time: the library's own
// connect would wait as long as the system does (minutes, for a machine
// that is off). Every address of the name is tried, as the library does.
int reachable(const QString& host, const QString& port, int timeoutMs, const std::function<bool()>& stop) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    // Without a socket type an address would be listed once per type and tried several times.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* list = nullptr;
    if (::getaddrinfo(host.toUtf8().constData(), port.toUtf8().constData(), &hints, &list) != 0 || !list)
        return EADDRNOTAVAIL;
    int err = EADDRNOTAVAIL;
    // One deadline for all addresses, not one each. With 3000 ms and a first address that used
    // 2995, the next gets max(5, 10) = 10 ms.
    const auto until = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (addrinfo* a = list; a; a = a->ai_next) {
        NetAddress to;
        std::memcpy(&to.addr, a->ai_addr, a->ai_addrlen);
        to.len = a->ai_addrlen;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
        int fd = -1;
        err = connectWithin(to, static_cast<int>(std::max<int64_t>(left, 10)), stop, fd);
        // Only a probe: the library opens its own connection later.
        if (fd >= 0)
            ::close(fd);
        if (err == 0 || stop())
            break;
    }
    ::freeaddrinfo(list);
    return err;
}

// "error:0A000086:SSL routines::certificate verify failed" → "certificate
// verify failed"
QString opensslReason(const std::string& line) {
    // A line without a colon is used whole.
    const std::size_t at = line.rfind(':');
    return QString::fromUtf8(at == std::string::npos ? line : line.substr(at + 1)).trimmed();
}

} // namespace

MqttClient::MqttClient(const MqttPortSettings& settings, const QString& password, const QString& clientId,
                       OnMessage onMessage)
    : set_(settings), onMessage_(std::move(onMessage)), clientId_(clientId.toUtf8()) {
    initLibrary();
    // false asks the broker to resume a session kept under this client id; setUp sets how long it
    // is kept. The callbacks get the this pointer back as self, so the object must stay at its
    // address.
    mosq_ = mosquitto_new(clientId_.constData(), false, this);
    // A constructor cannot return a fault, so it is stored; connect hands it out before touching
    // mosq_, which may be null.
    setupFault_ = mosq_ ? setUp(password) : fault(PortError::Other, ENOMEM);
}

MqttClient::~MqttClient() {
    if (mosq_)
        mosquitto_destroy(mosq_);
    mosquitto_property_free_all(&connectProps_);
}

PortFault MqttClient::fault(PortError error, int sysCode, const QString& detail) const {
    PortFault f{error, sysCode, PortEnd::Broker, set_.getHost(), set_.getPort(), PortStage::Connect};
    f.detail = detail;
    return f;
}

PortFault MqttClient::setUp(const QString& password) {
    // Session expiry, the no-local option and a broker's reason for disconnecting exist only from
    // MQTT 5 on.
    mosquitto_int_option(mosq_, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V5);
    // Commands are short and a panel waits for their answers: no batching
    // (with it, QoS 1 acknowledgements wait for the delayed ACK).
    mosquitto_int_option(mosq_, MOSQ_OPT_TCP_NODELAY, 1);
    // mosquitto_loop_start is not used here, so the library has to be told that the handle may be
    // used from several threads.
    mosquitto_threaded_set(mosq_, true);
    mosquitto_connect_v5_callback_set(mosq_, &MqttClient::onConnect);
    mosquitto_subscribe_v5_callback_set(mosq_, &MqttClient::onSubscribe);
    mosquitto_message_v5_callback_set(mosq_, &MqttClient::onMessage);
    mosquitto_disconnect_v5_callback_set(mosq_, &MqttClient::onDisconnect);
    if (!set_.getUser().isEmpty()) {
        const QByteArray pw = password.toUtf8();
        mosquitto_username_pw_set(mosq_, set_.getUser().toUtf8().constData(),
                                  password.isEmpty() ? nullptr : pw.constData());
    }
    if (set_.getTls()) {
        // Tested before the library sees them, so that the fault can name the file.
        for (const QString& file : {set_.getCaFile(), set_.getCertFile(), set_.getKeyFile()})
            if (!file.isEmpty() && !QFileInfo(file).isReadable())
                return fault(PortError::FileUnreadable, 0, file);
        const QByteArray ca = set_.getCaFile().toLocal8Bit();
        const QByteArray cert = set_.getCertFile().toLocal8Bit();
        // A certificate whose file holds its key too.
        const QByteArray key = set_.getKeyFile().isEmpty() ? cert : set_.getKeyFile().toLocal8Bit();
        // The library takes certificate and key only as a pair, so without a certificate the key
        // is left out too. Without a CA file the system's certificate directory is used.
        const int rc = mosquitto_tls_set(mosq_, ca.isEmpty() ? nullptr : ca.constData(),
                                         ca.isEmpty() ? "/etc/ssl/certs" : nullptr,
                                         cert.isEmpty() ? nullptr : cert.constData(),
                                         cert.isEmpty() ? nullptr : key.constData(), nullptr);
        if (rc != MOSQ_ERR_SUCCESS)
            return fault(PortError::TlsFailed, 0, QString::fromUtf8(mosquitto_strerror(rc)));
    }
    // Built once and passed with every attempt, so it is freed only in the destructor. 0 ends the
    // session together with the connection.
    mosquitto_property_add_int32(&connectProps_, MQTT_PROP_SESSION_EXPIRY_INTERVAL,
                                 set_.getQosIn() == 1 ? sessionKeepSeconds : 0);
    return {};
}

PortFault MqttClient::connect(int timeoutMs, const std::function<bool()>& stop) {
    if (setupFault_)
        return setupFault_;
    if (!set_.getCommandTopic().isEmpty() && !MqttPortSettings::validTopic(set_.getCommandTopic()))
        return fault(PortError::InvalidTopic, 0, set_.getCommandTopic());
    bool ok = false;
    const int port = set_.getPort().toInt(&ok);
    if (!ok || port <= 0 || port > 65535)
        return fault(PortError::CannotResolve, EINVAL);
    // Taken before the probe, so the probe's time counts too: of 5000 ms, a probe of 1200 leaves
    // 3800 for attempt.
    const auto until = Clock::now() + std::chrono::milliseconds(timeoutMs);
    const int err = reachable(set_.getHost(), set_.getPort(), timeoutMs, stop);
    if (err != 0)
        return fault(err == EADDRNOTAVAIL ? PortError::CannotResolve : portErrorOf(err), err);
    // Only while connecting: the library formats a line for every packet
    // once a log callback is set; what it says of TLS matters here only.
    mosquitto_log_callback_set(mosq_, &MqttClient::onLog);
    const PortFault result = attempt(port, until, stop);
    mosquitto_log_callback_set(mosq_, nullptr);
    return result;
}

PortFault MqttClient::attempt(int port, Clock::time_point until, const std::function<bool()>& stop) {
    // The callbacks fill these during the loop below, so results of an earlier attempt must go
    // first. For connack_, -1 is no answer yet, 0 accepted, above 0 refused.
    connack_ = -1;
    pendingSubscriptions_ = 0;
    refusedFilter_.clear();
    disconnectReason_ = 0;
    lastError_.clear();
    int rc = mosquitto_connect_bind_v5(mosq_, set_.getHost().toUtf8().constData(), port,
                                       set_.getKeepAlive(), nullptr, connectProps_);
    if (rc != MOSQ_ERR_SUCCESS)
        return faultOf(rc);
    // onConnect runs inside mosquitto_loop and counts its subscriptions before this condition is
    // tested again, so the wait does not end between login and subscribing. With nothing to
    // subscribe it ends at the login.
    while (connack_ < 0 || pendingSubscriptions_ > 0) {
        if (stop() || Clock::now() > until)
            return fault(PortError::TimedOut, ETIMEDOUT);
        rc = mosquitto_loop(mosq_, 10, 1);
        // Both refusals are tested before rc: a broker may refuse and close at once, and its
        // reason says more than a lost connection.
        if (connack_ > 0)
            return connack_ == MQTT_RC_BAD_USERNAME_OR_PASSWORD || connack_ == MQTT_RC_NOT_AUTHORIZED
                       ? fault(PortError::NotAuthorized)
                       : fault(PortError::BrokerRefused, 0, QString::fromUtf8(mosquitto_reason_string(connack_)));
        if (!refusedFilter_.isEmpty())
            return fault(PortError::SubscribeRefused, 0, refusedFilter_);
        if (rc != MOSQ_ERR_SUCCESS)
            return faultOf(rc);
    }
    return {};
}

PortFault MqttClient::faultOf(int rc) const {
    switch (rc) {
    case MOSQ_ERR_ERRNO: {
        // Read first, before another call can overwrite it.
        const int e = errno;
        return fault(portErrorOf(e), e);
    }
    case MOSQ_ERR_EAI: return fault(PortError::CannotResolve, EADDRNOTAVAIL);
    case MOSQ_ERR_TLS:
    case MOSQ_ERR_TLS_HANDSHAKE:
        return fault(PortError::TlsFailed, 0,
                     lastError_.empty() ? QString::fromUtf8(mosquitto_strerror(rc)) : opensslReason(lastError_));
    case MOSQ_ERR_KEEPALIVE: return fault(PortError::TimedOut, ETIMEDOUT);
    case MOSQ_ERR_CONN_LOST:
    case MOSQ_ERR_NO_CONN:
        // Another client logged in under the same id, so the fault carries that id.
        if (disconnectReason_ == MQTT_RC_SESSION_TAKEN_OVER)
            return fault(PortError::ClientIdTaken, 0, QString::fromUtf8(clientId_));
        if (disconnectReason_ > 0)
            return fault(PortError::BrokerRefused, 0,
                         QString::fromUtf8(mosquitto_reason_string(disconnectReason_)));
        return fault(PortError::ClosedByPeer);
    default: return fault(PortError::BrokerRefused, 0, QString::fromUtf8(mosquitto_strerror(rc)));
    }
}

// Waits up to 10 ms for traffic, and onMessage runs within this call. f is written only on
// failure.
bool MqttClient::loop(PortFault& f) {
    const int rc = mosquitto_loop(mosq_, 10, 1);
    if (rc == MOSQ_ERR_SUCCESS)
        return true;
    f = faultOf(rc);
    return false;
}

// True means that the library took the message, not that the broker has it.
bool MqttClient::publish(const QByteArray& topic, std::string_view payload, int qos) {
    return mosquitto_publish_v5(mosq_, nullptr, topic.constData(), static_cast<int>(payload.size()),
                                payload.data(), qos, false, nullptr) == MOSQ_ERR_SUCCESS;
}

void MqttClient::disconnect() {
    mosquitto_property* props = nullptr;
    // Replaces the expiry given at connect, so the broker drops the session instead of keeping it
    // for 600 s.
    mosquitto_property_add_int32(&props, MQTT_PROP_SESSION_EXPIRY_INTERVAL, 0);
    // No loop call follows here, so a packet still queued is written out at once.
    if (mosquitto_disconnect_v5(mosq_, 0, props) == MOSQ_ERR_SUCCESS)
        mosquitto_loop_write(mosq_, 1);
    mosquitto_property_free_all(&props);
}

void MqttClient::subscribeAll() {
    QStringList filters;
    if (!set_.getCommandFilter().isEmpty())
        filters << set_.getCommandFilter();
    for (const MqttPortSettings::ValueTopic& v : set_.valueTopics())
        filters << v.topic;
    if (set_.getGateway() && !set_.getStationsTopic().isEmpty())
        filters << set_.getStationsTopic();
    // A value topic may equal the command filter; one subscription for both is enough.
    filters.removeDuplicates();
    subscriptions_.clear();
    for (const QString& f : filters) {
        int mid = 0;
        // Never our own messages back: a gateway listening where it speaks.
        if (mosquitto_subscribe_v5(mosq_, &mid, f.toUtf8().constData(), set_.getQosIn(),
                                   MQTT_SUB_OPT_NO_LOCAL, nullptr) == MOSQ_ERR_SUCCESS) {
            // The broker's answer carries only the message id; onSubscribe finds the filter
            // through this pair.
            subscriptions_.emplace_back(mid, f);
            ++pendingSubscriptions_;
        } else {
            // Not counted as pending, since no answer will come; attempt returns the refusal once
            // the current mosquitto_loop call ends.
            refusedFilter_ = f;
        }
    }
}

void MqttClient::onConnect(mosquitto*, void* self, int rc, int, const mosquitto_property*) {
    auto* c = static_cast<MqttClient*>(self);
    c->connack_ = rc;
    if (rc == 0)
        c->subscribeAll();
}

void MqttClient::onSubscribe(mosquitto*, void* self, int mid, int count, const int* granted,
                             const mosquitto_property*) {
    auto* c = static_cast<MqttClient*>(self);
    for (const auto& [m, filter] : c->subscriptions_) {
        if (m != mid)
            continue;
        --c->pendingSubscriptions_;
        // 0 to 2 is the granted QoS, 0x80 and above a refusal: 0x87 fails, while 0 for a requested
        // 1 is accepted.
        for (int i = 0; i < count; ++i)
            if (granted[i] >= 0x80)
                c->refusedFilter_ = filter;
    }
}

void MqttClient::onMessage(mosquitto*, void* self, const mosquitto_message* msg, const mosquitto_property*) {
    auto* c = static_cast<MqttClient*>(self);
    // The payload has no terminating zero and belongs to the library, which frees it after the
    // callback, so onMessage_ must copy what it wants to keep.
    c->onMessage_(msg->topic, std::string_view(static_cast<const char*>(msg->payload),
                                               static_cast<std::size_t>(std::max(msg->payloadlen, 0))));
}

void MqttClient::onDisconnect(mosquitto*, void* self, int rc, const mosquitto_property*) {
    static_cast<MqttClient*>(self)->disconnectReason_ = rc;
}

void MqttClient::onLog(mosquitto*, void* self, int level, const char* text) {
    // level is a bit mask. Each error line replaces the one before, so faultOf sees the last.
    if ((level & MOSQ_LOG_ERR) && text)
        static_cast<MqttClient*>(self)->lastError_ = text;
}
