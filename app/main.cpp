// zirkalo: the game's entry point.
#include <malloc.h>

#include <cstdio>
#include <string>

#include "app/Game.h"
#include "app/QuitSignal.h"
#include "engine/core/Log.h"

int main(int argc, char** argv) {
  // glibc raises its mmap threshold each time a big block is freed, after which the sound
  // synthesiser's large scratch buffers land in the heap and stay there once freed: a fixed
  // threshold hands every big buffer back to the system when it goes.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
  zk::Options options;
  std::string error;
  if (!zk::parseOptions(argc, argv, options, error)) {
    std::fprintf(stderr, "zirkalo: %s\n%s", error.c_str(), zk::usageText());
    return 2;
  }
  if (options.help) {
    std::fputs(zk::usageText(), stdout);
    return 0;
  }
  if (options.version) {
    std::puts(ZK_VERSION);
    return 0;
  }
  zk::installQuitSignals();
  if (options.verbose) eng::log::setConsoleLevel(eng::LogLevel::Debug);
  return zk::runGame(options);
}
