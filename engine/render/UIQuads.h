// UIQuads: collects screen-space quads into the vertex array and batches Renderer::drawUI
// takes, opening a new batch only when texture, alpha mode or scissor change, so a screen of
// a few hundred quads costs a handful of draw calls.
#pragma once
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/render/RenderTypes.h"

namespace eng {

// A rectangle in UI pixels, origin lower-left.
struct UIRect {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};
};

// Texture coordinates of a quad's top-left and bottom-right corners (image orientation).
struct UVRect {
  glm::vec2 topLeft{0.0f, 0.0f};
  glm::vec2 bottomRight{1.0f, 1.0f};
};

// Colours of the corners: lower-left, lower-right, upper-right, upper-left (for gradients).
struct CornerColors {
  glm::vec4 c[4];
  static CornerColors solid(const glm::vec4& color) { return {{color, color, color, color}}; }
  static CornerColors vertical(const glm::vec4& bottom, const glm::vec4& top) {
    return {{bottom, bottom, top, top}};
  }
};

class UIQuadList {
 public:
  void clear();
  void setTexture(TextureId texture) { texture_ = texture; }
  void setAlpha(UIAlpha alpha) { alpha_ = alpha; }
  void setScissor(const PixelRect& scissor) { scissor_ = scissor; }

  void quad(const UIRect& rect, const UVRect& uv, const CornerColors& colors);
  void quad(const UIRect& rect, const glm::vec4& color) {
    quad(rect, UVRect{}, CornerColors::solid(color));
  }
  // A 9-slice of a texture textureSize pixels big whose corners are `border` pixels: the
  // corners keep their size (scaled down when the rectangle is too small), edges stretch.
  void nineSlice(const UIRect& rect, glm::vec2 textureSize, float border, const glm::vec4& color);

  const std::vector<UIVertex>& vertices() const { return vertices_; }
  const std::vector<UIBatch>& batches() const { return batches_; }

 private:
  std::vector<UIVertex> vertices_;
  std::vector<UIBatch> batches_;
  TextureId texture_ = 0;
  UIAlpha alpha_ = UIAlpha::Straight;
  PixelRect scissor_;
};

}  // namespace eng
