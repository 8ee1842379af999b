#pragma once

#include "SimEndpoint.h"

#include <string>
#include <vector>

enum class SimLinkKind { Udp, Pty, TcpServer, TcpConnect, Mqtt };

// A channel whose commands travel as the plain value on a topic of its own.
struct SimValueTopic {
    std::string topic;
    int channel = 0;
};

// --mqtt and the options that go with it.
struct SimMqttOptions {
    SimEndpoint broker;
    std::string topic = "telorix/geraet";       // the device's commands
    std::string listenTopic = "telorix/panel";  // the panel's commands
    std::vector<SimValueTopic> valueTopics;
    int qos = 0;
};

// The simulator's command line.
struct SimOptions {
    std::string scenario;
    SimLinkKind kind = SimLinkKind::Udp;
    int port = 15006;
    int peer = 15005;
    int tcpPort = 0;       // --tcp-server
    SimEndpoint panel;     // --tcp-connect
    SimMqttOptions mqtt;   // --mqtt
    std::string link;      // --link, with --pty
    double dropAfter = 0.0;
    double backAfter = 0.0;
    double flood = 0.0;
    double duration = 0.0;
    unsigned long long seed = 1;
    bool verbose = false;
    std::string language; // --lang: "de", "en", or empty for the system's
};

enum class SimParse { Run, Help, Version, Mistake };

// Reads the arguments after the program name. On Mistake, Error says in
// the user's language what is wrong.
SimParse parseSimOptions(const std::vector<std::string>& args, SimOptions& options, std::string& error);

// The value of --lang among the arguments, before they are read: the
// language the reading's own messages are in. Empty without one.
std::string languageOption(const std::vector<std::string>& args);
