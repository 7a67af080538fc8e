// zirkalo-content-preview: writes every catalogue texture and a view of every mesh as PNG
// into a folder, plus two views of the assembled alley, and prints how long making it took.
//   zirkalo-content-preview OUT_DIR [--on-checker] [--timings]
// --on-checker lays sprites over a grey checker so their transparency can be seen;
// --timings makes the content one item at a time on one thread and prints each one's cost.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <vector>

#include "Raster.h"
#include "content/Alley.h"
#include "content/Catalogue.h"
#include "content/PropMeshes.h"

namespace {

using Clock = std::chrono::steady_clock;

// Makes the catalogue's content first, timing it, and then writes pictures of it. Textures are
// saved directly, while meshes and the alley views are rendered through preview::Raster, with
// textureOf pairing each mesh with its texture. Sheets gather related textures into one grid. A
// failed write is counted and the run goes on, so one bad file does not cost the others, and the
// count decides the exit code.
double msSince(Clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// The writer is told four channels and a row stride of width * 4 bytes, so the pixels must be
// tightly packed RGBA. It returns 0 on failure.
bool writePng(const std::filesystem::path& path, const eng::Image& img) {
  return stbi_write_png(path.string().c_str(), img.width, img.height, 4, img.rgba.data(), img.width * 4) != 0;
}

eng::Image onChecker(const eng::Image& img) {
  eng::Image out(img.width, img.height);
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      // Squares are 16 pixels wide and alternate by the parity of column plus row: pixel (16, 0)
      // gives 1 + 0, odd, so the lighter grey.
      const float k = ((x / 16 + y / 16) % 2) ? 0.55f : 0.4f;
      const glm::vec4 c = img.get(x, y);
      out.set(x, y, glm::vec4(glm::vec3(c) * c.a + glm::vec3(k) * (1.0f - c.a), 1.0f));
    }
  return out;
}

// Several catalogue images scaled into one grid, for reviewing a family at a glance.
eng::Image sheet(const std::vector<std::string>& names, int cellW, int cellH, int cols) {
  // Rounds up so a part-filled last row still gets space: 5 names in 4 columns give 8 / 4 = 2
  // rows.
  const int rows = (static_cast<int>(names.size()) + cols - 1) / cols;
  eng::Image out(cellW * cols, cellH * rows);
  for (size_t i = 0; i < names.size(); ++i) {
    const eng::Image img = onChecker(content::texture(names[i]));
    // Taking the smaller ratio keeps the image's proportions, and the 4 leaves at least 2 pixels
    // free on each side. Images smaller than the cell are enlarged.
    const float scale = std::min(float(cellW - 4) / img.width, float(cellH - 4) / img.height);
    const int w = static_cast<int>(img.width * scale), h = static_cast<int>(img.height * scale);
    const int ox = static_cast<int>(i % cols) * cellW + (cellW - w) / 2;
    const int oy = static_cast<int>(i / cols) * cellH + (cellH - h) / 2;
    // Each target pixel looks up its nearest source pixel by dividing by the scale; the min()
    // calls guard against rounding past the last row or column.
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        out.set(ox + x, oy + y, img.get(std::min(img.width - 1, int(x / scale)), std::min(img.height - 1, int(y / scale))));
  }
  return out;
}

std::vector<std::string> namesWith(std::string_view prefix) {
  // A name shorter than the prefix yields a shorter substr and so never matches.
  std::vector<std::string> out;
  for (std::string_view n : content::textureNames())
    if (n.substr(0, prefix.size()) == prefix) out.emplace_back(n);
  return out;
}

const eng::Image* textureOf(std::string_view meshName) {
  // Handing out this address relies on the catalogue keeping the texture alive after the call.
  return &content::texture(content::meshTexture(meshName));
}

// The whole alley with the rack and the ball, as the game's camera roughly sees it.
eng::Image alleyView(const preview::Camera& cam) {
  preview::Raster r(540, 960, glm::vec4(0.05f, 0.06f, 0.1f, 1.0f));
  // These parts are already placed in alley coordinates, hence the identity matrix. Depth testing
  // sorts out the opaque surfaces, but the order still matters for translucent pixels, which blend
  // with what is already there.
  for (std::string_view name : {"lane", "deck", "gutters", "capping", "kickbacks", "pit", "curtain", "masking",
                                "hood", "neighbours", "walls"})
    r.draw(content::mesh(name), glm::mat4(1.0f), textureOf(name), cam);
  // A spot is a point on the floor, so its second coordinate becomes z and the height stays 0.
  for (const glm::vec2& spot : content::alley().pinSpots())
    r.draw(content::mesh("pin"), glm::translate(glm::mat4(1.0f), {spot.x, 0.0f, spot.y}), textureOf("pin"), cam);
  r.draw(content::mesh("ball"), glm::translate(glm::mat4(1.0f), {0.0f, 1.0f, 0.0f}), &content::texture("ball5"),
         cam);
  return r.image();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUT_DIR [--on-checker]\n", argv[0]);
    return 2;
  }
  const std::filesystem::path out = argv[1];
  bool checker = false, timings = false;
  for (int i = 2; i < argc; ++i) {
    // The flags may come in either order, and an unknown argument is ignored.
    checker |= std::string(argv[i]) == "--on-checker";
    timings |= std::string(argv[i]) == "--timings";
  }
  std::error_code ec;
  // With an error code this does not throw. A folder that can't be made shows up later as failed
  // writes.
  std::filesystem::create_directories(out, ec);

