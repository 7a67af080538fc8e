// SceneManager: file look-up and the asynchronous load state machine.
#include "engine/scene/SceneManager.h"

#include <utility>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneFile.h"

namespace eng {

namespace {
// One load on its way: first unread, then read and waiting for permission, then taken off the list
// and activated. `op` is shared with the caller.
struct PendingLoad {
  std::string name;
  LoadSceneMode mode;
  std::shared_ptr<AsyncOperation> op;
  bool read = false;
  bool failed = false;
  SceneFileData data;
};

struct ManagerState {
  std::string folder = assetsFolder() + "/scenes";
  std::vector<PendingLoad> pending;
};
// Built on first use, so assetsFolder() is not called during static initialisation unless a caller
// is.
ManagerState& state() {
  static ManagerState s;
  return s;
}

Scene* activate(const std::string& name, LoadSceneMode mode, const SceneFileData& data) {
  if (mode == LoadSceneMode::Single) {
    // The pointers are copied first because unloadScene changes the list that World::scenes()
    // refers to.
    std::vector<Scene*> old;
    for (auto& s : World::scenes()) old.push_back(s.get());
    for (auto* s : old) World::unloadScene(s);
  }
  Scene* scene = World::createScene(data.name.empty() ? name : data.name);
  // createScene only activates a scene when none is active, so single mode sets it outright,
  // before the objects' activation call-backs run.
  if (mode == LoadSceneMode::Single) World::setActiveScene(scene);
  World::adoptAll(scene, scenefile::build(data));
  World::notifySceneLoaded(*scene, mode);
  return scene;
}
}  // namespace

void SceneManager::setSceneFolder(std::string dir) { state().folder = std::move(dir); }
std::string SceneManager::pathOf(const std::string& name) { return state().folder + "/" + name + ".json"; }

Scene* SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
  SceneFileData data;
  // The file is read before any scene is unloaded, so a failed load leaves the current ones in
  // place.
  if (!scenefile::read(pathOf(name), data)) return nullptr;
  return activate(name, mode, data);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name,
                                                            LoadSceneMode mode) {
  auto op = std::make_shared<AsyncOperation>();
  PendingLoad load;
  load.name = name;
  load.mode = mode;
  load.op = op;
  state().pending.push_back(std::move(load));
  return op;
}

void SceneManager::update() {
  auto& pending = state().pending;
  for (size_t i = 0; i < pending.size(); ++i) {
    PendingLoad& p = pending[i];
    if (!p.read) {
      p.read = true;
      p.failed = !scenefile::read(pathOf(p.name), p.data);
      // A broken file never completes; the caller stays where it is, as with a stalled load.
      if (!p.failed) p.op->progress = 0.9f;
      // Activation waits for a later update, so the caller can see 0.9 first.
      continue;
    }
    if (p.failed || !p.op->allowSceneActivation) continue;
    // Taken off the list before activating: call-backs may start another load, and the growing
    // vector would leave `p` dangling.
    PendingLoad done = std::move(p);
    pending.erase(pending.begin() + static_cast<long>(i));
    // At i = 0 this wraps around, and the loop's ++i brings it back to 0.
    --i;
    activate(done.name, done.mode, done.data);
    done.op->progress = 1.0f;
    done.op->isDone = true;
  }
}

void SceneManager::reset() { state().pending.clear(); }

}  // namespace eng
