#pragma once

#include <string>
#include <string_view>

// Values as devices on a message broker publish them: one plain value per
// topic ("23.5", "23,5", "-1e-07", or a text), rather than a command.

// The command that sets Channel to Payload: a number where the payload is
// one ("#5F23,5;"), its text otherwise ("#5Soffen;"). False for a payload no
// command can carry: empty or blank, longer than a command may be, or with
// control characters.
bool plainValueCommand(int channel, std::string_view payload, std::string& command);

// The plain value a command carries, as such devices expect it: a number
// as the shortest text that reads back exactly, with "." ("23.5",
// "1.5e-07"), a text as it is. False when Command is not one.
bool commandPlainValue(std::string_view command, int& channel, std::string& value);
