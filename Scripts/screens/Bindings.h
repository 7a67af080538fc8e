// Bindings: which keys and gamepad buttons do what, kept in "bindings.json" beside the save.
// The file is one JSON object whose members are actions and whose values are lists of key
// names (engine/input/KeyNames), e.g. {"throw": ["Space", "PadA"], "aim_left": ["Left", "J"]};
// an action the file leaves out keeps its default keys. Escape is always back and cannot be
// bound. A file that is too big, is not such an object, names an action or key there is no
// such thing as, or gives an action no keys or more than kMaxKeys is refused whole with one
// log line, and the defaults are used; the game never writes over it.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Key.h"

enum class PadAction {
  FocusUp, FocusDown, FocusLeft, FocusRight, FocusNext, FocusPrevious, Press, Back, Pause,
  AimLeft, AimRight, Throw, BallChooser, Count
};

class Bindings {
 public:
  static constexpr std::size_t kMaxKeys = 8;
  static constexpr std::size_t kMaxFileBytes = 16 * 1024;
  static constexpr const char* kFileName = "bindings.json";

  Bindings();  // the defaults

  const std::vector<eng::Key>& keys(PadAction a) const { return keys_[static_cast<std::size_t>(a)]; }
  bool Held(PadAction a) const;
  bool Down(PadAction a) const;
  bool Up(PadAction a) const;

  // Reads a file's text over the defaults; on a refusal returns the reason and leaves this
  // record as it was.
  std::optional<std::string> FromJson(std::string_view text);
  std::string ToJson() const;
  // The file in the data folder, when there is one; a refusal is logged.
  void Load();

  static const char* ActionName(PadAction a);

 private:
  std::array<std::vector<eng::Key>, static_cast<std::size_t>(PadAction::Count)> keys_;
};
