// zirkalo-physics-trials: runs seeded throws of each kind and prints how the alley plays.
// Usage: zirkalo-physics-trials [trials per kind = 100] [first seed = 1] [tuning file]
//        [only: rack | gutter | pocket | head-on]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "alley/TrialScenarios.h"

using namespace eng::phys;
using namespace alley;

namespace {

void print(Scenario s, const TrialStats& st) {
  std::printf("%-8s trials %4d  strike %5.1f%%  split %5.1f%%  none down %5.1f%%  boosted %5.1f%%  gutter %5.1f%%\n",
              scenarioName(s), st.trials, 100 * st.rate(st.strikes), 100 * st.rate(st.splits),
              100 * st.rate(st.allStanding), 100 * st.rate(st.boosted), 100 * st.rate(st.gutters));
  std::printf("         ball speed kept %.2f  ended by watchdog %d  tunnelling trials %d  pins lost in %d\n",
              st.meanSpeedKept(), st.endedByWatchdog, st.tunnellingTrials, st.pinsLostTrials);
  std::printf("         leaves:");
  for (const std::string& l : st.topLeaves(8)) std::printf(" [%s]", l.c_str());
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  const int trials = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100;
  const std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
  const AlleyTuning tuning = argc > 3 ? loadAlleyTuning(argv[3]) : loadAlleyTuning();

  const std::string only = argc > 4 ? argv[4] : "";

  if (only.empty() || only == "rack") {
    const RackStillness rack = standRack(tuning, 10.0f);
    std::printf("rack     10 s alone: fallen %d  max drift %.4f\n", rack.fallen, rack.maxDrift);
  }
  for (Scenario s : {Scenario::Gutter, Scenario::Pocket, Scenario::HeadOn})
    if (only.empty() || only == scenarioName(s)) print(s, runScenario(s, trials, seed, tuning));
  return 0;
}
