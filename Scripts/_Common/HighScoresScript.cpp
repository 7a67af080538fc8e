// HighScoresScript: the table's rows, the fetch and submission tasks and the screen's states.
#include "Scripts/_Common/HighScoresScript.h"

#include <nlohmann/json.hpp>

#include "Scripts/game/Config.h"
#include "Scripts/game/MainScript.h"
#include "Scripts/_Common/ExtensionMethods.h"
#include "Scripts/_Common/InstallToken.h"
#include "Scripts/_Common/OVUtils.h"
#include "engine/core/Log.h"
#include "engine/platform/Http.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace eng;

namespace {

// Fills the leaderboard screen from a fetched table and sends the player's count to the server.
// Init finds the scene objects, clones the first row into the others and starts a fetch;
// SubmitScore and GetScores start the two coroutines again later. A fetch leaves its table,
// minimum and error flag in members and ends in RefreshHighScoresGui, which draws from them. The
// first good fetch also starts a submission, because the minimum a count must beat comes from that
// table.
constexpr float kRowPitch = HighScoresScript::R_H + HighScoresScript::R_S;
constexpr float kScrollStep = 80.0f;
constexpr int HS_OUT_RANK_MUL = MainScript::HS_OUT_RANK_MUL;

void setActive(GameObject* g, bool v) {
  if (g) g->SetActive(v);
}

void setText(Text* t, const std::string& v) {
  if (t) t->text = v;
}

// A player's name as typed, never as markup: any text reaches the table, and tags in one name
// would restyle everybody's. A letter the label's font lacks shows as a stand-in, not a blank.
void setName(Text* t, const std::string& name) {
  if (!t) return;
  t->richText = false;
  const Font& font = t->font();
  // The question mark is the second choice, for a font that lacks the replacement character too.
  const char32_t standIn = font.hasGlyph(kReplacementChar) ? kReplacementChar : U'?';
  // The check goes by code points, since one letter may take several UTF-8 bytes. A space is left
  // alone even when the font has no glyph for it.
  std::u32string shown = decodeUtf8(name);
  for (char32_t& cp : shown)
    if (cp != U' ' && !font.hasGlyph(cp)) cp = standIn;
  t->text = encodeUtf8(shown);
}

}  // namespace

HighScoresScript::HighScoresScript()
    : phpSubmitUrl(Config::LEADERBOARD_URL() + "/games/highscores/submit-score.php"),
      phpGetScoresUrl(Config::LEADERBOARD_URL() + "/games/highscores/get-scores.php?id=" +
                      std::to_string(Config::THIS_GAME_ID)) {}

// Entries past the third are ignored, and one that is not a string keeps its default. Init copies
// these names into the medals, so a later change does not reach rows already built.
void HighScoresScript::configure(const nlohmann::json& settings) {
  const auto it = settings.find("medalImages");
  if (it == settings.end() || !it->is_array()) return;
  for (std::size_t i = 0; i < medalImagesArray.size() && i < it->size(); ++i)
    if ((*it)[i].is_string()) medalImagesArray[i] = (*it)[i].get<std::string>();
}

GameObject* HighScoresScript::Lookup(Transform* t, const std::string& path) const {
  Transform* found = t ? t->find(path) : nullptr;
  if (!found) OVUtils::DebugLog("The leaderboard has no " + path, LogType::Error);
  return found ? found->gameObject() : nullptr;
}

