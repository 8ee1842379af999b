#pragma once

// Changes one setting of a port as the interface page does: a copy of the
// port's settings, the settings' own setter, the copy given back.
template <class P, class M, class V>
void Apply(P* Port, M Setter, const V& Value) {
    auto s = Port->Settings();
    (s.*Setter)(Value);
    Port->SetSettings(s);
}
