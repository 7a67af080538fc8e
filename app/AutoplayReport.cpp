// AutoplayReport: the report's records from the controller's score sheet and save record.
#include "app/AutoplayReport.h"

#include <algorithm>
#include <fstream>

#include "Scripts/game/MainScript.h"
#include "engine/core/Log.h"

namespace zk::autoplay {

// Turns ended games into JSON records and into text for a terminal. gameRecord copies one game out
// of the MainScript, report joins a list of such records with the save record, and writeReport
// puts the result on disk. scorecardText works from a record alone and reads it back by the same
// keys, so a key renamed in gameRecord must be renamed there too, or value() quietly yields its
// default.
nlohmann::ordered_json gameRecord(const MainScript& m, const std::string& mode, double gameSeconds) {
  const bool timeTrial = m.gameMode == GAME_MODE::TIME_TRIAL;
  nlohmann::ordered_json game{{"mode", mode}, {"game_seconds", gameSeconds}, {"winner", m.passNPlayWinner}};
  nlohmann::ordered_json players = nlohmann::ordered_json::array();
  int best = 0;
  for (int p = 0; p < m.playerCount && p < ScoreSheet::PLAYERS; ++p) {
    const auto pi = static_cast<std::size_t>(p);
    const bool computer = m.modeType == MODE_TYPE::VS_CPU && p == 1;
    nlohmann::ordered_json throws = nlohmann::ordered_json::array(), banners = nlohmann::ordered_json::array();
    for (const auto& t : m.throwLog) {
      // The log mixes the players' throws; both lists grow together, so banners[i] belongs to
      // throws[i].
      if (t.player != p) continue;
      throws.push_back(t.pins);
      banners.push_back(t.banner);
    }
    // A ten-pin score is the last frame's running total; frames not bowled hold -1.
    int score = timeTrial ? m.scoreValue : 0;
    // The last total that is not negative wins: 9, 28, -1, ... gives 28, and a sheet without
    // totals stays at 0.
    for (int total : m.runningTotalScoreArray[pi])
      if (!timeTrial && total >= 0) score = total;
    best = std::max(best, score);
    players.push_back({{"name", computer ? std::string("CPU") : m.saveData.playerNames[pi]},
                       {"score", score},
                       {"cells", m.eachShotScoreString[pi]},
                       {"totals", m.runningTotalScoreArray[pi]},
                       {"throws", throws},
                       {"banners", banners}});
  }
  game["score"] = best;  // the game's best: the time trial's score, the one player's, the winner's
  game["players"] = players;
  return game;
}

nlohmann::ordered_json report(const nlohmann::ordered_json& games, const MainScript* m) {
  nlohmann::ordered_json save = nlohmann::ordered_json::object();
  if (m) {
    // With exceptions turned off, parse hands back a discarded value for text that is not JSON,
    // and the next line swaps it for the same empty object that a null `m` gives.
    save = nlohmann::ordered_json::parse(m->saveData.ToJson(), nullptr, false);
    if (save.is_discarded()) save = nlohmann::ordered_json::object();
  }
  return {{"games", games}, {"save", save}};
}

std::string scorecardText(const nlohmann::ordered_json& game) {
  if (game.value("mode", "") == "timetrial") return "TIME TRIAL  score " + std::to_string(game.value("score", 0)) + "\n";
  // Frames 1 to 9 take two cells, the tenth three; a column per frame.
  auto column = [](std::string text, std::size_t width) {
    if (text.size() < width) text.insert(0, width - text.size(), ' ');
    return text;
  };
  std::string out = column("", 10);
  for (int f = 1; f <= 10; ++f) out += column(std::to_string(f), f == 10 ? 8 : 6);
  out += "\n";
  for (const auto& player : game.value("players", nlohmann::ordered_json::array())) {
    const auto cells = player.value("cells", std::vector<std::string>{});
    const auto totals = player.value("totals", std::vector<int>{});
    std::string marks = "  " + player.value("name", std::string()), sums = column("", 10);
    marks.resize(std::max<std::size_t>(marks.size(), 10), ' ');
    for (std::size_t f = 0; f < 10; ++f) {
      std::string frame;
      // Frame f owns cells 2f and 2f+1, so the tenth (f = 9) has 18, 19 and 20. An empty cell is
      // drawn as a blank, which keeps a mark in the second cell in its place.
      for (std::size_t c = 2 * f; c < 2 * f + (f == 9 ? 3 : 2) && c < cells.size(); ++c)
        frame += (frame.empty() ? "" : " ") + (cells[c].empty() ? std::string(" ") : cells[c]);
      const std::size_t width = f == 9 ? 8 : 6;
      marks += column(frame, width);
      // The same width as the marks above keeps both rows in line; a frame without a total is left
      // blank.
      sums += column(f < totals.size() && totals[f] >= 0 ? std::to_string(totals[f]) : "", width);
    }
    out += marks + "\n" + sums + "\n";
  }
  return out;
}

bool writeReport(const std::string& path, const nlohmann::ordered_json& report) {
  std::ofstream out(path);
  if (out) out << report.dump(2) << "\n";
  if (!out) {
    eng::log::error("autoplay: cannot write the report " + path);
    return false;
  }
  return true;
}

}  // namespace zk::autoplay
