#include "SimScenario.h"

#include "ChannelFilter.h"
#include "Convert.h"
#include "ChannelStore.h"

#include "SystemError.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <optional>

namespace {

struct TToken {
    std::string Text;
    bool Quoted = false;
};

// Splits a line into blank-separated words and quoted texts; a "//" outside
// quotes ends the line.
bool Tokenize(std::string_view Line, std::vector<TToken>& Tokens, std::string& Error) {
    std::size_t i = 0;
    while (i < Line.size()) {
        const char c = Line[i];
        if (c == ' ' || c == '\t') {
            ++i;
            continue;
        }
        if (Line.substr(i, 2) == "//")
            break;
        if (c == '"') {
            const std::size_t end = Line.find('"', i + 1);
            if (end == std::string_view::npos) {
                Error = "Anführungszeichen nicht geschlossen";
                return false;
            }
            Tokens.push_back({std::string(Line.substr(i + 1, end - i - 1)), true});
            i = end + 1;
            continue;
        }
        std::size_t end = i;
        while (end < Line.size() && Line[end] != ' ' && Line[end] != '\t' && Line[end] != '"' &&
               Line.substr(end, 2) != "//")
            ++end;
        Tokens.push_back({std::string(Line.substr(i, end - i)), false});
        i = end;
    }
    return true;
}

bool ParseChannel(const TToken& T, int& Channel, std::string& Error) {
    std::string_view s = T.Text;
    if (!T.Quoted && !s.empty() && s.front() == '#')
        s.remove_prefix(1);
    bool ok = false;
    const int c = T.Quoted ? 0 : DigitsToInt(s, ok);
    if (!ok || c < 0 || c >= ChannelCount) {
        Error = "Ungültiger Kanal \"" + T.Text + "\" (erlaubt: 0 bis " + std::to_string(ChannelCount - 1) + ")";
        return false;
    }
    Channel = c;
    return true;
}

std::optional<TSimWaveKind> WaveByName(std::string_view Name) {
    if (Name == "konstant") return TSimWaveKind::Constant;
    if (Name == "sinus") return TSimWaveKind::Sine;
    if (Name == "rampe") return TSimWaveKind::Ramp;
    if (Name == "rechteck") return TSimWaveKind::Square;
    if (Name == "zufall") return TSimWaveKind::RandomWalk;
    return std::nullopt;
}

// "name=value" settings of a rule; each allowed name at most once.
class TRuleSettings {
public:
    TRuleSettings(TSimRule& Rule, std::vector<std::string_view> Allowed) : rule_(Rule), allowed_(std::move(Allowed)) {}

