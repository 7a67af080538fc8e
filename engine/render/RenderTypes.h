// RenderTypes: the plain values the game hands to a Renderer — handles, materials, cameras,
// lights, draw items, lines and UI quads. No GL or SDL here: the game includes only this.
//
// Conventions:
// - Handles are small integers; 0 is "none". A texture of 0 samples plain white.
// - Texture coordinates: (0, 0) is the image's top-left pixel (row 0 of eng::Image), v grows
//   down the image. A render target's texture is the other way up (GL's), which only matters
//   to the screen-space sampling of the lane reflection, done by the backend.
// - Screen pixels have the origin at the lower-left corner of the drawable, as the pointer does.
// - Layers are bit numbers 0..31 of a culling mask; a camera draws items whose bit is set.
#pragma once
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <span>

namespace eng {

using MeshId = std::uint32_t;
using TextureId = std::uint32_t;
using RenderTargetId = std::uint32_t;

// A rectangle in pixels, origin lower-left. A zero width or height means "the whole target".
struct PixelRect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  bool empty() const { return w <= 0 || h <= 0; }
  bool operator==(const PixelRect&) const = default;
};

enum class TextureFilter { Nearest, Linear };
enum class TextureWrap { Clamp, Repeat };

struct TextureParams {
  TextureFilter filter = TextureFilter::Linear;
  TextureWrap wrap = TextureWrap::Clamp;
  bool mipmaps = false;
  // With mipmaps: kept from the second level down, a quarter of the memory, for a surface never
  // seen close enough for its finest level to be sampled. The levels kept are the renderer's own
  // mipmaps of the full image, so they are texel for texel those of the whole chain.
  bool skipFinestLevel = false;
};

enum class ShaderKind {
  Lit,               // texture x colour x vertex colour, key light + ambient, specular gloss
  Unlit,             // texture x colour x vertex colour, no lighting
  UnlitTransparent,  // as Unlit, blended: particles, shadows, the touch trail
  LaneReflective,    // Lit wood with the mirrored scene ("_ReflectionTex") blended over it
};

enum class BlendMode { Opaque, Alpha, Premultiplied, Additive };
enum class CullMode { Back, Front, None };

struct Material {
  ShaderKind shader = ShaderKind::Lit;
  BlendMode blend = BlendMode::Opaque;
  glm::vec4 color{1.0f};
  TextureId mainTexture = 0;
  glm::vec2 textureScale{1.0f};
  glm::vec2 textureOffset{0.0f};
  float specular = 0.25f;  // strength of the key light's highlight
  float gloss = 0.5f;      // 0 broad highlight .. 1 tight highlight
  float environment = 0.0f;  // how much of the hall a polished surface mirrors (with pixel lights)
  // "_ReflectionTex": only LaneReflective materials read it.
  TextureId reflectionTexture = 0;
  float reflectionStrength = 0.35f;
  // Items sort by queue first; transparent materials always draw after opaque ones.
  int renderQueue = 0;
  CullMode cull = CullMode::Back;
  bool depthWrite = true;
  bool depthTest = true;

  bool transparent() const { return blend != BlendMode::Opaque; }
  bool hasReflectionTexture() const { return shader == ShaderKind::LaneReflective; }
};

// The culling-mask bit of a layer (layers outside 0..31 wrap).
inline std::uint32_t layerBit(int layer) { return 1u << (static_cast<unsigned>(layer) & 31u); }

// The size on screen, in pixels across a bounding sphere's radius, below which an item with a
// coarse mesh draws it. Kept small: at a dozen pixels a coarse lathe's facets still show.
inline constexpr float kCoarseBelowPixels = 8.0f;

struct DrawItem {
  MeshId mesh = 0;
  const Material* material = nullptr;
  glm::mat4 model{1.0f};
  int layer = 0;
  // When set, drawn instead in a mirrored view and wherever the item's bounding sphere is
  // less than kCoarseBelowPixels across its radius on the screen.
  MeshId coarseMesh = 0;
};

