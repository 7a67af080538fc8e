// AutoplayPlayer: one decision per settled screen, fed to the game as pointer events.
#include "app/AutoplayPlayer.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>

#include "Scripts/game/MainScript.h"
#include "Scripts/_Common/HouseAds.h"
#include "app/AutoplayReport.h"
#include "app/Game.h"
#include "app/Game.h"
#include "app/GameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiScreen.h"

namespace zk::autoplay {

using eng::InputScript;

glm::vec2 screenCentre(const eng::GameObject& g) {
  const eng::Canvas* canvas = eng::Canvas::nearest(&g);
  const eng::RectTransform* rt = g.rectTransform();
  if (!canvas || !rt) return {0.0f, 0.0f};
  eng::CanvasScope scope(canvas);
  const glm::vec2 viewport = canvas->canvasToViewport(rt->canvasRect().center());
  return MainScript::ContentToWindow(viewport);
}

namespace {
MainScript* controller() {
  auto* main = eng::World::findScene("main");
  auto* g = main ? main->findRoot(MainScript::MSN) : nullptr;
  return g ? g->GetComponent<MainScript>() : nullptr;
}
// The process's resident set from /proc, 0 when it can't be read.
long residentKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  return 0;
}

// The player count a pass-and-play mode names ("passnplay3" is 3), else 0.
int passNPlayCount(const std::string& mode) {
  return mode.rfind("passnplay", 0) == 0 && mode.size() == 10 ? mode.back() - '0' : 0;
}
}  // namespace

Player::Player(std::string mode, int games, std::uint64_t seed)
    : mode_(std::move(mode)), gamesWanted_(games), rng_(seed) {}

bool Player::frame() {
  if (done_) return false;
  eng::InputFeed::beginFrame();
  input_.step(eng::Time::realtimeSinceStartup);
  GameLoop::frame(kHeadlessFrame);
  MainScript* m = controller();
  if (m && m->levelLoadingDone && input_.done() && eng::Time::realtimeSinceStartup >= nextActionAt_) act(*m);
  if (gameStart_ >= 0.0 && eng::Time::time - gameStart_ > kGameTimeLimit) fail("a game ran past 30 minutes of game time");
  // Start-up and the menus take seconds; a player that never reaches a game is stuck.
  if (gameStart_ < 0.0 && eng::Time::time > 120.0 + kGameTimeLimit * games_.size()) fail("stuck outside a game");
  return !done_;
}

void Player::act(MainScript& m) {
  // A person answers the consent question (yes) and closes an interstitial before anything
  // else, whatever the screen beneath is doing.
  if (HouseAds* ads = HouseAds::Current(); ads && (ads->dialogShown() || ads->interstitialShown())) {
    nextActionAt_ = eng::Time::realtimeSinceStartup + 0.6;
    click(std::string(HouseAds::ROOT) + (ads->dialogShown() ? "/Consent/Card/AcceptBtn" : "/Interstitial/CloseBtn"));
    return;
  }
  if (!m.MenusAtRest()) return;
  nextActionAt_ = eng::Time::realtimeSinceStartup + 0.3;
  switch (m.CurrentScreen()) {
    case Parda::MainMenu:
      if (static_cast<int>(games_.size()) >= gamesWanted_) {
        done_ = true;
        break;
      }
      startChosenGame(m);
      break;
    case Parda::ModeSelect:
      click("Canvas/A/ModeSelect/" + std::to_string(passNPlayCount(mode_)) + "PlayersBtn");
      break;
    case Parda::EnterName:
      enterNames(m);
      break;
    case Parda::Tips:
      click("Canvas/A/Tips/ContinueBtn");
      break;
    case Parda::Help:
      input_.tap(InputScript::framesLater(1), MainScript::ContentToWindow(eng::UiScreen::size() * 0.5f));
      break;
    case Parda::InGame:
      throwBall(m);
      break;
    case Parda::GameOver:
      onGameOver(m);
      break;
    case Parda::Loading:
      break;
    default:
      // A prompt the player has no business with (a rating request, a message): back out.
      input_.key(InputScript::framesLater(1), eng::Key::Escape);
      break;
  }
}

void Player::startChosenGame(MainScript&) {
  recorded_ = false;
  const std::string menu = "Canvas/A/MainMenu/";
  if (mode_ == "tenpin") click(menu + "SinglePlayerBtn");
  else if (mode_ == "timetrial") click(menu + "TimeTrialBtn");
  else if (mode_ == "vscpu") click(menu + "VsCpuBtn");
  else if (passNPlayCount(mode_) > 0) click(menu + "PassNPlayBtn");
  else fail("unknown mode " + mode_);
}

void Player::enterNames(MainScript& m) {
  for (int i = 0; i < ScoreSheet::PLAYERS; ++i) {
    eng::Text* field = m.NameField(i);
    if (field && field->text.find_first_not_of(" \t") == std::string::npos)
      field->text = i == 0 ? "AUTO" : "PLAYER " + std::to_string(i + 1);
  }
  if (click("Canvas/A/EnterName/StartGameBtn")) gameStart_ = eng::Time::time;
}

namespace {
// The real lane's first ball: from this far out, into the pocket, at about this pace (the
// swipe's speed is partly drawn, so the player cannot know it).
constexpr float kRealLineOut = 1.6f;
constexpr float kRealPocket = 0.6f;
constexpr float kExpectedPace = 48.0f;
}  // namespace

float Player::lineTarget(const MainScript& m) {
  constexpr float kPocket = 0.9f;  // between the head pin and the 3 pin
  if (m.curShot == 0) return kPocket;
  float sum = 0.0f;
  int standing = 0;
  for (std::size_t i = 0; i < m.fallenArray.size(); ++i)
    if (m.fallenArray[i] == 0) {
      sum += m.PinSpot(static_cast<int>(i)).x;
      ++standing;
    }
  return standing ? std::clamp(sum / static_cast<float>(standing), -4.0f, 4.0f) : kPocket;
}

