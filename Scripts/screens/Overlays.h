// Overlays: pop-ups that open over the current screen without being one (the cross-promotion
// pop-up). While one is open the screen transitions and the title banner hold still, and the
// back key closes it instead of acting on the screen beneath.
#pragma once
#include <functional>

class Overlays {
 public:
  struct Overlay {
    std::function<bool()> isOpen;
    std::function<void()> close;
  };
  // Returns the id to remove it by (when its component goes).
  static int Add(Overlay overlay);
  static void Remove(int id);
  static bool AnyOpen();
  // Closes the open overlay added last; false when none is open.
  static bool CloseTop();
  static void Reset();
};
