// TrialScenarios: launch generators and batch statistics.
#include "alley/TrialScenarios.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace alley {

using namespace eng::phys;

// Turns a scenario and a seed into a launch, plays it with runThrow and sums the results in
// TrialStats. Trial i uses firstSeed + i for both the launch and the throw, so a single trial can
// be repeated from its seed. The launch draws come from a local generator, apart from the engine's
// random state.
const char* scenarioName(Scenario s) {
  switch (s) {
    case Scenario::Pocket: return "pocket";
    case Scenario::HeadOn: return "head-on";
    case Scenario::Gutter: return "gutter";
  }
  return "?";
}

namespace {

// A straight roll that meets the head pin at `contactX`, travelling at `angle` (radians, + = +x).
Launch towardHeadPin(float contactX, float angle, float speed, const AlleyTuning& t) {
  Launch l;
  const float reach = t.ball.radius + 0.56f;  // ball plus the pin's belly
  // At contact the centres are reach apart, so dz is how far short of the pin the ball is: a reach
  // of 1.5 with contactX 0.9 gives 1.2. The max covers a contactX beyond the reach.
  const float dz = std::sqrt(std::max(0.0f, reach * reach - contactX * contactX));
  const float travel = t.pins.headPinZ - dz - t.ball.startPos.z;
  const float vx = std::tan(angle) * speed;
  l.speed = speed;
  l.aim = vx / 25.0f;
  // Moves the start back by the sideways travel: contactX 0.8 at a slope of -0.02 over 100 units
  // starts at 2.8. Where the clamp bites, the contact point shifts.
  l.x = std::clamp(contactX - vx * travel / speed, -4.5f, 4.5f);
  return l;
}

}  // namespace

Launch scenarioLaunch(Scenario s, std::uint64_t seed, const AlleyTuning& t) {
  std::mt19937_64 gen(seed * 0x9E3779B97F4A7C15ull + 17u);
  auto uni = [&gen](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(gen); };
  const float side = (gen() & 1u) ? 1.0f : -1.0f;
  switch (s) {
    case Scenario::Pocket:
      return towardHeadPin(side * uni(0.6f, 1.0f), -side * uni(0.0f, 0.03f), uni(55.0f, 70.0f), t);
    case Scenario::HeadOn:
      return towardHeadPin(uni(-0.2f, 0.2f), uni(-0.01f, 0.01f), uni(55.0f, 70.0f), t);
    case Scenario::Gutter: {
      // Drifts out so that it leaves the lane's edge somewhere between 20 and 70 units down.
      Launch l;
      l.x = side * uni(3.5f, 4.5f);
      l.speed = uni(30.0f, 70.0f);
      const float drift = t.lane.halfWidth + 0.2f - std::fabs(l.x);
      // Drift over distance, times speed, is the sideways velocity: 1 unit over 40 at speed 50
      // gives 1.25, an aim of 0.05.
      l.aim = side * drift * l.speed / uni(20.0f, 70.0f) / 25.0f;
      return l;
    }
  }
  return {};
}

void TrialStats::add(const ThrowResult& r) {
  ++trials;
  strikes += r.strike;
  splits += r.split;
  allStanding += r.fallen == 0;
  gutters += r.gutter;
  boosted += r.boosted;
  endedByWatchdog += r.end != ThrowEnd::EndTrigger;
  tunnellingTrials += r.tunnelling > 0;
  pinsLostTrials += r.pinsLost > 0;
  // The check avoids dividing by zero. A throw closed by the watchdog has speedAtEnd 0 and so
  // pulls the mean down.
  if (r.hitPins && r.speedAtContact > 0.0f) {
    speedKeptSum += r.speedAtEnd / r.speedAtContact;
    ++speedKeptCount;
  }
  if (!r.strike) ++leaves[leaveName(r.standing())];
}

std::vector<std::string> TrialStats::topLeaves(std::size_t n) const {
  std::vector<std::pair<std::string, int>> v(leaves.begin(), leaves.end());
  // The map yields names in order and the sort is stable, so leaves with equal counts stay
  // alphabetical.
  std::stable_sort(v.begin(), v.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  std::vector<std::string> out;
  for (std::size_t i = 0; i < v.size() && i < n; ++i) out.push_back(v[i].first + " x" + std::to_string(v[i].second));
  return out;
}

TrialStats runScenario(Scenario s, int trials, std::uint64_t firstSeed, const AlleyTuning& t,
                       const TrialOptions& options) {
  TrialStats stats;
  for (int i = 0; i < trials; ++i) {
    const std::uint64_t seed = firstSeed + static_cast<std::uint64_t>(i);
    stats.add(runThrow(t, seed, scenarioLaunch(s, seed, t), options));
  }
  return stats;
}

}  // namespace alley
