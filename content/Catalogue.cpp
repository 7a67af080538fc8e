// Catalogue: name tables, the lazy thread-safe cache, the textures kept on disk and the
// placeholders.
#include "content/Catalogue.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

#include "content/Alley.h"
#include "content/AlleyMeshes.h"
#include "content/BallTextures.h"
#include "content/Banners.h"
#include "content/HallMeshes.h"
#include "content/Icons.h"
#include "content/Lettering.h"
#include "content/Logo.h"
#include "content/Medals.h"
#include "content/MeshBuild.h"
#include "content/Paint.h"
#include "content/PropMeshes.h"
#include "content/SurfaceTextures.h"
#include "content/PaintingVersion.h"
#include "content/UiTextures.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/graphics/ImageCache.h"
#include "engine/platform/DataFolder.h"

namespace content {
namespace {

template <class T>
struct Entry {
  std::string name;
  std::function<T()> make;
  std::string texture;  // meshes only
};

std::vector<Entry<eng::Image>> textureTable() {
  std::vector<Entry<eng::Image>> t;
  for (int i = 0; i < kBallCount; ++i) t.push_back({"ball" + std::to_string(i), [i] { return ballTexture(i); }, ""});
  for (int i = 0; i < kBannerCount; ++i)
    t.push_back({"banner" + std::to_string(i), [i] { return bannerTexture(i); }, ""});
  for (int i = 0; i < kMedalCount; ++i) t.push_back({"medal" + std::to_string(i), [i] { return medalTexture(i); }, ""});
  for (std::string_view icon : iconNames())
    t.push_back({"icon_" + std::string(icon), [icon] { return iconTexture(icon); }, ""});
  t.push_back({"ui_rounded", roundedRectTexture, ""});
  t.push_back({"ui_panel_shadow", panelShadowTexture, ""});
  t.push_back({"ui_button_round", roundButtonTexture, ""});
  t.push_back({"ui_gradient_bar", gradientBarTexture, ""});
  t.push_back({"ui_switch_on", [] { return switchTexture(true); }, ""});
  t.push_back({"ui_switch_off", [] { return switchTexture(false); }, ""});
  t.push_back({"particle_dot", particleDotTexture, ""});
  t.push_back({"particle_spark", particleSparkTexture, ""});
  t.push_back({"logo", [] { return logoTexture(alley()); }, ""});
  t.push_back({"wood", laneWoodTexture, ""});
  t.push_back({"deck", deckWoodTexture, ""});
  t.push_back({"pit", pitTexture, ""});
  t.push_back({"kickback", kickbackTexture, ""});
  t.push_back({"wall", wallTexture, ""});
  t.push_back({"gutter", gutterTexture, ""});
  t.push_back({"masking", maskingTexture, ""});
  t.push_back({"white", whiteTexture, ""});
  t.push_back({"shadow_blob", shadowBlobTexture, ""});
  t.push_back({"shadow_streak", shadowStreakTexture, ""});
  t.push_back({"pin_shadow", [] { return pinShadowTexture(alley()); }, ""});
  return t;
}

std::vector<Entry<eng::MeshData>> meshTable() {
  using M = eng::MeshData;
  auto alleyMesh = [](M (*f)(const AlleyLayout&)) { return [f] { return f(alley()); }; };
  return {
      {"lane", alleyMesh(laneMesh), "wood"},
      {"deck", alleyMesh(deckMesh), "deck"},
      {"gutters", alleyMesh(gutterMesh), "gutter"},
      {"capping", alleyMesh(cappingMesh), "white"},
      {"kickbacks", alleyMesh(kickbackMesh), "kickback"},
      {"pit", alleyMesh(pitMesh), "pit"},
      {"curtain", alleyMesh(curtainMesh), "pit"},
      {"masking", alleyMesh(maskingMesh), "masking"},
      {"masking_sides", alleyMesh(maskingSidesMesh), "kickback"},
      {"hood", alleyMesh(hoodMesh), "white"},
      {"neighbours", alleyMesh(neighbourMesh), "wood"},
      {"walls", alleyMesh(wallMesh), "wall"},
      {"hall_lights", alleyMesh(hallLightsMesh), "white"},
      {"neighbour_racks", alleyMesh(neighbourRacksMesh), "white"},
      {"pin", alleyMesh(pinMesh), "white"},
      {"pin_coarse", [] { return pinMesh(alley(), 6, 3); }, "white"},
      {"ball", ballMesh, "ball0"},
      {"ball_coarse", coarseBallMesh, "ball0"},
      {"shadow_blob", shadowBlobMesh, "shadow_blob"},
      {"shadow_streak", shadowStreakMesh, "shadow_streak"},
      {"unit_box", [] { return build::box(glm::vec3(-0.5f), glm::vec3(0.5f), glm::vec4(1.0f)); }, "white"},
      {"unit_quad",
       [] {
         M m;
         build::flatQuad(m, {-0.5f, -0.5f, 0.0f}, {1, 0, 0}, {0, 1, 0}, glm::vec4(1.0f));
         return m;
       },
       "white"},
      {"unit_sphere", [] { return build::sphere(1.0f, 16, 10, glm::vec4(1.0f)); }, "white"},
      {"unit_sphere_coarse", [] { return build::sphere(1.0f, 8, 5, glm::vec4(1.0f)); }, "white"},
      {"unit_cylinder", [] { return build::cylinder(1.0f, 1.0f, 64, glm::vec4(1.0f)); }, "white"},
  };
}

// The folder painted textures are kept in between runs, and the part of their keys that every
// texture shares: the painters' code, the font the lettering is set in and the alley's layout
// (the logo and the pin's shadow are drawn from it).
struct DiskTextures {
  std::mutex mutex;
  std::optional<eng::ImageCache> cache;
  std::uint64_t sharedKey = 0;
};

DiskTextures& disk() {
  static DiskTextures d;
  return d;
}

std::uint64_t sharedTextureKey() {
  const std::string layout = eng::readFile(eng::assetsFolder() + "/tuning/alley.json").value_or("");
  return eng::hashBytes(std::string(ZK_PAINTING_VERSION) + "\n" + letteringFontFingerprint() + "\n" + layout);
}

// A value of the table: a texture comes from the disk when a whole one of its key is there, else
// it is painted (and stored); a mesh is always made. `painted` tells which.
eng::Image produce(const Entry<eng::Image>& e, bool& painted) {
  std::optional<eng::ImageCache> cache;
  std::uint64_t key = 0;
  {
    std::lock_guard lock(disk().mutex);
    cache = disk().cache;
    key = eng::hashBytes(e.name, disk().sharedKey);
  }
  if (cache)
    if (auto image = cache->load(e.name, key)) return std::move(*image);
  painted = true;
  eng::Image image = e.make();
  if (cache) cache->store(e.name, key, image);
  return image;
}

eng::MeshData produce(const Entry<eng::MeshData>& e, bool& painted) {
  painted = true;
  return e.make();
}

// One lazily filled cache per kind of content.
template <class T>
class Cache {
 public:
  explicit Cache(std::vector<Entry<T>> table, std::function<T()> placeholder, const char* kind)
      : table_(std::move(table)), placeholder_(placeholder()), kind_(kind) {
    for (const auto& e : table_) names_.push_back(e.name);
    slots_.resize(table_.size());
    onces_ = std::make_unique<std::once_flag[]>(table_.size());
  }

