// Raster: triangle setup, clipping against the near plane and per-pixel shading.
#include "Raster.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>

namespace preview {
namespace {

// Draws triangle meshes into an image on the CPU. draw() takes each triangle to clip space, cuts
// it at the near plane and passes the remaining pieces to shadeTriangle, which projects them,
// tests depth and blends the lit colour into the image. Clip carries the values interpolated on
// the way. The image and depth buffer last as long as the Raster, so meshes drawn one after
// another with the same camera hide each other correctly. frame() supplies a camera that suits one
// mesh.
struct Clip {
  glm::vec4 pos;
  glm::vec3 normal;
  glm::vec2 uv;
  glm::vec4 colour;
};

// Mixing happens before the division by w, where position and attributes are all linear in the
// same t. The normal may come out shorter than 1; shading normalises it later.
Clip lerp(const Clip& a, const Clip& b, float t) {
  return {a.pos + (b.pos - a.pos) * t, a.normal + (b.normal - a.normal) * t, a.uv + (b.uv - a.uv) * t,
          a.colour + (b.colour - a.colour) * t};
}

// Bilinear filter with wrap-around. The half-pixel shift puts texel centres on whole numbers: with
// width 4 and uv.x = 0, x is -0.5, so texels -1 (wrapped to 3) and 0 are mixed half and half.
glm::vec4 sample(const eng::Image& img, glm::vec2 uv) {
  const float x = uv.x * img.width - 0.5f, y = uv.y * img.height - 0.5f;
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float fx = x - x0, fy = y - y0;
  auto at = [&](int px, int py) {
    // In C++ the remainder of a negative number is negative or zero, so the width is added before
    // a second remainder: -1 becomes 3 for width 4.
    px = ((px % img.width) + img.width) % img.width;
    py = ((py % img.height) + img.height) % img.height;
    return img.get(px, py);
  };
  return (at(x0, y0) * (1 - fx) + at(x0 + 1, y0) * fx) * (1 - fy) +
         (at(x0, y0 + 1) * (1 - fx) + at(x0 + 1, y0 + 1) * fx) * fy;
}

}  // namespace

Raster::Raster(int width, int height, const glm::vec4& background)
    : image_(width, height), depth_(static_cast<size_t>(width) * height, std::numeric_limits<float>::max()) {
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const float t = float(y) / height;
      image_.set(x, y, background * (1.0f - 0.35f * t));
    }
}

