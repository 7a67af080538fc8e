// UiTree: collecting a canvas's graphics with their clip, alpha and hit flags.
#include "engine/ui/UiTree.h"

#include <algorithm>
#include <cmath>
#include <glm/mat2x2.hpp>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"

namespace eng {

namespace {

Rect intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

struct Walker {
  const GameObject* root;
  std::vector<UiItem>& out;

  // What an object's parents give it: their fade, whether they let hits through.
  struct Inherited {
    CanvasGroup::Inherited groups;
    bool hits = false;
  };

  void visitRoot() {
    if (root->activeInHierarchy())
      visit(root, {}, false, {CanvasGroup::inherited(root), GraphicRaycaster::allowsHits(root)});
  }

  // The walk goes down from the canvas, so each object below it needs only its own flags and
  // components looked at, never its whole line of parents again.
  void visit(const GameObject* g, Rect clip, bool clipped, const Inherited& here) {
    if (g != root)
      if (auto* c = g->GetComponent<Canvas>(); c && c->enabled() && c->overrideSorting) return;
    const RectTransform* rt = g->rectTransform();
    if (rt)
      if (auto* m = g->GetComponent<RectMask2D>(); m && m->enabled()) {
        clip = clipped ? intersect(clip, rt->canvasRect()) : rt->canvasRect();
        clipped = true;
      }
    if (rt)
      for (auto& c : g->components()) {
        auto* gr = componentAs<Graphic>(c.get());
        if (!gr || !gr->enabled()) continue;
        UiItem item;
        item.graphic = gr;
        item.rect = rt;
        item.clipped = clipped && gr->maskable;
        item.clip = clip;
        item.alpha = here.groups.alpha;
        item.hittable = gr->raycastTarget && here.hits && here.groups.raycasts;
        out.push_back(item);
      }
    if (auto* f = g->GetComponent<InputField>(); f && f->caretVisible() && f->textComponent &&
                                                 f->textComponent->rectTransform()) {
      UiItem item;
      item.caretOf = f;
      item.rect = f->textComponent->rectTransform();
      item.clipped = clipped;
      item.clip = clip;
      item.alpha = here.groups.alpha;
      out.push_back(item);
    }
    for (auto* ch : g->transform().children()) {
      const GameObject* child = ch->gameObject();
      if (!child->activeSelf() || child->destroyed()) continue;
      visit(child, clip, clipped,
            {CanvasGroup::inherited(child, here.groups), GraphicRaycaster::allowsHits(child, here.hits)});
    }
  }
};

bool finite(glm::vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace

std::vector<UiItem> collectUiItems(const Canvas& canvas) {
  std::vector<UiItem> out;
  Walker w{canvas.gameObject(), out};
  w.visitRoot();
  return out;
}

UiPlacement placementOf(const RectTransform& rt) {
  UiPlacement p;
  p.origin = rt.pivotInCanvas();
  const Rect r = rt.rect();
  constexpr float kEps = 1e-4f;
  if (std::fabs(r.width) > kEps && std::fabs(r.height) > kEps) {
    glm::vec2 c[4];
    rt.corners(c);
    p.axisX = (c[3] - c[0]) / r.width;
    p.axisY = (c[1] - c[0]) / r.height;
  } else {
    // A rectangle with no width or height still places its content (a caret, overflowing
    // text): take the axes from the inverse map instead.
    const glm::vec2 l0 = rt.canvasToLocal(p.origin);
    const glm::mat2 inv(rt.canvasToLocal(p.origin + glm::vec2(1, 0)) - l0, rt.canvasToLocal(p.origin + glm::vec2(0, 1)) - l0);
    const glm::mat2 m = glm::inverse(inv);
    p.axisX = m[0];
    p.axisY = m[1];
  }
  p.valid = finite(p.origin) && finite(p.axisX) && finite(p.axisY) &&
            std::fabs(p.axisX.x * p.axisY.y - p.axisX.y * p.axisY.x) > 1e-8f;
  return p;
}

}  // namespace eng
