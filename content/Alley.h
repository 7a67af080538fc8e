// Alley: the layout of the lane, gutters, kickbacks, deck, pit, pins and ball as the content
// generators read it from assets/tuning/alley.json (layout keys only; the physics numbers
// in that file belong to the physics tuning).
#pragma once
#include <glm/vec2.hpp>
#include <string>
#include <vector>

namespace content {

struct AlleyLayout {
  float laneHalfWidth = 4.88f;
  float boardWidth = 0.25f;
  float foulLineZ = -6.0f;
  float gutterInnerX = 4.88f;
  float gutterOuterX = 7.06f;
  float gutterDepth = 0.44f;
  float kickbackX = 7.06f;
  float kickbackHeight = 6.0f;
  float kickbackThickness = 0.6f;
  float deckStartZ = 98.5f;
  float deckEndZ = 108.5f;
  float pitDepth = 16.5f;
  float pitEndZ = 122.0f;
  float pitBackWallHeight = 12.0f;
  float headPinZ = 100.0f;
  float pinSpacing = 2.82f;
  float pinRowSpacing = 2.44f;
  std::vector<glm::vec2> pinProfile;      // (y, radius) from the base up
  std::vector<glm::vec2> pinNeckStripes;  // (y from, y to)
  float ballRadius = 1.0f;

  int boardCount() const;
  // The ten pin spots on the deck as (x, z), numbered in the usual order.
  std::vector<glm::vec2> pinSpots() const;
};

// Reads the layout; a missing or broken file or key logs one line and keeps the default.
AlleyLayout loadAlleyLayout(const std::string& path);
// The layout of the game's own alley.json, read once.
const AlleyLayout& alley();

}  // namespace content
