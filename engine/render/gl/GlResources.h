// GlResources: the GL objects behind the renderer's handles — meshes, textures, render
// targets and grow-only streaming buffers — and the count of every device allocation made.
#pragma once
#include <epoxy/gl.h>

#include <cstdint>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <optional>
#include <unordered_map>

#include "engine/render/Image.h"
#include "engine/render/MeshData.h"
#include "engine/render/RenderTypes.h"

namespace eng::gl {

struct GlMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizeiptr vertexBytes = 0, indexBytes = 0;  // storage sizes, kept while updates fit
  GLsizei indexCount = 0;
  glm::vec3 center{0.0f};  // local centre of the bounds, the point sorting measures to
  float radius = 0.0f;     // of the sphere round `center` that holds every vertex
  glm::vec3 halfExtent{0.0f};  // of the box round `center` that holds every vertex
};

struct GlTexture {
  GLuint id = 0;
  int width = 0, height = 0;
  TextureParams params;
  bool coverage = false;     // one byte a texel, read as white with that alpha
  RenderTargetId owner = 0;  // the render target whose colour this is, or 0
  std::optional<glm::vec4> flat;  // the one colour of a texture whose texels are all alike
};

// A multisampled target draws into msFbo's sample buffers and is resolved into fbo's colour
// texture before anything reads it; a plain one draws into fbo, whose colour it samples.
struct GlTarget {
  GLuint fbo = 0, depth = 0;
  GLuint msFbo = 0, msColor = 0;
  TextureId color = 0;
  int width = 0, height = 0;
  int samples = 1;
  bool unresolved = false;  // drawn into since the last resolve
  GLuint drawFbo() const { return msFbo ? msFbo : fbo; }
};

// A vertex or index buffer rewritten every frame; storage grows by doubling and is then reused.
struct StreamBuffer {
  GLuint id = 0;
  GLenum kind = GL_ARRAY_BUFFER;
  GLsizeiptr capacity = 0;
};

// Sets the vertex layout of eng::Vertex on the bound VAO for the bound array buffer.
void setMeshVertexLayout();

class Resources {
 public:
  ~Resources();

  MeshId createMesh(const MeshData& mesh);
  void updateMesh(MeshId id, const MeshData& mesh);
  void destroyMesh(MeshId id);
  const GlMesh* mesh(MeshId id) const;

  TextureId createTexture(const Image& image, const TextureParams& params);
  void updateTexture(TextureId id, const Image& image);
  TextureId createCoverageTexture(const CoverageImage& image);
  void updateCoverageTexture(TextureId id, const CoverageImage& image);
  void destroyTexture(TextureId id);
  // The GL name to bind for a handle; 0 and unknown handles give the white texture.
  GLuint textureName(TextureId id) const;
  // The colour every texel of a texture has, when they all have one: such a texture is drawn
  // without being read. 0 and unknown handles are the white texture.
  std::optional<glm::vec4> flatColour(TextureId id) const;
  GLuint whiteTexture() const { return white_; }

  // samples > 1 asks for that many samples a pixel (at most what the driver offers).
  RenderTargetId createRenderTarget(int width, int height, bool depth16, int samples = 1);
  void destroyRenderTarget(RenderTargetId id);
  const GlTarget* target(RenderTargetId id) const;
  GlTarget* target(RenderTargetId id);
  // The render target a texture is the colour of, or null.
  GlTarget* ownerOf(TextureId id);

  // Creates the buffer on first use.
  void createStream(StreamBuffer& buffer, GLenum kind);
  // Uploads bytes, growing the storage only when they do not fit.
  void upload(StreamBuffer& buffer, const void* data, GLsizeiptr bytes);
  void destroyStream(StreamBuffer& buffer);

  // Counted by the backend for objects it makes itself (VAOs of its streams).
  void countAllocation() { ++allocations_; }
  std::uint64_t allocations() const { return allocations_; }
  int meshCount() const { return static_cast<int>(meshes_.size()); }
  int textureCount() const { return static_cast<int>(textures_.size()); }
  int targetCount() const { return static_cast<int>(targets_.size()); }

  void createWhiteTexture();

 private:
  void uploadMesh(GlMesh& m, const MeshData& data);
  void applyParams(const TextureParams& params);
  struct Texels {
    int width, height;
    bool coverage;
    const void* data;
  };
  TextureId newTexture(const TextureParams& params);
  void upload(TextureId id, const Texels& texels);
  static std::vector<std::uint8_t> mipmappedSecondLevel(const Texels& full);

  std::uint32_t nextId_ = 1;
  std::unordered_map<MeshId, GlMesh> meshes_;
  std::unordered_map<TextureId, GlTexture> textures_;
  std::unordered_map<RenderTargetId, GlTarget> targets_;
  GLuint white_ = 0;
  std::uint64_t allocations_ = 0;
};

}  // namespace eng::gl
