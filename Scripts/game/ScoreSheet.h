// ScoreSheet: the ten-pin score sheet of up to four players: the pins of each throw, the
// scorecard's cells, the frame marks, the running totals and the scoring of frames whose
// bonus balls exist. It knows nothing of the alley; closing a throw asks the alley through
// ThrowHooks.
#pragma once
#include <array>
#include <functional>
#include <string>

class ScoreSheet {
 public:
  static constexpr int PLAYERS = 4;
  static constexpr int SHOT_CELLS = 21;
  static constexpr int FRAMES = 10;
  // Frame marks.
  static constexpr int MARK_OPEN = 0;
  static constexpr int MARK_STRIKE = 1;
  static constexpr int MARK_SPARE = 2;

  template <typename T, int N>
  using Rows = std::array<std::array<T, N>, PLAYERS>;
  using PerPlayer = std::array<int, PLAYERS>;

  Rows<int, SHOT_CELLS> eachShotScoreArray{};
  Rows<std::string, SHOT_CELLS> eachShotScoreString{};
  Rows<int, FRAMES> strikeSpareArray{};
  Rows<int, FRAMES> runningTotalScoreArray{};
  PerPlayer throwNumber{};
  PerPlayer throwNumForString{};
  PerPlayer nextFrameToCalculate{};
  PerPlayer nextFrameToCalculateShotNum{};
  PerPlayer continuousStrikesArray{};

  // What closing a ten-pin throw does to the alley. `resetPins` is a fresh rack, which in a
  // ten-pin game first runs the frame scoring (once, twice after an open frame) and sets the
  // second-ball flag back to 0; `sendPinsToOutPos` sweeps the fallen pins off the deck;
  // `calculateFrameScores` scores and then tests for the end of the game.
  struct ThrowHooks {
    std::function<void()> resetPins;
    std::function<void()> sendPinsToOutPos;
    std::function<void()> calculateFrameScores;
  };
  // What a booked throw adds to the lifetime statistics.
  struct Booked {
    bool strike = false;
    bool spare = false;
  };

  // Every cell "" and every int cell -1 (not yet).
  void ResetScoreArrays();
  // The per-player counters of a new game.
  void ResetCounters();

  // Books a ten-pin throw of player p in frame `curFrame`; `rackPins` is the number of pins
  // down in the rack so far (both balls). `curShot` is 0 on a rack's first ball and becomes 1
  // when a second ball follows.
  Booked BookTenPinThrow(int p, int curFrame, int& curShot, int rackPins, const ThrowHooks& hooks);

  // Scores player p's next frame if its bonus balls exist; `rackPins` is the open frame's
  // total. Returns whether a frame was scored.
  bool ScoreNextFrame(int p, int rackPins);
  // The player has thrown every ball of the game and every frame is scored.
  bool PlayerDone(int p) const { return nextFrameToCalculate[idx(p)] > FRAMES - 1; }
  // Players below `playerCount` whose game is complete.
  int CompletedPlayers(int playerCount) const;
  // The cheat's end: players with a scored frame get `randomTotal()` as their final total.
  int CompleteWithRandomTotals(int playerCount, const std::function<int()>& randomTotal);
  // The best final total; of tied players the highest number wins.
  int Winner(int playerCount) const;

  // Passes the turn after a booked throw: players take frames 1 to 9 in turn; in the tenth a
  // player throws every ball (bonus balls included) before the next.
  void SwitchTurn(int curShot, int& curFrame, int& currentTurn, int playerCount) const;

  static std::size_t idx(int i) { return static_cast<std::size_t>(i); }
};