  const T& get(std::string_view name) {
    const auto i = index(name);
    return i ? at(*i) : placeholder_;
  }

  const T& at(size_t i) {
    std::call_once(onces_[i], [&] { slots_[i] = std::make_unique<T>(make(i)); });
    return *slots_[i];
  }

  // For a caller that keeps its own copy (the GPU): a fresh value, of which nothing stays behind.
  T take(std::string_view name) {
    const auto i = index(name);
    return i ? make(*i) : placeholder_;
  }

  // Calls f with a fresh value and keeps nothing of it: a sprite the layout measures may never
  // be drawn, and one that is comes from the disk (or the painter) again when it is uploaded.
  template <class F>
  auto inspect(std::string_view name, F f) {
    const auto i = index(name);
    return i ? f(make(*i)) : f(placeholder_);
  }

  size_t size() const { return table_.size(); }
  size_t made() const { return made_; }
  const std::vector<std::string_view>& names() const { return names_; }
  const Entry<T>* find(std::string_view name) const {
    for (const auto& e : table_)
      if (e.name == name) return &e;
    return nullptr;
  }

 private:
  std::vector<Entry<T>> table_;
  std::vector<std::string_view> names_;
  std::vector<std::unique_ptr<T>> slots_;
  std::unique_ptr<std::once_flag[]> onces_;
  T placeholder_;
  const char* kind_;
  std::mutex warnMutex_;
  std::set<std::string> warned_;
  std::atomic<size_t> made_{0};

