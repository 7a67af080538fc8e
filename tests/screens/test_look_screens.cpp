// The alley's look, judged by the pixels where faults once showed: the marquee mirrored as a
// bright slab across the lane, a flat ball, pins with no shadow at their feet, flat black
// masking panels, a staircase at the maple-to-pine joint, the display ball sunk into the sign;
// and the plain texts of the banner, the computer's line and the loading screen.
#include <glm/geometric.hpp>

#include "ScreenShotFixture.h"
#include "Scripts/play/TermScript.h"
#include "content/Alley.h"
#include "content/AlleyMeshes.h"
#include "engine/graphics/Camera.h"
#include "engine/simulation/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"

namespace {

int luma(int r, int g, int b) { return (299 * r + 587 * g + 114 * b) / 1000; }

// Where a world point is on the picture, in layout units from the top-left.
glm::vec2 onPicture(const MainScript& m, glm::vec3 world) {
  const glm::vec3 s = m.rig.cameraObjCamera->WorldToScreenPoint(world);
  const float k = 540.0f / eng::UiScreen::size().x;
  return {s.x * k, (eng::UiScreen::size().y - s.y) * k};
}

Box around(glm::vec2 c, float halfW, float halfH) { return {c.x - halfW, c.y - halfH, c.x + halfW, c.y + halfH}; }

// The mean of one channel over a box.
double meanOf(const Shot& shot, const Box& b, int channel) {
  double sum = 0.0;
  for (int v = 0; v < 256; v += 8) sum += (v + 4) * shot.share(b, [&](int r, int g, int bl) {
    const int c = channel == 0 ? r : channel == 1 ? g : channel == 2 ? bl : luma(r, g, bl);
    return c >= v && c < v + 8;
  });
  return sum;
}

// Of the light letter pixels in the box, the share with a dark pixel a ring's width to their
// left or right: letters with an outline have one, bare letters over the maple do not.
double ringedShare(const Shot& shot, const Box& b) {
  const float k = static_cast<float>(shot.w) / 540.0f;
  const int reach = std::max(2, static_cast<int>(std::lround(3.0f * k)));
  const auto at = [&](int x, int y) {
    const unsigned char* p = &shot.rgba[(static_cast<std::size_t>(y) * shot.w + x) * 4];
    return luma(p[0], p[1], p[2]);
  };
  long letters = 0, ringed = 0;
  for (int y = std::max(0, int(b.y0 * k)); y < std::min(shot.h, int(b.y1 * k)); ++y)
    for (int x = std::max(reach, int(b.x0 * k)); x < std::min(shot.w - reach, int(b.x1 * k)); ++x) {
      const unsigned char* p = &shot.rgba[(static_cast<std::size_t>(y) * shot.w + x) * 4];
      if (luma(p[0], p[1], p[2]) < 170 || p[2] < 140) continue;
      ++letters;
      ringed += at(x - reach, y) < 90 || at(x + reach, y) < 90;
    }
  return letters ? static_cast<double>(ringed) / letters : 0.0;
}

void startGame(MainScript& m, MODE_TYPE type = MODE_TYPE::NORMAL) {
  m.modeType = type;
  m.gameMode = GAME_MODE::TEN_PIN;
  m.playerCount = type == MODE_TYPE::VS_CPU ? 2 : 1;
  m.playingFirstRound = false;
  m.saveData.playerNames[0] = "ANNA";
  m.SetScorecardNames();
  m.nav.gameNameTargetPos = 1.0f;
  m.StartNewGame();
}

}  // namespace

