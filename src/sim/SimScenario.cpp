/*
 * Reads a scenario text into a list of rules, at most one a line, and tells which line a mistake
 * is in. A file is first checked for its size, then its text is cut into lines and each line into
 * words and quoted texts. The first word picks the kind of rule, the second is the channel, and
 * the parser for that kind reads the rest; settings of the form name=value share one reader. The
 * first mistake ends the reading, and a rule joins the list only once its whole line has been
 * accepted.
 */
#include "SimScenario.h"

#include "ChannelFilter.h"
#include "Convert.h"
#include "ChannelStore.h"
#include "SimText.h"
#include "SystemError.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <optional>

namespace {

// The keywords of a scenario are its file's words and stay as they are.
struct ScenarioText {
    Q_DECLARE_TR_FUNCTIONS(SimScenario)
};

// quoted keeps a text apart from a word with the same letters: "zahl" in quotes is no instruction,
// and "rate=2" in quotes is a text to send.
struct Token {
    std::string text;
    bool quoted = false;
};

// Splits a line into blank-separated words and quoted texts; a "//" outside
// quotes ends the line.
bool tokenize(std::string_view line, std::vector<Token>& tokens, std::string& error) {
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t') {
            ++i;
            continue;
        }
        if (line.substr(i, 2) == "//")
            break;
        if (c == '"') {
            // There is no escape character, so a text cannot contain a quotation mark. Blanks and
            // "//" inside it are kept.
            const std::size_t end = line.find('"', i + 1);
            if (end == std::string_view::npos) {
                error = ScenarioText::tr("Anführungszeichen nicht geschlossen").toStdString();
                return false;
            }
            tokens.push_back({std::string(line.substr(i + 1, end - i - 1)), true});
            i = end + 1;
            continue;
        }
        std::size_t end = i;
        // A word also ends at a quotation mark or "//", without a blank: rate=2"Heizen" gives two
        // tokens, and 5//x gives just 5.
        while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '"' &&
               line.substr(end, 2) != "//")
            ++end;
        tokens.push_back({std::string(line.substr(i, end - i)), false});
        i = end;
    }
    return true;
}

// Takes "5" as well as "#5". A quoted token leaves ok false and is refused with the same message;
// channel is written only on success.
bool parseChannel(const Token& T, int& channel, std::string& error) {
    std::string_view s = T.text;
    if (!T.quoted && !s.empty() && s.front() == '#')
        s.remove_prefix(1);
    bool ok = false;
    const int c = T.quoted ? 0 : digitsToInt(s, ok);
    if (!ok || c < 0 || c >= channelCount) {
        error = ScenarioText::tr("Ungültiger Kanal \"%1\" (erlaubt: 0 bis %2)")
                    .arg(fromUtf8(T.text))
                    .arg(channelCount - 1)
                    .toStdString();
        return false;
    }
    channel = c;
    return true;
}

std::optional<SimWaveKind> waveByName(std::string_view name) {
    if (name == "konstant") return SimWaveKind::Constant;
    if (name == "sinus") return SimWaveKind::Sine;
    if (name == "rampe") return SimWaveKind::Ramp;
    if (name == "rechteck") return SimWaveKind::Square;
    if (name == "zufall") return SimWaveKind::RandomWalk;
    return std::nullopt;
}

// "name=value" settings of a rule; each allowed name at most once.
class RuleSettings {
public:
    // Make one for each rule, because seen_ is what finds a repeated name. It keeps a reference to
    // the rule and views of the names, so both must outlive it; the callers pass literals.
    RuleSettings(SimRule& rule, std::vector<std::string_view> allowed) : rule_(rule), allowed_(std::move(allowed)) {}

