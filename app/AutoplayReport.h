// AutoplayReport: what the built-in player writes about the games it played: per game the
// mode, game time, winner and best score, and per player the final score, the scorecard cells,
// frame totals, the pins of each throw and the banner after it; then the save record as the
// save file has it.
#pragma once
#include <nlohmann/json.hpp>
#include <string>

class MainScript;

namespace zk::autoplay {

// The game just ended on `m`, played in `mode` over `gameSeconds` of game time.
nlohmann::ordered_json gameRecord(const MainScript& m, const std::string& mode, double gameSeconds);
// {"games": [...], "save": {...}}; the save record is parsed from its file text.
nlohmann::ordered_json report(const nlohmann::ordered_json& games, const MainScript* m);
// A game's score sheets as a terminal shows them: per player a row of frame marks and a row
// of running totals (the time trial: its score).
std::string scorecardText(const nlohmann::ordered_json& game);
// Writes the report; false (logged) when the file cannot be written.
bool writeReport(const std::string& path, const nlohmann::ordered_json& report);

}  // namespace zk::autoplay
