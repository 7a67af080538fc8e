// Alley: the layout of the lane, gutters, kickbacks, deck, pit, pins and ball as the content
// generators draw it: the physics tuning of assets/tuning/alley.json (so the drawn alley is
// the simulated one) plus the pins' neck stripes, a key only the drawing uses.
#pragma once
#include <glm/vec2.hpp>
#include <string>
#include <vector>

namespace content {

struct AlleyLayout {
  float laneHalfWidth = 0.0f;
  float boardWidth = 0.0f;
  float foulLineZ = 0.0f;
  float gutterInnerX = 0.0f;
  float gutterOuterX = 0.0f;
  float gutterDepth = 0.0f;
  float kickbackX = 0.0f;
  float kickbackHeight = 0.0f;
  float kickbackThickness = 0.0f;
  float deckStartZ = 0.0f;
  float deckEndZ = 0.0f;
  float pitDepth = 0.0f;
  float pitEndZ = 0.0f;
  float pitBackWallHeight = 0.0f;
  float headPinZ = 0.0f;
  float pinSpacing = 0.0f;
  float pinRowSpacing = 0.0f;
  std::vector<glm::vec2> pinProfile;      // (y, radius) from the base up
  std::vector<glm::vec2> pinNeckStripes;  // (y from, y to)
  float ballRadius = 0.0f;

  int boardCount() const;
  // The ten pin spots on the deck as (x, z), numbered in the usual order.
  std::vector<glm::vec2> pinSpots() const;
};

// Reads the layout; a missing or broken file or key logs one line and keeps the default.
AlleyLayout loadAlleyLayout(const std::string& path);
// The layout of the game's own alley.json, read once.
const AlleyLayout& alley();

}  // namespace content
