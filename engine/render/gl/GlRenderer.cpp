// GlRenderer: camera views, lines, particles and the UI pass on OpenGL 3.3 core.
#include "engine/render/gl/GlRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/CameraMath.h"
#include "engine/render/DynamicGeometry.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/gl/GlResources.h"
#include "engine/render/gl/GlShaders.h"
#include "engine/render/gl/RasteriserThreads.h"

namespace eng {
namespace {

using gl::GlMesh;

// Unit directions in rings from straight down to straight up, one ring on the horizon so
// the gradient's kink there is exact.
MeshData skyDome() {
  constexpr int kRings = 16, kSegments = 24;
  MeshData m;
  for (int r = 0; r <= kRings; ++r) {
    const float lat = glm::pi<float>() * (static_cast<float>(r) / kRings - 0.5f);
    for (int s = 0; s <= kSegments; ++s) {
      const float lon = glm::two_pi<float>() * s / kSegments;
      Vertex v;
      v.position = {std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon)};
      m.vertices.push_back(v);
    }
  }
  for (int r = 0; r < kRings; ++r) {
    for (int s = 0; s < kSegments; ++s) {
      const auto a = static_cast<std::uint32_t>(r * (kSegments + 1) + s);
      const auto b = a + 1, c = a + kSegments + 1, d = c + 1;
      m.indices.insert(m.indices.end(), {a, c, b, b, c, d});
    }
  }
  return m;
}

// Pixels across a sphere's radius `depth` in front of the camera, in the bound viewport of
// `height` pixels: the projection's vertical scale, divided by the depth in a perspective.
float onScreenRadius(const CameraView& camera, float radius, float depth, int height) {
  const bool perspective = camera.projection[3][3] == 0.0f;
  const float perDepth = perspective ? std::max(depth, 1e-4f) : 1.0f;
  return radius * camera.projection[1][1] * 0.5f * static_cast<float>(height) / perDepth;
}

// The state the last draw left, so unchanged settings are not sent again.
struct StateCache {
  int blend = -1;  // BlendMode or UIAlpha + 10
  int cull = -1;
  int depthTest = -1;
  int depthWrite = -1;
  GLuint program = 0;
  GLuint texture = 0;
  GLuint reflection = 0;
};

struct SortEntry {
  const DrawItem* item;
  const GlMesh* mesh;
  float depth;  // distance along the camera's view axis
};

class GlRenderer final : public Renderer {
 public:
  bool init(int viewSamples);
  ~GlRenderer() override;

  MeshId createMesh(const MeshData& mesh) override { return res_.createMesh(mesh); }
  void updateMesh(MeshId id, const MeshData& mesh) override { res_.updateMesh(id, mesh); }
  void destroyMesh(MeshId id) override { res_.destroyMesh(id); }
  TextureId createTexture(const Image& image, const TextureParams& params) override {
    forgetTextureBindings();
    return res_.createTexture(image, params);
  }
  void updateTexture(TextureId id, const Image& image) override {
    forgetTextureBindings();
    res_.updateTexture(id, image);
  }
  void destroyTexture(TextureId id) override {
    forgetTextureBindings();
    res_.destroyTexture(id);
  }
  TextureId createCoverageTexture(const CoverageImage& image) override {
    forgetTextureBindings();
    return res_.createCoverageTexture(image);
  }
  void updateCoverageTexture(TextureId id, const CoverageImage& image) override {
    forgetTextureBindings();
    res_.updateCoverageTexture(id, image);
  }
  RenderTargetId createRenderTarget(int w, int h, bool depth16, int samples = 1) override {
    forgetTextureBindings();
    return res_.createRenderTarget(w, h, depth16, samples);
  }
  TextureId renderTargetTexture(RenderTargetId id) const override {
    const gl::GlTarget* t = res_.target(id);
    return t ? t->color : 0;
  }
  void destroyRenderTarget(RenderTargetId id) override;
  void blitToScreen(RenderTargetId source, const PixelRect& dest) override;
  bool softwareRasteriser() const override { return software_; }
  int viewSamples() const override { return viewSamples_; }
  bool screenHasDepth() const override { return screenDepth_; }

