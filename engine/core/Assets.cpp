// Assets: the installed folder beside the binary first, then the build tree's.
#include "engine/core/Assets.h"

#include <filesystem>
#include <system_error>

namespace eng {

const std::string& assetsFolder() {
  static const std::string folder = [] {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
      const auto installed = exe.parent_path().parent_path() / "share" / "zirkalo" / "assets";
      if (std::filesystem::is_directory(installed / "scenes", ec)) return installed.string();
    }
    return std::string(ZK_ASSETS_DIR);
  }();
  return folder;
}

}  // namespace eng
