#include "MqttPort.h"

#include "ChannelStore.h"
#include "MqttClient.h"
#include "PasswordStore.h"
#include "PlainValue.h"
#include "PortThread.h"
#include "SerialFramer.h"
#include "Trace.h"

#include <QCoreApplication>
#include <QRandomGenerator>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace {

// A broker holds one connection per client id and drops the older one:
// every port of every program run gets its own unless the user set one.
QString newClientId() {
    return QStringLiteral("telorix-%1-%2")
        .arg(QCoreApplication::applicationPid())
        .arg(QRandomGenerator::global()->generate() & 0xFFFFFF, 6, 16, QLatin1Char('0'));
}

// Faults that go away by themselves (a broker restarting, a network
// coming back), unlike a refused login or a wrong file.
bool passes(PortError e) {
    switch (e) {
    case PortError::ConnectionRefused:
    case PortError::TimedOut:
    case PortError::HostUnreachable:
    case PortError::NetworkUnreachable:
    case PortError::ConnectionLost:
    case PortError::ClosedByPeer:
    case PortError::IoError:
    case PortError::Other: return true;
    default: return false;
    }
}

} // namespace

// ---- receive thread ----

class MqttPort::MqttThread final : public PortThread {
public:
    // Made by Connect on the main thread: the settings are copied, so a
    // send on any thread reads them without the main thread's help.
    MqttThread(MqttPort& P, const QString& password, const QString& clientId)
        : port_(P), set_(P.settings_), commandTopic(set_.getCommandTopic().toUtf8()),
          stationsTopic(set_.getGateway() ? set_.getStationsTopic().toStdString() : std::string()),
          client(set_, password, clientId, [&P](const char* t, std::string_view p) { P.take(t, p); }) {
        for (const MqttPortSettings::ValueTopic& v : set_.valueTopics())
            valueTopics.emplace_back(v.topic.toStdString(), v.channel);
    }
    ~MqttThread() override { stopAndWait(); }

    // The channel a topic carries the plain value of; -1 for none.
    int valueChannel(std::string_view topic) const {
        for (const auto& [t, ch] : valueTopics)
            if (t == topic)
                return ch;
        return -1;
    }
    QByteArray valueTopic(int channel) const {
        for (const auto& [t, ch] : valueTopics)
            if (ch == channel)
                return QByteArray::fromStdString(t);
        return {};
    }

    MqttPort& port_;
    const MqttPortSettings set_;
    const QByteArray commandTopic;
    const std::string stationsTopic;
    std::vector<std::pair<std::string, int>> valueTopics;
    SerialFramer framer; // this thread's only
    MqttClient client;
    // Whether the client is connected; set by Connect before the start.
    bool up = false;

protected:
    void execute() override {
        while (!stopping()) {
            if (!up) {
                up = connectAgain();
                continue;
            }
            PortFault fault;
            if (client.loop(fault))
                continue;
            up = false;
            fault.stage = PortStage::Receive;
            qCWarning(lcPorts).noquote() << QStringLiteral("%1: Verbindung zum Broker beendet")
                                                .arg(set_.deviceName());
            if (!port_.reconnects()) {
                gaveUp_ = true;
                port_.lost_.store(true, std::memory_order_release);
            }
            port_.lineFailed(fault, [this] { return stopping(); });
        }
        if (up)
            client.disconnect();
    }

private:
    bool connectAgain() {
        if (gaveUp_) {
            sleepUntil(std::chrono::steady_clock::now() + std::chrono::milliseconds(10));
            return false;
        }
        return retryUntilBack(port_, [this] {
            PortFault fault = client.connect(connectTimeoutMs, [this] { return stopping(); });
            fault.stage = PortStage::Receive;
            return fault;
        });
    }

    bool gaveUp_ = false;
};

// ---- port ----

MqttPort::MqttPort() : ownClientId_(newClientId()) {}

MqttPort::~MqttPort() { disconnectDevice(); }

QString MqttPort::passwordKey() const {
    return PasswordStore::key(settings_.getUser(), settings_.getHost(), settings_.getPort());
}

