// MainScript result banner: which term a closed throw earns, from the run of consecutive
// strikes, the ball's second-ball state and the gutter; the time trial's bonus seconds.
#include "Scripts/game/MainScript.h"
#include "Scripts/play/TermScript.h"
#include "Scripts/_Common/OVUtils.h"
#include "engine/scene/GameObject.h"

using namespace eng;

// Turns the state of a closed throw into the term or text on the banner and hands the wording back
// for the throw log. ResetBallInv calls DecideTerm before it books the throw, because a fresh rack
// clears the pin count and curShot that the choice depends on. Each player has a separate run of
// strikes, carried from throw to throw.
void MainScript::TermDisplayInit() {
  banner.termDisplayObj = GameObject::Find("Canvas/A/InGame/TermDisplayParent/TermDisplay");
  banner.termsScriptComp = banner.termDisplayObj ? banner.termDisplayObj->GetComponent<TermScript>() : nullptr;
  if (!banner.termsScriptComp) OVUtils::DebugLog("The result banner has no TermScript", LogType::Error);
  if (banner.termDisplayObj) banner.termDisplayObj->SetActive(false);
}

void MainScript::HideResultBanner() {
  if (banner.termDisplayObj) banner.termDisplayObj->SetActive(false);
}

void MainScript::ShowBannerText(const std::string& t) {
  if (banner.termsScriptComp) banner.termsScriptComp->Show(TERM::NONE, t);
}

std::string MainScript::DecideTerm() {
  StopCounting();
  const int p = currentTurn;
  if (p < 0 || p >= PLAYERS) return "";
  int& c = continuousStrikesArray[idx(p)];
  const bool fullRack = totalFallenPins == 10;
  TERM term = TERM::NONE;
  std::string text;
  bool show = true;

  if (gameMode == GAME_MODE::TIME_TRIAL && fullRack) {
    ++c;
    term = TERM::STRIKE;
    // Runs of 5, 10, 15 and so on earn the bonus, whose text is returned in place of the term's
    // name.
    if (c % 5 == 0) {
      TimeTrialBonus();
      text = std::string("+").append(std::to_string(TT_BONUS_SECONDS)).append(" sec");
    }
  } else if (gameMode == GAME_MODE::TEN_PIN && fullRack && curShot != 0) {
    // A spare ends the run, so strike, spare, strike shows STRIKE again, not DOUBLE.
    c = 0;
    term = TERM::SPARE;
  } else if (gameMode == GAME_MODE::TEN_PIN && fullRack) {
    ++c;
    if (c == 1) term = TERM::STRIKE;
    else if (c == 2) term = TERM::DOUBLE;
    else if (c == 3) term = TERM::TURKEY;
    else if (c == 12) show = false;  // the perfect game's last ball: the end text follows
    else {
      term = TERM::BAGGER;
      // A run of 4 reads entry 4; past the end of the array the text stays empty and the term's
      // name is returned.
      text = c >= 0 && c < static_cast<int>(banner.baggerTextsArray.size()) ? banner.baggerTextsArray[idx(c)] : "";
    }
  } else {
    c = 0;
    if (enteredGutterballTrigger()) {
      term = TERM::GUTTERBALL;
    } else {
      // Counts this ball alone: 7 pins and then 2 gives "2 PINS", while 0 and 1 take the singular.
      text = std::to_string(fallenPinsCurShot()) + " PIN" + (fallenPinsCurShot() >= 2 ? "S" : "");
    }
  }
  if (!show) return "";
  if (banner.termsScriptComp) banner.termsScriptComp->Show(term, text);
  return text.empty() ? termName(term) : text;
}
