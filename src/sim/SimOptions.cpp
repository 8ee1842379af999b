/*
 * Reads the simulator's arguments into the caller's options in two stages. The first walks the
 * arguments in order, lets the branch for each option step over the value it uses, and stops at
 * the first help, version or mistake. The second looks at how the finished options fit together,
 * so their order on the command line does not matter there. Both share the error text and the
 * names of options remembered for later messages. The language can be looked up beforehand, since
 * the messages of the reading itself are translated.
 */
#include "SimOptions.h"

#include "Convert.h"
#include "SimText.h"

#include <mosquitto.h>

#include <algorithm>
#include <cmath>

namespace {

// Gives the code here a tr() without a QObject. The name in the macro is the context translations
// are filed under, so changing it loses them.
struct OptionText {
    Q_DECLARE_TR_FUNCTIONS(SimOptions)
};

// Walks the arguments once; each option takes its value from the next one.
class Parser {
public:
    Parser(const std::vector<std::string>& args, SimOptions& options, std::string& error)
        : args_(args), o_(options), error_(error) {}

    // Anything but Run ends the walk, so --help wins over a mistake further right and skips
    // check(), which would otherwise ask for a scenario.
    SimParse run() {
        for (i_ = 0; i_ < args_.size(); ++i_) {
            const SimParse r = option(args_[i_]);
            if (r != SimParse::Run)
                return r;
        }
        return check() ? SimParse::Run : SimParse::Mistake;
    }

private:
    SimParse option(const std::string& a);
    SimParse linkOption(const std::string& a);
    SimParse mqttOption(const std::string& a);
    bool topic(const std::string& a, const std::string* value, std::string& out);
    bool valueTopic(const std::string* value);
    bool check();
    QString mqttMistake() const;

    // Moves i_ onto the value, and the loop in run() then steps past it. At the last argument it
    // returns null and leaves i_ alone.
    const std::string* next() { return i_ + 1 < args_.size() ? &args_[++i_] : nullptr; }

    // Looks at the next argument without taking it; i_ and out change only once the value has
    // passed. The range is tested as a negated "inside", so a NaN fails too. With whole set, 80.5
    // is refused although it lies in the range.
    bool number(const std::string& a, double min, double max, double& out, bool whole = false) {
        bool ok = false;
        const double v = i_ + 1 < args_.size() ? textToReal(args_[i_ + 1], ok) : 0.0;
        if (!ok || !(v >= min && v <= max) || (whole && v != std::floor(v))) {
            error_ = OptionText::tr("%1 braucht eine Zahl von %2 bis %3")
                         .arg(fromUtf8(a), shownNumber(min), shownNumber(max))
                         .toStdString();
            return false;
        }
        ++i_;
        out = v;
        return true;
    }

    // The first option that picks a link is remembered by name, so a second, different one can be
    // reported together with it. The same option twice is accepted. Udp has no option and stays
    // when none is given.
    bool kind(const std::string& a, SimLinkKind k) {
        if (!kindOption_.empty() && kindOption_ != a) {
            error_ = OptionText::tr("%1 geht nicht zusammen mit %2 (nur eine Art der Verbindung)")
                         .arg(fromUtf8(a), fromUtf8(kindOption_))
                         .toStdString();
            return false;
        }
        kindOption_ = a;
        o_.kind = k;
        return true;
    }

