// SceneFile: scenes as JSON. A file holds "templates" (named object trees) and "objects".
// An object has a name, optional "active", "tag", "layer", a 3D pose ("pos", "rot" in Euler
// degrees, "scale") or a UI rectangle ("rect": anchorMin, anchorMax, pivot, pos, size,
// stretch), "components" (each {"type": name, ...settings}) and "children". "use": "T"
// starts from template T: scalar fields replace, components of the same type merge their
// settings, children of the same name merge, others are appended.
#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/GameObject.h"

namespace eng {

struct SceneFileData {
  std::string name;
  std::string path;
  nlohmann::json root;
};

namespace scenefile {
// Reads and parses; logs the file and the error and returns false on failure.
bool read(const std::string& path, SceneFileData& out);
// Parses the text of a file that lives at `path` (includes are found beside it); logs and
// returns false on failure.
bool parse(std::string_view text, const std::string& path, SceneFileData& out);
// Builds the objects of a parsed file as detached trees (not yet in any scene), parents
// before children.
std::vector<std::unique_ptr<GameObject>> build(const SceneFileData& data);
// Every object path the file defines ("Canvas/A/MainMenu", ...), for checking the scene
// contract without running the game.
std::vector<std::string> listPaths(const SceneFileData& data);
// One object description with its template resolved.
nlohmann::json resolve(const nlohmann::json& object, const nlohmann::json& templates,
                       const std::string& where);
}  // namespace scenefile

}  // namespace eng