// Keeps the count and name for the submission that follows the first good fetch, then builds the
// rows. A part that is not found stays null, and the later methods pass over it.
void HighScoresScript::Init(int s, const std::string& n, Transform* t) {
  scoreToSubmit = s;
  pNS = n.empty() ? "Player" : n;
  auto label = [&](const std::string& path) {
    GameObject* g = Lookup(t, path);
    return g ? g->GetComponent<Text>() : nullptr;
  };
  if (GameObject* panel = Lookup(t, "Panel")) panelRectTrans = panel->rectTransform();
  // The resting offset is saved once. RefreshHighScoresGui sets the panel from this value each
  // time, so repeated refreshes do not push it further.
  if (panelRectTrans) panelRectOffsetMin = ExtensionMethods::OffsetMin(*panelRectTrans);
  scrollAreaObj = Lookup(t, "Panel/ScrollArea");
  if (GameObject* c = Lookup(t, "Panel/ScrollArea/Contents")) scrollContentsRT = c->rectTransform();
  // The same figure as 25 * R_H + 24 * R_S = 2000 + 48; it is written out and does not follow
  // those constants.
  if (scrollContentsRT) ExtensionMethods::SetSizeDeltaY(*scrollContentsRT, 2048.0f);
  errorText = Lookup(t, "Panel/ErrorText");
  loadingRound = Lookup(t, "Panel/LoadingRound");
  if (GameObject* you = Lookup(t, "Panel/ScrollArea/Contents/YouLabel")) youLabelTrans = &you->transform();
  outPlaceRowObj = Lookup(t, "Panel/OutPlace");
  outPlaceRankText = label("Panel/OutPlace/Row/Rank/Text");
  outPlaceNameText = label("Panel/OutPlace/Row/Name");
  outPlaceScore = label("Panel/OutPlace/Row/Score");

  GameObject* row0 = Lookup(t, "Panel/ScrollArea/Contents/Row0");
  // Without Row0 no row is built and the arrays stay null, yet the fetch below still starts.
  for (int i = 0; i < T_SC && row0; ++i) {
    GameObject* row = row0;
    if (i >= 1) {
      row = GameObject::Instantiate(*row0, row0->transform().parent());
      row->name = "Row" + std::to_string(i);
      // Counted from zero and not from Row0's own position: row 3 lands at -82 * 3 = -246.
      if (auto* rt = row->rectTransform()) ExtensionMethods::SetAnchoredPositionY(*rt, -kRowPitch * i);
      // The first three rows show a medal; the number starts with index 3, which reads "4".
      if (i >= 3)
        if (Transform* rank = row->transform().find("Rank/Text"))
          setText(rank->gameObject()->GetComponent<Text>(), std::to_string(i + 1));
      // Only Row0 keeps the particle; each clone brought a copy of it along.
      if (Transform* particle = row->transform().find("Rank/Medal/Particle")) GameObject::Destroy(particle->gameObject());
    }
    if (Transform* medal = row->transform().find("Rank/Medal")) {
      if (i < 3) {
        if (auto* img = medal->gameObject()->GetComponent<UIImage>()) img->sprite = medalImagesArray[static_cast<size_t>(i)];
      } else {
        GameObject::Destroy(medal->gameObject());
      }
    }
    rowsObjArray[static_cast<size_t>(i)] = row;
    // The clones are found by the name given above, so the renaming has to come before this
    // lookup.
    const std::string rowPath = "Contents/Row" + std::to_string(i);
    Transform* scroll = scrollAreaObj ? &scrollAreaObj->transform() : nullptr;
    Transform* name = scroll ? scroll->find(rowPath + "/Name") : nullptr;
    Transform* score = scroll ? scroll->find(rowPath + "/Score") : nullptr;
    if (name && name->gameObject()->rectTransform()) {
      RectTransform& nrt = *name->gameObject()->rectTransform();
      // Only the left edge moves; the bottom offset is read back and kept.
      ExtensionMethods::SetOffsetMin(nrt, {102.0f, ExtensionMethods::OffsetMin(nrt).y});
    }
    namesTextArray[static_cast<size_t>(i)] = name ? name->gameObject()->GetComponent<Text>() : nullptr;
    scoresTextArray[static_cast<size_t>(i)] = score ? score->gameObject()->GetComponent<Text>() : nullptr;
  }
  // Started last, because the coroutine switches the objects found above.
  StartCoroutine(GetHighScores());
}

// Takes effect only if the count beats the minimum of the last good fetch, which is 0 before there
// has been one. The table is not fetched again afterwards.
void HighScoresScript::SubmitScore(int s, const std::string& n) {
  scoreToSubmit = s;
  pNS = n.empty() ? "Player" : n;
  StartCoroutine(SubmitHighScore());
}

void HighScoresScript::GetScores() { StartCoroutine(GetHighScores()); }

// Puts up the loading sign alone, waits for the answer, stores the outcome and lets
// RefreshHighScoresGui show it. After a failure the earlier table and minimum remain, and only the
// error flag tells the difference.
Coroutine HighScoresScript::GetHighScores() {
  setActive(errorText, false);
  setActive(loadingRound, true);
  setActive(scrollAreaObj, false);
  setActive(outPlaceRowObj, false);
  HttpRequestPtr www = Http::get(phpGetScoresUrl);
  co_await WaitForRequest(www);
  if (!www->succeeded()) {
    // The leaderboard screen tells the player; offline play is normal and the log stays quiet.
    eng::log::debug("leaderboard: the board did not answer (" + www->error() + ")");
    ovHighScoresGetError = true;
  } else if (auto table = ParseHighScores(www->body())) {
    // Only a whole good table replaces the last one.
    ovHighScoresArray = *table;
    ovHighScoresGetError = false;
    // The dereference holds because ParseHighScores returns no table whose last count fails to
    // parse. It must precede the submission below, which compares against this value.
    ovHighScoresMinScoreVal = *ParseCount(ovHighScoresArray.back()[2]);
    if (!initalScoreSubmitted) {
      StartCoroutine(SubmitHighScore());
      // Set whether or not the count was high enough or reached the server, so later fetches do
      // not submit by themselves again.
      initalScoreSubmitted = true;
    }
  } else {
    OVUtils::DebugLog("Leaderboard answer is not a 25-line table", LogType::Normal);
    ovHighScoresGetError = true;
  }
  RefreshHighScoresGui();
}

