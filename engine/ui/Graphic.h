// Graphic: the base of everything the UI draws (images, raw images, labels). A graphic makes
// its mesh as quads in its own rectangle's local units; every IMeshModifier component on the
// same object (a gradient, say) then gets the vertices, each time the mesh is rebuilt. The
// draw list places the mesh on screen and multiplies in the tint and the fade groups' alpha.
//
// Scene settings of every graphic: "color" ([r, g, b, a] 0..1 or "#RRGGBBAA"),
// "raycastTarget" (takes pointer hits), "maskable" (clipped by a RectMask2D above),
// "additive" (drawn with additive blending).
#pragma once
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "engine/scene/RectTransform.h"
#include "engine/ui/UIBehaviour.h"

namespace eng {

class GlyphAtlas;

// One vertex of a UI mesh: position in the element's local units, texture coordinates in
// image orientation (v = 0 on the texture's top row), colour 0..1. Quads are four vertices:
// lower-left, lower-right, upper-right, upper-left.
struct UIMeshVertex {
  glm::vec2 position{0.0f};
  glm::vec2 uv{0.0f};
  glm::vec4 color{1.0f};
};

class IMeshModifier {
 public:
  virtual ~IMeshModifier() = default;
  // May change the vertices' values, or add or drop whole quads (four vertices each).
  virtual void ModifyMesh(std::vector<UIMeshVertex>& vertices) = 0;
};

// What a graphic samples: plain white, a named sprite the renderer resolves, a font's
// glyph atlas, or a texture handed over at run time (downloaded pictures, render targets).
struct UiTexture {
  enum class Kind { White, Sprite, Glyphs, Raw };
  Kind kind = Kind::White;
  std::string name;                  // Sprite (and a named Raw texture)
  const GlyphAtlas* atlas = nullptr;  // Glyphs
  std::int64_t rawId = 0;            // Raw
  bool operator==(const UiTexture&) const = default;
};

class Graphic : public UIBehaviour {
 public:
  glm::vec4 color{1.0f};
  bool raycastTarget = true;
  bool maskable = true;
  bool additive = false;
  // Set by the toolkit, multiplied into the colour when drawn: the colour-tint transition of
  // a control, and the fade of a toggle's checkmark.
  glm::vec4 tint{1.0f};
  float rendererAlpha = 1.0f;

  void configure(const nlohmann::json& j) override;

  virtual UiTexture texture() const { return {}; }
  // The mesh with the modifiers applied. `canvasScale` (canvas units to pixels) lets text
  // rasterise at its on-screen size.
  const std::vector<UIMeshVertex>& mesh(float canvasScale = 1.0f);
  // How many times the mesh was rebuilt.
  std::uint64_t meshRevision() const { return revision_; }
  // Whether a point of the local rectangle takes a pointer hit.
  virtual bool hitLocal(glm::vec2 local) const;

 protected:
  virtual void populateMesh(std::vector<UIMeshVertex>& out, float canvasScale) = 0;

 private:
  std::vector<UIMeshVertex> mesh_;
  std::uint64_t revision_ = 0;
};

namespace uimesh {
// An axis-aligned quad; uvLow is sampled at the lower-left corner, uvHigh at the upper-right.
void quad(std::vector<UIMeshVertex>& out, glm::vec2 min, glm::vec2 max, glm::vec2 uvLow, glm::vec2 uvHigh,
          const glm::vec4& color);
// Any four corners in the order lower-left, lower-right, upper-right, upper-left.
void quad(std::vector<UIMeshVertex>& out, const glm::vec2 (&p)[4], const glm::vec2 (&uv)[4], const glm::vec4& color);
}  // namespace uimesh

}  // namespace eng
