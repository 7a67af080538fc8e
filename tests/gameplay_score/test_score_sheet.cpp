// The ten-pin score sheet on its own: whole games from a table, the cells the scorecard
// shows, when totals appear, the turn order, the winner, and random games checked against a
// plain reference scorer.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "Scripts/game/ScoreSheet.h"

namespace {

// The alley around the sheet: the pins down in the rack, a fresh rack runs the frame
// scoring as the game does before standing the pins up again.
struct Lane {
  ScoreSheet sheet;
  int playerCount = 1;
  // rackPins is the running count of pins down in the present rack, not the last ball's: after 5
  // and 5 it is 10. It returns to 0 only when the rack is reset.
  int currentTurn = 0, curFrame = 0, curShot = 0, rackPins = 0;
  int strikes = 0, spares = 0;

  explicit Lane(int players = 1) : playerCount(players) {
    sheet.ResetScoreArrays();
    sheet.ResetCounters();
  }
  void ball(int pins) {
    rackPins += pins;
    // The player is fixed before booking, because SwitchTurn at the end may change currentTurn
    // while the hooks must score the one who threw.
    const int p = currentTurn;
    ScoreSheet::ThrowHooks hooks;
    hooks.calculateFrameScores = [&] { sheet.ScoreNextFrame(p, rackPins); };
    hooks.sendPinsToOutPos = [] {};
    hooks.resetPins = [&] {
      sheet.ScoreNextFrame(p, rackPins);
      // One ball can complete two frames. After 10, 3, 4 the last ball settles the strike at 17
      // and the open frame at 24, so an open frame asks for a second scoring step.
      if (sheet.strikeSpareArray[p][curFrame] == ScoreSheet::MARK_OPEN) sheet.ScoreNextFrame(p, rackPins);
      curShot = 0;
      // The rack is cleared only after scoring, which still needs the pins that were down.
      rackPins = 0;
    };
    const auto booked = sheet.BookTenPinThrow(p, curFrame, curShot, rackPins, hooks);
    strikes += booked.strike;
    spares += booked.spare;
    // This must follow the booking, since it decides from the updated curShot whether the frame is
    // over and the next player is up.
    sheet.SwitchTurn(curShot, curFrame, currentTurn, playerCount);
  }
  void balls(const std::vector<int>& pins) {
    for (int n : pins) ball(n);
  }
  std::vector<std::string> cells(int p = 0) const { return {sheet.eachShotScoreString[p].begin(), sheet.eachShotScoreString[p].end()}; }
  std::vector<int> totals(int p = 0) const { return {sheet.runningTotalScoreArray[p].begin(), sheet.runningTotalScoreArray[p].end()}; }
};

// Builds a game from a repeated frame and an ending: repeat({0, 0}, 9, {10, 9, 1}) gives 18 gutter
// balls and three for the tenth, 21 in all.
std::vector<int> repeat(std::vector<int> unit, int times, std::vector<int> tail = {}) {
  std::vector<int> out;
  for (int i = 0; i < times; ++i) out.insert(out.end(), unit.begin(), unit.end());
  out.insert(out.end(), tail.begin(), tail.end());
  return out;
}

// Standard ten-pin rules from the list of balls, frame by frame.
std::vector<int> referenceTotals(const std::vector<int>& r) {
  std::vector<int> out;
  int total = 0;
  std::size_t i = 0;
  // The loop moves one ball on per frame and the non-strike branches one more. Bonus balls are
  // read ahead without being consumed, so a tenth of 10, 9, 1 adds 20 once. The list must be a
  // complete game, or the look-ahead would run past its end.
  for (int f = 0; f < 10; ++i, ++f) {
    if (r[i] == 10) {
      total += 10 + r[i + 1] + r[i + 2];
    } else if (r[i] + r[i + 1] == 10) {
      total += 10 + r[i + 2];
      ++i;
    } else {
      total += r[i] + r[i + 1];
      ++i;
    }
    out.push_back(total);
  }
  return out;
}

std::vector<std::string> referenceCells(const std::vector<int>& r) {
  // Nine frames take two cells each, frame f starting at 2 * f, and the tenth takes cells 18 to
  // 20; cells with no ball stay empty.
  std::vector<std::string> out(21, "");
  std::size_t i = 0;
  for (int f = 0; f < 9; ++f) {
    if (r[i] == 10) {
      out[2 * f] = " ";
      out[2 * f + 1] = "X";
      ++i;
    } else {
      out[2 * f] = std::to_string(r[i]);
      out[2 * f + 1] = r[i] + r[i + 1] == 10 ? "/" : std::to_string(r[i + 1]);
      i += 2;
    }
  }
  // The tenth is read rack by rack. For 7, 3, 5: the 7 leaves 3 standing, the 3 equals that and
  // becomes "/", the rack is renewed to 10, and the 5 is written as a number. Comparing with the
  // standing pins also makes 0 then 10 a spare, not a strike.
  int standing = 10;
  bool firstOfRack = true;
  for (int k = 18; i < r.size(); ++i, ++k) {
    if (firstOfRack && r[i] == 10) out[k] = "X";
    else if (!firstOfRack && r[i] == standing) out[k] = "/";
    else out[k] = std::to_string(r[i]);
    standing -= r[i];
    firstOfRack = !firstOfRack || standing == 0;
    if (firstOfRack) standing = 10;
  }
  return out;
}

// A legal random game: the tenth frame gets its bonus balls after a strike or spare.
std::vector<int> randomGame(std::mt19937& rng) {
  auto pins = [&](int upTo) { return std::uniform_int_distribution<int>(0, upTo)(rng); };
  std::vector<int> r;
  for (int f = 0; f < 9; ++f) {
    // One frame in four is forced to be a strike, on top of those the even draw yields, so that
    // runs of strikes and their bonuses turn up often.
    const int a = rng() % 4 == 0 ? 10 : pins(10);
    r.push_back(a);
    if (a < 10) r.push_back(pins(10 - a));
  }
  const int a = rng() % 3 == 0 ? 10 : pins(10);
  r.push_back(a);
  const int b = pins(a == 10 ? 10 : 10 - a);
  r.push_back(b);
  // The third ball is limited by what stands: after 10 and 3 it is at most 7, after 10 and 10 a
  // new rack allows 10 again.
  if (a == 10) r.push_back(pins(b == 10 ? 10 : 10 - b));
  else if (a + b == 10) r.push_back(pins(10));
  return r;
}

}  // namespace

