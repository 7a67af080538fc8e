// GlResources: creation, update and destruction of the GL backend's objects.
#include "engine/render/gl/GlResources.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <string>

#include "engine/core/Log.h"

namespace eng::gl {
namespace {

// The colour of `count` RGBA texels when they are all alike; a differing one ends the look early.
std::optional<glm::vec4> oneColour(const std::uint8_t* rgba, int count) {
  // Each texel is compared with the first, all four bytes, so a differing alpha also counts as a
  // difference. A count of 1 skips the loop and yields that texel's own colour.
  for (int i = 1; i < count; ++i)
    if (!std::equal(rgba, rgba + 4, rgba + 4 * i)) return std::nullopt;
  return glm::vec4(rgba[0], rgba[1], rgba[2], rgba[3]) / 255.0f;
}

// The box, and the farthest vertex from its centre as the bounding sphere's radius.
void setBounds(const MeshData& data, GlMesh& m) {
  // Zeroed first, so a mesh updated to have no vertices doesn't keep the bounds of its former
  // shape.
  m.center = m.halfExtent = glm::vec3(0.0f);
  m.radius = 0.0f;
  if (data.vertices.empty()) return;
  glm::vec3 lo = data.vertices.front().position, hi = lo;
  for (const auto& v : data.vertices) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
  }
  m.center = (lo + hi) * 0.5f;
  m.halfExtent = (hi - lo) * 0.5f;
  // A second pass, because the centre is known only once the box is complete. Squared lengths are
  // compared so that one root suffices. Vertices at (±1,0,0) and (0,±1,0) give a half extent of
  // (1,1,0) but a radius of 1, tighter than the box's half diagonal of about 1.41.
  float r2 = 0.0f;
  for (const auto& v : data.vertices) {
    const glm::vec3 d = v.position - m.center;
    r2 = std::max(r2, glm::dot(d, d));
  }
  m.radius = std::sqrt(r2);
}

// A longer buffer than needed passes; a shorter one fails, as the GL would read past its end. The
// cast comes first so that the product is computed in size_t: 32768 x 32768 x 4 is 2^32, too much
// for a 32-bit int.
bool imageValid(const Image& image) {
  return !image.empty() &&
         image.rgba.size() >= static_cast<size_t>(image.width) * image.height * 4;
}

bool coverageValid(const CoverageImage& image) {
  return !image.empty() && image.texels.size() >= static_cast<size_t>(image.width) * image.height;
}

}  // namespace

// Expects the vertex array and its GL_ARRAY_BUFFER to be bound already: each pointer call records
// the buffer bound at that moment. Attribute locations 0 to 3 must agree with the inputs of any
// shader that draws these meshes.
void setMeshVertexLayout() {
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(Vertex, color)));
}

Resources::~Resources() {
  for (auto& [id, m] : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  }
  for (auto& [id, t] : targets_) {
    glDeleteFramebuffers(1, &t.fbo);
    glDeleteRenderbuffers(1, &t.depth);
  }
  // Colour textures of render targets are entries here too, which is why the loop over targets
  // leaves them alone.
  for (auto& [id, t] : textures_) glDeleteTextures(1, &t.id);
  if (white_) glDeleteTextures(1, &white_);
}

// Buffers grow but never shrink. A mesh of 100 indices (400 bytes) updated to 60 rewrites the
// first 240 bytes and keeps the rest; indexCount becomes 60, so the stale tail lies outside the
// count.
void Resources::uploadMesh(GlMesh& m, const MeshData& data) {
  const auto vBytes = static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Vertex));
  const auto iBytes = static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t));
  // The element buffer binding belongs to the vertex array, so the mesh's own array must be bound
  // before the index buffer is.
  glBindVertexArray(m.vao);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  // A recorded size of 0 means no storage yet, so even an empty mesh gets one byte. The size is
  // then nonzero, and further empty uploads do not allocate again.
  if (vBytes > m.vertexBytes || m.vertexBytes == 0) {
    glBufferData(GL_ARRAY_BUFFER, std::max<GLsizeiptr>(vBytes, 1), data.vertices.data(),
                 GL_STATIC_DRAW);
    m.vertexBytes = std::max<GLsizeiptr>(vBytes, 1);
    ++allocations_;
  } else if (vBytes > 0) {
    glBufferSubData(GL_ARRAY_BUFFER, 0, vBytes, data.vertices.data());
  }
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
  if (iBytes > m.indexBytes || m.indexBytes == 0) {
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, std::max<GLsizeiptr>(iBytes, 1), data.indices.data(),
                 GL_STATIC_DRAW);
    m.indexBytes = std::max<GLsizeiptr>(iBytes, 1);
    ++allocations_;
  } else if (iBytes > 0) {
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, iBytes, data.indices.data());
  }
  glBindVertexArray(0);
  m.indexCount = static_cast<GLsizei>(data.indices.size());
  setBounds(data, m);
}

