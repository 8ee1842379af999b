#pragma once

#include <QString>

#include <vector>

class Element;
class ProjectRecords;
class SheetCanvas;

// One instrument kind as the program registers it at start-up: the add
// button's caption and place, its factory and how it describes itself.
struct InstrumentKind {
    QString caption; // add button on the "Bearbeiten" page, German
    // The add button's caption in the interface language.
    QString shownCaption() const;
    int buttonPos = 0;               // place among the add buttons
    Element* (*create)(SheetCanvas*) = nullptr; // on that canvas
    void (*addRecord)(ProjectRecords&) = nullptr; // file record
};

// The kinds in start-up order. A kind that is not built yet has no
// factory; its add button is shown disabled.
const std::vector<InstrumentKind>& instrumentKinds();
// The same kinds in the order of the add buttons.
std::vector<const InstrumentKind*> addButtonKinds();
// The record of every kind, in start-up order, to Records.
void addKindRecords(ProjectRecords& records);
