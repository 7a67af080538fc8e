// Raster: a small software rasteriser that draws meshes into an eng::Image for previews:
// perspective camera, depth buffer, back faces culled, textured and lit from one direction.
#pragma once
#include <glm/glm.hpp>

#include "engine/render/Image.h"
#include "engine/render/MeshData.h"

namespace preview {

struct Camera {
  glm::vec3 eye{0.0f, 5.0f, -10.0f};
  glm::vec3 target{0.0f};
  float fovDegrees = 50.0f;
};

class Raster {
 public:
  Raster(int width, int height, const glm::vec4& background);
  // Draws a mesh moved by `model`, tinted by its vertex colours and the texture (may be
  // empty), lit by a fixed key light plus ambient.
  void draw(const eng::MeshData& mesh, const glm::mat4& model, const eng::Image* texture,
            const Camera& camera);
  const eng::Image& image() const { return image_; }

 private:
  eng::Image image_;
  std::vector<float> depth_;
};

// A camera that frames the mesh's bounds from the upper front right.
Camera frame(const eng::MeshData& mesh);

}  // namespace preview