// The layout is set once here and survives later uploads, since uploadMesh keeps the same buffer
// names even when it gives them new storage.
MeshId Resources::createMesh(const MeshData& data) {
  GlMesh m;
  glGenVertexArrays(1, &m.vao);
  glGenBuffers(1, &m.vbo);
  glGenBuffers(1, &m.ibo);
  allocations_ += 3;
  glBindVertexArray(m.vao);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
  setMeshVertexLayout();
  // Unbound so that a later element buffer binding can't change this mesh's array.
  glBindVertexArray(0);
  uploadMesh(m, data);
  // Meshes, textures and render targets draw from the same counter, so an id of one kind doesn't
  // match a live object of another.
  const MeshId id = nextId_++;
  meshes_[id] = m;
  return id;
}

// The id and the GL names stay the same; contents, index count and bounds are replaced.
void Resources::updateMesh(MeshId id, const MeshData& data) {
  auto it = meshes_.find(id);
  if (it == meshes_.end()) {
    log::error("GlRenderer: updateMesh of unknown mesh " + std::to_string(id));
    return;
  }
  uploadMesh(it->second, data);
}

void Resources::destroyMesh(MeshId id) {
  auto it = meshes_.find(id);
  if (it == meshes_.end()) {
    // Id 0 stands for no object, so destroying it is silently accepted.
    if (id != 0) log::warn("GlRenderer: destroyMesh of unknown mesh " + std::to_string(id));
    return;
  }
  glDeleteVertexArrays(1, &it->second.vao);
  glDeleteBuffers(1, &it->second.vbo);
  glDeleteBuffers(1, &it->second.ibo);
  meshes_.erase(it);
}

const GlMesh* Resources::mesh(MeshId id) const {
  auto it = meshes_.find(id);
  return it == meshes_.end() ? nullptr : &it->second;
}

// Acts on whichever texture is bound to GL_TEXTURE_2D, so callers bind first.
void Resources::applyParams(const TextureParams& p) {
  const GLint mag = p.filter == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
  // Without mipmaps the minifying filter must be a plain one: the GL's default expects a full
  // chain of levels and would leave a single-level texture incomplete. With mipmaps, the nearest
  // level is picked and levels are not blended.
  GLint min = mag;
  if (p.mipmaps)
    min = p.filter == TextureFilter::Nearest ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_NEAREST;
  const GLint wrap = p.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

void Resources::createWhiteTexture() {
  const std::uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  applyParams({TextureFilter::Nearest, TextureWrap::Repeat, false});
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  allocations_ += 2;
}

TextureId Resources::createTexture(const Image& image, const TextureParams& params) {
  if (!imageValid(image)) {
    log::error("GlRenderer: createTexture of an empty image");
    return 0;
  }
  const TextureId id = newTexture(params);
  updateTexture(id, image);
  return id;
}

TextureId Resources::createCoverageTexture(const CoverageImage& image) {
  if (!coverageValid(image)) {
    log::error("GlRenderer: createCoverageTexture of an empty image");
    return 0;
  }
  const TextureId id = newTexture({});
  updateCoverageTexture(id, image);
  return id;
}

// Makes only the name and the record. Storage and sampling parameters come with the first upload,
// which is why both create methods call their update method straight after.
TextureId Resources::newTexture(const TextureParams& params) {
  GlTexture t;
  t.params = params;
  glGenTextures(1, &t.id);
  ++allocations_;
  const TextureId id = nextId_++;
  textures_[id] = t;
  return id;
}

void Resources::updateTexture(TextureId id, const Image& image) {
  if (!imageValid(image)) {
    log::error("GlRenderer: updateTexture with an empty image");
    return;
  }
  upload(id, {image.width, image.height, false, image.rgba.data()});
}

void Resources::updateCoverageTexture(TextureId id, const CoverageImage& image) {
  if (!coverageValid(image)) {
    log::error("GlRenderer: updateCoverageTexture with an empty image");
    return;
  }
  upload(id, {image.width, image.height, true, image.texels.data()});
}

// Shared by colour and coverage images. A texture owned by a render target is refused like an
// unknown one, because its storage must keep the size of the target's other attachments.
void Resources::upload(TextureId id, const Texels& full) {
  auto it = textures_.find(id);
  if (it == textures_.end() || it->second.owner != 0) {
    log::error("GlRenderer: updateTexture of unknown texture " + std::to_string(id));
    return;
  }
  GlTexture& t = it->second;
  // Declared outside the branch because texels may point into it until the GL has copied the
  // pixels.
  std::vector<std::uint8_t> secondLevel;
  Texels texels = full;
  // Stores the half-size level as level 0: a 256x128 image takes up 128x64. Both sides must exceed
  // 1, or halving would give a side of 0.
  if (t.params.mipmaps && t.params.skipFinestLevel && !full.coverage && full.width > 1 && full.height > 1) {
    secondLevel = mipmappedSecondLevel(full);
    texels = {full.width / 2, full.height / 2, false, secondLevel.data()};
  }
  const GLenum format = texels.coverage ? GL_RED : GL_RGBA;
  // Bound only now, since mipmappedSecondLevel binds a texture of its own.
  glBindTexture(GL_TEXTURE_2D, t.id);
  // Coverage rows are one byte per texel; with the default alignment of 4, a row 5 wide would be
  // read as 8 bytes.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Compared after any halving, so the recorded size is that of the stored level. New storage is
  // needed only when size or kind changes; otherwise the texels are overwritten in place.
  if (t.width != texels.width || t.height != texels.height || t.coverage != texels.coverage) {
    applyParams(t.params);
    // Coverage is stored as one red byte and read back as white with that alpha.
    const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    const GLint identity[4] = {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA};
    // Set in both cases, because a texture that held coverage may be given a colour image later
    // and would keep the old swizzle.
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, texels.coverage ? swizzle : identity);
    glTexImage2D(GL_TEXTURE_2D, 0, texels.coverage ? GL_R8 : GL_RGBA8, texels.width, texels.height, 0, format,
                 GL_UNSIGNED_BYTE, texels.data);
    t.width = texels.width;
    t.height = texels.height;
    t.coverage = texels.coverage;
    ++allocations_;
  } else {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texels.width, texels.height, format, GL_UNSIGNED_BYTE, texels.data);
  }
  // Repeated after each upload, as the smaller levels do not follow changes to level 0 by
  // themselves.
  if (t.params.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
  t.flat = texels.coverage ? std::nullopt : oneColour(static_cast<const std::uint8_t*>(texels.data), texels.width * texels.height);
}

