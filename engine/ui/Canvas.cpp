// Canvas: scaling, the canvas-unit conversions and the order canvases draw in.
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiJson.h"
#include "engine/ui/UiScreen.h"

namespace eng {

// Scale, size and point conversions are worked out on demand from the fields of the outermost
// enabled canvas. applyLayout publishes the canvas size through RectTransform::rootSize(), a value
// all canvases share, so CanvasScope saves it and puts it back around a measurement. drawOrder
// keeps the result of its scene walk until World::structure() changes, and sorts a copy on each
// call.
void Canvas::configure(const nlohmann::json& j) {
  uijson::read(j, "sortingOrder", sortingOrder);
  uijson::read(j, "overrideSorting", overrideSorting);
  uijson::readEnum(j, "scaleMode", scaleMode,
                   {{"ScaleWithScreenSize", CanvasScaleMode::ScaleWithScreenSize},
                    {"ConstantPixelSize", CanvasScaleMode::ConstantPixelSize}});
  uijson::read(j, "referenceResolution", referenceResolution);
  uijson::read(j, "match", matchWidthOrHeight);
  uijson::read(j, "scaleFactor", constantScaleFactor);
}

bool Canvas::isRootCanvas() const {
  for (const GameObject* g = gameObject()->parent(); g; g = g->parent())
    if (auto* c = g->GetComponent<Canvas>(); c && c->enabled()) return false;
  return true;
}

const Canvas* Canvas::rootCanvas() const {
  const Canvas* root = this;
  // Walks to the top without stopping, so the last match is the outermost enabled canvas; with
  // none above, the canvas is its own root.
  for (const GameObject* g = gameObject()->parent(); g; g = g->parent())
    if (auto* c = g->GetComponent<Canvas>(); c && c->enabled()) root = c;
  return root;
}

float Canvas::scaleFor(glm::vec2 screen, glm::vec2 reference, float match) {
  // Written as a negated test so that NaN also ends here; log2 needs a positive ratio.
  if (!(screen.x > 0 && screen.y > 0 && reference.x > 0 && reference.y > 0)) return 1.0f;
  const float lw = std::log2(screen.x / reference.x);
  const float lh = std::log2(screen.y / reference.y);
  const float m = std::clamp(match, 0.0f, 1.0f);
  // Blending the logarithms gives a geometric mix. A 1080x960 screen on a 540x960 reference has lw
  // = 1 and lh = 0: match 0 gives 2, match 1 gives 1, match 0.5 gives about 1.41.
  return std::exp2(lw + (lh - lw) * m);
}

float Canvas::scaleFactor() const {
  const Canvas* r = rootCanvas();
  const float s = r->scaleMode == CanvasScaleMode::ConstantPixelSize
                      ? r->constantScaleFactor
                      : scaleFor(UiScreen::size(), r->referenceResolution, r->matchWidthOrHeight);
  // Callers divide by the result, so a zero, negative or NaN factor becomes 1.
  return s > 1e-4f ? s : 1.0f;
}

glm::vec2 Canvas::canvasSize() const { return UiScreen::size() / scaleFactor(); }

glm::vec2 Canvas::windowToCanvas(glm::vec2 windowPixel) const {
  return viewportToCanvas(UiScreen::windowToViewport(windowPixel));
}

void Canvas::applyLayout() const {
  RectTransform::rootSize() = canvasSize();
  // A nested canvas publishes the root's size too, but its own rectangle keeps its authored
  // placement.
  if (!isRootCanvas()) return;
  if (RectTransform* rt = gameObject()->rectTransform()) {
    rt->anchorMin = glm::vec2(0.0f);
    rt->anchorMax = glm::vec2(1.0f);
    rt->sizeDelta = glm::vec2(0.0f);
    rt->anchoredPosition = glm::vec2(0.0f);
    rt->localScale = glm::vec3(1.0f);
    rt->localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  }
}

Canvas* Canvas::nearest(const GameObject* obj) {
  for (const GameObject* g = obj; g; g = g->parent())
    if (auto* c = g->GetComponent<Canvas>(); c && c->enabled()) return c;
  return nullptr;
}

namespace {
// Called on active objects only: each child needs its own flags checked, not its parents'.
void collectCanvases(const GameObject* g, bool underCanvas, std::vector<Canvas*>& out) {
  Canvas* c = g->GetComponent<Canvas>();
  // A disabled canvas counts as absent, so an enabled one below it can become a root.
  if (c && !c->enabled()) c = nullptr;
  // A parent is added before its children, so at equal sortingOrder a nested overriding canvas
  // draws over it.
  if (c && (!underCanvas || c->overrideSorting)) out.push_back(c);
  for (auto* ch : g->transform().children()) {
    const GameObject* child = ch->gameObject();
    if (child->activeSelf() && !child->destroyed()) collectCanvases(child, underCanvas || c, out);
  }
}
}  // namespace

void Canvas::OnEnable() { World::structureChanged(); }
void Canvas::OnDisable() { World::structureChanged(); }

std::vector<Canvas*> Canvas::drawOrder() {
  // Asked several times a frame; the scenes are walked again only after they change.
  static std::vector<Canvas*> found;
  // Starts at the largest value so that the first call walks the scenes.
  static std::uint64_t foundAt = ~std::uint64_t{0};
  if (foundAt != World::structure()) {
    found.clear();
    for (auto& s : World::scenes())
      for (auto* r : s->roots())
        if (r->activeInHierarchy()) collectCanvases(r, false, found);
    foundAt = World::structure();
  }
  // Sorting happens on every call, so a changed sortingOrder takes effect without a new walk.
  std::vector<Canvas*> out = found;
  std::stable_sort(out.begin(), out.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return out;
}

// The old size is saved in the initialiser, before applyLayout overwrites it.
CanvasScope::CanvasScope(const Canvas* canvas) : saved_(RectTransform::rootSize()) {
  if (canvas) canvas->applyLayout();
}

CanvasScope::~CanvasScope() { RectTransform::rootSize() = saved_; }

glm::vec2 windowToLocal(const RectTransform& rt, glm::vec2 windowPixel) {
  const Canvas* c = Canvas::nearest(rt.gameObject());
  const glm::vec2 canvasPoint = c ? c->windowToCanvas(windowPixel) : UiScreen::windowToViewport(windowPixel);
  // Must live until canvasToLocal returns, since that measures against the root size.
  CanvasScope scope(c);
  return rt.canvasToLocal(canvasPoint);
}

}  // namespace eng