  void beginFrame(int drawableWidth, int drawableHeight) override;
  void renderView(const CameraView& camera, std::span<const DrawItem> items,
                  const Lighting& lighting, bool invertCulling) override;
  void drawLines(const CameraView& camera, std::span<const Polyline> lines,
                 const Material& material) override;
  void drawParticles(const CameraView& camera, const ParticleSystem& particles,
                     const Material& material) override;
  void drawUI(const UIFrame& frame, std::span<const UIVertex> vertices,
              std::span<const UIBatch> batches) override;
  void readPixelsInto(Image& out) override;
  void copyFrameOut(std::vector<std::uint8_t>& out) override;
  RenderStats stats() const override;

 private:
  // Binds the camera's target and viewport; false when the target is unknown.
  bool bindTarget(RenderTargetId target, const PixelRect& viewport);
  void clear(const CameraView& camera);
  void drawSky(const CameraView& camera);
  void setBlend(int mode);
  void setCull(CullMode mode);
  void setDepth(bool test, bool write);
  void useProgram(GLuint id);
  void bindTexture(GLint unit, GLuint name, GLuint& cached);
  // The GL name of a texture about to be read; a multisampled target's colour is resolved first.
  GLuint sampled(TextureId id);
  void resolve(gl::GlTarget& target);
  // Without a highlight or the hall mirrored, all a pixel would add to a lit surface is the key
  // light's diffuse term, which per vertex is exact on a flat face under a directional light.
  bool litPerVertex(const Material& m) const {
    return m.shader == ShaderKind::Lit && !(pixelLit_ && (m.specular > 0.0f || m.environment > 0.0f));
  }
  // `flat`: the material's texture has one colour, and the program need not read it.
  const gl::MeshProgram& programFor(const Material& m, bool flat) const;
  void setViewUniforms(const gl::MeshProgram& p, const CameraView& camera, const Lighting& light);
  // `tint` multiplies the material's colour: a flat texture's colour.
  void setMaterialUniforms(const gl::MeshProgram& p, const Material& m, glm::vec4 tint = glm::vec4(1.0f));
  void drawItem(const SortEntry& e, const CameraView& camera);
  // In a fading mirror's view, what blends over the opaque pixels leaves their alpha alone.
  void maskFadeAlpha(const CameraView& camera, bool mask);
  void drawStream(const CameraView& camera, const Material& material);
  void ensureQuadIndices(std::size_t quads);
  // Uploads whole quads and readies the program (the UI's or the blit's) and its depth and
  // cull state for the bound target's viewport; blending and textures are the caller's.
  void prepareUiQuads(std::span<const UIVertex> vertices, const gl::UIProgram& program);
  void forgetTextureBindings();

  gl::Resources res_;
  gl::Programs programs_;
  StateCache state_;
  RenderStats frame_;
  int drawableW_ = 0, drawableH_ = 0;
  PixelRect viewport_;                // of the view being drawn
  bool software_ = false;             // llvmpipe, softpipe and the like
  int viewSamples_ = 1;
  bool screenDepth_ = true;
  GLuint boundFbo_ = 0;               // the framebuffer draws go to
  bool pixelLit_ = true;              // the view being drawn has a pixel light
  bool fading_ = false;               // the view being drawn is a fading mirror's
  GLuint nearestSampler_ = 0;         // for whole-number blits to the screen
  TextureId currentTargetColor_ = 0;  // colour texture being rendered into, never sampled
  MeshId skyDome_ = 0;
  GLuint streamVao_ = 0, uiVao_ = 0;
  gl::StreamBuffer streamVertices_, uiVertices_, quadIndices_;
  std::size_t quadIndexCount_ = 0;  // quads the index buffer covers
  // Reused every frame so steady frames allocate nothing.
  std::vector<SortEntry> opaque_, transparent_;
  std::vector<Vertex> streamScratch_;
  std::vector<std::uint32_t> indexScratch_;
};

bool GlRenderer::init(int viewSamples) {
  if (epoxy_gl_version() < 33) {
    log::error("GlRenderer: OpenGL 3.3 is needed, the context offers " +
               std::to_string(epoxy_gl_version() / 10) + "." +
               std::to_string(epoxy_gl_version() % 10));
    return false;
  }
  if (!gl::buildPrograms(programs_)) return false;
  res_.createWhiteTexture();
  skyDome_ = res_.createMesh(skyDome());
  glGenVertexArrays(1, &streamVao_);
  glGenVertexArrays(1, &uiVao_);
  res_.countAllocation();
  res_.countAllocation();
  res_.createStream(streamVertices_, GL_ARRAY_BUFFER);
  res_.createStream(uiVertices_, GL_ARRAY_BUFFER);
  res_.createStream(quadIndices_, GL_ELEMENT_ARRAY_BUFFER);

  glBindVertexArray(streamVao_);
  glBindBuffer(GL_ARRAY_BUFFER, streamVertices_.id);
  gl::setMeshVertexLayout();
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndices_.id);

