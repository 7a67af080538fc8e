// Fuzz target: scene files. Any text is refused or read without a crash; a file that reads is
// built into objects, written back and read again to the same tree and the same object paths.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/SceneFile.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (eng::log::setConsoleLevel(eng::LogLevel::Off), true);
  (void)quiet;
  // A folder that does not exist: includes are looked up and refused, never read from disk.
  const std::string path = "/nonexistent-zirkalo-fuzz/scene.json";
  eng::SceneFileData first;
  if (!eng::scenefile::parse(std::string_view(reinterpret_cast<const char*>(data), size), path, first)) return 0;
  const auto paths = eng::scenefile::listPaths(first);
  const auto objects = eng::scenefile::build(first);

  eng::SceneFileData second;
  ZK_FUZZ_CHECK(eng::scenefile::parse(first.root.dump(), path, second));
  ZK_FUZZ_CHECK(second.root == first.root);
  ZK_FUZZ_CHECK(eng::scenefile::listPaths(second) == paths);
  ZK_FUZZ_CHECK(eng::scenefile::build(second).size() == objects.size());
  return 0;
}
