#pragma once

#include "PortFault.h"

#include <QString>

// The German words for what went wrong with a port: the one place where a
// TPortFault becomes text.

// Why, e.g. "existiert nicht"; empty for no error.
QString PortErrorReason(TPortError Error, int SysCode);
// Which end and why, as the port's box shows it after a failed connect,
// e.g. "/dev/ttyUSB0: existiert nicht"; empty for no error.
QString PortErrorText(const TPortFault& Fault);
// The message box of a port that failed during a run: the number as it
// always was, then what it means.
QString PortMessageText(const TPortFault& Fault);
// A failed connect in the log (telorix.ports): the number, the system's own
// text and the words of the box.
void LogPortFault(const TPortFault& Fault);
