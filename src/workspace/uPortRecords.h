#pragma once

// The project file records of the ports, "PXCOMPORT" and "PXUDPPORT". They
// live above the ports so that the ports know nothing of project files.
class TFLSet;
class TPXPort;

// Builds both records once; a loaded record makes a new port of its kind.
void PortsFLInit();
// The record a port is written with; nullptr for a kind without one.
TFLSet* PortRecordOf(const TPXPort* Port);
// Every port of the list, in list order.
void WritePortRecords();
