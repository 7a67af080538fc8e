// MainScript menu rows that start, pause and leave games: the main menu's game buttons, the
// player-count choice, name entry, the tip, and the pause menu with its quit confirmation.
#include "Scripts/game/MainScript.h"
#include "Scripts/screens/MessageBox.h"
#include "Scripts/_Common/KeyboardScript.h"
#include "Scripts/_Common/SceneLookup.h"

using namespace eng;
using lookup::found;
using lookup::label;
using lookup::onClick;
using lookup::setActive;
using lookup::trimmed;

namespace {
// The trailing slash lets child names be appended directly, as fieldPath and EnterNameInit do.
const std::string kEnterName = "Canvas/A/EnterName/";
// Slots count from zero, so fieldPath(0) gives "Canvas/A/EnterName/NamePlayerBtn0".
std::string fieldPath(int i) { return kEnterName + "NamePlayerBtn" + std::to_string(i); }
}  // namespace

void MainScript::SetupUIFunctions() {
  // A game type from the main menu goes to name entry and raises the title banner.
  auto chooseGame = [this](GAME_MODE mode, MODE_TYPE type, int players) {
    // SwitchScreen only queues the change. The three setters below run within the same click, so
    // the mode, type and count are in place before MenuSystemUpdate makes the name screen active.
    SwitchScreen(Parda::EnterName);
    SetGameMode(mode);
    SetModeType(type);
    SetPlayerCount(players);
  };
  const std::string menu = "Canvas/A/MainMenu/";
  onClick(menu + "SinglePlayerBtn", [=, this] {
    chooseGame(GAME_MODE::TEN_PIN, MODE_TYPE::NORMAL, 1);
    gameNameTargetPos = 1.0f;
  });
  onClick(menu + "TimeTrialBtn", [=, this] {
    chooseGame(GAME_MODE::TIME_TRIAL, MODE_TYPE::NORMAL, 1);
    gameNameTargetPos = 1.0f;
  });
  onClick(menu + "VsCpuBtn", [=, this] {
    // The count of 2 includes the computer. ENOnPlNmSel tests for VS_CPU before it looks at the
    // count, so only one name field is shown.
    chooseGame(GAME_MODE::TEN_PIN, MODE_TYPE::VS_CPU, 2);
    gameNameTargetPos = 1.0f;
  });
  onClick(menu + "PassNPlayBtn", [this] {
    // No mode or count is set yet. The player-count buttons wired below do that through
    // chooseGame.
    SwitchScreen(Parda::ModeSelect);
    gameNameTargetPos = 1.0f;
  });
  onClick(menu + "IconsGroup/AboutBtn", [this] { SwitchScreen(Parda::About); });
  onClick(menu + "IconsGroup/StatsBtn", [this] {
    GoToStats();
    gameNameTargetPos = 1.0f;
  });
  onClick(menu + "IconsGroup/SettingsBtn", [this] {
    GoToSettings();
    gameNameTargetPos = 1.0f;
  });
  // The [=] capture copies both n and chooseGame. The copies are needed because the handlers
  // outlive this function, and its locals are gone by the time a button is clicked. With n = 3 the
  // path ends in "3PlayersBtn" and the click starts a three-player game.
  for (int n = 2; n <= 4; ++n)
    onClick("Canvas/A/ModeSelect/" + std::to_string(n) + "PlayersBtn",
            [=] { chooseGame(GAME_MODE::TEN_PIN, MODE_TYPE::NORMAL, n); });
  onClick("Canvas/A/ModeSelect/BackBtn", [this] { BackButtonFunctions(); });
  onClick("Canvas/A/Stats/BackBtn", [this] { BackButtonFunctions(); });
  onClick("Canvas/A/Rules/BackBtn", [this] { BackButtonFunctions(); });
  onClick("Canvas/A/HighScores/BackBtn", [this] { BackButtonFunctions(); });
  // Resume works by acting as the back key: with Pause as the current screen, BackButtonFunctions
  // calls ResumeGameFunction.
  onClick("Canvas/A/Pause/ResumeBtn", [this] { BackButtonFunctions(); });
  onClick("Canvas/A/Pause/SelectBallBtn", [this] { OnClickSelectBall(); });
  onClick("Canvas/A/Pause/SettingsBtn", [this] { GoToSettings(); });
  onClick("Canvas/A/Pause/HelpBtn", [this] { OnClickHelp(); });
  onClick("Canvas/A/Pause/MainMenuBtn", [this] {
    // The callback list is indexed by button. The first entry is null, so that choice runs
    // nothing, and the second quits.
    if (MessageBox::instance)
      MessageBox::instance->Show(2, "ARE YOU SURE YOU WANT TO QUIT THE GAME?", {nullptr, [this] { CallbackQuit(); }});
  });
  onClick("Canvas/A/Tips/ContinueBtn", [this] { OnClickTipsContinue(); });
  // The lane's pause button is the back key of the in-game screen.
  onClick("Canvas/A/InGame/PauseBtn", [this] { BackButtonFunctions(); });
  AboutPanelInit();
}

