// Image: simple, 9-slice and filled sprite meshes.
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/UiJson.h"

namespace eng {

void UIImage::configure(const nlohmann::json& j) {
  Graphic::configure(j);
  uijson::read(j, "sprite", sprite);
  uijson::readEnum(j, "imageType", type,
                   {{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Filled", ImageType::Filled}});
  uijson::readEnum(j, "fillMethod", fillMethod,
                   {{"Horizontal", FillMethod::Horizontal},
                    {"Vertical", FillMethod::Vertical},
                    {"Radial360", FillMethod::Radial360}});
  uijson::read(j, "fillOrigin", fillOrigin);
  uijson::read(j, "fillAmount", fillAmount);
  uijson::read(j, "fillClockwise", fillClockwise);
  uijson::read(j, "fillCenter", fillCenter);
  uijson::read(j, "preserveAspect", preserveAspect);
  uijson::read(j, "border", border);
}

UiTexture UIImage::texture() const {
  if (sprite.empty()) return {};
  return {UiTexture::Kind::Sprite, sprite, nullptr, 0};
}

glm::vec2 UIImage::spriteSize() const {
  const SpriteInfo* s = Sprites::find(sprite);
  return s ? s->size : glm::vec2(Sprites::kDefaultSize);
}

glm::vec4 UIImage::effectiveBorder() const {
  if (border != glm::vec4(0.0f)) return border;
  const SpriteInfo* s = Sprites::find(sprite);
  return s ? s->border : glm::vec4(0.0f);
}

void UIImage::SetNativeSize() {
  RectTransform* rt = rectTransform();
  const SpriteInfo* s = Sprites::find(sprite);
  if (!rt || !s) {
    log::warn("UI: no native size for sprite '" + sprite + "'");
    return;
  }
  // The span between the anchors counts towards the size, so only the delta changes.
  const Rect r = rt->rect();
  rt->sizeDelta += s->size - glm::vec2(r.width, r.height);
}

void UIImage::populateMesh(std::vector<UIMeshVertex>& out, float) {
  const RectTransform* rt = rectTransform();
  if (!rt) return;
  Rect r = rt->rect();
  if (preserveAspect && type != ImageType::Sliced && r.width > 0 && r.height > 0) {
    const glm::vec2 s = spriteSize();
    const float spriteRatio = s.x / s.y, rectRatio = r.width / r.height;
    if (rectRatio > spriteRatio) {
      const float w = r.height * spriteRatio;
      r.x += (r.width - w) * rt->pivot.x;
      r.width = w;
    } else {
      const float h = r.width / spriteRatio;
      r.y += (r.height - h) * rt->pivot.y;
      r.height = h;
    }
  }
  switch (type) {
    case ImageType::Simple:
      uimesh::quad(out, {r.x, r.y}, {r.xMax(), r.yMax()}, {0.0f, 1.0f}, {1.0f, 0.0f}, color);
      break;
    case ImageType::Sliced:
      sliced(out, r);
      break;
    case ImageType::Filled:
      filled(out, r);
      break;
  }
}

void UIImage::sliced(std::vector<UIMeshVertex>& out, const Rect& r) const {
  glm::vec4 b = glm::max(effectiveBorder(), glm::vec4(0.0f));  // l, b, r, t
  // Corners shrink when the rectangle is smaller than the two borders, by the same share
  // both ways: a rounded corner stays round, so a short or thin bar keeps round ends.
  const float sx = b.x + b.z > r.width && b.x + b.z > 0 ? r.width / (b.x + b.z) : 1.0f;
  const float sy = b.y + b.w > r.height && b.y + b.w > 0 ? r.height / (b.y + b.w) : 1.0f;
  const float shrink = std::min(sx, sy);
  const glm::vec2 tex = spriteSize();
  const float xs[4] = {r.x, r.x + b.x * shrink, r.xMax() - b.z * shrink, r.xMax()};
  const float ys[4] = {r.y, r.y + b.y * shrink, r.yMax() - b.w * shrink, r.yMax()};
  const float us[4] = {0.0f, b.x / tex.x, 1.0f - b.z / tex.x, 1.0f};
  const float vs[4] = {1.0f, 1.0f - b.y / tex.y, b.w / tex.y, 0.0f};  // image rows run down
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      if (i == 1 && j == 1 && !fillCenter) continue;
      if (xs[i + 1] - xs[i] <= 0.0f || ys[j + 1] - ys[j] <= 0.0f) continue;
      uimesh::quad(out, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}, color);
    }
}

void UIImage::filled(std::vector<UIMeshVertex>& out, const Rect& r) const {
  const float a = std::clamp(fillAmount, 0.0f, 1.0f);
  if (a <= 0.0f) return;
  if (fillMethod == FillMethod::Radial360) {
    radial(out, r);
    return;
  }
  // The filled span in fractions of the rectangle, [lo, hi] along the fill axis.
  const bool fromEnd = fillOrigin == 1;
  const float lo = fromEnd ? 1.0f - a : 0.0f, hi = fromEnd ? 1.0f : a;
  // A sprite with borders (a rounded bar) is sliced over the filled part, so the bar's
  // leading end is as round as its start at any fill.
  if (effectiveBorder() != glm::vec4(0.0f)) {
    const bool across = fillMethod == FillMethod::Horizontal;
    const Rect part = across ? Rect{r.x + r.width * lo, r.y, r.width * (hi - lo), r.height}
                             : Rect{r.x, r.y + r.height * lo, r.width, r.height * (hi - lo)};
    sliced(out, part);
    return;
  }
  if (fillMethod == FillMethod::Horizontal)
    uimesh::quad(out, {r.x + r.width * lo, r.y}, {r.x + r.width * hi, r.yMax()}, {lo, 1.0f}, {hi, 0.0f}, color);
  else
    uimesh::quad(out, {r.x, r.y + r.height * lo}, {r.xMax(), r.y + r.height * hi}, {0.0f, 1.0f - lo},
                 {1.0f, 1.0f - hi}, color);
}

void UIImage::radial(std::vector<UIMeshVertex>& out, const Rect& r) const {
  // Worked in the unit square around the centre: the sweep starts on the axis toward the
  // origin's edge and crosses one quadrant (centre, edge middle, corner, edge middle) per
  // quarter of the fill, so each quadrant's part is one quad.
  static constexpr glm::vec2 kAxes[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
  const glm::vec2 start = kAxes[std::clamp(fillOrigin, 0, 3)];
  const auto turn = [this](glm::vec2 v) { return fillClockwise ? glm::vec2(v.y, -v.x) : glm::vec2(-v.y, v.x); };
  const glm::vec2 c{0.5f};
  const auto place = [&](glm::vec2 u) { return glm::vec2(r.x + u.x * r.width, r.y + u.y * r.height); };
  const auto texel = [](glm::vec2 u) { return glm::vec2(u.x, 1.0f - u.y); };
  glm::vec2 a = start;
  const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
  for (int q = 0; q < 4; ++q, a = turn(a)) {
    const float f = std::clamp(amount * 4.0f - static_cast<float>(q), 0.0f, 1.0f);
    if (f <= 0.0f) break;
    const glm::vec2 b = turn(a);
    const float theta = f * 1.5707964f;
    glm::vec2 k, h;
    if (theta <= 0.7853982f) {
      h = c + 0.5f * a + 0.5f * std::tan(theta) * b;
      k = h;
    } else {
      k = c + 0.5f * (a + b);
      h = c + 0.5f * b + 0.5f * (std::cos(theta) / std::sin(theta)) * a;
    }
    const glm::vec2 u[4] = {c, c + 0.5f * a, k, h};
    const glm::vec2 p[4] = {place(u[0]), place(u[1]), place(u[2]), place(u[3])};
    const glm::vec2 t[4] = {texel(u[0]), texel(u[1]), texel(u[2]), texel(u[3])};
    uimesh::quad(out, p, t, color);
  }
}

}  // namespace eng