    const std::vector<std::string>& args_;
    SimOptions& o_;
    std::string& error_;
    std::size_t i_ = 0;
    std::string kindOption_;
    std::string mqttOnly_;  // the first option that needs --mqtt
};

SimParse Parser::option(const std::string& a) {
    double v = 0.0;
    bool ok = true;
    if (a == "--help" || a == "-h") {
        return SimParse::Help;
    } else if (a == "--version") {
        return SimParse::Version;
    } else if (a == "--port" || a == "--peer") {
        ok = number(a, 1, 65535, v, true);
        (a == "--port" ? o_.port : o_.peer) = static_cast<int>(v);
    } else if (a == "--pty" || a == "--tcp-server" || a == "--tcp-connect" || a == "--link" || a == "--mqtt") {
        return linkOption(a);
    } else if (a == "--topic" || a == "--listen-topic" || a == "--value-topic" || a == "--qos") {
        return mqttOption(a);
    } else if (a == "--drop-after" || a == "--back-after") {
        // The lower limit above 0 matters: check() takes 0 to mean that the option was not given.
        ok = number(a, 0.01, 1e6, a == "--drop-after" ? o_.dropAfter : o_.backAfter);
    } else if (a == "--flood") {
        ok = number(a, 1, 1000000, o_.flood);
    } else if (a == "--duration") {
        ok = number(a, 0.001, 1e9, o_.duration);
    } else if (a == "--seed") {
        ok = number(a, 0, 4e9, v);
        // A fraction is cut off here: 2.7 gives seed 2. Up to 4e9 a double holds whole numbers
        // exactly.
        o_.seed = static_cast<unsigned long long>(v);
    } else if (a == "--verbose") {
        o_.verbose = true;
    } else if (a == "--lang") {
        const std::string* value = next();
        ok = false;
        if (value)
            uiLanguageFromCode(QString::fromStdString(*value), ok);
        if (ok)
            o_.language = *value;
        else
            error_ = OptionText::tr("--lang braucht de oder en").toStdString();
    } else if (a.size() > 1 && a[0] == '-') {
        error_ = OptionText::tr("unbekannte Option %1 (Hilfe: telorix-sim --help)").arg(fromUtf8(a)).toStdString();
        ok = false;
    } else if (o_.scenario.empty()) {
        o_.scenario = a;
    } else {
        error_ = OptionText::tr("nur ein Szenario, nicht auch %1").arg(fromUtf8(a)).toStdString();
        ok = false;
    }
    return ok ? SimParse::Run : SimParse::Mistake;
}

SimParse Parser::linkOption(const std::string& a) {
    bool ok = true;
    if (a == "--pty") {
        ok = kind(a, SimLinkKind::Pty);
    } else if (a == "--tcp-server") {
        double v = 0.0;
        // The port is checked first, so a bad number is reported before a clash with another kind
        // of link.
        ok = number(a, 1, 65535, v, true) && kind(a, SimLinkKind::TcpServer);
        o_.tcpPort = static_cast<int>(v);
    } else if (const std::string* value = next(); !value || value->empty()) {
        error_ = (a == "--link" ? OptionText::tr("%1 braucht einen Pfad") : OptionText::tr("%1 braucht RECHNER:PORT"))
                     .arg(fromUtf8(a))
                     .toStdString();
        ok = false;
    } else if (a == "--link") {
        o_.link = *value;
    } else if (!kind(a, a == "--mqtt" ? SimLinkKind::Mqtt : SimLinkKind::TcpConnect)) {
        ok = false;
    } else if (!parseLoopbackEndpoint(*value, a == "--mqtt" ? o_.mqtt.broker : o_.panel, error_)) {
        error_ = a + " " + error_;
        ok = false;
    }
    return ok ? SimParse::Run : SimParse::Mistake;
}

SimParse Parser::mqttOption(const std::string& a) {
    // Only remembered here and judged in mqttMistake(), because --mqtt may still follow further
    // right.
    if (mqttOnly_.empty())
        mqttOnly_ = a;
    const std::string* value = next();
    bool ok = true;
    if (a == "--topic") {
        ok = topic(a, value, o_.mqtt.topic);
    } else if (a == "--listen-topic") {
        ok = topic(a, value, o_.mqtt.listenTopic);
    } else if (a == "--value-topic") {
        ok = valueTopic(value);
    } else if (value && (*value == "0" || *value == "1")) {
        o_.mqtt.qos = *value == "1" ? 1 : 0;
    } else {
        error_ = OptionText::tr("--qos braucht 0 oder 1").toStdString();
        ok = false;
    }
    return ok ? SimParse::Run : SimParse::Mistake;
}

// A topic to publish on or subscribe to as it is: no wildcards.
bool Parser::topic(const std::string& a, const std::string* value, std::string& out) {
    if (!value) {
        error_ = OptionText::tr("%1 braucht ein Thema").arg(fromUtf8(a)).toStdString();
        return false;
    }
    if (value->empty() || mosquitto_pub_topic_check(value->c_str()) != MOSQ_ERR_SUCCESS ||
        mosquitto_validate_utf8(value->c_str(), static_cast<int>(value->size())) != MOSQ_ERR_SUCCESS) {
        error_ = OptionText::tr("%1 \"%2\": ein Thema ist nicht leer, hat weder + noch # und ist gültiges "
                                "UTF-8")
                     .arg(fromUtf8(a), fromUtf8(*value))
                     .toStdString();
        return false;
    }
    out = *value;
    return true;
}

// THEMA=KANAL; the topic may hold "=" itself, the channel never does.
bool Parser::valueTopic(const std::string* value) {
    // The last "=" separates: "a=b=5" is topic "a=b" on channel 5. Without a value the result is
    // npos as well, so one message covers both cases.
    const std::size_t equals = value ? value->rfind('=') : std::string::npos;
    if (equals == std::string::npos) {
        error_ = OptionText::tr("--value-topic braucht THEMA=KANAL, etwa haus/temperatur=5").toStdString();
        return false;
    }
    SimValueTopic v;
    bool ok = false;
    v.channel = digitsToInt(std::string_view(*value).substr(equals + 1), ok);
    if (!ok || v.channel < 1 || v.channel > 999) {
        error_ = OptionText::tr("--value-topic \"%1\": der Kanal muss eine ganze Zahl von 1 bis 999 sein")
                     .arg(fromUtf8(*value))
                     .toStdString();
        return false;
    }
    const std::string name = value->substr(0, equals);
    // The same rules as for --topic, but with the option's name given by hand, as only the part
    // before "=" is checked.
    if (!topic("--value-topic", &name, v.topic))
        return false;
    o_.mqtt.valueTopics.push_back(v);
    return true;
}

// Each value topic and channel once, and apart from the command topics, so
// every message that arrives has one meaning.
QString Parser::mqttMistake() const {
    if (!mqttOnly_.empty() && o_.kind != SimLinkKind::Mqtt)
        return OptionText::tr("%1 geht nur mit --mqtt").arg(fromUtf8(mqttOnly_));
    const auto& values = o_.mqtt.valueTopics;
    for (auto v = values.begin(); v != values.end(); ++v) {
        // Compares with earlier entries only, so each pair is seen once and the later one is
        // reported: after a=5, b=5 is told that channel 5 already has topic "a".
        for (auto w = values.begin(); w != v; ++w)
            if (w->channel == v->channel)
                return OptionText::tr("--value-topic: Kanal %1 hat schon das Thema \"%2\"")
                    .arg(v->channel)
                    .arg(fromUtf8(w->topic));
        const bool taken = v->topic == o_.mqtt.topic || v->topic == o_.mqtt.listenTopic ||
                           std::any_of(values.begin(), v, [&](const SimValueTopic& w) { return w.topic == v->topic; });
        if (taken)
            return OptionText::tr("--value-topic: das Thema \"%1\" ist schon vergeben; jeder Kanal braucht ein "
                                  "eigenes, auch neben --topic und --listen-topic")
                .arg(fromUtf8(v->topic));
    }
    return {};
}

bool Parser::check() {
    QString error;
    // Only the first mistake found is reported. With --flood a scenario is not needed.
    if (o_.scenario.empty() && o_.flood <= 0)
        error = OptionText::tr("kein Szenario angegeben (Hilfe: telorix-sim --help)");
    else if (o_.kind == SimLinkKind::Udp && o_.port == o_.peer)
        error = OptionText::tr("--port und --peer müssen verschieden sein");
    else if ((o_.dropAfter > 0) != (o_.backAfter > 0))
        error = OptionText::tr("--drop-after und --back-after gehören zusammen: wie lange das Gerät da "
                               "ist und wie lange es weg ist");
    else if (!o_.link.empty() && o_.kind != SimLinkKind::Pty)
        error = OptionText::tr("--link geht nur mit --pty");
    else
        error = mqttMistake();
    error_ = error.toStdString();
    return error_.empty();
}

} // namespace

// The last --lang wins, as in the parser, and its value is skipped so that it is not taken for an
// option. The value is not checked here, and a --lang at the very end is ignored; the parser
// reports both cases.
std::string languageOption(const std::vector<std::string>& args) {
    std::string language;
    for (std::size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == "--lang")
            language = args[++i];
    return language;
}

// options is not reset: what no argument sets keeps the caller's value. After a Mistake it may be
// partly filled.
SimParse parseSimOptions(const std::vector<std::string>& args, SimOptions& options, std::string& error) {
    error.clear();
    return Parser(args, options, error).run();
}
