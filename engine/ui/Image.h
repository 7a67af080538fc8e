// Image: a sprite in a UI rectangle, drawn whole (Simple), as a 9-slice whose corners keep
// their size while the edges and centre stretch (Sliced), or partly (Filled: a horizontal or
// vertical bar, or a radial sweep around the centre, for progress and timers). An empty
// sprite name draws plain white in the image's colour. (It is UIImage in code, as eng::Image
// is the CPU picture of engine/render; scene files call it "Image".)
//
// Scene settings, besides those of every graphic: "sprite" (name), "imageType" ("Simple" |
// "Sliced" | "Filled"), "fillMethod" ("Horizontal" | "Vertical" | "Radial360"),
// "fillOrigin" (Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top; Radial360: 0 bottom,
// 1 right, 2 top, 3 left), "fillAmount" (0..1), "fillClockwise", "fillCenter" (Sliced),
// "preserveAspect", "border" [left, bottom, right, top] in pixels (default: the sprite's).
#pragma once
#include <string>

#include "engine/ui/Graphic.h"

namespace eng {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class UIImage : public Graphic {
  ZK_COMPONENT(UIImage)
 public:
  std::string sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  float fillAmount = 1.0f;
  bool fillClockwise = true;
  bool fillCenter = true;
  bool preserveAspect = false;
  glm::vec4 border{0.0f};  // all zero: the sprite table's border

  void configure(const nlohmann::json& j) override;
  UiTexture texture() const override;

  // Sizes the rectangle to the sprite's pixel size from the sprite table; an unlisted
  // sprite leaves it alone (logged).
  void SetNativeSize();
  // The border a Sliced image uses, and the sprite size its texture coordinates assume.
  glm::vec4 effectiveBorder() const;
  glm::vec2 spriteSize() const;

 protected:
  void populateMesh(std::vector<UIMeshVertex>& out, float canvasScale) override;

 private:
  void sliced(std::vector<UIMeshVertex>& out, const Rect& r) const;
  void filled(std::vector<UIMeshVertex>& out, const Rect& r) const;
  void radial(std::vector<UIMeshVertex>& out, const Rect& r) const;
};

}  // namespace eng
