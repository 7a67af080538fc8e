// ScoreSheet: booking ten-pin throws, frame scoring, the end of the game and the turn order.
#include "Scripts/game/ScoreSheet.h"

#include <algorithm>

void ScoreSheet::ResetScoreArrays() {
  for (auto& row : eachShotScoreArray) row.fill(-1);
  for (auto& row : eachShotScoreString) row.fill("");
  // The -1 matters to booking and scoring: a frame takes its mark only while it is still -1, and
  // an unmarked frame is not scored.
  for (auto& row : strikeSpareArray) row.fill(-1);
  for (auto& row : runningTotalScoreArray) row.fill(-1);
}

void ScoreSheet::ResetCounters() {
  throwNumber = {};
  throwNumForString = {};
  nextFrameToCalculate = {};
  nextFrameToCalculateShotNum = {};
  continuousStrikesArray = {};
}

ScoreSheet::Booked ScoreSheet::BookTenPinThrow(int p, int curFrame, int& curShot, int rackPins,
                                               const ThrowHooks& hooks) {
  const std::size_t pi = idx(p);
  // A bad index would write outside the sheet; the game books nothing rather than crash.
  if (p < 0 || p >= PLAYERS || curFrame < 0 || curFrame >= FRAMES) return {};
  const std::size_t s = idx(throwNumber[pi]);
  // The two cursors drift apart: a strike in frames 1 to 9 takes one throw but two cells, so after
  // an opening strike throwNumber is 1 and throwNumForString is 2.
  const std::size_t c = idx(throwNumForString[pi]);
  if (s >= SHOT_CELLS || c >= SHOT_CELLS) return {};
  auto& shots = eachShotScoreArray[pi];
  auto& cells = eachShotScoreString[pi];
  int& mark = strikeSpareArray[pi][idx(curFrame)];
  Booked booked;

  if (curShot != 0) {
    // The rack count covers both balls, so the first ball is subtracted: 7 and then 9 down books
    // 2.
    shots[s] = rackPins - (s > 0 ? shots[s - 1] : 0);
    if (rackPins == 10) {
      cells[c].assign(1, '/');
      // In the tenth frame the first mark stays: a strike followed by 4 and 6 remains MARK_STRIKE
      // and scores 4 + 6 + 10 = 20, though the throw is still reported as a spare.
      if (mark == -1) mark = MARK_SPARE;
      booked.spare = true;
    } else {
      cells[c] = std::to_string(shots[s]);
      if (mark == -1) mark = MARK_OPEN;
    }
    // Both counters advance before the hook, because the frame scoring it runs reads throwNumber
    // to see which balls exist.
    ++throwNumber[pi];
    ++throwNumForString[pi];
    hooks.resetPins();
  } else if (rackPins == 10) {
    shots[s] = 10;
    ++throwNumber[pi];
    // Frames 1 to 9 show a strike in the second cell; the tenth has a cell per ball.
    if (curFrame < FRAMES - 1) cells[idx(throwNumForString[pi]++)].assign(1, ' ');
    cells[idx(throwNumForString[pi]++)].assign(1, 'X');
    if (mark == -1) mark = MARK_STRIKE;
    hooks.resetPins();
    booked.strike = true;
  } else {
    hooks.sendPinsToOutPos();
    shots[s] = rackPins;
    cells[c] = std::to_string(rackPins);
    ++throwNumber[pi];
    ++throwNumForString[pi];
    hooks.calculateFrameScores();
    // A tenth-frame bonus ball that leaves pins standing is the player's last.
    if (PlayerDone(p))
      hooks.resetPins();
    else
      curShot = 1;
  }
  return booked;
}

// Relies on being called as soon as a frame can be scored, since the next frame's first throw is
// derived from the current throw count. For throws 10, 3, 4 the first call sees s = 0 and n = 3,
// totals 17 and moves to throw 1; the second adds the open 7 for 24 and moves to throw 3.
bool ScoreSheet::ScoreNextFrame(int p, int rackPins) {
  if (p < 0 || p >= PLAYERS) return false;
  const std::size_t pi = idx(p);
  const int f = nextFrameToCalculate[pi];
  if (f > FRAMES - 1 || f < 0) return false;
  const int s = nextFrameToCalculateShotNum[pi];
  const int n = throwNumber[pi];
  const auto& shots = eachShotScoreArray[pi];
  const int mark = strikeSpareArray[pi][idx(f)];
  int total = 0;
  int nextShot = 0;
  if (mark == MARK_OPEN) {
    total = rackPins;
    nextShot = n;
  } else if ((mark == MARK_SPARE || mark == MARK_STRIKE) && s + 2 < n) {
    total = mark == MARK_SPARE ? shots[idx(s + 2)] + 10 : shots[idx(s + 1)] + shots[idx(s + 2)] + 10;
    nextShot = mark == MARK_SPARE ? n - 1 : n - 2;
  } else {
    return false;
  }
  runningTotalScoreArray[pi][idx(f)] = total + (f > 0 ? runningTotalScoreArray[pi][idx(f - 1)] : 0);
  ++nextFrameToCalculate[pi];
  nextFrameToCalculateShotNum[pi] = nextShot;
  return true;
}

int ScoreSheet::CompletedPlayers(int playerCount) const {
  int count = 0;
  for (int j = 0; j < std::min(playerCount, PLAYERS); ++j)
    if (PlayerDone(j)) ++count;
  return count;
}

// Players without a scored frame are skipped and stay incomplete; one who had already finished
// gets a new total.
int ScoreSheet::CompleteWithRandomTotals(int playerCount, const std::function<int()>& randomTotal) {
  int count = 0;
  for (int j = 0; j < std::min(playerCount, PLAYERS); ++j) {
    if (nextFrameToCalculate[idx(j)] < 1) continue;
    runningTotalScoreArray[idx(j)][FRAMES - 1] = randomTotal();
    nextFrameToCalculate[idx(j)] = FRAMES;
    ++count;
  }
  return count;
}

// The best is sought over every row, so rows beyond playerCount must still hold the -1 of a reset.
int ScoreSheet::Winner(int playerCount) const {
  int best = -1;
  for (const auto& row : runningTotalScoreArray) best = std::max(best, row[FRAMES - 1]);
  int winner = 0;
  for (int k = 0; k < std::min(playerCount, PLAYERS); ++k)
    if (runningTotalScoreArray[idx(k)][FRAMES - 1] == best) winner = k;
  return winner;
}

void ScoreSheet::SwitchTurn(int curShot, int& curFrame, int& currentTurn, int playerCount) const {
  if (curShot != 0) return;
  if (curFrame < FRAMES - 1) {
    if (++currentTurn >= playerCount) {
      currentTurn = 0;
      ++curFrame;
    }
    return;
  }
  // The turn moves on only once the tenth frame is scored, so scoring must run before this call.
  if (currentTurn >= 0 && currentTurn < PLAYERS && PlayerDone(currentTurn)) ++currentTurn;
  if (currentTurn >= playerCount) currentTurn = 0;
}
