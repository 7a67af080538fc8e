// zirkalo-app-icon FILE.png SIZE: draws the desktop icon at SIZE x SIZE pixels.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "content/Alley.h"
#include "content/Logo.h"
#include "engine/render/Screenshot.h"

int main(int argc, char** argv) {
  const int size = argc == 3 ? std::atoi(argv[2]) : 0;
  if (size < 16 || size > 4096) {
    std::fprintf(stderr, "usage: zirkalo-app-icon FILE.png SIZE (16 to 4096)\n");
    return 2;
  }
  if (!eng::savePng(argv[1], content::appIcon(content::alley(), size))) {
    std::fprintf(stderr, "zirkalo-app-icon: can't write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