// Needs both sides above 1, which upload checks. Sizes round down as the GL's levels do: 5x5 gives
// 2x2, or 16 bytes.
std::vector<std::uint8_t> Resources::mipmappedSecondLevel(const Texels& full) {
  // Made by the GL from the whole image, as glGenerateMipmap would make it in place.
  GLuint scratch = 0;
  glGenTextures(1, &scratch);
  glBindTexture(GL_TEXTURE_2D, scratch);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, full.width, full.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, full.data);
  glGenerateMipmap(GL_TEXTURE_2D);
  std::vector<std::uint8_t> level(static_cast<std::size_t>(full.width / 2) * (full.height / 2) * 4);
  // Rows are packed tightly to match the vector's size, whatever alignment was set before.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 1, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
  glDeleteTextures(1, &scratch);
  return level;
}

// A render target's colour texture is refused here; it goes with its target in
// destroyRenderTarget, so the framebuffer isn't left without its attachment.
void Resources::destroyTexture(TextureId id) {
  auto it = textures_.find(id);
  if (it == textures_.end() || it->second.owner != 0) {
    if (id != 0) log::warn("GlRenderer: destroyTexture of unknown texture " + std::to_string(id));
    return;
  }
  glDeleteTextures(1, &it->second.id);
  textures_.erase(it);
}

// An empty result for a known texture means that no single colour is recorded, as is the case for
// coverage.
std::optional<glm::vec4> Resources::flatColour(TextureId id) const {
  auto it = textures_.find(id);
  return it == textures_.end() ? std::optional(glm::vec4(1.0f)) : it->second.flat;
}

GLuint Resources::textureName(TextureId id) const {
  auto it = textures_.find(id);
  return it == textures_.end() ? white_ : it->second.id;
}