    bool take(const Token& T, std::string& error) {
        const std::size_t eq = T.quoted ? std::string::npos : T.text.find('=');
        if (eq == std::string::npos) {
            error = ScenarioText::tr("Unerwartet: \"%1\"").arg(fromUtf8(T.text)).toStdString();
            return false;
        }
        const std::string name = T.text.substr(0, eq);
        const std::string value = T.text.substr(eq + 1);
        bool known = false;
        // Collected along with the search, for the message about an unknown name.
        std::string list;
        for (std::string_view a : allowed_) {
            known = known || a == name;
            list += (list.empty() ? "" : ", ") + std::string(a);
        }
        if (!known) {
            error = ScenarioText::tr("Unbekannte Angabe \"%1\" (erlaubt: %2)")
                        .arg(fromUtf8(name), fromUtf8(list))
                        .toStdString();
            return false;
        }
        for (const std::string& s : seen_)
            if (s == name) {
                error = ScenarioText::tr("Angabe \"%1\" doppelt").arg(fromUtf8(name)).toStdString();
                return false;
            }
        seen_.push_back(name);
        bool ok = false;
        const double v = textToReal(value, ok);
        // A NaN must stop here: comparisons with it are false, so it would pass the limits for
        // periode and rate below.
        if (!ok || !std::isfinite(v)) {
            error = ScenarioText::tr("Ungültige Zahl \"%1\" bei %2")
                        .arg(fromUtf8(value), fromUtf8(name))
                        .toStdString();
            return false;
        }
        // The name is known to be allowed by now, so there is no final else. A name added to a
        // caller's list needs a branch here too, or its value is accepted and dropped.
        if (name == "offset") {
            rule_.offset = v;
        } else if (name == "amplitude") {
            rule_.amplitude = v;
        } else if (name == "periode") {
            if (v <= 0) {
                error = ScenarioText::tr("periode muss größer als 0 sein").toStdString();
                return false;
            }
            rule_.period = v;
        } else if (name == "rate") {
            if (v <= 0 || v > simMaxRate) {
                error = ScenarioText::tr("rate muss größer als 0 und höchstens %1 sein")
                            .arg(shownNumber(simMaxRate))
                            .toStdString();
                return false;
            }
            rule_.rate = v;
        } else if (name == "stellen") {
            // The whole-number test makes the cast below exact: 2 passes, 2.5 does not.
            if (v != std::floor(v) || v < 0 || v > 15) {
                error = ScenarioText::tr("stellen: eine ganze Zahl von 0 bis 15").toStdString();
                return false;
            }
            rule_.decimals = static_cast<int>(v);
        } else if (name == "wert") {
            // Tells wert=0 from no wert at all, which the number alone could not.
            rule_.hasValue = true;
            rule_.value = v;
        }
        return true;
    }

private:
    SimRule& rule_;
    std::vector<std::string_view> allowed_;
    std::vector<std::string> seen_;
};

// Tokens 0 and 1, the instruction and its channel, are already read by parseLine; the wave is
// token 2 and settings start at 3.
bool parseNumber(const std::vector<Token>& T, SimRule& R, std::string& error) {
    if (T.size() < 3) {
        error = ScenarioText::tr("Erwartet: zahl KANAL WELLE [offset=X] [amplitude=X] [periode=S] [rate=N] "
                         "[stellen=N]")
                    .toStdString();
        return false;
    }
    const auto wave = T[2].quoted ? std::nullopt : waveByName(T[2].text);
    if (!wave) {
        error = ScenarioText::tr("Unbekannte Welle \"%1\" (erlaubt: konstant, sinus, rampe, rechteck, zufall)")
                    .arg(fromUtf8(T[2].text))
                    .toStdString();
        return false;
    }
    R.wave = *wave;
    RuleSettings s(R, {"offset", "amplitude", "periode", "rate", "stellen"});
    for (std::size_t i = 3; i < T.size(); ++i)
        if (!s.take(T[i], error))
            return false;
    return true;
}

// Settings and texts may come in any order, as the quotes alone tell them apart. Texts keep their
// order from the line.
bool parseText(const std::vector<Token>& T, SimRule& R, std::string& error) {
    RuleSettings s(R, {"rate"});
    // "#", three digits, "S" and ";" around the text: the receiver cuts
    // commands longer than that.
    const std::size_t room = maxCommandLength - 6;
    for (std::size_t i = 2; i < T.size(); ++i) {
        if (!T[i].quoted) {
            if (!s.take(T[i], error))
                return false;
            continue;
        }
        const std::string& text = T[i].text;
        if (text.find(';') != std::string::npos) {
            error = ScenarioText::tr("Ein Text darf kein \";\" enthalten (das Gerät liest es als Ende des Befehls)")
                        .toStdString();
            return false;
        }
        if (text.size() > room) {
            error = ScenarioText::tr("Text zu lang (höchstens %1 Zeichen)").arg(room).toStdString();
            return false;
        }
        R.texts.push_back(text);
    }
    // An empty text "" counts as one, so only a line without any quoted token ends here.
    if (R.texts.empty()) {
        error = ScenarioText::tr("Erwartet: text KANAL [rate=N] \"Text\" [\"Text\" ...]").toStdString();
        return false;
    }
    return true;
}

