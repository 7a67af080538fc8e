// Logo: the start-up scene's "ZIRKALO" wordmark, 1024x512 on a transparent background; the
// I is a bowling pin and the O a bowling ball.
#pragma once
#include <glm/vec2.hpp>

#include "content/Alley.h"
#include "engine/render/Image.h"

namespace content {

eng::Image logoTexture(const AlleyLayout& a);
// The desktop icon, size x size: the wordmark's pin and ball on a rounded purple tile.
eng::Image appIcon(const AlleyLayout& a, int size);

// The wordmark's pieces. The pin stands with its base centre at `base`, `scale` pixels to an
// alley unit; its signed distance in pixels (negative inside) is pinDistance.
float pinDistance(const AlleyLayout& a, glm::vec2 base, float scale, glm::vec2 p);
void paintPin(eng::Image& img, const AlleyLayout& a, glm::vec2 base, float scale);
void paintBall(eng::Image& img, glm::vec2 centre, float radius);

}  // namespace content
