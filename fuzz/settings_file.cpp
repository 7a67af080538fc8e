// Fuzz target: the settings file. Whatever "settings.json" holds, reading any setting never
// crashes and a ranged number always lies in its range; a file that was taken is written back
// from what was read, read again, and must give the same settings.
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/FileRead.h"
#include "engine/platform/JsonRecord.h"
#include "engine/platform/Settings.h"
#include "fuzz/FuzzCheck.h"

namespace {

// A private config folder for this process, pointed at by XDG_CONFIG_HOME.
// It lives as long as the process, so the exit handler that removes it never sees it destroyed.
const std::string& settingsFile() {
  static const std::string* file = [] {
    std::string tmpl = (std::filesystem::temp_directory_path() / "zk-fuzz-settings-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) std::abort();
    setenv("XDG_CONFIG_HOME", tmpl.c_str(), 1);
    std::filesystem::create_directories(tmpl + "/zirkalo");
    static const std::string root = tmpl;
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(root, ec);
    });
    return new std::string(eng::Settings::filePath());
  }();
  return *file;
}

struct Values {
  std::string url;
  double timeout;
  double ranged;
  bool fails;
  bool hasKey;
  bool operator==(const Values&) const = default;
};

Values readValues() {
  const Values v{eng::Settings::text("server_url", "absent"), eng::Settings::number("http_timeout", -7.0),
                 eng::Settings::number("ads_fill_rate", 0.5, 0.0, 1.0), eng::Settings::flag("ads_consent_update_fails", true),
                 eng::Settings::has("secret_key")};
  ZK_FUZZ_CHECK(std::isfinite(v.timeout));
  ZK_FUZZ_CHECK(v.ranged >= 0.0 && v.ranged <= 1.0);
  return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (eng::log::setConsoleLevel(eng::LogLevel::Off), true);
  (void)quiet;
  const std::string& file = settingsFile();
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;

  eng::Settings::reload();
  const Values before = readValues();
  const auto members = eng::json::parseObject(text);
  if (!members) return 0;

  std::ofstream(file, std::ios::binary | std::ios::trunc) << eng::json::dump(*members);
  eng::Settings::reload();
  ZK_FUZZ_CHECK(readValues() == before);
  return 0;
}
