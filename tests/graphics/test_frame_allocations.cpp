// The cameras' passes of a steady frame allocate no heap memory: meshes in two cameras, a
// line and particles, drawn a few times over before counting. (The UI's draw list is the
// UI toolkit's to keep lean.)
#include <atomic>
#include <cstdlib>
#include <new>
#include <nlohmann/json.hpp>

#include "GraphicsFixture.h"
#include "engine/graphics/LineRenderer.h"
#include "engine/graphics/ParticleEmitter.h"

namespace {
std::atomic<long> allocations{0};
}

void* operator new(std::size_t n) {
  ++allocations;
  void* p = std::malloc(n ? n : 1);
  if (!p) std::abort();
  return p;
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  ++allocations;
  return std::malloc(n ? n : 1);
}
// The replaced operators pair malloc with free, which the compiler cannot see.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

using namespace eng;

TEST_F(GraphicsTest, ASteadyFrameAllocatesNothing) {
  mesh("Lane", "lane");
  mesh("Pin", "pin", 3);
  Camera* main = camera("Main");
  Camera* overlay = camera("Overlay", {0, 2, -10}, 1);
  overlay->cullingMask = layerBit(3);
  auto* line = GameObject::Create("Shadow")->AddComponent<LineRenderer>();
  line->configure(nlohmann::json::parse(R"({"positions": [[0,0,0],[1,0,2]]})"));
  auto* sparks = GameObject::Create("Sparks")->AddComponent<ParticleEmitter>();
  sparks->configure(nlohmann::json::parse(R"({"rate": 30, "looping": true, "lifetime": 2})"));
  const auto passes = [&] {
    sparks->Update();
    main->Render();
    overlay->Render();
  };
  for (int i = 0; i < 3; ++i) passes();
  const long before = allocations.load();
  for (int i = 0; i < 10; ++i) passes();
  EXPECT_EQ(allocations.load() - before, 0);
}
