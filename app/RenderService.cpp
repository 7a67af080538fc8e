// RenderService: not wired into the loop yet.
#include "app/Services.h"

namespace zk {

void installRendering(const Options&) {}
void shutdownRendering() {}

int runWindowed(const Options&) { return -1; }
int runScreenshot(const Options&) { return -1; }

}  // namespace zk
