#pragma once

// Changes one setting of a port as the interface page does: a copy of the
// port's settings, the settings' own setter, the copy given back.
template <class P, class M, class V>
void apply(P* port, M setter, const V& value) {
    auto s = port->settings();
    (s.*setter)(value);
    port->setSettings(s);
}
