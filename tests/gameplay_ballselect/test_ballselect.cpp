// The ball chooser in the real game, driven by clicks, drags and taps: opening it from pause
// and by a double tap on the ball, the paused clock and the way back to play, swipes and their
// wrap within a set, the set arrows, tapping a ball, the random toggle, the help hand's count
// over runs, per-player choices and what reaches the save file.

#include <cstdio>
#include <cstring>
#include <functional>

#include "engine/graphics/Camera.h"
#include "engine/core/SmoothDamp.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiScreen.h"
#include "tests/gameplay_flow/FlowFixture.h"

namespace {

using eng::GameObject;
// The trailing slash lets tests append a child's path directly.
const std::string kScreen = "Canvas/A/BallSelect/";
// A slot number from 0 to 7 is appended to this. Slots are the eight places on the carousel, not
// ball numbers: the second set shows balls 8 to 15 in the same slots.
const std::string kBalls = "BallSelectionParent/ballSelection/ball";

// A ball's number is its set times 8 plus its slot, so ball 13 is slot 5 of the second set. The
// helpers reach the chooser by the buttons a player would use and read the choice back from the
// save data of the player whose turn it is.
class BallSelectTest : public FlowTest {
 protected:
  // The game must be in play on the lane, since the way in begins at the pause button. The checks
  // are EXPECT because ASSERT needs a function that returns nothing; m is handed back so that
  // calls can be chained.
  MainScript* openFromPause(MainScript* m) {
    click("Canvas/A/InGame/PauseBtn");
    EXPECT_TRUE(reach(m, Parda::Pause));
    click("Canvas/A/Pause/SelectBallBtn");
    EXPECT_TRUE(reach(m, Parda::BallSelect));
    return m;
  }
  MainScript* laneToChooser() { return openFromPause(toLane()); }
  // A drag across the carousel by `units` of a 320-unit-wide screen, 5 units a frame.
  void drag(MainScript* m, float units, glm::vec2 from = {270.0f, 650.0f}) {
    // The press gets a frame of its own, so the game sees the finger go down at the starting point
    // before it moves.
    eng::InputFeed::beginFrame();
    eng::InputFeed::pointerDown(from.x, from.y);
    zk::GameLoop::frame(zk::kHeadlessFrame);
    const float step = units < 0.0f ? -5.0f : 5.0f;
    glm::vec2 p = from;
    // The distance is covered in whole steps: 45 units make nine moves, and a length that is no
    // multiple of 5 is rounded up to the next one. The small margin keeps float rounding from
    // adding a move.
    for (float done = 0.0f; std::fabs(done) < std::fabs(units) - 1e-3f; done += step) {
      // The step is in layout units while the pointer is fed in screen pixels, so it is scaled by
      // screenMul. Only x changes, so the swipe is level.
      p.x += step * m->screenMul;
      eng::InputFeed::beginFrame();
      eng::InputFeed::pointerMove(p.x, p.y);
      zk::GameLoop::frame(zk::kHeadlessFrame);
    }
    eng::InputFeed::beginFrame();
    // The release is at the last point moved to, so the drag ends exactly where the loop left it.
    // One test relies on this to end a swipe over a ball.
    eng::InputFeed::pointerUp(p.x, p.y);
    zk::GameLoop::frame(zk::kHeadlessFrame);
  }
  // Where carousel ball `slot` shows on screen, through the carousel camera and the raw image.
  static glm::vec2 ballOnScreen(MainScript* m, int slot) {
    // The carousel is drawn by its own camera into an image on the canvas, so the camera's pixel
    // is not yet a place to tap. It is turned into a fraction of the camera's picture, and that
    // fraction is laid over the image: 0.5, 0.5 lands in the image's centre.
    eng::Camera* cam = m->chooser.cameraBallSelectCamera;
    const glm::vec3 world = GameObject::Find(kBalls + std::to_string(slot))->transform().position();
    const glm::vec3 px = cam->WorldToScreenPoint(world);
    const eng::PixelRect r = cam->pixelRect();
    const glm::vec2 f{(px.x - r.x) / r.w, (px.y - r.y) / r.h};
    GameObject* raw = GameObject::Find(kScreen + "BallsParent/BallsRawImage");
    const eng::Canvas* canvas = eng::Canvas::nearest(raw);
    // The scope object lives until the function returns, so the rectangle and the conversion below
    // are both worked out inside it.
    eng::CanvasScope scope(canvas);
    const eng::Rect c = raw->rectTransform()->canvasRect();
    const glm::vec2 p = canvas->canvasToViewport({c.x + f.x * c.width, c.y + f.y * c.height});
    // The canvas gives a point relative to the viewport, while taps are fed in window coordinates,
    // so the viewport's corner is added.
    return p + glm::vec2(eng::UiScreen::viewport().x, eng::UiScreen::viewport().y);
  }
  static eng::Toggle* randomToggle() { return GameObject::Find(kScreen + "RandomToggle")->GetComponent<eng::Toggle>(); }
  // An angle read back from a rotation may come as 315 where -45 was set, so tests compare it
  // through deltaAngle and not directly.
  static float carouselAngle() { return GameObject::Find("BallSelectionParent/ballSelection")->transform().localEulerAngles().y; }
  // This is a reference into the live save data, not the file: it follows currentTurn at the
  // moment of the call. What is on disk is read through saved().
  static int& ballOf(MainScript* m) { return m->saveData.selectedBall[static_cast<std::size_t>(m->currentTurn)]; }
  static int& randomOf(MainScript* m) { return m->saveData.randomBall[static_cast<std::size_t>(m->currentTurn)]; }
};

// One visit is followed from pause to play. The choice lives in memory while the screen is open
// and reaches the file with OK, and the clock stays stopped until the game is back on the lane.
TEST_F(BallSelectTest, FromPauseTheChooserFreezesTheGameAndOkReturnsToPlayWithTheSavedChoice) {
  MainScript* m = laneToChooser();
  EXPECT_TRUE(eng::lookupMisses().empty());
  EXPECT_EQ(eng::Time::timeScale, 0.0f);
  EXPECT_TRUE(m->bGamePaused && m->bBallSelectionActive);
  EXPECT_LT(m->nav.menuBgAlphaChanger, 0.0f) << "the pause menu's background fades out";
  EXPECT_TRUE(shown(kBalls + "0/mesh"));
  EXPECT_FALSE(shown("BallSelectionParent/ballsLocked"));
  EXPECT_EQ(text(kScreen + "Title")->text, "SELECT BALL");
  EXPECT_EQ(text(kScreen + "SetTitle")->text, "Set 1 of 2");
  EXPECT_EQ(text(kScreen + "OkBtn/Text")->text, "OK");
  EXPECT_FALSE(shown(kScreen + "Figures")) << "on Classic every ball rolls alike";
  EXPECT_FALSE(shown(kScreen + "ArrowsParent/LeftArrow"));
  EXPECT_TRUE(shown(kScreen + "ArrowsParent/RightArrow"));
  EXPECT_TRUE(randomToggle()->isOn()) << "a fresh record wants a random ball";
  EXPECT_TRUE(shown(kScreen + "HelpHand"));

  // Real time passes: the alley goes, the carousel swings into place; the game clock stands.
  const double clock = eng::Time::time;
  runFor(1.5);
  EXPECT_FALSE(shown("levelParent/Lane"));
  // The comparison is exact on purpose: with a time scale of 0 the game clock must not advance by
  // even a fraction of a frame.
  EXPECT_EQ(eng::Time::time, clock);
  EXPECT_NEAR(eng::deltaAngle(carouselAngle(), 0.0f), 0.0f, 1.0f);
  EXPECT_TRUE(shown(kScreen + "BallsParent/Selected")) << "the marker shows once the carousel rests";

  // Neither the back key nor the pause action leaves the chooser.
  pressBack();
  m->PauseGameFunction();
  runFor(0.5);
  EXPECT_EQ(m->CurrentScreen(), Parda::BallSelect);
  EXPECT_EQ(m->nav.screenToGoAfterMenuAnim, Parda::Null);

  // The random ball is switched off first, since the last check expects the picked ball itself in
  // play. The arrow then keeps slot 0 and moves one set on: 0 + 8 = 8.
  click(kScreen + "RandomToggle");
  click(kScreen + "ArrowsParent/RightArrow");
  EXPECT_EQ(m->saveData.randomBall[0], 0);
  EXPECT_EQ(m->saveData.selectedBall[0], 8);
  EXPECT_EQ(saved().selectedBall[0], 0) << "the file waits for OK";
  click(kScreen + "OkBtn");
  // This is checked before any further wait, because the alley was hidden behind the chooser and
  // has to be there when the closing screen uncovers it.
  EXPECT_TRUE(shown("levelParent/Lane")) << "the alley is back before the screen changes";
  EXPECT_EQ(saved().selectedBall[0], 8);
  EXPECT_EQ(saved().randomBall[0], 0);
  ASSERT_TRUE(reach(m, Parda::InGame));
  EXPECT_EQ(eng::Time::timeScale, 1.0f);
  EXPECT_FALSE(m->bGamePaused || m->bBallSelectionActive);
  EXPECT_FALSE(shown("BallSelectionParent"));
  EXPECT_EQ(GameObject::Find("Ball/ballMesh")->GetComponent<eng::MeshRenderer>()->textureName, "ball8");
}

// On the real lane the line under the carousel gives the centred ball's own figures, and follows
// it as a swipe or an arrow brings another ball to the front.
TEST_F(BallSelectTest, OnTheRealLaneTheFiguresAreTheCentredBallsAndTurnWithIt) {
  MainScript* m = startToMenu();
  alley::chooseLane(alley::LaneKind::Real);  // as the settings' lane row does, for the next game
  openFromPause(laneFromMenu(m));
  ASSERT_TRUE(m->RealLane());
  ASSERT_TRUE(shown(kScreen + "Figures"));
  // It starts empty, so the first pass already fails if the line has no text.
  std::string before;
  // Starting at ball 0, the passes look at ball 0, then ball 1 after a swipe of one step, then
  // ball 9 after the arrow adds 8. The std::function type lets three different lambdas share one
  // list.
  for (const auto& turn : std::vector<std::function<void()>>{[] {}, [&] { drag(m, 45); },
                                                             [&] { click(kScreen + "ArrowsParent/RightArrow"); }}) {
    turn();
    runFor(0.1);
    const alley::BallSpec b = alley::ballSpec(*m->alleyTuning, ballOf(m));
    char figures[32];
    // The expected text is built from the same ball data the game uses, with two decimals for the
    // first figure and three for the second. The two spaces at the end belong to the line and
    // separate the cover's name.
    std::snprintf(figures, sizeof figures, "RG %.2f  DIFF %.3f  ", static_cast<double>(b.rgInches),
                  static_cast<double>(b.differential));
    const std::string line = text(kScreen + "Figures")->text;
    SCOPED_TRACE("ball " + std::to_string(ballOf(m)) + ": " + line);
    // Searching backwards from position 0 can match only at the start, so this tests that the line
    // begins with the figures.
    EXPECT_EQ(line.rfind(figures, 0), 0u);
    const std::string cover = line.substr(std::strlen(figures));
    EXPECT_TRUE(cover == "PLASTIC" || cover == "URETHANE" || cover == "PEARL REACTIVE" || cover == "SOLID REACTIVE");
    EXPECT_NE(line, before) << "the figures change with the ball";
    before = line;
  }
}

// The number of steps is the distance divided by 40, rounded towards zero: 45 gives one, 100 and
// 90 give two, 30 gives none. A swipe to the right goes to higher balls and lowers the target
// angle by 45 degrees a step.
TEST_F(BallSelectTest, SwipesStepOneBallPerFortyUnitsAndWrapWithinTheSet) {
  MainScript* m = laneToChooser();
  struct Case {
    int from;
    float units;
    int to;
    float turn;  // change of the carousel's target angle
  };
  // The first two cases cross the end of a set: 7 goes on to 0 and not to 8, and 8 goes back to 15
  // and not to 7. The angle does not jump at the wrap; it still turns by a single step of 45.
  for (const Case& c : {Case{7, 45, 0, -45}, Case{8, -45, 15, 45}, Case{3, 100, 5, -90}, Case{3, -90, 1, 90},
                        Case{12, 30, 12, 0}}) {
    SCOPED_TRACE(std::to_string(c.from) + " by " + std::to_string(c.units));
    m->SwitchBallSelectSet(c.from);
    // The flag is raised again for each case, or a swipe would find it already off and the check
    // below would prove nothing.
    randomToggle()->setIsOn(true);
    // The turn is measured from the target just before the swipe, so the cases do not depend on
    // where the previous one left the carousel.
    const float target = m->chooser.ballSelRotationTarget;
    drag(m, c.units);
    EXPECT_EQ(ballOf(m), c.to);
    EXPECT_FLOAT_EQ(m->chooser.ballSelRotationTarget, target + c.turn);
    const bool stepped = c.turn != 0.0f;
    EXPECT_EQ(randomOf(m), stepped ? 0 : 1) << "a swipe switches the random ball off";
    EXPECT_EQ(randomToggle()->isOn(), !stepped);
  }
  // Resting again, the chosen slot is in front and the marker is back.
  runFor(1.5);
  EXPECT_NEAR(eng::deltaAngle(carouselAngle(), m->chooser.ballSelRotationTarget), 0.0f, 1.0f);
  EXPECT_TRUE(shown(kScreen + "BallsParent/Selected"));
}

// An arrow changes the set but not the slot: 5 becomes 13 and then 5 again. Unlike a swipe, it
// must leave the target angle, the random flag and the help hand as they were.
TEST_F(BallSelectTest, ArrowsSwitchTheSetKeepingTheSlotAndLeaveTheRandomFlagAlone) {
  MainScript* m = laneToChooser();
  m->SwitchBallSelectSet(5);
  const float target = m->chooser.ballSelRotationTarget;
  click(kScreen + "ArrowsParent/RightArrow");
  EXPECT_EQ(ballOf(m), 13);
  EXPECT_EQ(text(kScreen + "SetTitle")->text, "Set 2 of 2");
  EXPECT_TRUE(shown(kScreen + "ArrowsParent/LeftArrow"));
  EXPECT_FALSE(shown(kScreen + "ArrowsParent/RightArrow"));
  // The eight meshes stay where they are and take other textures, so slot 0 now shows ball8 and
  // slot 7 shows ball15.
  for (int j = 0; j < 8; ++j)
    EXPECT_EQ(GameObject::Find(kBalls + std::to_string(j) + "/mesh")->GetComponent<eng::MeshRenderer>()->textureName,
              "ball" + std::to_string(j + 8));
  click(kScreen + "ArrowsParent/LeftArrow");
  EXPECT_EQ(ballOf(m), 5);
  EXPECT_EQ(text(kScreen + "SetTitle")->text, "Set 1 of 2");
  EXPECT_EQ(m->chooser.ballSelRotationTarget, target) << "the carousel does not turn";
  EXPECT_EQ(randomOf(m), 1);
  EXPECT_TRUE(shown(kScreen + "HelpHand"));
}

// A tap must count within the set on show, so the test first moves to the second set, where slot 2
// means ball 10 and not ball 2.
TEST_F(BallSelectTest, TappingABallPicksItInTheSetShownButNotAtTheEndOfASwipe) {
  MainScript* m = laneToChooser();
  click(kScreen + "ArrowsParent/RightArrow");
  m->SwitchBallSelectSet(9);
  // Slot s is in front at -45 times s degrees, so ball 9, in slot 1, needs -45. The carousel then
  // gets 1.5 s to swing there before positions are read off the screen.
  m->chooser.ballSelRotationTarget = -45.0f;
  runFor(1.5);
  // The neighbour on the left is the next ball.
  const glm::vec2 front = ballOnScreen(m, 1), next = ballOnScreen(m, 2);
  EXPECT_LT(next.x, front.x);
  tapAt(next);
  EXPECT_EQ(ballOf(m), 10);
  EXPECT_FLOAT_EQ(m->chooser.ballSelRotationTarget, -90.0f);
  EXPECT_EQ(randomOf(m), 0);
  EXPECT_FALSE(randomToggle()->isOn());

  runFor(1.5);
  // A drag that steps the carousel back and ends over the ball on the left picks nothing more.
  const glm::vec2 left = ballOnScreen(m, 3);
  // The drag starts 45 units to the right of the ball in slot 3 and so ends exactly on it. It
  // steps back once, from 10 to 9; if the release also counted as a tap, ball 11 would be picked.
  drag(m, -45.0f, left + glm::vec2(45.0f * m->screenMul, 0.0f));
  EXPECT_EQ(ballOf(m), 9);
}

// The second player's turn is set up directly in the game's state. The swipe takes their ball from
// 6 to 7 and clears their random flag, while the first player keeps ball 4 and a flag of 1.
TEST_F(BallSelectTest, EachPlayerHasTheirOwnChoiceAndTheTitleNamesTheOneChoosing) {
  MainScript* m = toLane();
  m->playerCount = 2;
  m->currentTurn = 1;
  m->curPlayerName = "BOB";
  m->saveData.selectedBall = {4, 6, 0, 0};
  openFromPause(m);
  EXPECT_EQ(text(kScreen + "Title")->text, "SELECT BALL [ BOB ]");
  drag(m, 45.0f);
  EXPECT_EQ(m->saveData.selectedBall[1], 7);
  EXPECT_EQ(m->saveData.randomBall[1], 0);
  EXPECT_EQ(m->saveData.selectedBall[0], 4);
  EXPECT_EQ(m->saveData.randomBall[0], 1);
}

TEST_F(BallSelectTest, ADoubleTapOnTheBallOpensTheChooserInsteadOfThrowing) {
  MainScript* m = toLane();
  const glm::vec3 ball = m->ball.ballTransform->position();
  const glm::vec3 p = m->rig.cameraObjCamera->WorldToScreenPoint(ball);
  // The rest of the test means something only if the taps fall where a throw could start, so it
  // stops here if the ball lies outside that zone.
  ASSERT_LT(p.y, m->TAP_RECT_HEIGHT) << "the ball rests in the throw zone";
  // Both taps go to the same point, one straight after the other, with no wait that could make
  // them two single taps.
  tapAt({p.x, p.y});
  tapAt({p.x, p.y});
  EXPECT_TRUE(m->bBallSelectionActive);
  ASSERT_TRUE(reach(m, Parda::BallSelect));
  EXPECT_FALSE(m->shotStarted());
  EXPECT_LT(glm::length(m->ball.ballTransform->position() - ball), 0.01f) << "the ball was not rolled";
  EXPECT_EQ(eng::Time::timeScale, 0.0f);
}

TEST_F(BallSelectTest, AfterOkTheChoiceIsSettledWhileTheScreenCloses) {
  MainScript* m = laneToChooser();
  drag(m, 45.0f);
  const int chosen = ballOf(m);
  click(kScreen + "OkBtn");
  // The screen is still collapsing: a late swipe, tap or arrow changes nothing.
  drag(m, 90.0f);
  // The handler is called directly, so its own refusal is tested and not merely a button that can
  // no longer be clicked.
  m->OnClickBallSelectArrow(1);
  EXPECT_EQ(ballOf(m), chosen);
  EXPECT_EQ(saved().selectedBall[0], chosen);
  ASSERT_TRUE(reach(m, Parda::InGame));
  EXPECT_EQ(GameObject::Find("Ball/ballMesh")->GetComponent<eng::MeshRenderer>()->textureName,
            "ball" + std::to_string(chosen));
}

// Balls run from 0 to 15, so 42 stands for a damaged record. Opening the chooser must put the
// stored value itself back to 0 and log the fact, which is why the capture starts before it opens.
TEST_F(BallSelectTest, ASavedBallThatDoesNotExistOpensOnBallZero) {
  MainScript* m = toLane();
  m->saveData.selectedBall[0] = 42;
  eng::LogCapture logs;
  openFromPause(m);
  EXPECT_EQ(ballOf(m), 0);
  EXPECT_EQ(text(kScreen + "SetTitle")->text, "Set 1 of 2");
  EXPECT_TRUE(logs.contains("does not exist"));
}

TEST_F(BallSelectTest, TheHelpHandRetiresOncePerRunAndStaysAwayAfterThreeRuns) {
  // One run has counted already.
  eng::DataFolder::set(dataDir.string());
  eng::Prefs::reset();
  eng::Prefs::setInt("ballChangedTimes", 1);
  MainScript* m = laneToChooser();
  drag(m, 45.0f);
  EXPECT_FALSE(shown(kScreen + "HelpHand"));
  // A second swipe in the same run must not count again, so the total goes from 1 to 2 and stays
  // there.
  drag(m, -45.0f);
  EXPECT_EQ(eng::Prefs::getInt("ballChangedTimes"), 2) << "counted once in a run";

  // A second run retires it again; in the run after that it is never shown.
  for (int run = 3; run <= 4; ++run) {
    SCOPED_TRACE(run);
    zk::shutdownGame();
    m = laneToChooser();
    EXPECT_EQ(shown(kScreen + "HelpHand"), run == 3);
    drag(m, 45.0f);
    EXPECT_EQ(eng::Prefs::getInt("ballChangedTimes"), 3);
  }
}

// This pins down the geometry the other tests build on. The carousel is turned by hand, and no
// frame runs inside the loop, so nothing else can move it between setting the angle and measuring.
TEST_F(BallSelectTest, EachSlotComesToTheFrontAtItsAngleWithTheNextBallOnTheLeft) {
  MainScript* m = startToMenu();
  eng::Transform& carousel = GameObject::Find("BallSelectionParent/ballSelection")->transform();
  const glm::vec3 eye = m->chooser.cameraBallSelectCamera->transform().position();
  for (int s = 0; s < 8; ++s) {
    SCOPED_TRACE(s);
    carousel.setLocalEulerAngles({0.0f, -45.0f * s, 0.0f});
    // The ball in front is found as the one closest to the carousel camera, without relying on the
    // chooser's own idea of which slot is selected.
    int nearest = -1;
    float best = 1e9f;
    for (int j = 0; j < 8; ++j) {
      const float d = glm::length(GameObject::Find(kBalls + std::to_string(j))->transform().position() - eye);
      if (d < best) best = d, nearest = j;
    }
    EXPECT_EQ(nearest, s);
    const auto screenX = [&](int j) {
      return m->chooser.cameraBallSelectCamera->WorldToScreenPoint(GameObject::Find(kBalls + std::to_string(j))->transform().position()).x;
    };
    // The remainder closes the circle: with slot 7 in front, the neighbour on the left is slot 0.
    EXPECT_LT(screenX((s + 1) % 8), screenX(s));
  }
}

}  // namespace