enum class ClearMode { Skybox, SolidColor, DepthOnly, Nothing };

// The gradient sky: colours above, at and below the horizon, and how fast they blend.
struct SkyGradient {
  glm::vec3 top{0.10f, 0.16f, 0.32f};
  glm::vec3 horizon{0.55f, 0.62f, 0.72f};
  glm::vec3 bottom{0.12f, 0.10f, 0.10f};
  float exponent = 0.6f;
};

struct CameraView {
  glm::mat4 view{1.0f};        // world to camera (camera looks down -z)
  glm::mat4 projection{1.0f};  // GL clip space, z in -1..1
  glm::vec3 position{0.0f};    // world position of the eye, for sorting and highlights
  ClearMode clear = ClearMode::Skybox;
  glm::vec4 background{0.0f, 0.0f, 0.0f, 1.0f};
  SkyGradient sky;
  std::uint32_t cullingMask = 0xFFFFFFFFu;
  PixelRect viewport;         // empty = the whole target
  RenderTargetId target = 0;  // 0 = the screen
  bool mirror = false;        // a reflection's view: items draw their coarseMesh where set
  // A reflection's view with a fade height above 0 writes, as the alpha of each opaque pixel,
  // how much of it the mirror shows: all on the mirror's plane (a unit normal and its
  // distance, in the world), none from the fade height above it, none where nothing is drawn.
  glm::vec4 mirrorPlane{0.0f};
  float mirrorFadeHeight = 0.0f;
};

struct Lighting {
  glm::vec3 keyDirection{0.3f, -1.0f, 0.4f};  // the way the key light travels
  glm::vec3 keyColor{1.0f};
  glm::vec3 ambient{0.35f};
  // 0 = no per-pixel light: the key light is applied per vertex and highlights vanish.
  int pixelLightCount = 1;
  // The hall round the scene as a polished surface mirrors it: above, around and below.
  SkyGradient hall;
};

// One line renderer: a polyline drawn as camera-facing quads, or, with a facing, as a strip
// lying across that normal (a streak on the floor).
struct Polyline {
  std::span<const glm::vec3> points;
  float width = 0.1f;
  glm::vec4 color{1.0f};
  glm::vec3 facing{0.0f};
};

// A UI vertex in pixels of the UI frame (origin lower-left); colour is 8-bit RGBA.
struct UIVertex {
  glm::vec2 position{0.0f};
  glm::vec2 uv{0.0f};
  std::uint8_t color[4] = {255, 255, 255, 255};
};

// Additive glows (the UI's "additive" graphics) add their colour times their alpha.
enum class UIAlpha { Straight, Premultiplied, Additive };

// A run of quads (4 vertices each: lower-left, lower-right, upper-right, upper-left) that
// share a texture, an alpha mode and a scissor rectangle; one draw call each.
struct UIBatch {
  TextureId texture = 0;
  std::uint32_t firstQuad = 0;
  std::uint32_t quadCount = 0;
  UIAlpha alpha = UIAlpha::Straight;
  PixelRect scissor;  // empty = no clipping
};

// Where the UI goes: a rectangle of the screen or of a render target; vertex positions are
// relative to its lower-left corner.
struct UIFrame {
  PixelRect viewport;
  RenderTargetId target = 0;
};

// What the last frame cost (reset by beginFrame) and what the device holds.
struct RenderStats {
  int drawCalls = 0;
  int triangles = 0;
  int views = 0;
  int itemsDrawn = 0;
  int itemsCulled = 0;  // rejected by a camera's culling mask
  int itemsOutsideView = 0;  // bounds wholly outside a view's clip volume, never sent
  int liveMeshes = 0;
  int liveTextures = 0;
  int liveRenderTargets = 0;
  // Every object or storage the backend ever created (buffers, textures, framebuffers,
  // growth of streaming buffers). Steady frames must leave it unchanged.
  std::uint64_t deviceAllocations = 0;
};

}  // namespace eng
