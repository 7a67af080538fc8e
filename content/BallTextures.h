// BallTextures: the sixteen ball designs, 512x256 equirectangular images for the ball mesh
// (see build::equirectDirection), each with the three finger holes painted in. Patterns are
// drawn on the sphere itself, so there is no seam and no pinching at the poles.
//
// Set 1 (0-7): cherry gloss, ocean swirl, emerald sparkle, royal two-tone, racing stripes,
//              galaxy, inferno flames, bubblegum pearl.
// Set 2 (8-15): midnight pearl, gold rush sparkle, lava, rainbow swirl, polka dots,
//              glacier ice, candy spiral, neon rings.
#pragma once
#include "engine/render/Image.h"

namespace content {

constexpr int kBallCount = 16;
constexpr int kBallTextureWidth = 512;
constexpr int kBallTextureHeight = 256;

// Ball design `index` (0-15); an index out of range logs and gives design 0.
eng::Image ballTexture(int index);

}  // namespace content
