// Alley: reading the layout keys of alley.json with safe defaults.
#include "content/Alley.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace content {
namespace {

using nlohmann::json;

// The pin of the shipped alley.json, used when the file cannot give one.
const std::vector<glm::vec2> kDefaultProfile = {
    {0.00f, 0.24f}, {0.10f, 0.30f}, {0.30f, 0.40f}, {0.60f, 0.50f}, {0.85f, 0.55f},
    {1.06f, 0.56f}, {1.30f, 0.55f}, {1.60f, 0.49f}, {1.90f, 0.37f}, {2.15f, 0.26f},
    {2.35f, 0.21f}, {2.55f, 0.23f}, {2.75f, 0.28f}, {2.95f, 0.30f}, {3.15f, 0.28f},
    {3.32f, 0.22f}, {3.45f, 0.14f}, {3.53f, 0.00f}};

void read(const json& j, const char* group, const char* key, float& out) {
  const auto g = j.find(group);
  if (g == j.end() || !g->is_object()) return;
  const auto k = g->find(key);
  if (k == g->end() || !k->is_number()) {
    eng::log::warn(std::string("content: alley.json has no number ") + group + "." + key +
                   ", using the default");
    return;
  }
  out = k->get<float>();
}

std::vector<glm::vec2> readPairs(const json& pins, const char* key) {
  std::vector<glm::vec2> out;
  const auto k = pins.find(key);
  if (k == pins.end() || !k->is_array()) return out;
  for (const auto& p : *k) {
    if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) return {};
    out.emplace_back(p[0].get<float>(), p[1].get<float>());
  }
  return out;
}

bool increasing(const std::vector<glm::vec2>& profile) {
  if (profile.size() < 2) return false;
  for (size_t i = 1; i < profile.size(); ++i)
    if (profile[i].x <= profile[i - 1].x || profile[i].y < 0.0f) return false;
  return true;
}

}  // namespace

int AlleyLayout::boardCount() const {
  return std::max(1, static_cast<int>(std::lround(2.0f * laneHalfWidth / boardWidth)));
}

std::vector<glm::vec2> AlleyLayout::pinSpots() const {
  std::vector<glm::vec2> spots;
  for (int row = 0; row < 4; ++row)
    for (int j = 0; j <= row; ++j)
      spots.emplace_back(pinSpacing * (j - row * 0.5f), headPinZ + pinRowSpacing * row);
  return spots;
}

AlleyLayout loadAlleyLayout(const std::string& path) {
  AlleyLayout a;
  a.pinProfile = kDefaultProfile;
  a.pinNeckStripes = {{2.22f, 2.30f}, {2.40f, 2.48f}};
  std::ifstream in(path);
  if (!in) {
    eng::log::error("content: cannot open " + path + ", building the default alley");
    return a;
  }
  const json j = json::parse(in, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    eng::log::error("content: " + path + " is not valid JSON, building the default alley");
    return a;
  }
  read(j, "lane", "halfWidth", a.laneHalfWidth);
  read(j, "lane", "boardWidth", a.boardWidth);
  read(j, "lane", "foulLineZ", a.foulLineZ);
  read(j, "gutter", "innerX", a.gutterInnerX);
  read(j, "gutter", "outerX", a.gutterOuterX);
  read(j, "gutter", "depth", a.gutterDepth);
  read(j, "kickback", "x", a.kickbackX);
  read(j, "kickback", "height", a.kickbackHeight);
  read(j, "kickback", "thickness", a.kickbackThickness);
  read(j, "deck", "startZ", a.deckStartZ);
  read(j, "deck", "endZ", a.deckEndZ);
  read(j, "pit", "depth", a.pitDepth);
  read(j, "pit", "endZ", a.pitEndZ);
  read(j, "pit", "backWallHeight", a.pitBackWallHeight);
  read(j, "pins", "headPinZ", a.headPinZ);
  read(j, "pins", "spacing", a.pinSpacing);
  read(j, "pins", "rowSpacing", a.pinRowSpacing);
  read(j, "ball", "radius", a.ballRadius);
  if (a.boardWidth <= 0.0f || a.laneHalfWidth <= 0.0f) {
    eng::log::error("content: alley.json lane size is not positive, using the default");
    a.laneHalfWidth = 4.88f;
    a.boardWidth = 0.25f;
  }
  if (const auto pins = j.find("pins"); pins != j.end() && pins->is_object()) {
    auto profile = readPairs(*pins, "profile");
    if (increasing(profile))
      a.pinProfile = std::move(profile);
    else
      eng::log::warn("content: alley.json pin profile is missing or not rising, using the default");
    a.pinNeckStripes = readPairs(*pins, "neckStripes");
  }
  return a;
}

const AlleyLayout& alley() {
  static const AlleyLayout layout = loadAlleyLayout(std::string(ZK_ASSETS_DIR) + "/tuning/alley.json");
  return layout;
}

}  // namespace content
