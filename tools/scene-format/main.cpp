// zirkalo-scene-format: lays out scene files in place (tools/scene-format.sh runs it on every
// one). A file that is not JSON is named with the fault and left as it is; the exit status is
// 1 if any was.
#include <iostream>

#include "engine/platform/DataFolder.h"
#include "tools/scene-format/SceneFormat.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: zirkalo-scene-format FILE.json...\n";
    return 2;
  }
  int status = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string path = argv[i];
    const auto text = eng::readFile(path);
    if (!text) {
      std::cerr << path << ": cannot be read\n";
      status = 1;
      continue;
    }
    std::string error;
    const auto laidOut = scene_format::format(*text, error);
    if (!laidOut) {
      std::cerr << path << ": not JSON, left as it is: " << error << "\n";
      status = 1;
      continue;
    }
    if (*laidOut == *text) continue;
    if (const auto why = eng::writeFileAtomically(path, *laidOut)) {
      std::cerr << path << ": cannot be written: " << *why << "\n";
      status = 1;
    }
  }
  return status;
}
