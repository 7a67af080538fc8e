// Key: the keyboard keys the game reads. Letters and digits are contiguous so a backend can map
// its own codes with arithmetic.
#pragma once
#include <cstddef>

namespace eng {

enum class Key : int {
  Unknown = 0,
  Escape,  // also the device's back key
  Backspace,
  Return,
  KeypadEnter,
  Tab,
  Space,
  Backquote,
  Left,
  Right,
  Up,
  Down,
  F11,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
  Shift,  // either shift key
  // A gamepad's buttons, by their place on the pad (A is the lower face button), and its left
  // stick pushed past half-way, as keys.
  PadA, PadB, PadX, PadY, PadBack, PadStart, PadLeftShoulder, PadRightShoulder,
  PadUp, PadDown, PadLeft, PadRight,
  StickUp, StickDown, StickLeft, StickRight,
  Count
};

inline constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::Count);

// The key that types `c` (either case for letters), or Key::Unknown.
constexpr Key keyForChar(char c) {
  if (c >= 'a' && c <= 'z') return static_cast<Key>(static_cast<int>(Key::A) + (c - 'a'));
  if (c >= 'A' && c <= 'Z') return static_cast<Key>(static_cast<int>(Key::A) + (c - 'A'));
  if (c >= '0' && c <= '9') return static_cast<Key>(static_cast<int>(Key::Num0) + (c - '0'));
  if (c == ' ') return Key::Space;
  if (c == '`') return Key::Backquote;
  if (c == '\t') return Key::Tab;
  return Key::Unknown;
}

}  // namespace eng