// tenth holds the three cells of the last frame, with an empty string where the game ends after
// two balls.
struct WholeGame {
  const char* name;
  std::vector<int> balls;
  int final;
  std::vector<std::string> tenth;
};

TEST(ScoreSheet, WholeGamesScoreByTheRules) {
  const std::vector<WholeGame> games{
      {"all strikes", repeat({10}, 12), 300, {"X", "X", "X"}},
      {"all spares 5/5 then 5", repeat({5, 5}, 10, {5}), 150, {"5", "/", "5"}},
      {"all gutters", repeat({0, 0}, 10), 0, {"0", "0", ""}},
      {"nine and a miss", repeat({9, 0}, 10), 90, {"9", "0", ""}},
      {"tenth X 9 /", repeat({0, 0}, 9, {10, 9, 1}), 20, {"X", "9", "/"}},
      {"tenth 9 / X", repeat({0, 0}, 9, {9, 1, 10}), 20, {"9", "/", "X"}},
      {"tenth open", repeat({0, 0}, 9, {3, 4}), 7, {"3", "4", ""}},
      {"tenth 7 3 5", repeat({0, 0}, 9, {7, 3, 5}), 15, {"7", "/", "5"}},
      {"tenth X 3 7", repeat({0, 0}, 9, {10, 3, 7}), 20, {"X", "3", "/"}},
  };
  for (const auto& g : games) {
    SCOPED_TRACE(g.name);
    Lane lane;
    lane.balls(g.balls);
    EXPECT_TRUE(lane.sheet.PlayerDone(0));
    EXPECT_EQ(lane.totals()[9], g.final);
    EXPECT_EQ(lane.cells()[18], g.tenth[0]);
    EXPECT_EQ(lane.cells()[19], g.tenth[1]);
    EXPECT_EQ(lane.cells()[20], g.tenth[2]);
    EXPECT_EQ(lane.curShot, 0);
  }
}

TEST(ScoreSheet, PerfectGameCellsTotalsAndCounters) {
  Lane lane;
  lane.balls({10, 10});
  // -1 marks a frame whose total is not known yet, which keeps it apart from a real score of 0.
  EXPECT_EQ(lane.totals()[0], -1) << "a strike waits for both bonus balls";
  lane.ball(10);
  EXPECT_EQ(lane.totals()[0], 30);
  EXPECT_EQ(lane.totals()[1], -1);
  // With the three already thrown this makes 12 strikes: ten frames and two bonus balls.
  lane.balls(repeat({10}, 9));
  for (int f = 0; f < 9; ++f) {
    EXPECT_EQ(lane.cells()[2 * f], " ");
    EXPECT_EQ(lane.cells()[2 * f + 1], "X");
  }
  for (int f = 0; f < 10; ++f) EXPECT_EQ(lane.totals()[f], 30 * (f + 1));
  EXPECT_EQ(lane.strikes, 12);
  EXPECT_EQ(lane.spares, 0);
  for (int f = 0; f < 10; ++f) EXPECT_EQ(lane.sheet.strikeSpareArray[0][f], ScoreSheet::MARK_STRIKE);
}

