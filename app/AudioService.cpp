// AudioService: not wired into the loop yet.
#include "app/Services.h"

namespace zk {

void installAudio(const Options&) {}
void shutdownAudio() {}

int runDumpAudio(const Options&) { return -1; }

}  // namespace zk