    bool Take(const TToken& T, std::string& Error) {
        const std::size_t eq = T.Quoted ? std::string::npos : T.Text.find('=');
        if (eq == std::string::npos) {
            Error = "Unerwartet: \"" + T.Text + "\"";
            return false;
        }
        const std::string name = T.Text.substr(0, eq);
        const std::string value = T.Text.substr(eq + 1);
        bool known = false;
        std::string list;
        for (std::string_view a : allowed_) {
            known = known || a == name;
            list += (list.empty() ? "" : ", ") + std::string(a);
        }
        if (!known) {
            Error = "Unbekannte Angabe \"" + name + "\" (erlaubt: " + list + ")";
            return false;
        }
        for (const std::string& s : seen_)
            if (s == name) {
                Error = "Angabe \"" + name + "\" doppelt";
                return false;
            }
        seen_.push_back(name);
        bool ok = false;
        const double v = TextToReal(value, ok);
        if (!ok || !std::isfinite(v)) {
            Error = "Ungültige Zahl \"" + value + "\" bei " + name;
            return false;
        }
        if (name == "offset") {
            rule_.Offset = v;
        } else if (name == "amplitude") {
            rule_.Amplitude = v;
        } else if (name == "periode") {
            if (v <= 0) {
                Error = "periode muss größer als 0 sein";
                return false;
            }
            rule_.Period = v;
        } else if (name == "rate") {
            if (v <= 0 || v > SimMaxRate) {
                Error = "rate muss größer als 0 und höchstens " + RealToText(SimMaxRate) + " sein";
                return false;
            }
            rule_.Rate = v;
        } else if (name == "stellen") {
            if (v != std::floor(v) || v < 0 || v > 15) {
                Error = "stellen: eine ganze Zahl von 0 bis 15";
                return false;
            }
            rule_.Decimals = static_cast<int>(v);
        } else if (name == "wert") {
            rule_.HasValue = true;
            rule_.Value = v;
        }
        return true;
    }

private:
    TSimRule& rule_;
    std::vector<std::string_view> allowed_;
    std::vector<std::string> seen_;
};

bool ParseNumber(const std::vector<TToken>& T, TSimRule& R, std::string& Error) {
    if (T.size() < 3) {
        Error = "Erwartet: zahl KANAL WELLE [offset=X] [amplitude=X] [periode=S] [rate=N] [stellen=N]";
        return false;
    }
    const auto wave = T[2].Quoted ? std::nullopt : WaveByName(T[2].Text);
    if (!wave) {
        Error = "Unbekannte Welle \"" + T[2].Text + "\" (erlaubt: konstant, sinus, rampe, rechteck, zufall)";
        return false;
    }
    R.Wave = *wave;
    TRuleSettings s(R, {"offset", "amplitude", "periode", "rate", "stellen"});
    for (std::size_t i = 3; i < T.size(); ++i)
        if (!s.Take(T[i], Error))
            return false;
    return true;
}

bool ParseText(const std::vector<TToken>& T, TSimRule& R, std::string& Error) {
    TRuleSettings s(R, {"rate"});
    // "#", three digits, "S" and ";" around the text: the receiver cuts
    // commands longer than that.
    const std::size_t room = MaxCommandLength - 6;
    for (std::size_t i = 2; i < T.size(); ++i) {
        if (!T[i].Quoted) {
            if (!s.Take(T[i], Error))
                return false;
            continue;
        }
        const std::string& text = T[i].Text;
        if (text.find(';') != std::string::npos) {
            Error = "Ein Text darf kein \";\" enthalten (das Gerät liest es als Ende des Befehls)";
            return false;
        }
        if (text.size() > room) {
            Error = "Text zu lang (höchstens " + std::to_string(room) + " Zeichen)";
            return false;
        }
        R.Texts.push_back(text);
    }
    if (R.Texts.empty()) {
        Error = "Erwartet: text KANAL [rate=N] \"Text\" [\"Text\" ...]";
        return false;
    }
    return true;
}

bool ParseAnswer(const std::vector<TToken>& T, TSimRule& R, std::string& Error) {
    if (T.size() < 4 || T[2].Quoted || T[2].Text != "->") {
        Error = "Erwartet: antwort KANAL -> KANAL [wert=X]";
        return false;
    }
    R.FromChannel = R.Channel;
    if (!ParseChannel(T[3], R.Channel, Error))
        return false;
    TRuleSettings s(R, {"wert"});
    for (std::size_t i = 4; i < T.size(); ++i)
        if (!s.Take(T[i], Error))
            return false;
    return true;
}

bool ParseLine(std::string_view Line, int LineNo, TSimScenario& Scenario, std::string& Error) {
    std::vector<TToken> t;
    if (!Tokenize(Line, t, Error))
        return false;
    if (t.empty())
        return true;
    TSimRule r;
    r.Line = LineNo;
    const std::string& word = t[0].Text;
    if (t[0].Quoted || (word != "zahl" && word != "text" && word != "antwort")) {
        Error = "Unbekannte Anweisung \"" + word + "\" (erlaubt: zahl, text, antwort)";
        return false;
    }
    if (t.size() < 2) {
        Error = "Kanal fehlt";
        return false;
    }
    if (!ParseChannel(t[1], r.Channel, Error))
        return false;
    bool ok = false;
    if (word == "zahl") {
        r.Kind = TSimRule::TKind::Number;
        ok = ParseNumber(t, r, Error);
    } else if (word == "text") {
        r.Kind = TSimRule::TKind::Text;
        ok = ParseText(t, r, Error);
    } else {
        r.Kind = TSimRule::TKind::Answer;
        ok = ParseAnswer(t, r, Error);
    }
    if (ok)
        Scenario.Rules.push_back(std::move(r));
    return ok;
}

} // namespace

bool ParseScenario(std::string_view Text, TSimScenario& Scenario, TSimScenarioError& Error) {
    Scenario = {};
    if (Text.substr(0, 3) == "\xEF\xBB\xBF")
        Text.remove_prefix(3);
    if (Text.find('\0') != std::string_view::npos) {
        Error = {0, "keine Textdatei (enthält Null-Bytes)"};
        return false;
    }
    int lineNo = 0;
    while (!Text.empty()) {
        ++lineNo;
        const std::size_t nl = Text.find('\n');
        std::string_view line = Text.substr(0, nl);
        Text.remove_prefix(nl == std::string_view::npos ? Text.size() : nl + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        std::string message;
        if (!ParseLine(line, lineNo, Scenario, message)) {
            Error = {lineNo, message};
            return false;
        }
    }
    return true;
}

bool LoadScenario(const std::string& FileName, TSimScenario& Scenario, std::string& Error) {
    // A scenario is a few lines; anything huge is not one.
    constexpr std::size_t limit = 1 << 20;
    std::string data;
    int err = 0;
    if (std::FILE* f = std::fopen(FileName.c_str(), "rb")) {
        data.resize(limit + 1);
        data.resize(std::fread(data.data(), 1, data.size(), f));
        if (std::ferror(f))
            err = errno;
        std::fclose(f);
    } else {
        err = errno;
    }
    if (err != 0) {
        Error = FileName + ": " + SystemErrorText(err).toStdString();
        return false;
    }
    if (data.size() > limit) {
        Error = FileName + ": zu groß für ein Szenario (über 1 MiB)";
        return false;
    }
    TSimScenarioError e;
    if (!ParseScenario(data, Scenario, e)) {
        Error = FileName + (e.Line > 0 ? ":" + std::to_string(e.Line) : std::string()) + ": " + e.Message;
        return false;
    }
    return true;
}
