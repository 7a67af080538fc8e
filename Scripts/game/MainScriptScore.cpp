// MainScript score sheet: closing a throw (banner, booking, fresh rack or sweep, the turn),
// frame scoring with the end of the game and its winner.
#include "Scripts/game/MainScript.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

using namespace eng;

void MainScript::ResetBallInv() {
  const int p = currentTurn;
  // A name that turns every throw of the game, the computer's included, into a strike.
  if (saveData.playerNames[0] == "Tombu") totalFallenPins = 10;
  const int rackPins = totalFallenPins;
  StopBallRollingSound();
  std::string banner = DecideTerm();

  int booked = rackPins;
  if (gameMode == GAME_MODE::TEN_PIN) {
    const int s = p >= 0 && p < PLAYERS ? throwNumber[idx(p)] : 0;
    ThrowHooks hooks{[this] { ResetPins(); }, [this] { SendPinsToOutPos(); }, [this] { CalculateFrameScores(); }};
    const Booked result = BookTenPinThrow(p, curFrame, curShot, rackPins, hooks);
    if (p == 0 && result.strike) SaveSystem::Count(saveData.tpTotalStrikes);
    if (p == 0 && result.spare) SaveSystem::Count(saveData.tpTotalSpares);
    if (s >= 0 && s < SHOT_CELLS) booked = eachShotScoreArray[idx(p)][idx(s)];
  } else {
    BookTimeTrialThrow(p, rackPins);
  }
  throwLog.push_back({p, booked, std::move(banner)});

  ClearThrow();
  ResetBallPos();
  ShowGutterShadow(false);
  SwitchTurn();
  if (aiPlaying) HideScorecard();
  else if (modeType == MODE_TYPE::VS_CPU) Invoke("ScorecardHideInvoke", 3.0, [this] { ScorecardHideInvoke(); });
  SetBallForPlayer();
}

void MainScript::CalculateFrameScores() {
  const int p = currentTurn;
  if (p < 0 || p >= PLAYERS || PlayerDone(p)) return;
  ScoreNextFrame(p, totalFallenPins);
  SetScoreTextsOnScorecard();
  const int count = bChotOn ? CompleteWithRandomTotals(playerCount, [] { return Random::range(0, 250); })
                            : CompletedPlayers(playerCount);
  if (count != playerCount) return;
  if (count >= 2) passNPlayWinner = Winner(playerCount);
  ScheduleGameOver("GAME COMPLETED");
}

void MainScript::SwitchTurn() { ScoreSheet::SwitchTurn(curShot, curFrame, currentTurn, playerCount); }
