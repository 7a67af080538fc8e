// UIDrawList: turning the canvases' graphics into batched quads in viewport pixels.
#include "engine/ui/UIDrawList.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiTree.h"

namespace eng {

// Flattens the UI into one vertex list, one index list and a list of batches. build walks the
// canvases in draw order and, for each visible item, continues or opens a batch and appends its
// quads. openBatch must run before addQuads, which adds to the index count of the last batch.
void UIDrawList::clear() {
  vertices.clear();
  indices.clear();
  batches.clear();
}

void UIDrawListBuilder::openBatch(UIDrawList& out, const UiTexture& tex, bool additive, bool clipped,
                                  const Rect& clip) {
  if (!out.batches.empty()) {
    // Only the last batch is tried, because joining an earlier one would draw the item beneath
    // whatever came between. Clip rectangles are compared only when both are clipped.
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
  b.firstIndex = static_cast<std::uint32_t>(out.indices.size());
  out.batches.push_back(std::move(b));
}

void UIDrawListBuilder::addQuads(UIDrawList& out, const std::vector<UIMeshVertex>& mesh, const UiPlacement& place,
                                 float scale, const glm::vec4& tint, float alpha) {
  for (size_t q = 0; q + 3 < mesh.size(); q += 4) {
    const auto base = static_cast<std::uint32_t>(out.vertices.size());
    for (size_t k = 0; k < 4; ++k) {
      const UIMeshVertex& v = mesh[q + k];
      glm::vec4 c = v.color * tint;
      c.a *= alpha;
      out.vertices.push_back({place.apply(v.position) * scale, v.uv, c});
    }
    // Indices count from the quad's first vertex: with base 8 they are 8, 9, 10 and 8, 10, 11.
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) out.indices.push_back(base + i);
    out.batches.back().indexCount += 6;
  }
}

void UIDrawListBuilder::build(UIDrawList& out) {
  out.clear();
  for (Canvas* canvas : Canvas::drawOrder()) {
    CanvasScope scope(canvas);
    const float scale = canvas->scaleFactor();
    for (const UiItem& item : collectUiItems(*canvas)) {
      const UiPlacement place = placementOf(*item.rect);
      if (!place.valid) continue;
      // Scaled like the vertices, so clip and positions share the same pixels.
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
      const float alpha = item.alpha * g.rendererAlpha * g.tint.a;
      // Skipped before mesh() is asked for, so an invisible graphic costs no mesh here.
      if (alpha <= 0.0f) continue;
      const auto& mesh = g.mesh(scale);
      if (mesh.empty()) continue;
      openBatch(out, g.texture(), g.additive, item.clipped, clipPx);
      // The tint's alpha is already in alpha, so 1 is passed here; otherwise a tint of 0.5 would
      // count twice and give 0.25.
      addQuads(out, mesh, place, scale, {g.tint.r, g.tint.g, g.tint.b, 1.0f}, alpha);
    }
  }
  // A batch opened for a graphic that produced nothing is dropped.
  std::erase_if(out.batches, [](const UIDrawBatch& b) { return b.indexCount == 0; });
}

}  // namespace eng
