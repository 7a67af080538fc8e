// Image: 8-bit RGBA pixels on the CPU, row 0 at the top; procedural textures and sprites are
// drawn into it, the renderer uploads it and screenshots read back into it.
#pragma once
#include <cstdint>
#include <glm/vec4.hpp>
#include <vector>

namespace eng {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4

  Image() = default;
  Image(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0) {}
  bool empty() const { return width <= 0 || height <= 0; }
  std::uint8_t* at(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
  const std::uint8_t* at(int x, int y) const {
    return &rgba[(static_cast<size_t>(y) * width + x) * 4];
  }
  // Colour channels 0..1.
  void set(int x, int y, const glm::vec4& c) {
    auto* p = at(x, y);
    for (int i = 0; i < 4; ++i) {
      float v = c[i] < 0.0f ? 0.0f : (c[i] > 1.0f ? 1.0f : c[i]);
      p[i] = static_cast<std::uint8_t>(v * 255.0f + 0.5f);
    }
  }
  glm::vec4 get(int x, int y) const {
    const auto* p = at(x, y);
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
  }
};

// One byte a texel, row 0 at the top: glyph coverage. A quarter of an RGBA page, which
// matters for a font page of 2048 x 2048 texels kept both here and by the GPU.
struct CoverageImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> texels;  // width * height

  CoverageImage() = default;
  CoverageImage(int w, int h) : width(w), height(h), texels(static_cast<size_t>(w) * h, 0) {}
  bool empty() const { return width <= 0 || height <= 0; }
  std::uint8_t& at(int x, int y) { return texels[static_cast<size_t>(y) * width + x]; }
  std::uint8_t at(int x, int y) const { return texels[static_cast<size_t>(y) * width + x]; }
};

}  // namespace eng
