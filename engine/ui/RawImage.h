// RawImage: a whole texture in a UI rectangle, by name or by a handle given at run time (a
// downloaded picture, a camera's render target); the handle wins when both are set.
// `uvRect` picks the part shown, in texture fractions with y up from the bottom.
//
// Scene settings, besides those of every graphic: "texture" (name), "uvRect" [x, y, w, h].
#pragma once
#include <cstdint>
#include <string>

#include "engine/ui/Graphic.h"

namespace eng {

class RawImage : public Graphic {
  ZK_COMPONENT(RawImage)
 public:
  std::string textureName;
  std::int64_t textureId = 0;  // 0: none
  Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};

  void configure(const nlohmann::json& j) override;
  UiTexture texture() const override;

 protected:
  void populateMesh(std::vector<UIMeshVertex>& out, float canvasScale) override;
};

}  // namespace eng
