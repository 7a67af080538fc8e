// Leave: split detection by flood-filling the standing pins over their links.
#include "alley/Leave.h"

#include <cstdlib>

namespace alley {


namespace {

struct Spot {
  int row;
  int halfX;  // x in half pin spacings, so neighbours differ by 1
};

// Rows hold 1, 2, 3 and 4 pins, so row r begins at index r(r+1)/2. Index 6 gives row 3, j 0 and
// halfX -3; index 9 gives row 3 and halfX 3.
Spot spotOf(int i) {
  int row = 0;
  while ((row + 1) * (row + 2) / 2 <= i) ++row;
  const int j = i - row * (row + 1) / 2;
  return {row, 2 * j - row};
}

// Pins side by side have dr 0 and dx 2, so they never link directly: 5-6 stays two groups.
bool linked(int a, int b) {
  const Spot p = spotOf(a), q = spotOf(b);
  const int dr = std::abs(p.row - q.row), dx = std::abs(p.halfX - q.halfX);
  return (dr == 1 && dx == 1) || (dr == 2 && dx == 0);
}

}  // namespace

std::string leaveName(PinMask standing) {
  std::string out;
  for (int i = 0; i < 10; ++i) {
    if (!(standing & (1u << i))) continue;
    if (!out.empty()) out += '-';
    out += std::to_string(i + 1);
  }
  return out;
}

bool isSplit(PinMask standing) {
  // A stray bit above the ten pins could never be reached by the fill and would turn the final
  // comparison into a split.
  standing &= kAllPins;
  if (standing & 1u) return false;
  int first = -1, count = 0;
  for (int i = 0; i < 10; ++i)
    if (standing & (1u << i)) {
      if (first < 0) first = i;
      ++count;
    }
  if (count < 2) return false;
  PinMask reached = static_cast<PinMask>(1u << first);
  // A pin added with a lower index than the current one is only expanded on the next pass, so
  // passes repeat until one adds nothing.
  for (bool grew = true; grew;) {
    grew = false;
    for (int a = 0; a < 10; ++a) {
      if (!(reached & (1u << a))) continue;
      for (int b = 0; b < 10; ++b)
        if ((standing & (1u << b)) && !(reached & (1u << b)) && linked(a, b)) {
          reached |= static_cast<PinMask>(1u << b);
          grew = true;
        }
    }
  }
  return reached != standing;
}

}  // namespace alley