// Before the first throw, at both sizes: the view behind the ball (the ball, the joint), then
// with the ball carried down the lane and the camera after it (the sign's mirror image, the
// pins' feet, the masking, the display ball).
TEST_F(ScreenShotTest, TheAlleyLooksSolidBehindTheBall) {
  const content::AlleyLayout& a = content::alley();
  for (const glm::ivec2 size : {glm::ivec2(540, 960), glm::ivec2(1080, 1920)}) {
    const std::string at = std::to_string(size.x) + "x" + std::to_string(size.y);
    for (const bool near : {false, true}) {
      int stage = 0;
      double settledAt = -1.0;
      float lowestDisplayBall = 1e9f;
      glm::vec2 ball, ballTop, foot, footAside, mirroredSign, maskingFace, maple, pine, pineEdge;
      ASSERT_TRUE(shoot("look_" + std::string(near ? "near_" : "far_") + at + ".png", [&](MainScript& m) {
        if (stage++ == 0) startGame(m);
        if (m.CurrentScreen() != Parda::InGame) return false;
        const eng::GameObject* shown = eng::GameObject::Find("AlleyDecor/DisplayBall");
        lowestDisplayBall = std::min(lowestDisplayBall, shown->transform().position().y - a.ballRadius);
        if (near) {
          m.ball.ballRigidbody->setKinematic(true);
          m.ball.ballTransform->setPosition({0.0f, a.ballRadius, 75.0f});
          if (std::abs(m.rig.camParentObjInGameTransform->position().z - 65.0f) > 0.05f) return false;
        }
        if (glm::length(m.rig.cameraObjTransform->localPosition) > 0.02f) return false;
        if (settledAt < 0.0) settledAt = eng::Time::time;
        if (eng::Time::time < settledAt + 1.5) return false;  // the display ball goes through a swing
        const glm::vec3 b = m.ball.ballTransform->position();
        ball = onPicture(m, b);
        ballTop = onPicture(m, b + glm::vec3(0, a.ballRadius, 0));
        const glm::vec3 f = eng::GameObject::Find("PinsParent/0/bottomPoint")->transform().position();
        // A hand's breadth in front of the foot, past the belly that hides the deck right at it.
        foot = onPicture(m, {f.x, 0.0f, f.z - 0.95f});
        footAside = onPicture(m, {f.x + 1.6f, 0.0f, f.z - 0.95f});
        mirroredSign = onPicture(m, {0.0f, -0.5f * (content::kMaskingBottom + content::kMaskingTop), a.deckEndZ - 1.5f});
        maskingFace = onPicture(m, {a.kickbackX, 0.5f * (a.kickbackHeight + content::kMaskingTop), a.deckStartZ + 3.0f});
        const float joint = a.foulLineZ + 18.5f;
        maple = onPicture(m, {0.0f, 0.0f, joint - 1.0f});
        pine = onPicture(m, {0.0f, 0.0f, joint + 2.6f});
        pineEdge = onPicture(m, {a.laneHalfWidth * 0.6f, 0.0f, joint + 2.6f});
        return true;
      }, 0.3, size)) << "no picture";
      // The display ball rests on its stand above the sign and never dips into it.
      EXPECT_GE(lowestDisplayBall, content::kMaskingTop + 0.18f) << at;
      if (!near) {
        // A white highlight on the polished red ball.
        const float r = ball.y - ballTop.y;
        EXPECT_GT(shot.share(around(ball, 0.8f * r, 0.8f * r), [](int rr, int g, int b) { return std::min({rr, g, b}) > 215; }),
                  0.004) << at;
        // Past the joint the pine is a shade, not a step, darker than the maple.
        const float half = std::abs(pineEdge.x - pine.x);
        const double mapleBlue = meanOf(shot, around(maple, half, 2.0f), 2), pineBlue = meanOf(shot, around(pine, half, 2.0f), 2);
        EXPECT_GT(pineBlue, 0.85 * mapleBlue) << at << ": the joint steps from " << mapleBlue << " to " << pineBlue;
      } else {
        // The sign hangs far over the lane: the oil shows hardly any of its purple and pink.
        // (Maple keeps its blue well under three quarters of its green; the sign's tint lifts it.)
        EXPECT_LT(shot.share(around(mirroredSign, 80.0f, 14.0f), [](int r, int g, int b) { return 100 * b > 72 * g && r > 60; }),
                  0.1) << at << " at " << mirroredSign.x << "," << mirroredSign.y;
        // The head pin's foot darkens the deck in front of it; a spot of deck beside it is bare.
        const float w = std::abs(footAside.x - foot.x) / 8.0f;
        const double shaded = meanOf(shot, around(foot, w, 1.5f), 3), bare = meanOf(shot, around(footAside, w, 1.5f), 3);
        EXPECT_LT(shaded, 0.85 * bare) << at << ": no shadow at the pin's foot (" << shaded << " against " << bare << ")";
        // The side panel beside the sign is upholstered and lit, not a black cut-out.
        EXPECT_LT(shot.share(around(maskingFace, 2.0f, 12.0f), [](int rr, int g, int b) { return rr + g + b < 110; }), 0.3) << at << " at " << maskingFace.x << "," << maskingFace.y;
      }
      zk::shutdownGame();
    }
  }
}