  T make(size_t i) {
    bool painted = false;
    T value = produce(table_[i], painted);
    if (painted) ++made_;
    return value;
  }

  // The table index of a name; an unknown name is logged once.
  std::optional<size_t> index(std::string_view name) {
    const auto it = std::find(names_.begin(), names_.end(), name);
    if (it != names_.end()) return static_cast<size_t>(it - names_.begin());
    std::lock_guard lock(warnMutex_);
    if (warned_.insert(std::string(name)).second)
      eng::log::error(std::string("content: unknown ") + kind_ + " \"" + std::string(name) +
                      "\", using the magenta placeholder");
    return std::nullopt;
  }
};

eng::Image magentaChecker() {
  eng::Image img(8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      img.set(x, y, ((x / 4 + y / 4) % 2) ? glm::vec4(1, 0, 1, 1) : glm::vec4(0.2f, 0, 0.2f, 1));
  return img;
}

Cache<eng::Image>& textures() {
  static Cache<eng::Image> cache(textureTable(), magentaChecker, "texture");
  return cache;
}

Cache<eng::MeshData>& meshes() {
  static Cache<eng::MeshData> cache(
      meshTable(), [] { return build::box(glm::vec3(-0.5f), glm::vec3(0.5f), glm::vec4(1, 0, 1, 1)); },
      "mesh");
  return cache;
}

}  // namespace

const eng::Image& texture(std::string_view name) { return textures().get(name); }
eng::Image takeTexture(std::string_view name) { return textures().take(name); }
glm::ivec2 textureSize(std::string_view name) {
  return textures().inspect(name, [](const eng::Image& i) { return glm::ivec2(i.width, i.height); });
}
const eng::MeshData& mesh(std::string_view name) { return meshes().get(name); }
size_t texturesMade() { return textures().made(); }

void keepTexturesIn(const std::string& folder) {
  const std::uint64_t key = folder.empty() ? 0 : sharedTextureKey();
  std::lock_guard lock(disk().mutex);
  disk().cache.reset();
  if (folder.empty()) return;
  disk().cache.emplace(folder);
  disk().sharedKey = key;
}
const std::vector<std::string_view>& textureNames() { return textures().names(); }
const std::vector<std::string_view>& meshNames() { return meshes().names(); }

std::string_view meshTexture(std::string_view meshName) {
  const auto* e = meshes().find(meshName);
  return e ? std::string_view(e->texture) : std::string_view("white");
}

std::string_view coarseMesh(std::string_view meshName) {
  // Pins, balls and globes are a few pixels across in the lane's small, blurred mirror; the
  // globes of the sign's pin diagram, and a ball at the pins, are as small on the screen.
  static constexpr std::pair<std::string_view, std::string_view> kCoarser[] = {
      {"pin", "pin_coarse"}, {"ball", "ball_coarse"}, {"unit_sphere", "unit_sphere_coarse"}};
  for (const auto& [full, coarse] : kCoarser)
    if (full == meshName) return coarse;
  return {};
}

bool farSurface(std::string_view textureName) {
  static constexpr std::string_view kFar[] = {"wood", "deck", "pit", "kickback", "wall", "gutter", "masking"};
  return std::find(std::begin(kFar), std::end(kFar), textureName) != std::end(kFar);
}

void prewarm() {
  alley();  // read the layout once before the workers need it
  auto& tex = textures();
  auto& mesh = meshes();
  const size_t jobs = tex.size() + mesh.size();
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i = next++; i < jobs; i = next++) {
      if (i < tex.size())
        tex.at(i);
      else
        mesh.at(i - tex.size());
    }
  };
  const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 16u);
  std::vector<std::thread> pool;
  try {
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
  } catch (const std::system_error& e) {
    // Fewer helpers only means a slower start; this thread finishes whatever is left.
    eng::log::warn(std::string("content: could not start a worker thread (") + e.what() + ")");
  }
  work();
  for (auto& t : pool) t.join();
}

}  // namespace content
