// Calibration: the pocket solver, the seeded pocket hits and their carry by entry angle.
#include "alley/Calibration.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace alley {

namespace {

constexpr float kPinBelly = 0.56f;

// How far before the head pin's spot the ball's centre is when it meets the pin at x.
float contactZ(const AlleyTuning& t, float x) {
  const float reach = t.ball.radius + kPinBelly;
  return t.pins.headPinZ - std::sqrt(std::max(0.0f, reach * reach - x * x));
}

bool isSignature(PinMask touched, float contactX) {
  // 1-3-5-9 from the right of the head pin, 1-2-5-8 from the left (pin indices one less).
  const PinMask allowed = contactX >= 0.0f ? PinMask(1u | 1u << 2 | 1u << 4 | 1u << 8) : PinMask(1u | 1u << 1 | 1u << 4 | 1u << 7);
  return touched != 0 && (touched & ~allowed) == 0;
}

}  // namespace

std::optional<Launch> solvePocketLaunch(const AlleyTuning& t, float contactX, float entryDegrees, float speed,
                                        float spin, int ball) {
  const float z = contactZ(t, contactX);
  const float side = contactX >= 0.0f ? 1.0f : -1.0f;
  const float heading = -side * entryDegrees;
  Launch l;
  l.speed = speed;
  l.spin = spin;
  l.ball = ball;
  // A hook's line starts straight and wide, on its side of the lane.
  l.aim = 0.0f;
  l.x = contactX + side * 2.5f;
  auto residual = [&](const Launch& at, glm::vec2& out) {
    const BallCrossing c = ballCrossing(t, at, z);
    if (!c.reached) return false;
    out = {c.x - contactX, c.headingDegrees - heading};
    return true;
  };
  glm::vec2 r;
  if (!residual(l, r)) return std::nullopt;
  for (int iteration = 0; iteration < 10; ++iteration) {
    if (std::fabs(r.x) < 0.02f && std::fabs(r.y) < 0.1f) return l;
    glm::vec2 rx, ra;
    Launch dx = l, da = l;
    dx.x += 0.1f;
    da.aim += 0.01f;
    if (!residual(dx, rx) || !residual(da, ra)) return std::nullopt;
    const glm::vec2 jx = (rx - r) / 0.1f, ja = (ra - r) / 0.01f;
    const float det = jx.x * ja.y - ja.x * jx.y;
    if (std::fabs(det) < 1e-6f) return std::nullopt;
    const float stepX = -(r.x * ja.y - ja.x * r.y) / det, stepAim = -(jx.x * r.y - r.x * jx.y) / det;
    // A step that loses the ball off the lane is halved until it does not.
    bool moved = false;
    for (float f = 1.0f; f > 0.05f && !moved; f *= 0.5f) {
      Launch next = l;
      next.x = std::clamp(l.x + f * stepX, -4.5f, 4.5f);
      next.aim = std::clamp(l.aim + f * stepAim, -1.0f, 1.0f);
      glm::vec2 rn;
      if (residual(next, rn)) {
        l = next;
        r = rn;
        moved = true;
      }
    }
    if (!moved) return std::nullopt;
  }
  return std::nullopt;
}

std::optional<Launch> calibrationLaunch(std::uint64_t seed, const AlleyTuning& t) {
  std::mt19937_64 gen(seed * 0xD1B54A32D192ED03ull + 91u);
  auto uni = [&gen](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(gen); };
  for (int attempt = 0; attempt < 4; ++attempt) {
    const float side = (gen() & 1u) ? 1.0f : -1.0f;
    const float x = side * uni(0.5f, 0.75f);
    const float entry = uni(0.5f, 7.5f);
    const float speed = uni(55.0f, 70.0f);
    // About a degree and a half of entry a unit of hook, the rest from the launch's own angle.
    const float spin = -side * std::min(entry / 1.5f * uni(0.8f, 1.3f), 8.0f);
    const int ball = static_cast<int>(gen() % 16u);
    if (auto l = solvePocketLaunch(t, x, entry, speed, spin, ball)) return l;
  }
  return std::nullopt;
}

void CalibrationStats::add(const ThrowResult& r) {
  maxPinRise = std::max(maxPinRise, r.maxPinRise);
  if (!r.hitPins) return;
  ++hits;
  rollSum += r.rollAtContact;
  secondsSum += r.secondsToPins;
  const float ax = std::fabs(r.contactX);
  if (ax < 0.5f || ax > 0.75f || r.entryDegrees < 0.0f) return;
  ++pocketHits;
  for (CarryBin& b : bins)
    if (r.entryDegrees >= b.fromDegrees && r.entryDegrees < b.toDegrees) {
      ++b.pocketHits;
      b.strikes += r.strike;
    }
  if (r.strike) {
    ++pocketStrikes;
    signatureStrikes += isSignature(r.touched, r.contactX);
    boostedStrikes += r.boosted;
  } else {
    ++leaves[leaveName(r.standing())];
  }
}

CalibrationStats runCalibration(int throws, std::uint64_t firstSeed, const AlleyTuning& t) {
  CalibrationStats s;
  for (int i = 0; i < throws; ++i) {
    const std::uint64_t seed = firstSeed + static_cast<std::uint64_t>(i);
    const auto launch = calibrationLaunch(seed, t);
    if (!launch) {
      ++s.unsolved;
      continue;
    }
    s.add(runThrow(t, seed, *launch));
  }
  return s;
}

}  // namespace alley