void MainScript::EnterNameInit() {
  onClick(kEnterName + "StartGameBtn", [this] { OnClickStartGameBtn(); });
  onClick(kEnterName + "RulesBtn", [this] { SwitchScreen(Parda::Rules); });
  onClick(kEnterName + "BackBtn", [this] { BackButtonFunctions(); });
  enterNameTitleText = label(kEnterName + "Title");
  for (int i = 0; i < PLAYERS; ++i) {
    // The slot index is captured by value, so each button keeps its own number after the loop
    // ends.
    onClick(fieldPath(i), [this, i] { OnClickNameField(i); });
    const std::string& saved = saveData.playerNames[idx(i)];
    enterNamePlayerBtnTexts[idx(i)] = label(fieldPath(i) + "/Text");
    if (enterNamePlayerBtnTexts[idx(i)]) enterNamePlayerBtnTexts[idx(i)]->text = saved;
    enterNamePlayerErrObjs[idx(i)] = found(fieldPath(i) + "/Error");
    // The error mark is hidden only for a slot with a saved name. An empty slot keeps the state
    // the scene gave it.
    if (!saved.empty()) setActive(enterNamePlayerErrObjs[idx(i)], false);
  }
  enterNameErrorObj = found(kEnterName + "StartGameBtn/Error");
  setActive(enterNameErrorObj, false);
}

// The keyboard gets the slot's label and error mark together. ApplyPlayerNamesInputData later
// reads the names back from these same labels.
void MainScript::OnClickNameField(int i) {
  if (keyboardScrptComp)
    keyboardScrptComp->Show(enterNamePlayerBtnTexts[idx(i)], enterNamePlayerErrObjs[idx(i)], NAME_MAX_LENGTH);
}

void MainScript::ENOnModeTpSet() {
  lookup::setText(enterNameTitleText, gameMode == GAME_MODE::TIME_TRIAL ? "TIME TRIAL" : "10 PIN BOWLING");
}

// Brings the name fields in line with the chosen type and count by hiding slots 1 and up, then
// showing those in use. Slot 0 is never hidden, since every game has a first player.
void MainScript::ENOnPlNmSel() {
  // A field is its label's button: showing the field shows the button.
  auto showField = [this](int i, bool v) {
    if (Text* field = enterNamePlayerBtnTexts[idx(i)]) setActive(field->gameObject()->parent(), v);
  };
  for (int i = 1; i < PLAYERS; ++i) {
    Text* field = enterNamePlayerBtnTexts[idx(i)];
    // A label holding only spaces counts as blank and gets the saved name back. Slot 0 is outside
    // this loop, so its text is left alone.
    if (field && trimmed(field->text).empty()) field->text = saveData.playerNames[idx(i)];
    showField(i, false);
  }
  // A VS_CPU game with playerCount 2 shows slot 0 alone, while a normal game with playerCount 3
  // shows slots 0, 1 and 2.
  const int shown = modeType == MODE_TYPE::VS_CPU ? 1 : playerCount;
  for (int i = 0; i < shown && i < PLAYERS; ++i) showField(i, true);
}

// Copies the labels into the save record in memory, trimmed at both ends. A slot whose label was
// not found keeps its earlier saved name.
void MainScript::ApplyPlayerNamesInputData() {
  for (int i = 0; i < PLAYERS; ++i)
    if (Text* field = enterNamePlayerBtnTexts[idx(i)]) saveData.playerNames[idx(i)] = trimmed(field->text);
}

// The new game starts from the loading coroutine's callback, after its wait, not inside this
// click.
void MainScript::OnClickTipsContinue() {
  DoLoadingThen([this] { StartNewGame(); });
}

void MainScript::SetHelpTextForControl() {
  // The wording depends on a setting the player can change between visits, so OnClickHelp rebuilds
  // it each time.
  const char* control = saveData.spinAfterThrow
                            ? "THEN KEEP YOUR FINGER DOWN AND SLIDE IT SIDEWAYS TO STEER THE ROLLING BALL."
                            : "CURVE THE END OF YOUR SWIPE LEFT OR RIGHT TO HOOK THE BALL.";
  lookup::setText(helpText, std::string("SWIPE UP FROM THE BOTTOM OF THE SCREEN TO ROLL THE BALL.\n"
                                        "DRAG SIDEWAYS FIRST TO LINE IT UP.\n") +
                                control + "\nCHANGE THE CONTROL IN SETTINGS.");
}

// The screen switch and the queued action share one transition. MenuSystemUpdate runs the action
// when the outgoing animation ends, just before it swaps the screens, so game time stays paused
// until the pause menu has animated away.
void MainScript::OnClickHelp() {
  SetHelpTextForControl();
  FadeInOutMenuBG(false);
  SwitchScreen(Parda::Help);
  DoThisAfterAnim([this] { ResumeGameTimeScale(); });
}

void MainScript::CallbackQuit() { QuitToMainMenu(); }
