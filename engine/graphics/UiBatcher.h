// UiBatcher: turns the UI's draw list into the renderer's quads and batches, resolving each
// batch's texture (plain white, a sprite by name, a font's glyph page, a raw handle) through
// the GpuCache. The output vectors are reused, so a steady frame allocates nothing.
#pragma once
#include <vector>

#include "engine/graphics/GpuCache.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UIDrawList.h"

namespace eng {

class UiBatcher {
 public:
  explicit UiBatcher(GpuCache& cache) : cache_(cache) {}

  void convert(const UIDrawList& list);
  const std::vector<UIVertex>& vertices() const { return vertices_; }
  const std::vector<UIBatch>& batches() const { return batches_; }

 private:
  TextureId resolve(const UiTexture& t);

  GpuCache& cache_;
  std::vector<UIVertex> vertices_;
  std::vector<UIBatch> batches_;
};

}  // namespace eng
