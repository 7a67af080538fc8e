// Leave: names and classifies the pins left standing after a ball, in bowling's own numbering
// (pin index 0 is the 1 pin, index 9 the 10 pin).
#pragma once
#include <cstdint>
#include <string>

namespace alley {

using PinMask = std::uint16_t;  // bit i set = pin index i
inline constexpr PinMask kAllPins = 0x3ff;

// "7-10", "10", "" for none.
std::string leaveName(PinMask standing);

// A split: the head pin is down and the standing pins fall into groups with no standing pin
// linking them — pins link diagonally to the next row or straight behind two rows back
// (2-8 is not a split; 7-10, 3-10, 5-6 and 4-6-7-10 are).
bool isSplit(PinMask standing);

}  // namespace alley
