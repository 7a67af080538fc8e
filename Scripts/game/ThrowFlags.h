// ThrowFlags: the state of the throw under way, with the game controller's design names. A
// throw is cleared in one place (a game starts, the CPU steps up, a throw is booked) and
// started in one (the player's swipe or the CPU's roll); the built-in player asks
// ThrowWaiting() before it swipes.
#pragma once

struct ThrowFlags {
  int fallenPinsCurShot = 0;
  bool bCheckPinFallTrigger = false;  // pins leaving the deck are counted for this throw
  bool tapStarted = false;            // a press armed the throw zone
  bool shotStarted = false;           // the ball is launched and the throw not booked
  bool hitStarted = false;            // the ball has touched a pin
  bool ballReachedEnd = false;
  bool enteredGutterballTrigger = false;
  bool strikeSoundPlayed = false;

  // Nothing under way.
  void ClearThrow() { *this = ThrowFlags{}; }
  // The ball leaves the hand: its pins are counted from now on.
  void StartThrow() { shotStarted = bCheckPinFallTrigger = true; }
  // The player's launch, which clears what the last throw left.
  void LaunchThrow() {
    ClearThrow();
    StartThrow();
  }
  // The ball waits for the next throw, no press armed.
  bool ThrowWaiting() const { return !shotStarted && !tapStarted && !ballReachedEnd; }
};
