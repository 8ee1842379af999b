/*
 * Decides what the simulated device sends and when, on a clock the caller passes in. The
 * constructor splits the scenario into answering rules, used by received, and sending rules, each
 * with its own wave and schedule. The caller can wait until nextDue and then call run, which sends
 * whatever is due. A flood replaces the separate schedules with a single one that goes round the
 * senders.
 */
#include "SimEngine.h"

#include "Convert.h"
#include "ChannelStore.h"

#include <algorithm>

namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();

// Further behind than this (the machine slept, the process was stopped), the
// schedule starts afresh instead of sending everything missed at once.
constexpr double maxCatchUp = 1.0;

} // namespace

SimEngine::SimEngine(const SimScenario& scenario, std::uint64_t seed) {
    // Counts senders only, so with seed 7 they get 7, 8, 9 and answering rules use up no number.
    std::uint64_t n = 0;
    for (const SimRule& r : scenario.rules) {
        if (r.kind == SimRule::Kind::Answer)
            answers_.push_back(r);
        else
            senders_.push_back({r, SimWave(r, seed + n++)});
    }
}

void SimEngine::setFlood(double perSecond) {
    flood_ = perSecond > 0 ? perSecond : 0.0;
    if (flood_ > 0 && senders_.empty()) {
        SimRule ramp;
        ramp.channel = 1;
        ramp.wave = SimWaveKind::Ramp;
        ramp.amplitude = 100.0;
        senders_.push_back({ramp, SimWave(ramp, 0)});
    }
    floodDue_ = {0.0, 0, flood_ > 0 ? 0.0 : infinity};
}

// Each due time is computed from base instead of adding up steps, so rounding errors do not pile
// up: at rate 4 from base 0 they are 0.25, 0.5, 0.75. If now is 5 when next would be 0.25, the lag
// of 4.75 exceeds maxCatchUp and the schedule restarts at 5.
void SimEngine::Schedule::advance(double rate, double now) {
    ++count;
    next = base + static_cast<double>(count) / rate;
    if (now - next > maxCatchUp) {
        base = now;
        count = 0;
        next = now;
    }
}

// The wave is read at the due time, not at now, so a late pass still sends the values that belong
// to the schedule. A text rule needs at least one text, or the modulo divides by zero.
void SimEngine::emitAt(Sender& S, double at, const Out& out) {
    ++sent_;
    if (S.rule.kind == SimRule::Kind::Number) {
        const double v = roundTo(S.wave.at(at), S.rule.decimals);
        out(CommandText::number(S.rule.channel, v).view());
    } else {
        const std::string& t = S.rule.texts[S.textIndex];
        S.textIndex = (S.textIndex + 1) % S.rule.texts.size();
        out(CommandText::text(S.rule.channel, t).view());
    }
}

void SimEngine::run(double now, const Out& out) {
    if (flood_ > 0) {
        while (floodDue_.next <= now) {
            // senders_ cannot be empty here, since setFlood adds a ramp when there is none.
            Sender& s = senders_[floodTurn_];
            floodTurn_ = (floodTurn_ + 1) % senders_.size();
            emitAt(s, floodDue_.next, out);
            floodDue_.advance(flood_, now);
        }
        return;
    }
    // Several rules due at once go out in time order.
    for (;;) {
        Sender* first = nullptr;
        // The strict comparison lets the earlier rule go first when two are due at the same time.
        for (Sender& s : senders_)
            if (s.due.next <= now && (!first || s.due.next < first->due.next))
                first = &s;
        if (!first)
            return;
        emitAt(*first, first->due.next, out);
        first->due.advance(first->rule.rate, now);
    }
}

double SimEngine::nextDue() const {
    if (flood_ > 0)
        return floodDue_.next;
    double next = infinity;
    for (const Sender& s : senders_)
        next = std::min(next, s.due.next);
    return next;
}

void SimEngine::received(std::string_view command, const Out& out) {
    CommandParts parts;
    if (!splitCommand(command, parts))
        return;
    ++received_;
    for (const SimRule& a : answers_) {
        if (a.fromChannel != parts.channel)
            continue;
        // A fixed value wins over the payload; without one the answer echoes the text or number
        // received. One command may trigger several answers.
        if (a.hasValue) {
            out(CommandText::number(a.channel, a.value).view());
        } else if (parts.type == 'S') {
            out(CommandText::text(a.channel, parts.payload).view());
        } else {
            bool ok = false;
            const double v = textToReal(parts.payload, ok);
            // A number that cannot be read gets no answer and is not counted as sent.
            if (!ok)
                continue;
            out(CommandText::number(a.channel, v).view());
        }
        ++sent_;
    }
}
