// UIDrawList: everything the UI shows this frame, ready for any renderer. Canvases are walked
// back to front; within one, parents draw before children and siblings in order. Vertices are
// in viewport pixels (origin lower-left, the letterboxed area of UiScreen), texture
// coordinates in image orientation (v = 0 on the top row), colours 0..1 with the tint and the
// fade groups' alpha multiplied in. Every four vertices are one quad (lower-left,
// lower-right, upper-right, upper-left), indexed as two triangles; a batch is a run of quads
// that share texture, blending and clip rectangle, so it is one draw call.
#pragma once
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/scene/RectTransform.h"
#include "engine/ui/Graphic.h"

namespace eng {

struct UiPlacement;

struct UIDrawVertex {
  glm::vec2 position{0.0f};
  glm::vec2 uv{0.0f};
  glm::vec4 color{1.0f};
};

struct UIDrawBatch {
  UiTexture texture;
  bool additive = false;
  bool clipped = false;
  Rect clip;  // viewport pixels, when `clipped`
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
  std::uint32_t firstQuad() const { return firstIndex / 6; }
  std::uint32_t quadCount() const { return indexCount / 6; }
};

struct UIDrawList {
  std::vector<UIDrawVertex> vertices;
  std::vector<std::uint32_t> indices;
  std::vector<UIDrawBatch> batches;
  void clear();
  std::size_t quadCount() const { return vertices.size() / 4; }
};

class UIDrawListBuilder {
 public:
  // Fills `out` (cleared first) from every active canvas of the loaded scenes.
  void build(UIDrawList& out);

 private:
  void addQuads(UIDrawList& out, const std::vector<UIMeshVertex>& mesh, const UiPlacement& place,
                float scale, const glm::vec4& tint, float alpha);
  // The keyboard's and gamepad's focus, over everything else.
  void addFocusRing(UIDrawList& out);
  void openBatch(UIDrawList& out, const UiTexture& tex, bool additive, bool clipped, const Rect& clip);
};

}  // namespace eng
