#pragma once

class TSheet;

// Edit mode: the overlay panels with their handles. Main thread only.

// Switches edit mode on or off for every sheet; nothing when unchanged.
void SetEditMode(bool On);
// Removes every selection mark.
void UnmarkAll();
// Lets every handle of Sheet take a new picture of its instrument.
void RefreshAllImages(TSheet* Sheet);
