// ResourcesZKLE: reads its lists from the scene.
#include "Scripts/game/ResourcesZKLE.h"

#include <nlohmann/json.hpp>

void ResourcesZKLE::configure(const nlohmann::json& j) {
  ballTextures = j.value("ballTextures", ballTextures);
  musicsArray = j.value("musicsArray", musicsArray);
  gameCompleteMusic = j.value("gameCompleteMusic", gameCompleteMusic);
}
