// TrialScenarios: the seeded throws that measure the alley against its outcome targets (pocket
// hits, head-on hits, gutter balls), and the rates a batch of them adds up to.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "alley/ThrowTrial.h"

namespace alley {

enum class Scenario { Pocket, HeadOn, Gutter };
const char* scenarioName(Scenario s);

// Pocket: the ball meets the head pin 0.6–1.0 to either side at 55–70 u/s, angled slightly in.
// Head-on: within 0.2 of the head pin's centre, same speeds. Gutter: 30–70 u/s from near an
// edge, drifting out.
Launch scenarioLaunch(Scenario s, std::uint64_t seed, const AlleyTuning& t);

struct TrialStats {
  int trials = 0;
  int strikes = 0;
  int splits = 0;
  int allStanding = 0;
  int gutters = 0;
  int boosted = 0;
  int endedByWatchdog = 0;
  int tunnellingTrials = 0;
  int pinsLostTrials = 0;  // throws in which a pin left the world
  double speedKeptSum = 0.0;  // speedAtEnd / speedAtContact over trials that hit pins
  int speedKeptCount = 0;
  std::map<std::string, int> leaves;  // non-strike leaves by name

  void add(const ThrowResult& r);
  double rate(int n) const { return trials ? static_cast<double>(n) / trials : 0.0; }
  double meanSpeedKept() const { return speedKeptCount ? speedKeptSum / speedKeptCount : 0.0; }
  // The most frequent leaves, most frequent first, as "name xN".
  std::vector<std::string> topLeaves(std::size_t n) const;
};

TrialStats runScenario(Scenario s, int trials, std::uint64_t firstSeed, const AlleyTuning& t,
                       const TrialOptions& options = {});

}  // namespace alley
