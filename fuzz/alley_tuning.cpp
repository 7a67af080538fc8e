// Fuzz target: the alley's tuning file. Whatever it holds, reading it for either lane never
// crashes, and what it gives can build an alley: a positive physics step, a pin profile of at
// least two points rising in y, every ball's figures within a real ball's, and reading the
// same text twice gives the same values.
#include <cstddef>
#include <cstdint>
#include <string>

#include "alley/AlleyTuning.h"
#include "engine/core/Log.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (eng::log::setConsoleLevel(eng::LogLevel::Off), true);
  (void)quiet;
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (alley::LaneKind lane : {alley::LaneKind::Classic, alley::LaneKind::Real}) {
    const alley::AlleyTuning t = alley::parseAlleyTuning(text, "fuzz.json", lane);
    ZK_FUZZ_CHECK(t.physicsStep > 0.0f);
    ZK_FUZZ_CHECK(t.laneKind == lane);
    ZK_FUZZ_CHECK(t.pins.profile.size() >= 2);
    for (std::size_t i = 1; i < t.pins.profile.size(); ++i) ZK_FUZZ_CHECK(t.pins.profile[i].y > t.pins.profile[i - 1].y);
    for (const alley::BallSpec& b : t.balls)
      ZK_FUZZ_CHECK(b.rgInches >= 2.0f && b.rgInches <= 3.0f && b.differential >= 0.0f && b.cover > 0.0f);
    const alley::AlleyTuning again = alley::parseAlleyTuning(text, "fuzz.json", lane);
    ZK_FUZZ_CHECK(again.gravity == t.gravity || (again.gravity != again.gravity && t.gravity != t.gravity));
    ZK_FUZZ_CHECK(again.oil.length == t.oil.length || again.oil.length != again.oil.length);
    ZK_FUZZ_CHECK(again.balls.size() == t.balls.size());
  }
  return 0;
}
