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

TSimEngine::TSimEngine(const TSimScenario& Scenario, std::uint64_t Seed) {
    std::uint64_t n = 0;
    for (const TSimRule& r : Scenario.Rules) {
        if (r.Kind == TSimRule::TKind::Answer)
            answers_.push_back(r);
        else
            senders_.push_back({r, TSimWave(r, Seed + n++)});
    }
}

void TSimEngine::SetFlood(double PerSecond) {
    flood_ = PerSecond > 0 ? PerSecond : 0.0;
    if (flood_ > 0 && senders_.empty()) {
        TSimRule ramp;
        ramp.Channel = 1;
        ramp.Wave = TSimWaveKind::Ramp;
        ramp.Amplitude = 100.0;
        senders_.push_back({ramp, TSimWave(ramp, 0)});
    }
    floodDue_ = {0.0, 0, flood_ > 0 ? 0.0 : infinity};
}

void TSimEngine::TSchedule::Advance(double Rate, double Now) {
    ++Count;
    Next = Base + static_cast<double>(Count) / Rate;
    if (Now - Next > maxCatchUp) {
        Base = Now;
        Count = 0;
        Next = Now;
    }
}

void TSimEngine::Emit(TSender& S, double At, const TOut& Out) {
    ++sent_;
    if (S.Rule.Kind == TSimRule::TKind::Number) {
        const double v = RoundTo(S.Wave.At(At), S.Rule.Decimals);
        Out(TCommandText::Number(S.Rule.Channel, v).View());
    } else {
        const std::string& t = S.Rule.Texts[S.TextIndex];
        S.TextIndex = (S.TextIndex + 1) % S.Rule.Texts.size();
        Out(TCommandText::Text(S.Rule.Channel, t).View());
    }
}

void TSimEngine::Run(double Now, const TOut& Out) {
    if (flood_ > 0) {
        while (floodDue_.Next <= Now) {
            TSender& s = senders_[floodTurn_];
            floodTurn_ = (floodTurn_ + 1) % senders_.size();
            Emit(s, floodDue_.Next, Out);
            floodDue_.Advance(flood_, Now);
        }
        return;
    }
    // Several rules due at once go out in time order.
    for (;;) {
        TSender* first = nullptr;
        for (TSender& s : senders_)
            if (s.Due.Next <= Now && (!first || s.Due.Next < first->Due.Next))
                first = &s;
        if (!first)
            return;
        Emit(*first, first->Due.Next, Out);
        first->Due.Advance(first->Rule.Rate, Now);
    }
}

double TSimEngine::NextDue() const {
    if (flood_ > 0)
        return floodDue_.Next;
    double next = infinity;
    for (const TSender& s : senders_)
        next = std::min(next, s.Due.Next);
    return next;
}

void TSimEngine::Received(std::string_view Command, const TOut& Out) {
    TCommandParts parts;
    if (!SplitCommand(Command, parts))
        return;
    ++received_;
    for (const TSimRule& a : answers_) {
        if (a.FromChannel != parts.Channel)
            continue;
        if (a.HasValue) {
            Out(TCommandText::Number(a.Channel, a.Value).View());
        } else if (parts.Type == 'S') {
            Out(TCommandText::Text(a.Channel, parts.Payload).View());
        } else {
            bool ok = false;
            const double v = TextToReal(parts.Payload, ok);
            if (!ok)
                continue;
            Out(TCommandText::Number(a.Channel, v).View());
        }
        ++sent_;
    }
}