void MqttPort::connectDevice() {
    if (connected.load())
        return;
    const QString password =
        passwords_ && !settings_.getUser().isEmpty() ? passwords_->password(passwordKey()) : QString();
    const QString clientId = settings_.getClientId().isEmpty() ? ownClientId_ : settings_.getClientId();
    // Made and destroyed outside sendLock_: the library takes its own
    // locks there, which its thread holds when it calls us.
    auto made = std::make_unique<MqttThread>(*this, password, clientId);
    {
        std::lock_guard<std::mutex> g(sendLock_);
        thread_.swap(made); // a failed connect's thread goes below
    }
    made.reset();
    lost_.store(false);
    devices_.store(nullptr);
    gatewayRun_.store(settings_.getGateway());
    const PortFault fault = thread_->client.connect(connectTimeoutMs, [] { return false; });
    // A broker that is not up yet is waited for, when the user asked for it
    // (not in a connection test, which asks whether it is up now).
    const bool later = fault && reconnects() && passes(fault.error) && !inConnectionTest();
    thread_->up = !fault;
    connected.store(!fault || later);
    connectDone(later ? PortFault{} : fault);
    if (later)
        lineFailed(fault, {});
}

void MqttPort::startReceiving() {
    if (thread_ && connected.load())
        thread_->start();
}

void MqttPort::disconnectDevice() {
    if (!thread_)
        return;
    thread_->stopAndWait();
    std::unique_ptr<MqttThread> gone;
    {
        std::lock_guard<std::mutex> g(sendLock_);
        gone = std::move(thread_);
        connected.store(false);
        lost_.store(false);
        devices_.store(nullptr);
        gatewayRun_.store(false);
    }
}

bool MqttPort::connectionLost() {
    return channelStore().connected.load() && lost_.load(std::memory_order_acquire);
}

void MqttPort::send(std::string_view command) {
    if (!connected.load())
        return;
    std::lock_guard<std::mutex> g(sendLock_);
    if (!connected.load() || !thread_ || !takesCommands())
        return;
    int channel = 0;
    std::string value;
    if (commandPlainValue(command, channel, value)) {
        const QByteArray topic = thread_->valueTopic(channel);
        if (!topic.isEmpty()) {
            thread_->client.publish(topic, value, thread_->set_.getQosOut());
            return;
        }
    }
    if (!thread_->commandTopic.isEmpty())
        thread_->client.publish(thread_->commandTopic, command, thread_->set_.getQosOut());
}

CommandRelay* MqttPort::becomeGateway(PortSender& devices) {
    if (!thread_ || !connected.load() || !thread_->set_.getGateway())
        return nullptr;
    devices_.store(&devices);
    return this;
}

void MqttPort::relayCommand(std::string_view command) {
    std::lock_guard<std::mutex> g(sendLock_);
    if (thread_ && !thread_->commandTopic.isEmpty() &&
        thread_->client.publish(thread_->commandTopic, command, thread_->set_.getQosOut()))
        countSent();
}

void MqttPort::take(const char* topic, std::string_view payload) {
    MqttThread& t = *thread_;
    if (!t.stationsTopic.empty() && t.stationsTopic == topic) {
        passToDevices(payload);
        return;
    }
    const int channel = t.valueChannel(topic);
    if (channel >= 0) {
        std::string command;
        if (plainValueCommand(channel, payload, command))
            decodeFrame(command);
        else
            countDropped();
        return;
    }
    // A message is whole: nothing of it waits for the next one.
    t.framer.reset();
    if (takeBlock(t.framer, payload) == 0)
        countDropped();
}

void MqttPort::passToDevices(std::string_view payload) {
    PortSender* devices = devices_.load();
    SerialFramer framer;
    std::size_t taken = 0;
    for (char c : payload) {
        if (!framer.feed(c))
            continue;
        CommandParts parts;
        if (!devices || !splitCommand(framer.frame(), parts))
            continue;
        std::lock_guard<std::mutex> lock(channelStore().decodeLock);
        devices->sendToPorts(parts.channel, framer.frame());
        ++taken;
    }
    if (taken == 0)
        countDropped();
    else
        countReceived(taken);
}
