// TextResources: reading shipped text from the assets folder the build points at.
#include "engine/platform/TextResources.h"

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"

namespace eng {

std::optional<std::string> TextResources::load(std::string_view name) {
  if (name.empty() || name.find('/') != std::string_view::npos) {
    log::warn("Text resource name \"" + std::string(name) + "\" is not a plain name");
    return std::nullopt;
  }
  const std::string path = eng::assetsFolder() + "/text/" + std::string(name) + ".txt";
  auto text = readFile(path);
  if (!text) log::warn("Text resource " + path + " is missing");
  return text;
}

}  // namespace eng
