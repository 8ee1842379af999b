#pragma once

#include <string>
#include <string_view>

// A channel on a topic of its own carries the plain value instead of the
// command: "23.5" for "#5F23,5;", "Heizen" for "#7SHeizen;".

// The plain value of Command: a number as the shortest text that reads
// back exactly, with "." as the decimal point; a text as it is.
std::string plainValue(std::string_view command);

// The command for Channel that a plain value stands for: a number ("23.5"
// or "23,5") or else a text, cut to a command's longest. Empty when Value
// is empty (nothing to say).
std::string commandFromValue(int channel, std::string_view value);
