#pragma once

#include <termios.h>

// The line settings of a serial port applied to T: raw, no flow control of
// either kind, reads that never block. 0, or EINVAL for a rate, data bit
// count, parity letter or stop-bit code the line cannot take.
int comLineSettings(int baudRate, int dataBits, char parity, int stopBits, termios& T);
