// SceneManager: loads scene files by name from the scene folder, at once or over frames.
// An asynchronous load reads the file, reports a progress of 0.9 and then waits until its
// activation is allowed; activating builds the objects (replacing every other scene in
// single mode) and raises the scene-loaded event.
#pragma once
#include <memory>
#include <string>

#include "engine/scene/Scene.h"

namespace eng {

struct AsyncOperation {
  float progress = 0.0f;
  bool allowSceneActivation = true;
  bool isDone = false;
};

class SceneManager {
 public:
  static void setSceneFolder(std::string dir);
  static std::string pathOf(const std::string& name);

  // Returns the new scene, or null (and a log line) when the file is missing or broken.
  static Scene* LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                        LoadSceneMode mode = LoadSceneMode::Single);
  // Advances the asynchronous loads; called once per frame by the main loop.
  static void update();
  static void reset();
};

}  // namespace eng