  glBindVertexArray(uiVao_);
  glBindBuffer(GL_ARRAY_BUFFER, uiVertices_.id);
  const auto stride = static_cast<GLsizei>(sizeof(UIVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(UIVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(UIVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<void*>(offsetof(UIVertex, color)));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndices_.id);
  glBindVertexArray(0);
  ensureQuadIndices(1024);

  const GLenum err = glGetError();
  if (err != GL_NO_ERROR) {
    log::error("GlRenderer: GL error " + std::to_string(err) + " while starting");
    return false;
  }
  glGenSamplers(1, &nearestSampler_);
  glSamplerParameteri(nearestSampler_, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glSamplerParameteri(nearestSampler_, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glSamplerParameteri(nearestSampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glSamplerParameteri(nearestSampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  const std::string device = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  software_ = device.find("llvmpipe") != std::string::npos || device.find("softpipe") != std::string::npos ||
              device.find("swrast") != std::string::npos || device.find("Software") != std::string::npos;
  if (software_) gl::keepRasteriserThreadsApart();
  GLint depthType = GL_NONE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &depthType);
  screenDepth_ = depthType != GL_NONE;
  GLint maxSamples = 1;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  viewSamples_ = std::clamp(viewSamples >= 1 ? viewSamples : software_ ? kSoftwareViewSamples : kHardwareViewSamples,
                            1, std::max(1, int(maxSamples)));
  log::info("GlRenderer: " + device + ", GL " + reinterpret_cast<const char*>(glGetString(GL_VERSION)) +
            (viewSamples_ > 1 ? ", " + std::to_string(viewSamples_) + "x multisampled views" : ""));
  return true;
}

GlRenderer::~GlRenderer() {
  gl::destroyPrograms(programs_);
  for (GLuint* vao : {&streamVao_, &uiVao_})
    if (*vao) glDeleteVertexArrays(1, vao);
  res_.destroyStream(streamVertices_);
  res_.destroyStream(uiVertices_);
  res_.destroyStream(quadIndices_);
  if (nearestSampler_) glDeleteSamplers(1, &nearestSampler_);
}

void GlRenderer::forgetTextureBindings() {
  // Resource calls bind textures behind the cache's back, on unit 0.
  glActiveTexture(GL_TEXTURE0);
  state_.texture = state_.reflection = 0;
}

void GlRenderer::destroyRenderTarget(RenderTargetId id) {
  forgetTextureBindings();
  res_.destroyRenderTarget(id);
}

void GlRenderer::prepareUiQuads(std::span<const UIVertex> vertices, const gl::UIProgram& program) {
  const std::size_t quads = vertices.size() / 4;
  ensureQuadIndices(quads);
  glBindVertexArray(uiVao_);
  res_.upload(uiVertices_, vertices.data(), static_cast<GLsizeiptr>(quads * 4 * sizeof(UIVertex)));
  useProgram(program.id);
  glUniform2f(program.viewportSize, static_cast<float>(viewport_.w), static_cast<float>(viewport_.h));
  setDepth(false, false);
  setCull(CullMode::None);
}

void GlRenderer::blitToScreen(RenderTargetId source, const PixelRect& dest) {
  gl::GlTarget* t = res_.target(source);
  if (!t) {
    log::error("GlRenderer: blit from unknown render target " + std::to_string(source));
    return;
  }
  if (t->msFbo && t->width == dest.w && t->height == dest.h) {
    // Same size: the resolve itself lands on the screen.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, t->msFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, t->width, t->height, dest.x, dest.y, dest.x + dest.w, dest.y + dest.h,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, boundFbo_);
    ++frame_.drawCalls;
    return;
  }
  // One opaque textured quad: llvmpipe's scaled glBlitFramebuffer takes a slow path that
  // cost as much as the whole scene.
  const GLuint color = sampled(t->color);
  if (!bindTarget(0, dest)) return;
  const float w = static_cast<float>(dest.w), h = static_cast<float>(dest.h);
  const std::array<UIVertex, 4> quad{UIVertex{{0.0f, 0.0f}, {0.0f, 0.0f}}, UIVertex{{w, 0.0f}, {1.0f, 0.0f}},
                                     UIVertex{{w, h}, {1.0f, 1.0f}}, UIVertex{{0.0f, h}, {0.0f, 1.0f}}};
  prepareUiQuads(quad, programs_.blit);
  setBlend(static_cast<int>(BlendMode::Opaque));
  bindTexture(gl::kMainTexUnit, color, state_.texture);
  glDisable(GL_SCISSOR_TEST);
  // A whole-number enlargement needs no filtering: each texel becomes a square of pixels,
  // as sharp and cheaper to draw.
  const bool whole = dest.w % t->width == 0 && dest.h % t->height == 0 && dest.w / t->width == dest.h / t->height;
  if (whole) glBindSampler(gl::kMainTexUnit, nearestSampler_);
  glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
  if (whole) glBindSampler(gl::kMainTexUnit, 0);
  ++frame_.drawCalls;
  frame_.triangles += 2;
}

GLuint GlRenderer::sampled(TextureId id) {
  if (gl::GlTarget* t = res_.ownerOf(id); t && t->unresolved) resolve(*t);
  return res_.textureName(id);
}

void GlRenderer::resolve(gl::GlTarget& t) {
  // Blits obey the scissor, which a UI batch may have left on.
  const bool scissor = glIsEnabled(GL_SCISSOR_TEST);
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, t.msFbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, t.fbo);
  glBlitFramebuffer(0, 0, t.width, t.height, 0, 0, t.width, t.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, boundFbo_);
  if (scissor) glEnable(GL_SCISSOR_TEST);
  t.unresolved = false;
}

void GlRenderer::ensureQuadIndices(std::size_t quads) {
  if (quads <= quadIndexCount_) return;
  std::size_t n = std::max<std::size_t>(quadIndexCount_, 1024);
  while (n < quads) n *= 2;
  indexScratch_.resize(n * 6);
  for (std::uint32_t q = 0; q < n; ++q) {
    const std::uint32_t b = q * 4;
    const std::uint32_t tri[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
    std::copy(tri, tri + 6, indexScratch_.begin() + q * 6);
  }
  // The element binding is VAO state: bind one that owns this buffer before uploading.
  glBindVertexArray(streamVao_);
  res_.upload(quadIndices_, indexScratch_.data(),
              static_cast<GLsizeiptr>(indexScratch_.size() * sizeof(std::uint32_t)));
  glBindVertexArray(0);
  quadIndexCount_ = n;
}

void GlRenderer::beginFrame(int w, int h) {
  frame_ = {};
  drawableW_ = std::max(w, 1);
  drawableH_ = std::max(h, 1);
  // Something slipped past last frame: say so once, not every draw.
  if (const GLenum err = glGetError(); err != GL_NO_ERROR) {
    log::error("GlRenderer: GL error " + std::to_string(err) + " in the last frame");
    while (glGetError() != GL_NO_ERROR) {
    }
  }
  state_ = {};
}

bool GlRenderer::bindTarget(RenderTargetId target, const PixelRect& viewport) {
  int w = drawableW_, h = drawableH_;
  GLuint fbo = 0;
  currentTargetColor_ = 0;
  if (target != 0) {
    gl::GlTarget* t = res_.target(target);
    if (!t) {
      log::error("GlRenderer: drawing into unknown render target " + std::to_string(target));
      return false;
    }
    fbo = t->drawFbo();
    t->unresolved = t->msFbo != 0;
    w = t->width;
    h = t->height;
    currentTargetColor_ = t->color;
  }
  boundFbo_ = fbo;
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  const PixelRect r = viewport.empty() ? PixelRect{0, 0, w, h} : viewport;
  viewport_ = r;
  glViewport(r.x, r.y, r.w, r.h);
  glScissor(r.x, r.y, r.w, r.h);
  return true;
}

void GlRenderer::setBlend(int mode) {
  if (state_.blend == mode) return;
  state_.blend = mode;
  if (mode == static_cast<int>(BlendMode::Opaque)) {
    glDisable(GL_BLEND);
    return;
  }
  glEnable(GL_BLEND);
  switch (mode) {
    case static_cast<int>(BlendMode::Additive):
      glBlendFunc(GL_SRC_ALPHA, GL_ONE);
      break;
    case static_cast<int>(BlendMode::Premultiplied):
      glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      break;
    default:
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      break;
  }
}

void GlRenderer::setCull(CullMode mode) {
  const int m = static_cast<int>(mode);
  if (state_.cull == m) return;
  state_.cull = m;
  if (mode == CullMode::None) {
    glDisable(GL_CULL_FACE);
    return;
  }
  glEnable(GL_CULL_FACE);
  glCullFace(mode == CullMode::Back ? GL_BACK : GL_FRONT);
}

void GlRenderer::setDepth(bool test, bool write) {
  if (state_.depthTest != static_cast<int>(test)) {
    state_.depthTest = test;
    test ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
  }
  if (state_.depthWrite != static_cast<int>(write)) {
    state_.depthWrite = write;
    glDepthMask(write ? GL_TRUE : GL_FALSE);
  }
}

void GlRenderer::useProgram(GLuint id) {
  if (state_.program == id) return;
  state_.program = id;
  glUseProgram(id);
}

void GlRenderer::bindTexture(GLint unit, GLuint name, GLuint& cached) {
  if (cached == name) return;
  cached = name;
  glActiveTexture(GL_TEXTURE0 + unit);
  glBindTexture(GL_TEXTURE_2D, name);
}

const gl::MeshProgram& GlRenderer::programFor(const Material& m, bool flat) const {
  // A fading mirror's image is small and soft: everything in it is lit per vertex.
  if (fading_) return flat ? programs_.unlitFlatFade : programs_.unlitFade;
  switch (m.shader) {
    case ShaderKind::Lit:
      if (!litPerVertex(m)) return flat ? programs_.litFlat : programs_.lit;
      return flat ? programs_.unlitFlat : programs_.unlit;
    case ShaderKind::LaneReflective:
      return programs_.reflective;
    default:
      return flat ? programs_.unlitFlat : programs_.unlit;
  }
}

void GlRenderer::clear(const CameraView& camera) {
  glEnable(GL_SCISSOR_TEST);  // glClear ignores the viewport; the scissor keeps it inside
  setDepth(true, true);       // depth writes must be on for the depth clear to happen
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  switch (camera.clear) {
    case ClearMode::Skybox:
      // The sky itself is drawn after the opaque items. Clearing colour as well costs nothing
      // and spares a tiled rasteriser from loading the old pixels.
      glClearColor(camera.sky.horizon.r, camera.sky.horizon.g, camera.sky.horizon.b,
                   camera.mirrorFadeHeight > 0.0f ? 0.0f : 1.0f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    case ClearMode::SolidColor:
      glClearColor(camera.background.r, camera.background.g, camera.background.b,
                   camera.mirrorFadeHeight > 0.0f ? 0.0f : camera.background.a);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    case ClearMode::DepthOnly:
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case ClearMode::Nothing:
      break;
  }
  glDisable(GL_SCISSOR_TEST);
}

void GlRenderer::drawSky(const CameraView& camera) {
  // At the far plane behind everything opaque: only pixels left empty are shaded.
  const gl::SkyProgram& p = programs_.sky;
  useProgram(p.id);
  setDepth(true, false);
  glDepthFunc(GL_LEQUAL);
  setBlend(static_cast<int>(BlendMode::Opaque));
  setCull(CullMode::None);
  const glm::mat3 rot(camera.view);
  glUniformMatrix4fv(p.projection, 1, GL_FALSE, glm::value_ptr(camera.projection));
  glUniformMatrix3fv(p.viewRot, 1, GL_FALSE, glm::value_ptr(rot));
  glUniform3fv(p.top, 1, glm::value_ptr(camera.sky.top));
  glUniform3fv(p.horizon, 1, glm::value_ptr(camera.sky.horizon));
  glUniform3fv(p.bottom, 1, glm::value_ptr(camera.sky.bottom));
  glUniform1f(p.exponent, std::max(camera.sky.exponent, 0.01f));
  const GlMesh* dome = res_.mesh(skyDome_);
  glBindVertexArray(dome->vao);
  glDrawElements(GL_TRIANGLES, dome->indexCount, GL_UNSIGNED_INT, nullptr);
  glDepthFunc(GL_LESS);
  ++frame_.drawCalls;
  frame_.triangles += dome->indexCount / 3;
}

void GlRenderer::setViewUniforms(const gl::MeshProgram& p, const CameraView& camera,
                                 const Lighting& light) {
  const glm::mat4 viewProj = camera.projection * camera.view;
  glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
  glUniform3fv(p.cameraPos, 1, glm::value_ptr(camera.position));
  const glm::vec3 dir = glm::length(light.keyDirection) > 1e-6f
                            ? glm::normalize(light.keyDirection)
                            : glm::vec3(0.0f, -1.0f, 0.0f);
  glUniform3fv(p.keyDir, 1, glm::value_ptr(dir));
  glUniform3fv(p.keyColor, 1, glm::value_ptr(light.keyColor));
  glUniform3fv(p.ambient, 1, glm::value_ptr(light.ambient));
  glUniform1i(p.pixelLights, light.pixelLightCount);
  if (p.fadeHeight >= 0) {
    glUniform4fv(p.mirrorPlane, 1, glm::value_ptr(camera.mirrorPlane));
    glUniform1f(p.fadeHeight, 0.0f);
  }
  if (p.environment >= 0) {
    glUniform3fv(p.hallTop, 1, glm::value_ptr(light.hall.top));
    glUniform3fv(p.hallHorizon, 1, glm::value_ptr(light.hall.horizon));
    glUniform3fv(p.hallBottom, 1, glm::value_ptr(light.hall.bottom));
  }
  if (p.viewport >= 0)
    glUniform4f(p.viewport, static_cast<float>(viewport_.x), static_cast<float>(viewport_.y),
                static_cast<float>(viewport_.w), static_cast<float>(viewport_.h));
}

void GlRenderer::setMaterialUniforms(const gl::MeshProgram& p, const Material& m, glm::vec4 tint) {
  const glm::vec4 color = m.color * tint;
  glUniform4fv(p.color, 1, glm::value_ptr(color));
  glUniform1i(p.vertexLit, litPerVertex(m) ? 1 : 0);
  glUniform4f(p.uvTransform, m.textureScale.x, m.textureScale.y, m.textureOffset.x,
              m.textureOffset.y);
  glUniform1f(p.specular, m.specular);
  glUniform1f(p.shininess, 4.0f + 124.0f * std::clamp(m.gloss, 0.0f, 1.0f));
  if (p.environment >= 0) glUniform1f(p.environment, m.environment);
  bindTexture(gl::kMainTexUnit, sampled(m.mainTexture), state_.texture);
  if (p.reflectionTex < 0) return;
  // A surface is never sampled while its own reflection is being drawn into.
  const bool usable = m.reflectionTexture != 0 && m.reflectionTexture != currentTargetColor_;
  bindTexture(gl::kReflectionTexUnit,
              usable ? sampled(m.reflectionTexture) : res_.whiteTexture(),
              state_.reflection);
  glUniform1f(p.reflectionStrength, usable ? m.reflectionStrength : 0.0f);
}

void GlRenderer::maskFadeAlpha(const CameraView& camera, bool mask) {
  if (camera.mirrorFadeHeight > 0.0f) glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, mask ? GL_FALSE : GL_TRUE);
}

void GlRenderer::drawItem(const SortEntry& e, const CameraView& camera) {
  const Material& m = *e.item->material;
  // A texture of one colour (the white of plain painted parts) is a colour, not a read a
  // pixel: on a software rasteriser each read is paid for every pixel covered.
  const std::optional<glm::vec4> flat =
      m.shader == ShaderKind::LaneReflective ? std::nullopt : res_.flatColour(m.mainTexture);
  const gl::MeshProgram& p = programFor(m, flat.has_value());
  useProgram(p.id);
  setBlend(static_cast<int>(m.blend));
  setCull(m.cull);
  setDepth(m.depthTest, m.depthWrite);
  setMaterialUniforms(p, m, flat.value_or(glm::vec4(1.0f)));
  if (p.fadeHeight >= 0) glUniform1f(p.fadeHeight, m.transparent() ? 0.0f : camera.mirrorFadeHeight);
  glUniformMatrix4fv(p.model, 1, GL_FALSE, glm::value_ptr(e.item->model));
  const glm::mat3 normalMat = glm::transpose(glm::inverse(glm::mat3(e.item->model)));
  glUniformMatrix3fv(p.normalMat, 1, GL_FALSE, glm::value_ptr(normalMat));
  glBindVertexArray(e.mesh->vao);
  glDrawElements(GL_TRIANGLES, e.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
  ++frame_.drawCalls;
  frame_.triangles += e.mesh->indexCount / 3;
}

void GlRenderer::renderView(const CameraView& camera, std::span<const DrawItem> items,
                            const Lighting& lighting, bool invertCulling) {
  if (!bindTarget(camera.target, camera.viewport)) return;
  ++frame_.views;
  clear(camera);

  opaque_.clear();
  transparent_.clear();
  const glm::mat4 viewProj = camera.projection * camera.view;
  for (const auto& item : items) {
    if (!(camera.cullingMask & layerBit(item.layer)) || !item.material) {
      ++frame_.itemsCulled;
      continue;
    }
    // A mirror's image is small and blurred: a coarser mesh looks the same there.
    const GlMesh* coarse = item.coarseMesh ? res_.mesh(item.coarseMesh) : nullptr;
    const GlMesh* mesh = camera.mirror && coarse ? coarse : res_.mesh(item.mesh);
    if (!mesh || mesh->indexCount == 0) continue;
    // On a software rasteriser every vertex costs, seen or not: what cannot be on screen
    // (or, in the mirror, lies below the lane's clip plane) is not sent at all. The box
    // catches the flat and long things a sphere round them cannot: the lane, the gutters and
    // the contact shadows under the mirror's plane.
    const glm::vec3 world = glm::vec3(item.model * glm::vec4(mesh->center, 1.0f));
    const glm::mat3 basis(item.model);
    const float scale = std::sqrt(std::max({glm::dot(basis[0], basis[0]), glm::dot(basis[1], basis[1]),
                                            glm::dot(basis[2], basis[2])}));
    if (!cam::sphereInClipVolume(viewProj, world, mesh->radius * scale) ||
        !cam::boxInClipVolume(viewProj, item.model, mesh->center, mesh->halfExtent)) {
      ++frame_.itemsOutsideView;
      continue;
    }
    const glm::vec4 eye = camera.view * glm::vec4(world, 1.0f);
    // So does one a few pixels across on the screen, where every triangle still costs.
    if (coarse && mesh != coarse && onScreenRadius(camera, mesh->radius * scale, -eye.z, viewport_.h) < kCoarseBelowPixels)
      mesh = coarse;
    (item.material->transparent() ? transparent_ : opaque_).push_back({&item, mesh, -eye.z});
  }
  // Ties keep the caller's order, so equal items never swap from one frame to the next.
  const auto byQueueThen = [](bool nearFirst) {
    return [nearFirst](const SortEntry& a, const SortEntry& b) {
      const int qa = a.item->material->renderQueue, qb = b.item->material->renderQueue;
      if (qa != qb) return qa < qb;
      if (a.depth != b.depth) return nearFirst ? a.depth < b.depth : a.depth > b.depth;
      return a.item < b.item;
    };
  };
  std::sort(opaque_.begin(), opaque_.end(), byQueueThen(true));
  std::sort(transparent_.begin(), transparent_.end(), byQueueThen(false));

  glFrontFace(invertCulling ? GL_CW : GL_CCW);
  // Each program gets this view's camera and lights once, before its first item.
  fading_ = camera.mirrorFadeHeight > 0.0f;
  pixelLit_ = lighting.pixelLightCount > 0 && !fading_;
  for (const gl::MeshProgram* p : {&programs_.lit, &programs_.reflective, &programs_.unlit, &programs_.litFlat,
                                   &programs_.unlitFlat, &programs_.unlitFade, &programs_.unlitFlatFade}) {
    useProgram(p->id);
    setViewUniforms(*p, camera, lighting);
  }
  for (const auto& e : opaque_) drawItem(e, camera);
  maskFadeAlpha(camera, true);
  if (camera.clear == ClearMode::Skybox) {
    glFrontFace(GL_CCW);
    drawSky(camera);
    glFrontFace(invertCulling ? GL_CW : GL_CCW);
  }
  for (const auto& e : transparent_) drawItem(e, camera);
  maskFadeAlpha(camera, false);
  fading_ = false;
  frame_.itemsDrawn += static_cast<int>(opaque_.size() + transparent_.size());
  glFrontFace(GL_CCW);
}

void GlRenderer::drawStream(const CameraView& camera, const Material& material) {
  if (streamScratch_.empty()) return;
  if (!bindTarget(camera.target, camera.viewport)) return;
  const std::size_t quads = streamScratch_.size() / 4;
  ensureQuadIndices(quads);
  glBindVertexArray(streamVao_);
  res_.upload(streamVertices_, streamScratch_.data(),
              static_cast<GLsizeiptr>(streamScratch_.size() * sizeof(Vertex)));
  const gl::MeshProgram& p = programs_.unlit;
  useProgram(p.id);
  setViewUniforms(p, camera, Lighting{});
  setMaterialUniforms(p, material);
  const glm::mat4 identity(1.0f);
  glUniformMatrix4fv(p.model, 1, GL_FALSE, glm::value_ptr(identity));
  setBlend(static_cast<int>(material.blend));
  setCull(CullMode::None);  // camera-facing quads have no back worth culling
  setDepth(material.depthTest, material.depthWrite);
  maskFadeAlpha(camera, true);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
  maskFadeAlpha(camera, false);
  ++frame_.drawCalls;
  frame_.triangles += static_cast<int>(quads * 2);
}

void GlRenderer::drawLines(const CameraView& camera, std::span<const Polyline> lines,
                           const Material& material) {
  streamScratch_.clear();
  appendLineQuads(camera.position, lines, streamScratch_);
  drawStream(camera, material);
}

void GlRenderer::drawParticles(const CameraView& camera, const ParticleSystem& particles,
                               const Material& material) {
  streamScratch_.clear();
  appendBillboards(camera.view, particles, streamScratch_);
  drawStream(camera, material);
}

void GlRenderer::drawUI(const UIFrame& frame, std::span<const UIVertex> vertices,
                        std::span<const UIBatch> batches) {
  if (vertices.empty() || batches.empty()) return;
  if (!bindTarget(frame.target, frame.viewport)) return;
  const std::size_t quads = vertices.size() / 4;
  prepareUiQuads(vertices, programs_.ui);
  for (const auto& b : batches) {
    if (b.quadCount == 0 || b.firstQuad >= quads) continue;
    const std::uint32_t count = std::min<std::uint32_t>(b.quadCount, quads - b.firstQuad);
    setBlend(static_cast<int>(b.alpha == UIAlpha::Premultiplied ? BlendMode::Premultiplied
                              : b.alpha == UIAlpha::Additive    ? BlendMode::Additive
                                                                : BlendMode::Alpha));
    bindTexture(gl::kMainTexUnit, sampled(b.texture), state_.texture);
    if (b.scissor.empty()) {
      glDisable(GL_SCISSOR_TEST);
    } else {
      glEnable(GL_SCISSOR_TEST);
      glScissor(viewport_.x + b.scissor.x, viewport_.y + b.scissor.y, b.scissor.w, b.scissor.h);
    }
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count * 6), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<std::uintptr_t>(b.firstQuad) * 6 *
                                           sizeof(std::uint32_t)));
    ++frame_.drawCalls;
    frame_.triangles += static_cast<int>(count * 2);
  }
  glDisable(GL_SCISSOR_TEST);
}

void GlRenderer::copyFrameOut(std::vector<std::uint8_t>& out) {
  out.resize(static_cast<std::size_t>(drawableW_) * static_cast<std::size_t>(drawableH_) * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  // The layout the GL reads fastest: a back buffer without alpha has no layout it copies as it is.
  GLint format = GL_RGBA, type = GL_UNSIGNED_BYTE;
  glGetIntegerv(GL_IMPLEMENTATION_COLOR_READ_FORMAT, &format);
  glGetIntegerv(GL_IMPLEMENTATION_COLOR_READ_TYPE, &type);
  const bool fourBytes = (format == GL_BGRA || format == GL_RGBA) &&
                         (type == GL_UNSIGNED_BYTE || type == GL_UNSIGNED_INT_8_8_8_8_REV);
  if (!fourBytes) format = GL_RGBA, type = GL_UNSIGNED_BYTE;
  glReadPixels(0, 0, drawableW_, drawableH_, static_cast<GLenum>(format), static_cast<GLenum>(type), out.data());
}

void GlRenderer::readPixelsInto(Image& out) {
  if (out.width != drawableW_ || out.height != drawableH_) out = Image(drawableW_, drawableH_);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, out.width, out.height, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
  // GL reads bottom-up; the image wants row 0 at the top. The screen is opaque, whatever
  // alpha the back buffer kept.
  const auto stride = static_cast<std::ptrdiff_t>(out.width) * 4;
  for (int top = 0, bottom = out.height - 1; top < bottom; ++top, --bottom)
    std::swap_ranges(out.rgba.begin() + top * stride, out.rgba.begin() + (top + 1) * stride,
                     out.rgba.begin() + bottom * stride);
  for (std::size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
}

RenderStats GlRenderer::stats() const {
  RenderStats s = frame_;
  s.liveMeshes = res_.meshCount() - 1;  // not counting the sky dome
  s.liveTextures = res_.textureCount();
  s.liveRenderTargets = res_.targetCount();
  s.deviceAllocations = res_.allocations();
  return s;
}

}  // namespace

std::unique_ptr<Renderer> createGlRenderer(int viewSamples) {
  auto r = std::make_unique<GlRenderer>();
  if (!r->init(viewSamples)) return nullptr;
  return r;
}

}  // namespace eng