  const auto t0 = Clock::now();
  // This must run before prewarm(), or the loops would time content that already exists. The clock
  // started above covers both, so the total below includes this work.
  if (timings) {
    for (std::string_view name : content::textureNames()) {
      const auto t = Clock::now();
      content::texture(name);
      std::printf("texture %-18s %7.2f ms\n", std::string(name).c_str(), msSince(t));
    }
    for (std::string_view name : content::meshNames()) {
      const auto t = Clock::now();
      content::mesh(name);
      std::printf("mesh    %-18s %7.2f ms\n", std::string(name).c_str(), msSince(t));
    }
  }
  content::prewarm();
  std::printf("made %zu textures and %zu meshes in %.1f ms\n", content::textureNames().size(),
              content::meshNames().size(), msSince(t0));

  int failures = 0;
  for (std::string_view name : content::textureNames()) {
    const eng::Image& img = content::texture(name);
    if (!writePng(out / (std::string(name) + ".png"), checker ? onChecker(img) : img)) ++failures;
  }
  for (std::string_view name : content::meshNames()) {
    const eng::MeshData& m = content::mesh(name);
    // A new Raster for each mesh gives it a clean background and depth buffer.
    preview::Raster r(512, 512, glm::vec4(0.2f, 0.22f, 0.28f, 1.0f));
    // The camera is fitted to each mesh, so sizes can't be compared between these pictures.
    r.draw(m, glm::mat4(1.0f), textureOf(name), preview::frame(m));
    if (!writePng(out / ("mesh_" + std::string(name) + ".png"), r.image())) ++failures;
    std::printf("mesh %-14s %6zu vertices %6zu triangles\n", std::string(name).c_str(), m.vertices.size(),
                m.indices.size() / 3);
  }
  // The camera values are eye, target and field of view in degrees; this one looks down the lane
  // from z = -14.
  if (!writePng(out / "view_throw.png", alleyView({{0.0f, 6.5f, -14.0f}, {0.0f, 1.0f, 40.0f}, 50.0f}))) ++failures;
  if (!writePng(out / "view_pins.png", alleyView({{0.0f, 5.5f, 80.0f}, {0.0f, 1.5f, 104.0f}, 45.0f}))) ++failures;
  // All the sheets are built in memory before the first of them is written.
  const std::vector<std::pair<const char*, eng::Image>> sheets = {
      {"sheet_balls.png", sheet(namesWith("ball"), 512, 256, 4)},
      {"sheet_banners.png", sheet(namesWith("banner"), 520, 140, 2)},
      {"sheet_icons.png", sheet(namesWith("icon_"), 136, 136, 7)},
      {"sheet_awards.png", sheet({"medal0", "medal1", "medal2", "logo"}, 400, 320, 4)},
      {"sheet_ui.png", sheet({"ui_rounded", "ui_panel_shadow", "ui_button_round", "ui_gradient_bar", "particle_dot",
                              "particle_spark", "shadow_blob", "shadow_streak"}, 200, 200, 4)},
      {"sheet_surfaces.png", sheet({"wood", "deck", "pit", "kickback", "wall", "gutter", "masking"}, 256, 512, 7)},
  };
  for (const auto& [file, img] : sheets)
    if (!writePng(out / file, img)) ++failures;
  const content::PinShape pin = content::pinShape(content::alley());
  std::printf("pin height %.3f, max radius %.3f at y %.3f, centre of mass y %.3f\n", pin.height, pin.maxRadius,
              pin.maxRadiusY, pin.centerOfMassY);
  // Exit code 1 means some files failed, while 2 is kept for a missing folder argument.
  if (failures) std::fprintf(stderr, "%d files could not be written to %s\n", failures, out.string().c_str());
  return failures ? 1 : 0;
}
