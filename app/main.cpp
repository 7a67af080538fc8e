// zirkalo: the game's entry point.
#include <cstdio>
#include <string>

#include "app/Game.h"

int main(int argc, char** argv) {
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
    std::puts("1.88");
    return 0;
  }
  return zk::runGame(options);
}
