// OilPattern: the fresh pattern, friction from the oil, wear and carry-down.
#include "alley/OilPattern.h"

#include <algorithm>
#include <cmath>

namespace alley {

namespace {
constexpr float kRowLength = 1.0f;  // units of lane a row of cells covers
}

OilPattern::OilPattern(const AlleyTuning& t)
    : oil_(t.oil), foulZ_(t.lane.foulLineZ), halfWidth_(t.lane.halfWidth), boardWidth_(t.lane.boardWidth) {
  // Rounded, not truncated, so a width that divides to just under a whole number keeps its last
  // board; the floors keep at least one board and a nonzero divisor.
  boards_ = std::max(1, static_cast<int>(std::lround(2.0f * halfWidth_ / std::max(boardWidth_, 0.01f))));
  rows_ = std::max(1, static_cast<int>(std::ceil((t.deck.startZ - foulZ_) / kRowLength)));
  amount_.assign(static_cast<std::size_t>(boards_ * rows_), 0.0f);
  for (int r = 0; r < rows_; ++r) {
    const float along = (static_cast<float>(r) + 0.5f) * kRowLength;
    // The floor allows a taper of zero, which then gives an almost sharp end to the oil.
    const float taper = std::max(oil_.taper, 1e-3f);
    // Measured at the row's centre: with length 40 and taper 10, row 35 (centre 35.5) gets 0.45,
    // rows up to 29 get 1 and rows from 40 on get 0.
    const float lengthShare = std::clamp((oil_.length - along) / taper, 0.0f, 1.0f);
    for (int b = 0; b < boards_; ++b) {
      const float x = -halfWidth_ + (static_cast<float>(b) + 0.5f) * boardWidth_;
      const float across = std::fabs(x) < oil_.middleHalfWidth ? 1.0f : oil_.outsideShare;
      amount_[static_cast<std::size_t>(r * boards_ + b)] = lengthShare * across;
    }
  }
}

int OilPattern::cell(float x, float z) const {
  const int b = static_cast<int>(std::floor((x + halfWidth_) / boardWidth_));
  const int r = static_cast<int>(std::floor((z - foulZ_) / kRowLength));
  // Both indices are checked before flattening, since a board index past the edge would otherwise
  // land in a neighbouring row.
  if (b < 0 || b >= boards_ || r < 0 || r >= rows_) return -1;
  return r * boards_ + b;
}

float OilPattern::oilAt(float x, float z) const {
  const int c = cell(x, z);
  return c < 0 ? 0.0f : amount_[static_cast<std::size_t>(c)];
}

float OilPattern::friction(glm::vec3 p, float cover) const {
  // Laid-down oil can lift a cell above 1; the cap stops the blend from going past the oiled
  // friction.
  const float a = std::min(1.0f, oilAt(p.x, p.z));
  return cover * (oil_.dryFriction + (oil_.oiledFriction - oil_.dryFriction) * a);
}

void OilPattern::roll(glm::vec3 p, float distance) {
  const int c = cell(p.x, p.z);
  if (c < 0 || distance <= 0.0f) return;
  float& a = amount_[static_cast<std::size_t>(c)];
  // Wear and carry are scaled by the part of a row rolled, so short and long steps wear alike: a
  // quarter row at wear 0.1 takes 0.025 from a full cell.
  const float share = std::min(1.0f, distance / kRowLength);
  const float taken = a * oil_.wear * share;
  a -= taken;
  carried_ += taken;
  // Where the lane is drier than the ball, the ball lays down some of what it carries.
  if (a < carried_) {
    // What is laid leaves the ball's load, so oil only moves between lane and ball.
    const float laid = carried_ * oil_.carry * share;
    a += laid;
    carried_ -= laid;
  }
}

}  // namespace alley
