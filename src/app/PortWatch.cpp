#include "PortWatch.h"

#include "Element.h"
#include "PortErrorWords.h"
#include "PortManager.h"
#include "SheetSet.h"
#include "StaleMark.h"
#include "ChannelStore.h"

#include <algorithm>
#include <mutex>
#include <set>

namespace {

// The instrument on the sheet that a reader belongs to (a chart's input
// is a part of its chart).
Element* instrumentOf(Element* reader) {
    Element* e = reader;
    while (auto* up = qobject_cast<Element*>(e->parentWidget()))
        e = up;
    return e;
}

} // namespace

PortWatch::PortWatch(PortManager& ports, SheetSet& sheets, QObject* parent)
    : QObject(parent), ports_(ports), sheets_(sheets) {
    // A port that goes is no longer anybody's source.
    connect(&ports_, &PortManager::portRemoved, this, [this](Port* port) {
        seen_.erase(port);
        std::lock_guard<std::mutex> lock(channelStore().decodeLock);
        channelStore().clearSources(port);
    });
}

PortWatch::~PortWatch() { clearMarks(); }

void PortWatch::runStarted() {
    seen_.clear();
    {
        std::lock_guard<std::mutex> lock(channelStore().decodeLock);
        channelStore().clearSources();
    }
    clearMarks();
}

void PortWatch::runEnded() {
    seen_.clear();
    clearMarks();
}

QString PortWatch::troubleText(const Port& port, int64_t nowMs) {
    switch (port.trouble(nowMs)) {
    case Port::Trouble::None: return {};
    case Port::Trouble::Lost: return tr("%1 verbindet neu").arg(port.deviceName());
    case Port::Trouble::WaitingAgain:
        return tr("%1 wartet auf das Gerät").arg(port.deviceName());
    case Port::Trouble::Silent: return portSilenceText(port, nowMs);
    }
    return {};
}

// The recorders' files show where a port was lost and where it came back.
void PortWatch::markGaps(Port* port) {
    const Port::Link link = port->link();
    Seen& seen = seen_[port];
    auto tell = [this](const QString& text, int64_t atMs) {
        sheets_.forAllElements([&](Element* e) {
            if (e->wantsStream)
                e->streamMark(text, atMs);
        });
    };
    // A line that came back and went again between two looks is still the
    // same gap: one loss, until it is back to stay.
    if (link.losses != seen.losses) {
        seen.losses = link.losses;
        if (!seen.down)
            tell(tr("Verbindung zu %1 verloren").arg(port->deviceName()), link.lostAtMs);
        seen.down = true;
    }
    if (seen.down && link.state == Port::LinkState::Up) {
        seen.down = false;
        tell(tr("Verbindung zu %1 wieder da").arg(port->deviceName()), link.sinceMs);
    }
}

void PortWatch::noteGaps() {
    for (Port* p : ports_.ports())
        markGaps(p);
}

QStringList PortWatch::check(int64_t nowMs) {
    QStringList texts;
    std::vector<const Port*> dead;
    noteGaps();
    for (Port* p : ports_.ports()) {
        const QString trouble = troubleText(*p, nowMs);
        if (trouble.isEmpty())
            continue;
        texts << trouble;
        dead.push_back(p);
    }
    markStale(dead);
    return texts;
}

// An instrument is stale when every channel it reads that got a value in
// this run got it through a port in trouble.
void PortWatch::markStale(const std::vector<const Port*>& dead) {
    std::set<Element*> stale;
    if (!dead.empty()) {
        std::map<Element*, std::pair<int, int>> counts; // old, fresh
        std::lock_guard<std::mutex> lock(channelStore().decodeLock);
        for (const Channel& k : channelStore().channels) {
            if (!k.source || k.readers.count() == 0)
                continue;
            const bool old = std::any_of(dead.begin(), dead.end(), [&k](const Port* p) {
                return static_cast<const ChannelFilter*>(p) == k.source;
            });
            for (Element* r : k.readers) {
                auto& c = counts[instrumentOf(r)];
                (old ? c.first : c.second) += 1;
            }
        }
        for (const auto& [e, c] : counts)
            if (c.first > 0 && c.second == 0)
                stale.insert(e);
    }
    for (auto it = marks_.begin(); it != marks_.end();) {
        if (!it->second.instrument || !stale.count(it->second.instrument.data())) {
            delete it->second.mark.data();
            it = marks_.erase(it);
        } else {
            ++it;
        }
    }
    for (Element* e : stale) {
        Mark& m = marks_[e];
        m.instrument = e;
        if (!m.mark)
            m.mark = new StaleMark(e);
        else
            m.mark->follow();
    }
}

void PortWatch::clearMarks() {
    for (auto& [e, m] : marks_)
        delete m.mark.data();
    marks_.clear();
}

std::vector<Element*> PortWatch::staleInstruments() const {
    std::vector<Element*> list;
    for (const auto& [e, m] : marks_)
        if (m.instrument && m.mark)
            list.push_back(m.instrument.data());
    return list;
}
