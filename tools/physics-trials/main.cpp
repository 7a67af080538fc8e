// zirkalo-physics-trials: runs seeded throws of each kind and prints how the alley plays.
// Usage: zirkalo-physics-trials [--json] [trials per kind = 100] [first seed = 1] [tuning file]
//        [only: rack | gutter | pocket | head-on]
// --json: solved pocket hits on each lane instead, as one JSON object (the README says how to
// read it).
#include <cstdio>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "alley/Calibration.h"
#include "alley/TrialScenarios.h"
#include "engine/core/Log.h"

using namespace eng::phys;
using namespace alley;

namespace {

// Prints one scenario's results as three lines of text. The rates are multiplied by 100 here, so a
// rate of 0.25 shows as 25.0%, while the watchdog, tunnelling and lost-pin figures are plain
// counts. At most eight leaves are asked for.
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

nlohmann::json laneFigures(const CalibrationStats& c) {
  // Made an array explicitly, because a default json value is null and would be printed as null
  // when there are no bins.
  nlohmann::json bins = nlohmann::json::array();
  for (const CarryBin& b : c.bins)
    bins.push_back({{"from_deg", b.fromDegrees}, {"to_deg", b.toDegrees}, {"pocket_hits", b.pocketHits}, {"strikes", b.strikes}});
  // Both strike shares are taken of the pocket strikes, not of all pocket hits. The two averages
  // divide a sum by the hits and fall back to 0.0 when nothing was hit, which avoids a division by
  // zero. The library sorts object keys by name, so the output order is not the order written
  // here.
  return {{"carry_by_entry_angle", bins},
          {"pocket_hits", c.pocketHits},
          {"pocket_strikes", c.pocketStrikes},
          {"strike_signature_share", c.share(c.signatureStrikes, c.pocketStrikes)},
          {"leaves", c.leaves},
          {"max_pin_height", c.maxPinRise},
          {"boosted_strike_share", c.share(c.boostedStrikes, c.pocketStrikes)},
          {"roll_at_pins", c.hits ? c.rollSum / c.hits : 0.0},
          {"seconds_to_pins", c.hits ? c.secondsSum / c.hits : 0.0},
          {"unsolved", c.unsolved}};
}

}  // namespace

int main(int argc, char** argv) {
  // The flag counts only as the first argument, and it moves the count, seed and tuning file one
  // place along.
  if (argc > 1 && std::string(argv[1]) == "--json") {
    // Text that is not a number gives 0 from atoi, which is raised to one throw.
    const int throws = argc > 2 ? std::max(1, std::atoi(argv[2])) : 300;
    const std::uint64_t first = argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 1;
    nlohmann::json out = nlohmann::json::object();
    // Both lanes get the same number of throws and the same first seed, so their figures differ
    // only through the tuning.
    for (LaneKind lane : {LaneKind::Classic, LaneKind::Real}) {
      const AlleyTuning t = argc > 4 ? loadAlleyTuning(argv[4], lane) : loadAlleyTuning(defaultAlleyTuningPath(), lane);
      out[laneName(lane)] = laneFigures(runCalibration(throws, first, t));
    }
    std::printf("%s\n", out.dump(2).c_str());
    return 0;
  }
  const int trials = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100;
  const std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
  const AlleyTuning tuning = argc > 3 ? loadAlleyTuning(argv[3]) : loadAlleyTuning();

  // The arguments are positional, so choosing a part means giving the three before it, as in "200
  // 7 FILE pocket". Empty runs everything.
  const std::string only = argc > 4 ? argv[4] : "";

  if (only.empty() || only == "rack") {
    const RackStillness rack = standRack(tuning, 10.0f);
    std::printf("rack     10 s alone: fallen %d  max drift %.4f\n", rack.fallen, rack.maxDrift);
  }
  // Each scenario starts from the same seed, so one run alone gets the same inputs as in a full
  // run.
  for (Scenario s : {Scenario::Gutter, Scenario::Pocket, Scenario::HeadOn})
    if (only.empty() || only == scenarioName(s)) print(s, runScenario(s, trials, seed, tuning));
  return 0;
}