// The banner's text-only words and the computer's line wear a dark ring round bright letters,
// as the banner's stickers do, so they read over the lane, the pins and the sign.
TEST_F(ScreenShotTest, TheBannersWordsAndTheComputersLineAreStyled) {
  struct Case {
    const char* file;
    const char* label;
    std::function<void(MainScript&)> show;
  };
  const Case cases[] = {
      {"look_game_completed.png", "Canvas/A/InGame/TermDisplayParent/TermDisplay/TermText",
       [](MainScript& m) { m.banner.termsScriptComp->Show(TERM::NONE, "GAME COMPLETED"); }},
      {"look_bagger.png", "Canvas/A/InGame/TermDisplayParent/TermDisplay/TermText",
       [](MainScript& m) { m.banner.termsScriptComp->Show(TERM::BAGGER, "FOUR"); }},
      {"look_thinking.png", "Canvas/A/InGame/BottomBlinkingText", [](MainScript& m) { m.AIStart(); }},
  };
  for (const Case& c : cases) {
    bool started = false;
    double shownAt = -1.0;
    Box text;
    ASSERT_TRUE(shoot(c.file, [&](MainScript& m) {
      if (!started) startGame(m, MODE_TYPE::VS_CPU);
      started = true;
      if (m.CurrentScreen() != Parda::InGame) return false;
      if (shownAt < 0.0) {
        c.show(m);
        shownAt = eng::Time::time;
      }
      text = boxOf(c.label);
      return eng::Time::time > shownAt + 0.8;  // the bounce has settled
    }, 0.05)) << "no picture";
    const Box words{std::max(text.x0, 20.0f), text.y0, std::min(text.x1, 520.0f), text.y1};
    EXPECT_GT(shot.share(words, [](int r, int g, int b) { return luma(r, g, b) >= 170 && b >= 140; }), 0.02) << c.file << ": no letters";
    EXPECT_GT(ringedShare(shot, words), 0.3) << c.file << ": the letters have no ring";
    zk::shutdownGame();
  }
}

// The first loading screen shows the game's logo in its colours, not a plain white word.
TEST_F(ScreenShotTest, TheFirstLoadingScreenShowsTheLogo) {
  zk::Options o = offscreenShot(dataDir, "look_first_loading.png");
  Box title;
  zk::GameLoop::add(zk::Stage::Update, [&] {
    eng::GameObject* name = eng::GameObject::Find("FirstLoadingParent/CanvasFirstLoading/Name");
    const auto* group = name ? name->GetComponent<eng::CanvasGroup>() : nullptr;
    if (!group || group->alpha < 0.99f) return;
    title = boxOf("FirstLoadingParent/CanvasFirstLoading/Name/Title");
    eng::Application::quitRequested = true;
  });
  const int status = zk::runGame(o);
  ASSERT_EQ(status, 0);
  ASSERT_TRUE(shot.load(o.screenshotPath)) << "the run drew no picture";
  EXPECT_GT(shot.share(title, [](int r, int g, int b) { return std::max({r, g, b}) - std::min({r, g, b}) > 90; }), 0.04);
}
