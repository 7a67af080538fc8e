// ThrowFlags: the state of the throw under way, with the game controller's design names, and
// the only ways it changes. A throw is cleared in one place (a game starts, the CPU steps up, a
// throw is booked) and released in one (the player's swipe or the CPU's roll); the built-in
// player asks ThrowWaiting() before it swipes. Each transition answers whether it was taken.
#pragma once

class ThrowFlags {
 public:
  // Where the throw is: nothing under way, a press armed, the ball launched, past the lane's end.
  enum class Stage { Waiting, Armed, Rolling, AtEnd };
  Stage stage() const {
    if (ballReachedEnd_) return Stage::AtEnd;
    if (shotStarted_) return Stage::Rolling;
    return tapStarted_ ? Stage::Armed : Stage::Waiting;
  }

  int fallenPinsCurShot() const { return fallenPinsCurShot_; }
  bool bCheckPinFallTrigger() const { return bCheckPinFallTrigger_; }  // pins leaving the deck count
  bool tapStarted() const { return tapStarted_; }                      // a press armed the throw zone
  bool shotStarted() const { return shotStarted_; }  // the ball is launched and the throw not booked
  bool hitStarted() const { return hitStarted_; }    // the ball has touched a pin
  bool ballReachedEnd() const { return ballReachedEnd_; }
  bool enteredGutterballTrigger() const { return enteredGutterballTrigger_; }
  bool strikeSoundPlayed() const { return strikeSoundPlayed_; }
  // The ball waits for the next throw, no press armed.
  bool ThrowWaiting() const { return stage() == Stage::Waiting; }

  // A press in the throw zone. A press while the ball rolls arms too: the double tap on the
  // ball that opens the chooser is read from any press.
  bool ArmTap() { return tapStarted_ = true; }
  // The press ends, or no longer means a throw (the chooser opened, the screen resized).
  bool CancelTap() {
    const bool was = tapStarted_;
    tapStarted_ = false;
    return was;
  }
  // The ball leaves the hand (the player's swipe or the CPU's roll): what the last throw left
  // is cleared and its pins are counted from now on. Once launched, a ball is not launched again.
  bool Release() {
    if (shotStarted_) return false;
    ClearThrow();
    shotStarted_ = bCheckPinFallTrigger_ = true;
    return true;
  }
  // The ball's first pin contact of a launched throw; later contacts are not news.
  bool PinHit() {
    if (!shotStarted_ || hitStarted_) return false;
    return hitStarted_ = strikeSoundPlayed_ = true;
  }
  // A pin left the deck while its throw's pins are counted.
  bool PinDown() {
    if (!bCheckPinFallTrigger_) return false;
    ++fallenPinsCurShot_;
    return true;
  }
  // The launched ball ran into a gutter.
  bool EnterGutter() {
    if (!shotStarted_) return false;
    return enteredGutterballTrigger_ = true;
  }
  // The launched ball got to the end of the lane (or was taken for having got there); once.
  bool ReachEnd() {
    if (!shotStarted_ || ballReachedEnd_) return false;
    return ballReachedEnd_ = true;
  }
  // The throw's pins are read (its banner is decided) or the game is left: no more pins count.
  bool StopCounting() {
    const bool was = bCheckPinFallTrigger_;
    bCheckPinFallTrigger_ = false;
    return was;
  }
  // Booked, a game started or the CPU stepped up: nothing under way.
  void ClearThrow() { *this = ThrowFlags{}; }

 private:
  int fallenPinsCurShot_ = 0;
  bool bCheckPinFallTrigger_ = false;
  bool tapStarted_ = false;
  bool shotStarted_ = false;
  bool hitStarted_ = false;
  bool ballReachedEnd_ = false;
  bool enteredGutterballTrigger_ = false;
  bool strikeSoundPlayed_ = false;
};
