// OVUtils: the log prefixes and the random sign.
#include "Scripts/_Common/OVUtils.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

// Prefixes log lines by severity and computes a random sign.
void OVUtils::DebugLog(std::string_view text, LogType typeVal) {
  switch (typeVal) {
    case LogType::Error:
      eng::log::error("OV Error: " + std::string(text));
      break;
    case LogType::Normal:
      eng::log::info("OV Debug: " + std::string(text));
      break;
  }
}

// The upper bound is exclusive: a draw of 1 gives 2 - 3 = -1, and 2 gives 4 - 3 = 1.
int OVUtils::GetRandomOneOrMinusOne() { return eng::Random::range(1, 3) * 2 - 3; }
