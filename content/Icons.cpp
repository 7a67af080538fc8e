// Icons: each icon is one signed-distance function in a 128-pixel frame.
#include "content/Icons.h"

#include <cmath>
#include <functional>
#include <map>

#include "content/Paint.h"
#include "content/Sdf.h"

namespace content {
namespace {

using glm::vec2;
using namespace sdf;
using Shape = std::function<float(vec2)>;
// Draws white pictures from distance formulas instead of image files. Each formula takes a pixel
// position, y down, and gives a value that is negative inside the shape; small helpers add
// ellipses, arcs and turned copies, which unite, intersect and cut then combine. shapes() ties
// names to formulas, and iconTexture looks a name up there and paints the formula it finds.
// iconNames keeps its own list, so a new icon has to be entered in both.
const vec2 C(64.0f, 64.0f);

// With y pointing down, a positive angle turns clockwise on screen: (1, 0) turned by a quarter
// goes to (0, 1), which lies below.
vec2 rotate(vec2 p, float a) {
  const float c = std::cos(a), s = std::sin(a);
  return {c * p.x - s * p.y, s * p.x + c * p.y};
}

float ellipse(vec2 p, vec2 c, vec2 r, float angle) {
  const vec2 q = rotate(p - c, -angle) / r;
  // Exact for a circle, otherwise an estimate that keeps the right sign but can fall short. With
  // radii 14 and 10, a point 7 pixels beyond the long tip has length 1.5 and gives 5.
  return (glm::length(q) - 1.0f) * std::min(r.x, r.y);
}

// A ring limited to directions within `halfAngle` of `facing` (radians, y down).
float arc(vec2 p, vec2 c, float r, float w, float facing, float halfAngle) {
  const vec2 q = p - c;
  float a = std::atan2(q.y, q.x) - facing;
  // Folds the difference back into -pi..pi. Without it, a direction of 170 degrees against a
  // facing of -170 would count as 340 apart instead of 20.
  a = std::atan2(std::sin(a), std::cos(a));
  // The angle past the limit is multiplied by r to make it pixels, so both terms share a unit and
  // max() keeps only what lies inside both.
  return std::max(ring(p, c, r, w), (std::abs(a) - halfAngle) * r);
}

float gear(vec2 p) {
  float d = circle(p, C, 34.0f);
  for (int k = 0; k < 8; ++k) {
    // Turning the point back by k eighths lets one tooth, placed at the top, serve for all eight.
    // Its inner edge at 31 lies inside the 34-pixel disc, so no gap shows at the root.
    const vec2 q = rotate(p - C, -k * 3.14159265f / 4.0f);
    d = unite(d, roundBox(q, {0.0f, -41.0f}, {9.0f, 10.0f}, 3.0f));
  }
  return cut(d, circle(p, C, 14.0f));
}

float trophy(vec2 p) {
  // 24 - p.y is negative below y = 24, so only the lower part of the circle is kept as the bowl.
  const float bowl = intersect(circle(p, {64, 30}, 34.0f), 24.0f - p.y);
  const float rim = roundBox(p, {64, 26}, {35, 5}, 3.0f);
  const float handles = unite(ring(p, {32, 42}, 12.0f, 3.5f), ring(p, {96, 42}, 12.0f, 3.5f));
  return unite({bowl, rim, handles, roundBox(p, {64, 76}, {6, 12}, 2.0f),
                roundBox(p, {64, 88}, {15, 4}, 2.0f), roundBox(p, {64, 99}, {26, 7}, 3.0f)});
}

float restart(vec2 p) {
  const float end = -70.0f * 3.14159265f / 180.0f;
  const float body = arc(p, C, 34.0f, 7.0f, end + 3.14159265f - 0.52f, 3.14159265f - 0.52f);
  // The arc runs clockwise from `end` round to the gap, where the head points on.
  const float headAngle = end - 1.04f;
  // The tangent points the way angles grow, clockwise on screen, so the tip reaches 18 pixels into
  // a gap about 35 long (1.04 * 34).
  const vec2 radial(std::cos(headAngle), std::sin(headAngle)), tangent(-radial.y, radial.x);
  const vec2 at = C + radial * 34.0f;
  const vec2 head[3] = {at + tangent * 18.0f, at + radial * 16.0f, at - radial * 16.0f};
  return unite(body, polygon(p, head) - 1.0f);
}

float speaker(vec2 p) {
  const vec2 cone[4] = {{40, 50}, {62, 30}, {62, 98}, {40, 78}};
  return unite({roundBox(p, {32, 64}, {10, 14}, 2.0f), polygon(p, cone) - 1.0f,
                arc(p, {62, 64}, 18.0f, 4.5f, 0.0f, 0.8f), arc(p, {62, 64}, 33.0f, 4.5f, 0.0f, 0.8f)});
}

float note(vec2 p) {
  const vec2 beam[4] = {{45, 28}, {101, 16}, {101, 30}, {45, 42}};
  return unite({ellipse(p, {38, 94}, {14, 10}, -0.35f), ellipse(p, {86, 82}, {14, 10}, -0.35f),
                roundBox(p, {49, 64}, {3.5f, 30}, 1.0f), roundBox(p, {97, 52}, {3.5f, 30}, 1.0f),
                polygon(p, beam)});
}

// The About panel's social links: a lower-case f, a small bird, a play screen.
float letterF(vec2 p) {
  const float pi = 3.14159265f;
  // The hook covers -180 to -90 degrees, so it starts at (66, 54), the top of the stem, and ends
  // at (84, 36), where the short bar begins.
  return unite({capsule(p, {66, 54}, {66, 104}, 8.0f), arc(p, {84, 54}, 18.0f, 4.0f, -3.0f * pi / 4.0f, pi / 4.0f),
                capsule(p, {84, 36}, {94, 36}, 4.0f), capsule(p, {50, 70}, {86, 70}, 6.5f)});
}

float bird(vec2 p) {
  const vec2 beak[3] = {{96, 38}, {114, 36}, {100, 52}};
  const vec2 tail[3] = {{16, 58}, {40, 66}, {28, 84}};
  return unite({ellipse(p, {60, 74}, {34, 21}, -0.3f), circle(p, {88, 48}, 14.0f), polygon(p, beak),
                ellipse(p, {50, 56}, {24, 9}, -0.8f), polygon(p, tail)});
}

float playScreen(vec2 p) {
  const vec2 play[3] = {{54, 46}, {54, 82}, {84, 64}};
  return cut(roundBox(p, C, {50, 36}, 16.0f), polygon(p, play));
}

const std::map<std::string_view, Shape>& shapes() {
  // Built on the first call and kept for the life of the program. The string_view keys stay valid
  // because they point at string literals.
  static const std::map<std::string_view, Shape> table = {
      {"pause", [](vec2 p) {
         return unite(roundBox(p, {44, 64}, {11, 34}, 5.0f), roundBox(p, {84, 64}, {11, 34}, 5.0f));
       }},
      {"play", [](vec2 p) {
         const vec2 t[3] = {{46, 34}, {46, 94}, {96, 64}};
         return polygon(p, t) - 6.0f;
       }},
      {"settings", gear},
      {"stats", [](vec2 p) {
         // The centres differ so that the three bars share one foot: 85 + 17, 70 + 32 and 78 + 24
         // all give 102.
         return unite({roundBox(p, {34, 85}, {10, 17}, 3.0f), roundBox(p, {64, 70}, {10, 32}, 3.0f),
                       roundBox(p, {94, 78}, {10, 24}, 3.0f)});
       }},
      {"leaderboard", trophy},
      {"info", [](vec2 p) {
         return cut(cut(circle(p, C, 50.0f), circle(p, {64, 38}, 8.0f)),
                    roundBox(p, {64, 76}, {7, 22}, 3.0f));
       }},
      {"back", [](vec2 p) {
         return unite({capsule(p, {38, 64}, {98, 64}, 8.0f), capsule(p, {36, 64}, {62, 38}, 8.0f),
                       capsule(p, {36, 64}, {62, 90}, 8.0f)});
       }},
      {"home", [](vec2 p) {
         const vec2 roof[3] = {{64, 20}, {110, 62}, {18, 62}};
         // The walls start at 58, above the roof's lower edge at 62, so the two join. The door
         // runs to 108, past the wall's foot at 106, which leaves it open at the bottom.
         return cut(unite(polygon(p, roof) - 2.0f, roundBox(p, {64, 82}, {30, 24}, 3.0f)),
                    roundBox(p, {64, 94}, {9, 14}, 2.0f));
       }},
      {"restart", restart},
      {"sound", speaker},
      {"music", note},
      {"ball", [](vec2 p) {
         return cut(cut(cut(circle(p, C, 48.0f), circle(p, {52, 44}, 7.0f)), circle(p, {74, 42}, 7.0f)),
                    circle(p, {66, 66}, 8.5f));
       }},
      {"close", [](vec2 p) {
         return unite(capsule(p, {36, 36}, {92, 92}, 9.0f), capsule(p, {92, 36}, {36, 92}, 9.0f));
       }},
      {"star", [](vec2 p) { return star(p, {64, 67}, 5, 50.0f, 21.0f) - 2.0f; }},
      {"facebook", letterF},
      {"twitter", bird},
      {"youtube", playScreen},
  };
  return table;
}

}  // namespace

const std::vector<std::string_view>& iconNames() {
  static const std::vector<std::string_view> names = {
      "pause", "play", "settings", "stats", "leaderboard", "info", "back",
      "home", "restart", "sound", "music", "ball", "close", "star",
      "facebook", "twitter", "youtube"};
  return names;
}

eng::Image iconTexture(std::string_view name) {
  const auto it = shapes().find(name);
  if (it == shapes().end()) return {};
  eng::Image img(kIconSize, kIconSize);
  paintShape(img, it->second, [](vec2) { return glm::vec4(1.0f); });
  return img;
}

}  // namespace content
