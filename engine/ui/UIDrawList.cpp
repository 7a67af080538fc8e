// UIDrawList: turning the canvases' graphics into batched quads in viewport pixels.
#include "engine/ui/UIDrawList.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiTree.h"

namespace eng {

// Builds one frame of UI geometry. After emptying the list, build walks the canvases in draw order
// and, for each visible item, opens a batch and then adds its quads, an order addQuads depends on
// because it counts indices into the last batch. Positions become pixels as they are added. The
// focus ring is appended last so that it lies over everything, and batches left empty are removed.
void UIDrawList::clear() {
  vertices.clear();
  indices.clear();
  batches.clear();
}

// Only the last batch can be joined, since reaching further back would change the drawing order:
// textures A, B, A make three batches. Clip rectangles are compared only when both sides are
// clipped.
void UIDrawListBuilder::openBatch(UIDrawList& out, const UiTexture& tex, bool additive, bool clipped,
                                  const Rect& clip) {
  if (!out.batches.empty()) {
    const UIDrawBatch& b = out.batches.back();
    const bool sameClip = b.clipped == clipped &&
                          (!clipped || (b.clip.x == clip.x && b.clip.y == clip.y && b.clip.width == clip.width &&
                                        b.clip.height == clip.height));
    if (b.texture == tex && b.additive == additive && sameClip) return;
  }
  UIDrawBatch b;
  b.texture = tex;
  b.additive = additive;
  b.clipped = clipped;
  b.clip = clip;
  // Indices are only ever appended for the last batch, so each batch owns one unbroken range from
  // here.
  b.firstIndex = static_cast<std::uint32_t>(out.indices.size());
  out.batches.push_back(std::move(b));
}

void UIDrawListBuilder::addQuads(UIDrawList& out, const std::vector<UIMeshVertex>& mesh, const UiPlacement& place,
                                 float scale, const glm::vec4& tint, float alpha) {
  // Every four vertices form a quad. Adding 3 to q, instead of subtracting from the size, keeps an
  // empty mesh from wrapping around.
  for (size_t q = 0; q + 3 < mesh.size(); q += 4) {
    const auto base = static_cast<std::uint32_t>(out.vertices.size());
    for (size_t k = 0; k < 4; ++k) {
      const UIMeshVertex& v = mesh[q + k];
      glm::vec4 c = v.color * tint;
      c.a *= alpha;
      out.vertices.push_back({place.apply(v.position) * scale, v.uv, c});
    }
    // Two triangles share the diagonal from corner 0 to corner 2; a quad with base 4 gives 4, 5, 6
    // and 4, 6, 7.
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) out.indices.push_back(base + i);
    out.batches.back().indexCount += 6;
  }
}

void UIDrawListBuilder::addFocusRing(UIDrawList& out) {
  FocusNavigator& nav = FocusNavigator::instance();
  Rect r;
  if (!nav.shown() || !nav.focusRect(r)) return;
  const Canvas* canvas = Canvas::nearest(nav.focused());
  const float scale = canvas ? canvas->scaleFactor() : 1.0f;
  // A frame of four bars around the rectangle grown by `grow`, `width` thick.
  const auto frame = [&](std::vector<UIMeshVertex>& mesh, float grow, float width, const glm::vec4& color) {
    const glm::vec2 lo(r.x - grow, r.y - grow), hi(r.xMax() + grow, r.yMax() + grow);
    uimesh::quad(mesh, lo, {hi.x, lo.y + width}, {0, 0}, {1, 1}, color);
    uimesh::quad(mesh, {lo.x, hi.y - width}, hi, {0, 0}, {1, 1}, color);
    // The side bars stop short of the top and bottom bars, so a translucent colour is not blended
    // twice at the corners.
    uimesh::quad(mesh, {lo.x, lo.y + width}, {lo.x + width, hi.y - width}, {0, 0}, {1, 1}, color);
    uimesh::quad(mesh, {hi.x - width, lo.y + width}, {hi.x, hi.y - width}, {0, 0}, {1, 1}, color);
  };
  // The rectangle is used as pixels already, so only the gap and widths are scaled. The edge stays
  // at least one pixel on small canvases.
  const float gap = nav.ringGap * scale, width = nav.ringWidth * scale, edge = std::max(1.0f, scale * 1.5f);
  std::vector<UIMeshVertex> mesh;
  // The shadow shows by `edge` on both sides of the ring. With gap 4, width 3 and edge 1.5, the
  // ring covers 4 to 7 pixels outside the rectangle and the shadow 2.5 to 8.5.
  frame(mesh, gap + width + edge, width + 2.0f * edge, nav.ringShadowColor);
  frame(mesh, gap + width, width, nav.ringColor);
  UiPlacement identity;
  identity.valid = true;
  openBatch(out, {}, false, false, {});
  addQuads(out, mesh, identity, 1.0f, glm::vec4(1.0f), 1.0f);
}

void UIDrawListBuilder::build(UIDrawList& out) {
  out.clear();
  for (Canvas* canvas : Canvas::drawOrder()) {
    CanvasScope scope(canvas);
    const float scale = canvas->scaleFactor();
    for (const UiItem& item : collectUiItems(*canvas)) {
      const UiPlacement place = placementOf(*item.rect);
      if (!place.valid) continue;
      // Clips are scaled like the vertices, so both end up in the same pixel space.
      const Rect clipPx{item.clip.x * scale, item.clip.y * scale, item.clip.width * scale, item.clip.height * scale};
      if (item.caretOf) {
        const Rect r = item.caretOf->caretRect(scale);
        std::vector<UIMeshVertex> caret;
        uimesh::quad(caret, {r.x, r.y}, {r.xMax(), r.yMax()}, {0, 0}, {1, 1}, item.caretOf->caretColor);
        openBatch(out, {}, false, item.clipped, clipPx);
        addQuads(out, caret, place, scale, glm::vec4(1.0f), item.alpha);
        continue;
      }
      Graphic& g = *item.graphic;
      // All the fades are folded into one factor, so the tint is passed on below with alpha 1;
      // otherwise its alpha would count twice. Item and tint alphas of 0.5 give 0.25.
      const float alpha = item.alpha * g.rendererAlpha * g.tint.a;
      // Leaving here avoids asking for a mesh that would not show, such as the checkmark of a
      // toggle that is off.
      if (alpha <= 0.0f) continue;
      const auto& mesh = g.mesh(scale);
      if (mesh.empty()) continue;
      openBatch(out, g.texture(), g.additive, item.clipped, clipPx);
      addQuads(out, mesh, place, scale, {g.tint.r, g.tint.g, g.tint.b, 1.0f}, alpha);
    }
  }
  addFocusRing(out);
  // A batch opened for a graphic that produced nothing is dropped.
  std::erase_if(out.batches, [](const UIDrawBatch& b) { return b.indexCount == 0; });
}

}  // namespace eng