Coroutine HighScoresScript::SubmitHighScore() {
  // An equal count is not sent: with a minimum of 250, 250 stays here and 251 goes out.
  if (scoreToSubmit <= ovHighScoresMinScoreVal) co_return;
  FormFields form{{"secretKey", Config::SECRET_KEY()},
                  {"playerName", pNS},
                  {"gameScore", std::to_string(scoreToSubmit)},
                  {"gameId", std::to_string(Config::THIS_GAME_ID)},
                  {"uid", MainScript::ovPSID},
                  {"pl", "2"}};
  // Binds the player ID to this install on the server; a server that knows no such field
  // ignores it.
  if (const auto token = InstallToken::Get()) form.emplace_back("installToken", *token);
  // The form is complete before the wait, so a SubmitScore call in the meantime does not alter
  // what this request carries.
  HttpRequestPtr www = Http::postForm(phpSubmitUrl, std::move(form));
  co_await WaitForRequest(www);
  if (www->succeeded())
    OVUtils::DebugLog("Score submitted, the server answered " + DescribeAnswer(www->body()), LogType::Normal);
  else
    eng::log::debug("leaderboard: the score was not sent (" + www->error() + ")");
}

// Can be called at any time, as it reads only what the last fetch left behind. On an error just
// the error text stays visible.
void HighScoresScript::RefreshHighScoresGui() {
  if (ovHighScoresGetError) {
    setActive(scrollAreaObj, false);
    setActive(errorText, true);
    setActive(loadingRound, false);
    setActive(outPlaceRowObj, false);
    return;
  }
  setActive(scrollAreaObj, true);
  setActive(errorText, false);
  setActive(loadingRound, false);
  // Hidden first, since the label may still hang in a row from an earlier refresh where the player
  // no longer stands.
  if (youLabelTrans) youLabelTrans->gameObject()->SetActive(false);
  bool found = false;
  for (int i = 0; i < T_SC; ++i) {
    const auto& row = ovHighScoresArray[static_cast<size_t>(i)];
    setName(namesTextArray[static_cast<size_t>(i)], row[1]);
    setText(scoresTextArray[static_cast<size_t>(i)], row[2]);
    GameObject* rowObj = rowsObjArray[static_cast<size_t>(i)];
    auto* bg = rowObj ? rowObj->GetComponent<UIImage>() : nullptr;
    // IDs are compared as text. Should one occur twice, both rows turn green and the label ends up
    // in the later one.
    if (row[0] == MainScript::ovPSID) {
      if (bg) bg->color = {0.0f, 1.0f, 0.0f, 120.0f / 255.0f};
      if (youLabelTrans && rowObj) {
        youLabelTrans->setParent(&rowObj->transform(), false);
        youLabelTrans->setSiblingIndex(0);
        youLabelTrans->gameObject()->SetActive(true);
      }
      // The offset is one step short of the index: index 1 gives 0, index 10 gives 720, and index
      // 0 gives -80.
      if (scrollContentsRT) ExtensionMethods::SetAnchoredPositionY(*scrollContentsRT, kScrollStep * i - kScrollStep);
      found = true;
    } else if (bg) {
      // Repainted on each refresh, or a row that was the player's before would stay green.
      bg->color = {0.0f, 0.0f, 0.0f, 90.0f / 255.0f};
    }
  }
  if (found) {
    setActive(outPlaceRowObj, false);
    // Takes back the room made for the extra row by an earlier refresh.
    if (panelRectTrans) ExtensionMethods::SetOffsetMin(*panelRectTrans, panelRectOffsetMin);
  } else {
    setText(outPlaceRankText, CalculateOutPlaceRank());
    setName(outPlaceNameText, pNS);
    setText(outPlaceScore, std::to_string(scoreToSubmit));
    setActive(outPlaceRowObj, true);
    // Lifts the panel's lower edge by one row pitch, 80 + 2 = 82, measured from the saved offset.
    if (panelRectTrans) ExtensionMethods::SetOffsetMin(*panelRectTrans, panelRectOffsetMin + glm::vec2(0.0f, kRowPitch));
  }
}

// A count at or below the last row's is given an estimate: with a minimum of 500, a count of 490
// yields 10 * 12 + 27 = 147, and 500 itself yields 27. A higher count falls under 27 and is placed
// by comparing rows instead. The widening cast comes before the subtraction, so neither it nor the
// product can overflow an int.
std::string HighScoresScript::CalculateOutPlaceRank() const {
  const long long estimate =
      (static_cast<long long>(ovHighScoresMinScoreVal) - scoreToSubmit) * HS_OUT_RANK_MUL + 27;
  if (estimate >= 27) return std::to_string(estimate);
  // A count above the 25th row whose submission the table does not hold yet: the place it
  // takes among the rows fetched, after those with as many (they reached it first).
  int place = 1;
  // Rows whose count is not a number are passed over. With 900, 700, 700 and 600 on top, a count
  // of 700 gets place 4.
  for (const auto& row : ovHighScoresArray)
    if (auto c = ParseCount(row[2]); c && *c >= scoreToSubmit) ++place;
  return std::to_string(place);
}
