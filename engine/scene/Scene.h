// Scene and World. A scene owns its objects; the World holds the loaded scenes and runs the
// components' call-backs in a fixed order each frame: pending Start calls, Update,
// LateUpdate, FixedUpdate per physics step, and end-of-frame destruction.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"

namespace eng {

enum class LoadSceneMode { Single, Additive };

class Scene {
 public:
  explicit Scene(std::string n) : name(std::move(n)) {}
  std::string name;
  std::vector<GameObject*> roots() const;
  GameObject* findRoot(std::string_view name) const;
  size_t objectCount() const { return objects_.size(); }

 private:
  friend class GameObject;
  friend class World;
  std::vector<std::unique_ptr<GameObject>> objects_;
};

class World {
 public:
  static Scene* activeScene();
  static void setActiveScene(Scene* s);
  static const std::vector<std::unique_ptr<Scene>>& scenes();
  static Scene* findScene(std::string_view name);
  // A new, empty scene; it becomes the active one if none is.
  static Scene* createScene(std::string name);
  // Destroys every object of the scene at once and forgets it.
  static void unloadScene(Scene* s);

  static void update();
  static void lateUpdate();
  static void fixedUpdate();
  static void flushDestroyed();

  using SceneLoadedFn = std::function<void(Scene&, LoadSceneMode)>;
  static int addSceneLoadedListener(SceneLoadedFn fn);
  static void removeSceneLoadedListener(int id);
  static void notifySceneLoaded(Scene& s, LoadSceneMode mode);

  // Called by whatever changes which objects are active or which components they have:
  // the update passes walk the scene again only after such a change.
  static void structureChanged();
  // Grows with every such change, so a walk of the scenes can be kept until it moves.
  static std::uint64_t structure();

  // Adds a freshly built object tree (already parented) to a scene, running the activation
  // call-backs of the active ones.
  static GameObject* adopt(Scene* s, std::unique_ptr<GameObject> obj);
  // The same for a list of objects whose links are already made (parents before children).
  static void adoptAll(Scene* s, std::vector<std::unique_ptr<GameObject>> objs);

  // Every loaded scene and object is destroyed; listeners are dropped (between tests).
  static void reset();

 private:
  struct LiveSnapshot {
    std::vector<Component*> comps;
    std::vector<bool> active;
    std::uint64_t structure;
    bool live(size_t i) const;
  };
  static LiveSnapshot liveComponents();
};

}  // namespace eng