TEST(ScoreSheet, BonusesAreScoredAsSoonAsTheirBallsExist) {
  Lane strike;
  strike.balls({10, 3});
  EXPECT_EQ(strike.totals()[0], -1);
  strike.ball(4);
  EXPECT_EQ(strike.totals()[0], 17);
  EXPECT_EQ(strike.totals()[1], 24) << "strike and the open frame after it in one throw";

  Lane spare;
  spare.balls({5, 5, 3});
  // The spare needs just one more ball, so 10 + 3 is booked at once while the second frame stays
  // open at -1.
  EXPECT_EQ(spare.totals()[0], 13) << "before the second ball of frame 2";
  EXPECT_EQ(spare.totals()[1], -1);
  EXPECT_EQ(spare.cells()[0], "5");
  EXPECT_EQ(spare.cells()[1], "/");
  EXPECT_EQ(spare.cells()[2], "3");
  EXPECT_EQ(spare.cells()[3], "");
  EXPECT_EQ(spare.spares, 1);
}

TEST(ScoreSheet, TenthFrameStrikeThenSpareKeepsTheStrikeMarkAndCountsTheSpare) {
  Lane lane;
  lane.balls(repeat({0, 0}, 9, {10, 3, 7}));
  // The frame keeps a single mark, set by its first ball, so the later 3 and 7 raise the spare
  // counter without replacing it.
  EXPECT_EQ(lane.sheet.strikeSpareArray[0][9], ScoreSheet::MARK_STRIKE);
  EXPECT_EQ(lane.spares, 1);
  EXPECT_EQ(lane.strikes, 1);
}

TEST(ScoreSheet, PlayersTakeFramesInTurnAndFinishTheirTenthAlone) {
  Lane lane(2);
  lane.balls({3, 4});
  EXPECT_EQ(lane.currentTurn, 1);
  EXPECT_EQ(lane.curFrame, 0);
  lane.ball(10);
  EXPECT_EQ(lane.currentTurn, 0);
  EXPECT_EQ(lane.curFrame, 1);
  // Frames 2 to 9 for both, then player 1's tenth with bonus balls.
  for (int f = 1; f < 9; ++f) lane.balls({0, 0, 0, 0});
  EXPECT_EQ(lane.curFrame, 9);
  lane.balls({10, 10});
  EXPECT_EQ(lane.currentTurn, 0) << "bonus balls stay with the player";
  lane.ball(10);
  EXPECT_EQ(lane.currentTurn, 1);
  EXPECT_EQ(lane.sheet.CompletedPlayers(2), 1);
  lane.balls({3, 4});
  EXPECT_EQ(lane.sheet.CompletedPlayers(2), 2);
  // Player 1 has 3 + 4 from the first frame and three strikes in the tenth; player 2's first
  // strike earns no bonus from the gutter balls after it.
  EXPECT_EQ(lane.totals(0)[9], 7 + 30);
  EXPECT_EQ(lane.totals(1)[9], 10 + 7);
}

TEST(ScoreSheet, TheHighestNumberWinsATie) {
  ScoreSheet s;
  s.ResetScoreArrays();
  // The second number is the winner's index, counted from 0: two players on 150 in places 0 and 1
  // give 1, and four zeros give 3.
  const std::vector<std::pair<std::vector<int>, int>> cases{
      {{150, 150, 120}, 1}, {{120, 150, 150}, 2}, {{200, 150}, 0}, {{0, 0, 0, 0}, 3}};
  for (const auto& [finals, winner] : cases) {
    s.ResetScoreArrays();
    for (std::size_t k = 0; k < finals.size(); ++k) s.runningTotalScoreArray[k][9] = finals[k];
    EXPECT_EQ(s.Winner(static_cast<int>(finals.size())), winner);
  }
}

TEST(ScoreSheet, RandomTotalsEndOnlyPlayersWithAScoredFrame) {
  Lane lane(3);
  lane.balls({3, 4, 2, 2});
  int calls = 0;
  // Four balls finish one open frame for players 0 and 1 and none for player 2, so two totals are
  // drawn, in player order: 100, then 101.
  EXPECT_EQ(lane.sheet.CompleteWithRandomTotals(3, [&] { return 100 + calls++; }), 2);
  EXPECT_EQ(lane.totals(0)[9], 100);
  EXPECT_EQ(lane.totals(1)[9], 101);
  EXPECT_FALSE(lane.sheet.PlayerDone(2));
}

TEST(ScoreSheet, RandomGamesAgreeWithTheReferenceScorer) {
  // The fixed seed makes every run play the same 500 games, so a failing game number can be
  // reproduced.
  std::mt19937 rng(29);
  for (int game = 0; game < 500; ++game) {
    const std::vector<int> balls = randomGame(rng);
    Lane lane;
    lane.balls(balls);
    SCOPED_TRACE("game " + std::to_string(game));
    ASSERT_TRUE(lane.sheet.PlayerDone(0));
    EXPECT_EQ(lane.totals(), referenceTotals(balls));
    EXPECT_EQ(lane.cells(), referenceCells(balls));
    EXPECT_EQ(lane.sheet.throwNumber[0], static_cast<int>(balls.size()));
  }
}
