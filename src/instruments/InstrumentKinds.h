#pragma once

#include <QString>

#include <vector>

class TElement;
class TProjectRecords;
class TSheetCanvas;

// One instrument kind as the program registers it at start-up: the add
// button's caption and place, its factory and how it describes itself.
struct TInstrumentKind {
    QString Caption;                 // add button on the "Bearbeiten" page
    int ButtonPos = 0;               // place among the add buttons
    TElement* (*Create)(TSheetCanvas*) = nullptr; // on that canvas
    void (*AddRecord)(TProjectRecords&) = nullptr; // file record
};

// The kinds in start-up order. A kind that is not built yet has no
// factory; its add button is shown disabled.
const std::vector<TInstrumentKind>& InstrumentKinds();
// The same kinds in the order of the add buttons.
std::vector<const TInstrumentKind*> AddButtonKinds();
// The record of every kind, in start-up order, to Records.
void AddKindRecords(TProjectRecords& Records);
