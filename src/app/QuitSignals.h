#pragma once

#include <functional>

// SIGINT and SIGTERM end the program with status 0 at any moment.
//
// From installEarlyQuit (first thing in main) until installQuitSignals the
// program has nothing open that a run would write, so the handler ends it
// at once. From installQuitSignals on the handler only wakes the main
// thread, which then runs Action (disconnect, so that recordings are
// closed, then quit).
void installEarlyQuit();
void installQuitSignals(std::function<void()> action);
