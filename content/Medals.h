// Medals: the leaderboard's pictures for ranks 1-3 (gold, silver, bronze), 256x320 each: a
// striped ribbon above a bevelled metal disc with a sunburst face and the embossed rank
// number, on a transparent background.
#pragma once
#include "engine/render/Image.h"

namespace content {

constexpr int kMedalCount = 3;

// Medal for rank index 0-2 (rank 1-3); out of range logs and gives gold.
eng::Image medalTexture(int rankIndex);

}  // namespace content
