#pragma once

#include "PortFault.h"

#include <cstdint>

#include <QString>

// The German words for what went wrong with a port: the one place where a
// PortFault becomes text.

// Why, e.g. "existiert nicht"; empty for no error.
QString portErrorReason(PortError error, int sysCode, const QString& detail = {});
// The same for a whole fault, with its detail.
QString portFaultReason(const PortFault& fault);
// Which end and why, as the port's box shows it after a failed connect,
// e.g. "/dev/ttyUSB0: existiert nicht"; empty for no error.
QString portErrorText(const PortFault& fault);
// The message box of a port that failed during a run: the number as it
// always was, then what it means.
QString portMessageText(const PortFault& fault);
class Port;
// A port silent longer than its watch allows: "keine Daten von UDP
// 192.168.2.7 /15005 seit 12 s"; empty while it is not.
QString portSilenceText(const Port& port, int64_t nowMs);
// A failed connect in the log (telorix.ports): the number, the system's own
// text and the words of the box.
void logPortFault(const PortFault& fault);
