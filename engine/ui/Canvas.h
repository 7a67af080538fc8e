// Canvas: the root of a UI tree, drawn over the game in screen space. A root canvas scales
// its tree to the viewport like a game engine's canvas scaler: with ScaleWithScreenSize the
// scale factor is 2^lerp(log2(w / refW), log2(h / refH), match), so a 540x960 design fills
// any portrait screen; the canvas is then viewport / scale canvas units big and its root
// rectangle is driven to fill it (its own anchors, scale and rotation are overwritten).
// Canvases draw in ascending `sortingOrder`, equal orders in scene order; a canvas nested
// in another draws inline with its parent unless `overrideSorting` is set.
//
// Scene settings: "sortingOrder" (int), "overrideSorting" (bool), "scaleMode"
// ("ScaleWithScreenSize" | "ConstantPixelSize"), "referenceResolution" [w, h],
// "match" (0 = width .. 1 = height), "scaleFactor" (ConstantPixelSize).
#pragma once
#include <glm/vec2.hpp>
#include <vector>

#include "engine/scene/RectTransform.h"
#include "engine/ui/UIBehaviour.h"

namespace eng {

enum class CanvasScaleMode { ScaleWithScreenSize, ConstantPixelSize };

class Canvas : public UIBehaviour {
  ZK_COMPONENT(Canvas)
 public:
  int sortingOrder = 0;
  bool overrideSorting = false;
  CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
  glm::vec2 referenceResolution{540.0f, 960.0f};
  float matchWidthOrHeight = 0.0f;
  float constantScaleFactor = 1.0f;

  void configure(const nlohmann::json& j) override;
  // Which canvases draw depends on which are enabled.
  void OnEnable() override;
  void OnDisable() override;

  // No canvas above it.
  bool isRootCanvas() const;
  const Canvas* rootCanvas() const;
  // Canvas units to viewport pixels, taken from the root canvas.
  float scaleFactor() const;
  // The root canvas's size in canvas units.
  glm::vec2 canvasSize() const;
  glm::vec2 viewportToCanvas(glm::vec2 viewportPixel) const { return viewportPixel / scaleFactor(); }
  glm::vec2 canvasToViewport(glm::vec2 canvasPoint) const { return canvasPoint * scaleFactor(); }
  glm::vec2 windowToCanvas(glm::vec2 windowPixel) const;

  // Sets RectTransform::rootSize() to this canvas's size and, on a root canvas, drives the
  // root rectangle to fill it. Callers that measure the tree hold a CanvasScope instead.
  void applyLayout() const;

  static float scaleFor(glm::vec2 screen, glm::vec2 reference, float match);
  // The nearest canvas at or above the object, or null.
  static Canvas* nearest(const GameObject* obj);
  // Active canvases that draw on their own (roots, and nested ones with overrideSorting),
  // back to front.
  static std::vector<Canvas*> drawOrder();
};

// Lays out a canvas (see applyLayout) and puts the previous root size back when it ends.
class CanvasScope {
 public:
  explicit CanvasScope(const Canvas* canvas);
  // The canvas the object is drawn in; no canvas leaves the root size alone.
  explicit CanvasScope(const GameObject* obj) : CanvasScope(Canvas::nearest(obj)) {}
  ~CanvasScope();
  CanvasScope(const CanvasScope&) = delete;
  CanvasScope& operator=(const CanvasScope&) = delete;

 private:
  glm::vec2 saved_;
};

// A window-pixel point in the element's local rectangle space (see RectTransform::rect()).
glm::vec2 windowToLocal(const RectTransform& rt, glm::vec2 windowPixel);

}  // namespace eng