// With one sample, a single framebuffer holds the colour texture and the depth. With more, drawing
// goes to msFbo, which has multisampled colour and depth, and fbo holds only the texture that
// receives the resolve.
RenderTargetId Resources::createRenderTarget(int width, int height, bool depth16, int samples) {
  if (width <= 0 || height <= 0) {
    log::error("GlRenderer: render target of size " + std::to_string(width) + "x" +
               std::to_string(height));
    return 0;
  }
  // The limit is queried only when multisampling is asked for. A request for 8 where the GL allows
  // 4 gives 4, and 0 or less gives 1.
  GLint maxSamples = 1;
  if (samples > 1) glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  samples = std::clamp(samples, 1, std::max(1, int(maxSamples)));
  GlTarget t;
  t.width = width;
  t.height = height;
  t.samples = samples;
  GlTexture color;
  color.width = width;
  color.height = height;
  glGenTextures(1, &color.id);
  glBindTexture(GL_TEXTURE_2D, color.id);
  applyParams({TextureFilter::Linear, TextureWrap::Clamp, false});
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  const GLenum depthFormat = depth16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH_COMPONENT24;
  glGenRenderbuffers(1, &t.depth);
  glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
  // A sample count of 0 means ordinary storage. Otherwise it must equal that of msColor, or the
  // framebuffer would be incomplete.
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples > 1 ? samples : 0, depthFormat, width, height);
  glGenFramebuffers(1, &t.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color.id, 0);
  GLenum status = GL_FRAMEBUFFER_COMPLETE;
  if (samples > 1) {
    // The texture only receives resolved pixels; the depth belongs to the sample buffers.
    status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glGenRenderbuffers(1, &t.msColor);
    glBindRenderbuffer(GL_RENDERBUFFER, t.msColor);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glGenFramebuffers(1, &t.msFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.msFbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.msColor);
    allocations_ += 2;
  }
  // Goes to whichever framebuffer is bound by now: msFbo when multisampling, fbo otherwise.
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
  // Skipped after a failure so that a good msFbo can't hide a bad fbo.
  if (status == GL_FRAMEBUFFER_COMPLETE) status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  // Leaves the default framebuffer bound, so a caller that was drawing into a target must bind it
  // again.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  allocations_ += 5;
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    log::error("GlRenderer: render target incomplete (status " + std::to_string(status) + ")");
    for (GLuint* fbo : {&t.fbo, &t.msFbo})
      if (*fbo) glDeleteFramebuffers(1, fbo);
    for (GLuint* rb : {&t.depth, &t.msColor})
      if (*rb) glDeleteRenderbuffers(1, rb);
    glDeleteTextures(1, &color.id);
    return 0;
  }
  // Ids are handed out only once the framebuffers are complete, so a failure leaves both maps
  // untouched. The target and its colour texture refer to each other by id, through color and
  // owner.
  const RenderTargetId id = nextId_++;
  t.color = nextId_++;
  color.owner = id;
  textures_[t.color] = color;
  targets_[id] = t;
  return id;
}

void Resources::destroyRenderTarget(RenderTargetId id) {
  auto it = targets_.find(id);
  if (it == targets_.end()) {
    if (id != 0)
      log::warn("GlRenderer: destroyRenderTarget of unknown target " + std::to_string(id));
    return;
  }
  for (GLuint* fbo : {&it->second.fbo, &it->second.msFbo})
    if (*fbo) glDeleteFramebuffers(1, fbo);
  for (GLuint* rb : {&it->second.depth, &it->second.msColor})
    if (*rb) glDeleteRenderbuffers(1, rb);
  auto tex = textures_.find(it->second.color);
  if (tex != textures_.end()) {
    glDeleteTextures(1, &tex->second.id);
    textures_.erase(tex);
  }
  // Erased last, since the steps above still read the record through the iterator.
  targets_.erase(it);
}

const GlTarget* Resources::target(RenderTargetId id) const {
  auto it = targets_.find(id);
  return it == targets_.end() ? nullptr : &it->second;
}

GlTarget* Resources::target(RenderTargetId id) {
  auto it = targets_.find(id);
  return it == targets_.end() ? nullptr : &it->second;
}

// Finds the target whose colour texture this is; null for an ordinary or unknown texture.
GlTarget* Resources::ownerOf(TextureId id) {
  auto it = textures_.find(id);
  return it == textures_.end() || it->second.owner == 0 ? nullptr : target(it->second.owner);
}

// Does nothing for a buffer that already exists, so it may be called repeatedly.
void Resources::createStream(StreamBuffer& b, GLenum kind) {
  if (b.id) return;
  b.kind = kind;
  glGenBuffers(1, &b.id);
  ++allocations_;
}

// Needs createStream first, for the name and kind. The buffer is left bound, even when bytes is 0.
void Resources::upload(StreamBuffer& b, const void* data, GLsizeiptr bytes) {
  glBindBuffer(b.kind, b.id);
  if (bytes > b.capacity) {
    // Doubling keeps reallocations rare as the data grows: from empty, 10000 bytes goes 4096,
    // 8192, 16384. New storage drops the old contents, which is fine because data is written from
    // offset 0 each time.
    GLsizeiptr cap = std::max<GLsizeiptr>(b.capacity, 4096);
    while (cap < bytes) cap *= 2;
    glBufferData(b.kind, cap, nullptr, GL_STREAM_DRAW);
    b.capacity = cap;
    ++allocations_;
  }
  if (bytes > 0) glBufferSubData(b.kind, 0, bytes, data);
}

void Resources::destroyStream(StreamBuffer& b) {
  if (b.id) glDeleteBuffers(1, &b.id);
  // Resetting the record clears the name, so createStream can make the buffer anew.
  b = {};
}

}  // namespace eng::gl
