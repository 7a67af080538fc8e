// TestPictures: small PNG, JPEG and BMP files made in memory for the picture tests.
#pragma once
#include <stb/stb_image_write.h>

#include <string>
#include <vector>

namespace test_pictures {

enum class Format { Png, Jpeg, Bmp };

inline void append(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), size);
}

// A w x h picture, opaque red on the left half and blue on the right.
inline std::string make(Format format, int w, int h) {
  std::vector<unsigned char> rgb(static_cast<size_t>(w) * h * 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      unsigned char* p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
      p[0] = x < w / 2 ? 255 : 0;
      p[2] = x < w / 2 ? 0 : 255;
    }
  std::string out;
  if (format == Format::Png) stbi_write_png_to_func(append, &out, w, h, 3, rgb.data(), w * 3);
  if (format == Format::Jpeg) stbi_write_jpg_to_func(append, &out, w, h, 3, rgb.data(), 90);
  if (format == Format::Bmp) stbi_write_bmp_to_func(append, &out, w, h, 3, rgb.data());
  return out;
}

}  // namespace test_pictures
