#pragma once

#include <functional>

// SIGINT and SIGTERM end the program with status 0 at any moment.
//
// From InstallEarlyQuit (first thing in main) until InstallQuitSignals the
// program has nothing open that a run would write, so the handler ends it
// at once. From InstallQuitSignals on the handler only wakes the main
// thread, which then runs Action (disconnect, so that recordings are
// closed, then quit).
void installEarlyQuit();
void installQuitSignals(std::function<void()> action);
