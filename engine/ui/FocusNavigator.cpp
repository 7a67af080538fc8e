// FocusNavigator: which controls the focus may visit, the moves between them and the press.
#include "engine/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/UiTree.h"

namespace eng {
namespace {

// The control a press on the graphic's object goes to.
GameObject* controlOf(GameObject* g) {
  // The whole chain of parents is searched for a PointerDown taker first, so one higher up wins
  // over a nearer object that takes only PointerClick.
  if (GameObject* c = uiHandlerFor(g, PointerEventType::PointerDown)) return c;
  return uiHandlerFor(g, PointerEventType::PointerClick);
}

// The object's rectangle in viewport pixels, and the canvas scale; false when it has none.
bool viewportRect(const GameObject& g, Rect& out, float& scale) {
  const Canvas* canvas = Canvas::nearest(&g);
  const RectTransform* rt = g.rectTransform();
  if (!canvas || !rt) return false;
  CanvasScope scope(canvas);
  scale = canvas->scaleFactor();
  const Rect r = rt->canvasRect();
  out = {r.x * scale, r.y * scale, r.width * scale, r.height * scale};
  // Also false for an empty or non-finite rectangle, and by then `out` and `scale` have been
  // overwritten.
  return std::isfinite(out.x) && std::isfinite(out.y) && out.width > 0.0f && out.height > 0.0f;
}

glm::vec2 centreOf(const GameObject& g) {
  Rect r;
  float scale = 1.0f;
  // NaN marks an object without a usable rectangle. Every score computed from it in move() is NaN
  // too, which fails `score < best`, so such an object is not chosen.
  return viewportRect(g, r, scale) ? r.center() : glm::vec2(std::numeric_limits<float>::quiet_NaN());
}

glm::vec2 toWindow(glm::vec2 viewportPixel) {
  return viewportPixel + glm::vec2(UiScreen::viewport().x, UiScreen::viewport().y);
}

}  // namespace

FocusNavigator& FocusNavigator::instance() {
  static FocusNavigator n;
  return n;
}

bool FocusNavigator::available(GameObject* obj) const {
  if (!obj || !obj->activeInHierarchy()) return false;
  if (const auto* s = obj->GetComponent<Selectable>(); s && !s->IsInteractable()) return false;
  Rect r;
  float scale = 1.0f;
  if (!viewportRect(*obj, r, scale)) return false;
  // A catcher over the whole screen (a tap outside to close) is no place for the focus.
  const glm::vec2 screen = UiScreen::size();
  if (r.width * r.height >= 0.9f * screen.x * screen.y) return false;
  const glm::vec2 c = r.center();
  // The hit may be a child graphic, such as a label, since controlOf() climbs from it. A control
  // whose centre is covered by another control fails here.
  Graphic* top = EventSystem::instance().raycast(toWindow(c));
  return top && controlOf(top->gameObject()) == obj;
}

std::vector<GameObject*> FocusNavigator::controls() const {
  std::vector<GameObject*> found;
  for (Canvas* canvas : Canvas::drawOrder()) {
    std::vector<GameObject*> candidates;
    {
      CanvasScope scope(canvas);
      for (const UiItem& item : collectUiItems(*canvas))
        if (item.hittable && item.graphic)
          if (GameObject* c = controlOf(item.graphic->gameObject())) candidates.push_back(c);
    }
    // A control with several graphics turns up once per graphic. The search for duplicates runs
    // before available(), which spares a repeated hit-test.
    for (GameObject* c : candidates)
      if (std::find(found.begin(), found.end(), c) == found.end() && available(c)) found.push_back(c);
  }
  // Rows of 24 pixels read top to bottom, each left to right.
  std::vector<std::pair<glm::vec2, GameObject*>> placed;
  for (GameObject* g : found) placed.emplace_back(centreOf(*g), g);
  // y grows upward, hence the minus. Centres at y 470 and 460 both give row -20 and are ordered by
  // x, while 430 gives -18 and comes later. Comparing row numbers rather than distances keeps the
  // ordering consistent, as a sort requires.
  std::stable_sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) {
    const float rowA = std::floor(-a.first.y / 24.0f), rowB = std::floor(-b.first.y / 24.0f);
    return rowA != rowB ? rowA < rowB : a.first.x < b.first.x;
  });
  std::vector<GameObject*> out;
  for (const auto& p : placed) out.push_back(p.second);
  return out;
}

