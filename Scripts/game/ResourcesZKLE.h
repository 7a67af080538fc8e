// ResourcesZKLE: the resource holder on "ResourcesObj": names of the ball textures, the music
// tracks and the closing tune, as the scene lists them.
#pragma once
#include <string>
#include <vector>

#include "engine/scene/Component.h"

class ResourcesZKLE : public eng::Component {
  ZK_COMPONENT(ResourcesZKLE)
 public:
  std::vector<std::string> ballTextures;
  std::vector<std::string> musicsArray;
  std::string gameCompleteMusic;
  void configure(const nlohmann::json& j) override;
};
