// Noise: deterministic hash noise for procedural pictures; never touches the game's Random,
// so every texture comes out identical on every run.
#pragma once
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace content {

// Integer hash of a lattice point, and the same mapped to [0, 1).
std::uint32_t hash32(int x, int y, int z, std::uint32_t seed);
float hash01(int x, int y, int z, std::uint32_t seed);
inline float hash01(int x, std::uint32_t seed) { return hash01(x, 0, 0, seed); }

// Smooth value noise in [0, 1]. The 2D form repeats every `period` lattice cells so that a
// texture built from it tiles without a seam.
float noise3(const glm::vec3& p, std::uint32_t seed);
float noise2(const glm::vec2& p, const glm::ivec2& period, std::uint32_t seed);

// Sums of octaves (each twice the frequency and half the weight), normalised to [0, 1].
float fbm3(const glm::vec3& p, int octaves, std::uint32_t seed);
float fbm2(const glm::vec2& p, const glm::ivec2& period, int octaves, std::uint32_t seed);

}  // namespace content