// `focused_` is kept while its control is unavailable, so the focus comes back once a pop-up
// closes, unless a move has replaced it meanwhile.
GameObject* FocusNavigator::focused() { return available(focused_) ? focused_ : nullptr; }

void FocusNavigator::move(Move m) {
  GameObject* from = focused();
  const bool wasShown = shown_;
  shown_ = true;
  const std::vector<GameObject*> all = controls();
  if (all.empty()) return;
  if (!from) {
    focused_ = all.front();
    return;
  }
  if (!wasShown) return;  // the first key shows where the focus is
  if (auto* slider = from->GetComponent<Slider>(); slider && (m == Move::Left || m == Move::Right)) {
    // A slider from 0 to 50 moves by 5 per key.
    const float step = (slider->maxValue - slider->minValue) / 10.0f;
    slider->setValue(slider->value() + (m == Move::Right ? step : -step));
    return;
  }
  const auto at = std::find(all.begin(), all.end(), from);
  const std::ptrdiff_t i = at - all.begin(), n = static_cast<std::ptrdiff_t>(all.size());
  GameObject* to = nullptr;
  // With four controls, Next from index 3 gives 4 % 4 = 0. Previous from 0 gives (0 + 4 - 1) % 4 =
  // 3, where adding n keeps the index from going negative.
  if (m == Move::Next) to = all[static_cast<size_t>(at == all.end() ? 0 : (i + 1) % n)];
  else if (m == Move::Previous) to = all[static_cast<size_t>(at == all.end() ? 0 : (i + n - 1) % n)];
  else {
    const glm::vec2 dir = m == Move::Up ? glm::vec2(0, 1) : m == Move::Down ? glm::vec2(0, -1)
                          : m == Move::Left ? glm::vec2(-1, 0) : glm::vec2(1, 0);
    const glm::vec2 c = centreOf(*from);
    float best = std::numeric_limits<float>::infinity();
    for (GameObject* g : all) {
      if (g == from) continue;
      const glm::vec2 d = centreOf(*g) - c;
      const float along = glm::dot(d, dir);
      // Skips what lies behind or level with the focus.
      if (along < 1.0f) continue;
      // Straight ahead wins over nearer but off to the side.
      const float score = along + 2.5f * std::abs(glm::dot(d, glm::vec2(dir.y, dir.x)));
      // A control 100 pixels straight ahead scores 100 and beats one 60 ahead and 20 aside, which
      // scores 60 + 50 = 110. On a tie the earlier in reading order stays.
      if (score < best) {
        best = score;
        to = g;
      }
    }
  }
  // Directions do not wrap: with nothing that way the focus stays.
  if (to) focused_ = to;
}

void FocusNavigator::press() {
  GameObject* f = focused();
  // With the ring hidden or no focus, the key only shows or places the focus, and the release()
  // that follows finds nothing pressed.
  if (!f || !shown_) {
    move(Move::Next);
    return;
  }
  if (f->GetComponent<Slider>()) return;
  // Set before the events go out, so that a forget() call made by a handler can still clear it.
  pressed_ = f;
  EventSystem::instance().pressObject(f, toWindow(centreOf(*f)));
}

void FocusNavigator::release() {
  if (!pressed_) return;
  GameObject* p = pressed_;
  // Cleared first, so a press begun by a handler during releaseObject() is not wiped afterwards.
  // The release goes to the object pressed, even if the focus has moved since.
  pressed_ = nullptr;
  EventSystem::instance().releaseObject(p);
}

bool FocusNavigator::focusRect(Rect& out) {
  float scale = 1.0f;
  GameObject* f = focused();
  return f && viewportRect(*f, out, scale);
}

void FocusNavigator::forget(const GameObject* obj) {
  if (obj == focused_) focused_ = nullptr;
  if (obj == pressed_) pressed_ = nullptr;
}

void FocusNavigator::reset() {
  focused_ = pressed_ = nullptr;
  shown_ = false;
}

}  // namespace eng
