// Alley: the drawn layout, taken from the physics tuning of alley.json plus the neck stripes.
#include "content/Alley.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "alley/AlleyTuning.h"

namespace content {
namespace {

using nlohmann::json;

// Turns the physics tuning into the layout that the mesh generators draw from. loadAlleyLayout
// reads the file once and parses its text twice: as plain JSON, to reject broken input and reach
// the neck stripes, and through parseAlleyTuning for the shared numbers. An unreadable or
// malformed file falls back to default tuning, and alley() keeps the one result for the whole
// program.
std::vector<glm::vec2> readPairs(const json& pins, const char* key) {
  std::vector<glm::vec2> out;
  const auto k = pins.find(key);
  if (k == pins.end() || !k->is_array()) return out;
  for (const auto& p : *k) {
    // One malformed entry discards the pairs already gathered, so a half-read list is never
    // returned.
    if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) return {};
    out.emplace_back(p[0].get<float>(), p[1].get<float>());
  }
  return out;
}

// The drawn alley is the simulated one: every shared number comes from the physics tuning.
AlleyLayout fromTuning(const alley::AlleyTuning& t) {
  AlleyLayout a;
  a.laneHalfWidth = t.lane.halfWidth;
  a.boardWidth = t.lane.boardWidth;
  a.foulLineZ = t.lane.foulLineZ;
  a.gutterInnerX = t.gutter.innerX;
  a.gutterOuterX = t.gutter.outerX;
  a.gutterDepth = t.gutter.depth;
  a.kickbackX = t.kickback.x;
  a.kickbackHeight = t.kickback.height;
  a.kickbackThickness = t.kickback.thickness;
  a.deckStartZ = t.deck.startZ;
  a.deckEndZ = t.deck.endZ;
  a.pitDepth = t.pit.depth;
  a.pitEndZ = t.pit.endZ;
  a.pitBackWallHeight = t.pit.backWallHeight;
  a.headPinZ = t.pins.headPinZ;
  a.pinSpacing = t.pins.spacing;
  a.pinRowSpacing = t.pins.rowSpacing;
  for (const auto& p : t.pins.profile) a.pinProfile.emplace_back(p.y, p.r);
  a.pinNeckStripes = {{2.22f, 2.30f}, {2.40f, 2.48f}};
  a.ballRadius = t.ball.radius;
  return a;
}

}  // namespace

int AlleyLayout::boardCount() const {
  // Rounding absorbs float error: a quotient of 38.9999 still gives 39 boards. The floor of one
  // keeps later divisions by the count valid, but boardWidth itself must not be zero.
  return std::max(1, static_cast<int>(std::lround(2.0f * laneHalfWidth / boardWidth)));
}

std::vector<glm::vec2> AlleyLayout::pinSpots() const {
  std::vector<glm::vec2> spots;
  // Row r holds r + 1 pins centred on x = 0, so row 2 lands at -pinSpacing, 0 and +pinSpacing.
  for (int row = 0; row < 4; ++row)
    for (int j = 0; j <= row; ++j)
      spots.emplace_back(pinSpacing * (j - row * 0.5f), headPinZ + pinRowSpacing * row);
  return spots;
}

AlleyLayout loadAlleyLayout(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    eng::log::error("content: cannot open " + path + ", building the default alley");
    return fromTuning(alley::AlleyTuning{});
  }
  std::stringstream text;
  text << in.rdbuf();
  // Passing false turns exceptions off; a syntax error yields a discarded value instead, tested
  // next.
  const json j = json::parse(text.str(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    eng::log::error("content: " + path + " is not valid JSON, building the default alley");
    return fromTuning(alley::AlleyTuning{});
  }
  AlleyLayout a = fromTuning(alley::parseAlleyTuning(text.str(), path));
  // Both sizes are replaced together, so the board count comes from a matching pair.
  if (a.boardWidth <= 0.0f || a.laneHalfWidth <= 0.0f) {
    eng::log::error("content: alley.json lane size is not positive, using the default");
    const alley::AlleyTuning defaults;
    a.laneHalfWidth = defaults.lane.halfWidth;
    a.boardWidth = defaults.lane.boardWidth;
  }
  if (const auto pins = j.find("pins"); pins != j.end() && pins->is_object())
    a.pinNeckStripes = readPairs(*pins, "neckStripes");
  return a;
}

const AlleyLayout& alley() {
  static const AlleyLayout layout = loadAlleyLayout(eng::assetsFolder() + "/tuning/alley.json");
  return layout;
}

}  // namespace content