bool parseAnswer(const std::vector<Token>& T, SimRule& R, std::string& error) {
    // The arrow must stand between blanks, as tokenize would make a single word of 5->6.
    if (T.size() < 4 || T[2].quoted || T[2].text != "->") {
        error = ScenarioText::tr("Erwartet: antwort KANAL -> KANAL [wert=X]").toStdString();
        return false;
    }
    // parseLine has put the first channel into R.channel. It has to move before the next call
    // overwrites it: "antwort 5 -> 6" ends with fromChannel 5 and channel 6.
    R.fromChannel = R.channel;
    if (!parseChannel(T[3], R.channel, error))
        return false;
    RuleSettings s(R, {"wert"});
    for (std::size_t i = 4; i < T.size(); ++i)
        if (!s.take(T[i], error))
            return false;
    return true;
}

bool parseLine(std::string_view line, int lineNo, SimScenario& scenario, std::string& error) {
    std::vector<Token> t;
    if (!tokenize(line, t, error))
        return false;
    // A blank line or one with only a comment is fine and adds no rule.
    if (t.empty())
        return true;
    SimRule r;
    r.line = lineNo;
    const std::string& word = t[0].text;
    if (t[0].quoted || (word != "zahl" && word != "text" && word != "antwort")) {
        error = ScenarioText::tr("Unbekannte Anweisung \"%1\" (erlaubt: zahl, text, antwort)")
                    .arg(fromUtf8(word))
                    .toStdString();
        return false;
    }
    if (t.size() < 2) {
        error = ScenarioText::tr("Kanal fehlt").toStdString();
        return false;
    }
    if (!parseChannel(t[1], r.channel, error))
        return false;
    bool ok = false;
    if (word == "zahl") {
        r.kind = SimRule::Kind::Number;
        ok = parseNumber(t, r, error);
    } else if (word == "text") {
        r.kind = SimRule::Kind::Text;
        ok = parseText(t, r, error);
    } else {
        r.kind = SimRule::Kind::Answer;
        ok = parseAnswer(t, r, error);
    }
    if (ok)
        scenario.rules.push_back(std::move(r));
    return ok;
}

} // namespace

// Replaces what scenario held. On a mistake the rules of the lines before it remain in there, so
// use it only after true.
bool parseScenario(std::string_view text, SimScenario& scenario, SimScenarioError& error) {
    scenario = {};
    // A UTF-8 byte order mark would otherwise stick to the first word and make it unknown.
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    if (text.find('\0') != std::string_view::npos) {
        error = {0, ScenarioText::tr("keine Textdatei (enthält Null-Bytes)").toStdString()};
        return false;
    }
    int lineNo = 0;
    while (!text.empty()) {
        ++lineNo;
        const std::size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        // Without a newline the rest is the last line and text becomes empty, which ends the loop.
        // A newline at the very end adds no further line.
        text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
        // With Windows line ends the "\r" would otherwise become part of the last word, as in
        // "rate=2\r".
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        std::string message;
        if (!parseLine(line, lineNo, scenario, message)) {
            error = {lineNo, message};
            return false;
        }
    }
    return true;
}

bool loadScenario(const std::string& fileName, SimScenario& scenario, std::string& error) {
    // A scenario is a few lines; anything huge is not one.
    constexpr std::size_t limit = 1 << 20;
    std::string data;
    int err = 0;
    if (std::FILE* f = std::fopen(fileName.c_str(), "rb")) {
        // One byte more than allowed is asked for, so a file of exactly 1048576 bytes passes while
        // a larger one shows itself without being read to its end.
        data.resize(limit + 1);
        data.resize(std::fread(data.data(), 1, data.size(), f));
        // errno is saved before fclose, which may change it. A directory, for one, can be opened
        // on Linux and fails only at the read.
        if (std::ferror(f))
            err = errno;
        std::fclose(f);
    } else {
        err = errno;
    }
    if (err != 0) {
        error = fileName + ": " + systemErrorText(err).toStdString();
        return false;
    }
    if (data.size() > limit) {
        error = ScenarioText::tr("%1: zu groß für ein Szenario (über 1 MiB)").arg(fromUtf8(fileName)).toStdString();
        return false;
    }
    SimScenarioError e;
    if (!parseScenario(data, scenario, e)) {
        error = fileName + (e.line > 0 ? ":" + std::to_string(e.line) : std::string()) + ": " + e.message;
        return false;
    }
    return true;
}
