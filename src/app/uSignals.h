#pragma once

#include <functional>

// SIGINT and SIGTERM end the program the orderly way: the handler only
// wakes the main thread, which then runs Action (disconnect, quit).
void InstallQuitSignals(std::function<void()> Action);
