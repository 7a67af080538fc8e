// Fuzz target: the preference store. Whatever "prefs.json" holds, loading it never crashes;
// a store that loaded is saved, loaded again, and must give the same values and the same file.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/JsonRecord.h"
#include "engine/platform/Prefs.h"
#include "fuzz/FuzzCheck.h"

namespace {

// A private data folder for this process, emptied before every input.
// It lives as long as the process, so the exit handler that removes it never sees it destroyed.
const std::string& folder() {
  static const std::string* dir = [] {
    std::string tmpl = (std::filesystem::temp_directory_path() / "zk-fuzz-prefs-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) std::abort();
    eng::DataFolder::set(tmpl);
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(folder(), ec);
    });
    return new std::string(tmpl);
  }();
  return *dir;
}

struct Values {
  int counter;
  float volume;
  std::string name;
  bool rated;
  bool operator==(const Values&) const = default;
};

Values readValues() {
  return {eng::Prefs::getInt("startupCounter", -7), eng::Prefs::getFloat("musicVol", -7.0f),
          eng::Prefs::getString("playerName0", "absent"), eng::Prefs::hasKey("userRated")};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (eng::log::setConsoleLevel(eng::LogLevel::Off), true);
  (void)quiet;
  const std::string& dir = folder();
  for (const auto& e : std::filesystem::directory_iterator(dir)) std::filesystem::remove_all(e.path());
  const std::string file = dir + "/prefs.json";
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  eng::Prefs::reset();
  const Values before = readValues();
  const bool loaded = size == 0 || eng::json::parseObject(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!loaded) return 0;

  ZK_FUZZ_CHECK(eng::Prefs::save());
  const auto written = eng::readFile(file);
  ZK_FUZZ_CHECK(written.has_value());
  eng::Prefs::reset();
  ZK_FUZZ_CHECK(readValues() == before);
  ZK_FUZZ_CHECK(eng::Prefs::save());
  ZK_FUZZ_CHECK(eng::readFile(file) == written);
  return 0;
}
