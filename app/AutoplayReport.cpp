// AutoplayReport: the report's records from the controller's score sheet and save record.
#include "app/AutoplayReport.h"

#include <fstream>

#include "Scripts/MainScript.h"
#include "engine/core/Log.h"

namespace zk::autoplay {

nlohmann::ordered_json gameRecord(const MainScript& m, const std::string& mode, double gameSeconds) {
  const bool timeTrial = m.gameMode == GAME_MODE::TIME_TRIAL;
  nlohmann::ordered_json game{{"mode", mode},
                      {"game_seconds", gameSeconds},
                      {"winner", m.passNPlayWinner},
                      {"score", timeTrial ? m.scoreValue : 0}};  // the time-trial score; ten-pin totals are per player
  nlohmann::ordered_json players = nlohmann::ordered_json::array();
  for (int p = 0; p < m.playerCount && p < ScoreSheet::PLAYERS; ++p) {
    const auto pi = static_cast<std::size_t>(p);
    const bool computer = m.modeType == MODE_TYPE::VS_CPU && p == 1;
    nlohmann::ordered_json throws = nlohmann::ordered_json::array(), banners = nlohmann::ordered_json::array();
    for (const auto& t : m.throwLog) {
      if (t.player != p) continue;
      throws.push_back(t.pins);
      banners.push_back(t.banner);
    }
    players.push_back({{"name", computer ? std::string("CPU") : m.saveData.playerNames[pi]},
                       {"cells", m.eachShotScoreString[pi]},
                       {"totals", m.runningTotalScoreArray[pi]},
                       {"throws", throws},
                       {"banners", banners}});
  }
  game["players"] = players;
  return game;
}

nlohmann::ordered_json report(const nlohmann::ordered_json& games, const MainScript* m) {
  nlohmann::ordered_json save = nlohmann::ordered_json::object();
  if (m) {
    save = nlohmann::ordered_json::parse(m->saveData.ToJson(), nullptr, false);
    if (save.is_discarded()) save = nlohmann::ordered_json::object();
  }
  return {{"games", games}, {"save", save}};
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