void Raster::draw(const eng::MeshData& mesh, const glm::mat4& model, const eng::Image* texture,
                  const Camera& camera) {
  const float aspect = float(image_.width) / image_.height;
  const glm::mat4 view = glm::lookAt(camera.eye, camera.target, {0, 1, 0});
  const glm::mat4 proj = glm::perspective(glm::radians(camera.fovDegrees), aspect, 0.1f, 1000.0f);
  const glm::mat4 mvp = proj * view * model;
  // The inverse transpose keeps normals perpendicular to the surface when the model matrix scales
  // unevenly.
  const glm::mat3 normalMat = glm::transpose(glm::inverse(glm::mat3(model)));
  const glm::vec3 light = glm::normalize(glm::vec3(-0.4f, 1.0f, -0.6f));

  auto shadeTriangle = [&](const Clip& a, const Clip& b, const Clip& c) {
    glm::vec3 s[3];
    const Clip* v[3] = {&a, &b, &c};
    for (int i = 0; i < 3; ++i) {
      const glm::vec3 ndc = glm::vec3(v[i]->pos) / v[i]->pos.w;
      s[i] = {(ndc.x * 0.5f + 0.5f) * image_.width, (0.5f - ndc.y * 0.5f) * image_.height, ndc.z};
    }
    // Screen y runs down, so a counter-clockwise front face has negative area here.
    const float area = (s[1].x - s[0].x) * (s[2].y - s[0].y) - (s[2].x - s[0].x) * (s[1].y - s[0].y);
    // This also drops triangles of zero area, which the weights below would divide by.
    if (area >= 0.0f) return;
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({s[0].x, s[1].x, s[2].x}))));
    const int x1 = std::min(image_.width - 1, static_cast<int>(std::ceil(std::max({s[0].x, s[1].x, s[2].x}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({s[0].y, s[1].y, s[2].y}))));
    const int y1 = std::min(image_.height - 1, static_cast<int>(std::ceil(std::max({s[0].y, s[1].y, s[2].y}))));
    const float iw[3] = {1.0f / a.pos.w, 1.0f / b.pos.w, 1.0f / c.pos.w};
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        const glm::vec2 p(x + 0.5f, y + 0.5f);
        float w[3];
        for (int i = 0; i < 3; ++i) {
          const glm::vec3& p1 = s[(i + 1) % 3];
          const glm::vec3& p2 = s[(i + 2) % 3];
          // Dividing by the signed area makes all three weights positive inside the triangle, and
          // each is 1 at its own corner.
          w[i] = ((p2.x - p1.x) * (p.y - p1.y) - (p2.y - p1.y) * (p.x - p1.x)) / area;
        }
        if (w[0] < 0 || w[1] < 0 || w[2] < 0) continue;
        const float z = w[0] * s[0].z + w[1] * s[1].z + w[2] * s[2].z;
        float& d = depth_[static_cast<size_t>(y) * image_.width + x];
        if (z >= d) continue;
        // Attributes are not linear on screen, so they are weighted by 1/w. Halfway between
        // corners with w 1 and 3, the weights 0.5 and 0.167 give the nearer corner 75 percent.
        // Depth above needs no such step, as z was already divided by w.
        const float pw[3] = {w[0] * iw[0], w[1] * iw[1], w[2] * iw[2]};
        const float sum = pw[0] + pw[1] + pw[2];
        auto mixv = [&](auto Clip::*field) {
          return (a.*field * pw[0] + b.*field * pw[1] + c.*field * pw[2]) / sum;
        };
        glm::vec4 colour = mixv(&Clip::colour);
        if (texture && !texture->empty()) colour *= sample(*texture, mixv(&Clip::uv));
        // Almost clear pixels leave before the depth write, so they do not hide what is drawn
        // later. Other translucent pixels do write depth, so whatever shows through them must be
        // drawn first.
        if (colour.a < 0.05f) continue;
        d = z;
        const glm::vec3 n = glm::normalize(mixv(&Clip::normal));
        const float lit = 0.45f + 0.55f * std::max(0.0f, glm::dot(n, light));
        const glm::vec4 under = image_.get(x, y);
        const glm::vec3 rgb = glm::vec3(colour) * lit;
        image_.set(x, y, glm::vec4(rgb * colour.a + glm::vec3(under) * (1.0f - colour.a), 1.0f));
      }
  };

  for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    Clip v[3];
    for (int i = 0; i < 3; ++i) {
      const eng::Vertex& src = mesh.vertices[mesh.indices[t + i]];
      v[i] = {mvp * glm::vec4(src.position, 1.0f), normalMat * src.normal, src.uv, src.color};
    }
    // Clip against the near plane (w > small) so triangles behind the eye do not smear.
    const float nearW = 0.11f;
    // Cutting a triangle with one plane leaves at most four corners: four with one corner behind,
    // three with two behind, none with all behind.
    Clip in[4];
    int count = 0;
    for (int i = 0; i < 3; ++i) {
      const Clip& cur = v[i];
      const Clip& nxt = v[(i + 1) % 3];
      if (cur.pos.w > nearW) in[count++] = cur;
      // The two ends lie on different sides, so the divisor is never zero. From w 0.31 to -0.09, t
      // is -0.2 / -0.4 = 0.5.
      if ((cur.pos.w > nearW) != (nxt.pos.w > nearW))
        in[count++] = lerp(cur, nxt, (nearW - cur.pos.w) / (nxt.pos.w - cur.pos.w));
    }
    for (int i = 1; i + 1 < count; ++i) shadeTriangle(in[0], in[i], in[i + 1]);
  }
}

Camera frame(const eng::MeshData& mesh) {
  glm::vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
  for (const auto& v : mesh.vertices) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
  }
  Camera cam;
  cam.target = (lo + hi) * 0.5f;
  // The minimum keeps the eye apart from the target when all vertices share one point.
  const float radius = std::max(glm::length(hi - lo) * 0.5f, 0.01f);
  // At the default 50 degree field of view a sphere fits from 1 / sin(25°), about 2.37 radii, so
  // 2.4 just clears it in a square image.
  cam.eye = cam.target + glm::normalize(glm::vec3(0.9f, 0.7f, -1.2f)) * radius * 2.4f;
  return cam;
}

}  // namespace preview
