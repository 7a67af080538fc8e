// TextureGen: rounded-rectangle and soft-dot alpha masks.
#include "engine/render/TextureGen.h"

#include <algorithm>
#include <cmath>

namespace eng {

Image makeRoundedRectImage(int width, int height, int radius) {
  Image img(std::max(width, 1), std::max(height, 1));
  const float r = static_cast<float>(std::clamp(radius, 0, std::min(img.width, img.height) / 2));
  for (int y = 0; y < img.height; ++y) {
    for (int x = 0; x < img.width; ++x) {
      // Distance outside the rounded outline, sampled at the pixel centre; one pixel of ramp
      // keeps the edge smooth.
      const float px = x + 0.5f, py = y + 0.5f;
      const float cx = std::clamp(px, r, img.width - r);
      const float cy = std::clamp(py, r, img.height - r);
      const float d = std::hypot(px - cx, py - cy) - r;
      const float a = r > 0.0f ? std::clamp(0.5f - d, 0.0f, 1.0f) : 1.0f;
      img.set(x, y, {1.0f, 1.0f, 1.0f, a});
    }
  }
  return img;
}

Image makeSoftDotImage(int size) {
  Image img(std::max(size, 1), std::max(size, 1));
  const float half = img.width * 0.5f;
  for (int y = 0; y < img.height; ++y) {
    for (int x = 0; x < img.width; ++x) {
      const float d = std::hypot(x + 0.5f - half, y + 0.5f - half) / half;
      const float t = std::clamp(1.0f - d, 0.0f, 1.0f);
      img.set(x, y, {1.0f, 1.0f, 1.0f, t * t * (3.0f - 2.0f * t)});
    }
  }
  return img;
}

}  // namespace eng
