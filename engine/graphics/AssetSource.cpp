// AssetSource: the installed source and the placeholder one behind it.
#include "engine/graphics/AssetSource.h"

#include "engine/core/Log.h"

namespace eng {
namespace {

// Keeps a pointer to the installed asset source and answers with placeholder content while that
// pointer is null. The placeholder logs one error at the first mesh or texture it is asked for.
class Placeholders : public AssetSource {
 public:
  const MeshData& mesh(std::string_view name) const override {
    warn();
    return empty_;
  }
  Image takeTexture(std::string_view name) const override {
    warn();
    Image magenta(1, 1);
    magenta.rgba = {255, 0, 255, 255};
    return magenta;
  }
  std::string_view meshTexture(std::string_view) const override { return "white"; }

 private:
  void warn() const {
    if (warned_) return;
    warned_ = true;
    log::error("graphics: no asset source installed; drawing placeholders");
  }
  MeshData empty_;
  mutable bool warned_ = false;
};

const AssetSource* current = nullptr;

}  // namespace

void AssetSource::install(const AssetSource* source) { current = source; }

const AssetSource& AssetSource::installed() {
  static const Placeholders placeholders;
  // Chosen anew on each call, so installing or uninstalling a source takes effect at the next
  // request.
  return current ? *current : placeholders;
}

}  // namespace eng
