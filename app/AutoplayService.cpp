// AutoplayService: the built-in player; not written yet.
#include "app/Services.h"

namespace zk {

int runAutoplay(const Options&) { return -1; }

}  // namespace zk
