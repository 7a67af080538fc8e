// QuitSignal: a flag the signal handler sets and the frame loop reads.
#include "app/QuitSignal.h"

#include <csignal>

namespace zk {
namespace {

volatile std::sig_atomic_t g_signalled = 0;

extern "C" void onQuitSignal(int) { g_signalled = 1; }

}  // namespace

void installQuitSignals() {
  struct sigaction sa {};
  sa.sa_handler = onQuitSignal;
  // A second signal ends the process at once, should the first one's quit never come.
  sa.sa_flags = SA_RESETHAND;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGTERM, &sa, nullptr);
  sigaction(SIGINT, &sa, nullptr);
}

bool quitSignalled() { return g_signalled != 0; }

}  // namespace zk
