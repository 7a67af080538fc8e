// QuitSignal: SIGTERM and SIGINT ask the game to quit as the window's close button does, so a
// session ended by the desktop or a terminal books and saves what it played.
#pragma once

namespace zk {

// Installs the handlers; the next frame after a signal turns it into a quit request.
void installQuitSignals();
// A signal has come since the handlers were installed.
bool quitSignalled();

}  // namespace zk