void Player::throwBall(MainScript& m) {
  // The computer's balls are its own, from the moment its turn comes up.
  const bool computersTurn = m.modeType == MODE_TYPE::VS_CPU && m.currentTurn == 1;
  const bool ready = !m.bGameComplete && !m.bGamePaused && !m.aiPlaying && !computersTurn && !m.bBallSelectionActive &&
                     m.ThrowWaiting();
  if (!ready) {
    readySince_ = -1.0;
    if (m.bGameComplete || busySince_ < 0.0) busySince_ = eng::Time::time;
    else if (eng::Time::time - busySince_ > kThrowTimeLimit) fail("a throw did not end within 60 s of game time");
    return;
  }
  busySince_ = -1.0;
  // A person looks at the lane a moment before the next throw.
  if (readySince_ < 0.0) readySince_ = eng::Time::time;
  if (eng::Time::time - readySince_ < 0.8) return;
  readySince_ = -1.0;
  // Press low in the throw zone, drag sideways to line the ball up with the pocket (first
  // ball) or with the pins still standing (second ball), then swipe up; the hand never quite
  // repeats the line or the pace.
  std::normal_distribution<float> start(0.0f, 0.03f), lineUp(0.0f, 0.008f), aim(0.0f, 0.006f);
  std::uniform_real_distribution<float> pace(0.14f, 0.3f);
  const float w = m.screenWidth, zone = m.TAP_RECT_HEIGHT;
  const glm::vec2 from{w * (0.5f + start(rng_)), zone * 0.3f};
  // A sideways drag of d pixels both moves the ball (d / width * 500 per second of frames)
  // and angles the throw (d / width * 25 across per second of roll, about 100 / 55 s to the
  // pins at a usual pace), so the line-up is sized for where the ball arrives.
  const float target = lineTarget(m) - m.BallStartPos().x;
  constexpr float kRollToPins = 100.0f / 55.0f;
  // On the real lane a straight first ball comes in from outside its line, angled into the
  // pocket: the drag moves the ball out, and the swipe turns back across once it has left the
  // throw zone (inside it, it would drag the ball back).
  const bool angled = m.RealLane() && m.curShot == 0;
  const float dragPixels = angled ? kRealLineOut * w / (500.0f * zk::kHeadlessFrame)
                                  : target * w / (500.0f * zk::kHeadlessFrame + 25.0f * kRollToPins);
  const glm::vec2 lined{from.x + dragPixels + w * lineUp(rng_), from.y};
  // Steering after the throw reads the move back across as a drag at the launch (capped at 50
  // pixels, 800 / width a pixel per second), so the swipe's own angle leaves that out.
  const float steer = 50.0f * 800.0f / w * zk::kHeadlessFrame;
  const float across = ((kRealPocket - kRealLineOut) / 100.0f * kExpectedPace + steer) / 25.0f * w;
  const glm::vec2 to{(angled ? from.x + across : lined.x) + w * aim(rng_), from.y + zone * 1.2f};
  const float seconds = pace(rng_);
  // The hand moves over the content, wherever the window shows it.
  const auto at = [](glm::vec2 p) { return MainScript::ContentToWindow(p); };
  const auto along = [&](glm::vec2 a, glm::vec2 b, int n) {
    for (int i = 1; i <= n; ++i)
      input_.move(InputScript::framesLater(1), at(a + (b - a) * (static_cast<float>(i) / static_cast<float>(n))));
  };
  input_.press(InputScript::framesLater(1), at(from));
  along(from, lined, 8);
  const int steps = std::max(3, static_cast<int>(seconds * 60.0f));
  if (angled) {
    // Up out of the zone, across above it, then on up: the throw leaves from where it crosses.
    const glm::vec2 turn{lined.x, zone * 1.02f}, over{to.x, zone * 1.02f};
    along(lined, turn, steps / 3);
    along(turn, over, steps / 3);
    along(over, to, steps - 2 * (steps / 3));
  } else {
    along(lined, to, steps);
  }
  input_.release(InputScript::framesLater(1), at(to));
}

void Player::onGameOver(MainScript& m) {
  if (!recorded_) {
    games_.push_back(gameRecord(m, mode_, eng::Time::time - gameStart_));
    recorded_ = true;
    gameStart_ = -1.0;
    busySince_ = -1.0;
    // The soak bench reads these lines to see that memory stays flat over many games.
    eng::log::info("autoplay: game " + std::to_string(games_.size()) + " over, resident memory " +
                   std::to_string(residentKilobytes()) + " kB");
    // A person looks at the result before moving on, and so can whoever watches.
    nextActionAt_ = eng::Time::realtimeSinceStartup + kResultLook;
    return;
  }
  if (static_cast<int>(games_.size()) < gamesWanted_) {
    recorded_ = false;
    if (click("Canvas/A/GameOver/ButtonsPlace/Buttons/PlayAgainBtn")) gameStart_ = eng::Time::time;
  } else {
    click("Canvas/A/GameOver/ButtonsPlace/Buttons/MainMenuBtn");
  }
}

bool Player::click(const std::string& path) {
  eng::GameObject* g = eng::GameObject::Find(path);
  if (!g || !g->activeInHierarchy()) {
    fail("no button " + path + " on screen");
    return false;
  }
  input_.tap(InputScript::framesLater(1), screenCentre(*g));
  return true;
}

void Player::fail(std::string why) {
  if (failed_) return;
  eng::log::error("autoplay: " + why);
  failed_ = true;
  failure_ = std::move(why);
  done_ = true;
}

}  // namespace zk::autoplay
