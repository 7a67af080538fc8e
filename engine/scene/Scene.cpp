// World: the loaded scenes and the per-frame call-back passes over their components.
#include "engine/scene/Scene.h"

#include <algorithm>
#include <map>
#include <set>

namespace eng {

namespace {
struct WorldState {
  std::vector<std::unique_ptr<Scene>> scenes;
  Scene* active = nullptr;
  std::map<int, World::SceneLoadedFn> listeners;
  int nextListener = 1;
};
WorldState& state() {
  static WorldState s;
  return s;
}

// Walks down from an active object, so each child needs only its own flags checked.
void collectActive(GameObject* g, std::vector<Component*>& out) {
  for (auto& c : g->components()) out.push_back(c.get());
  for (auto* ch : g->transform().children()) {
    GameObject* child = ch->gameObject();
    if (child->activeSelf() && !child->destroyed()) collectActive(child, out);
  }
}
}  // namespace

std::vector<GameObject*> Scene::roots() const {
  std::vector<GameObject*> r;
  for (auto& o : objects_)
    if (!o->transform().parent() && !o->destroyed()) r.push_back(o.get());
  return r;
}

GameObject* Scene::findRoot(std::string_view n) const {
  for (auto& o : objects_)
    if (!o->transform().parent() && !o->destroyed() && o->name == n) return o.get();
  return nullptr;
}

Scene* World::activeScene() { return state().active; }
void World::setActiveScene(Scene* s) { state().active = s; }
const std::vector<std::unique_ptr<Scene>>& World::scenes() { return state().scenes; }

Scene* World::findScene(std::string_view name) {
  for (auto& s : state().scenes)
    if (s->name == name) return s.get();
  return nullptr;
}

Scene* World::createScene(std::string name) {
  state().scenes.push_back(std::make_unique<Scene>(std::move(name)));
  Scene* s = state().scenes.back().get();
  if (!state().active) state().active = s;
  return s;
}

void World::unloadScene(Scene* s) {
  if (!s) return;
  for (auto* r : s->roots()) GameObject::Destroy(r);
  flushDestroyed();
  auto& v = state().scenes;
  v.erase(std::remove_if(v.begin(), v.end(), [&](auto& p) { return p.get() == s; }), v.end());
  if (state().active == s) state().active = v.empty() ? nullptr : v.front().get();
}

GameObject* World::adopt(Scene* s, std::unique_ptr<GameObject> obj) {
  GameObject* raw = obj.get();
  raw->scene_ = s;
  s->objects_.push_back(std::move(obj));
  if (raw->activeInHierarchy()) raw->propagateActivation(true);
  return raw;
}

void World::adoptAll(Scene* s, std::vector<std::unique_ptr<GameObject>> objs) {
  std::vector<GameObject*> roots;
  std::set<const GameObject*> members;
  for (auto& o : objs) members.insert(o.get());
  for (auto& o : objs) {
    o->scene_ = s;
    const Transform* p = o->transform().parent();
    if (!p || !members.count(p->gameObject())) roots.push_back(o.get());
  }
  for (auto& o : objs) s->objects_.push_back(std::move(o));
  for (auto* r : roots)
    if (r->activeInHierarchy()) r->propagateActivation(true);
}

std::vector<Component*> World::liveComponents() {
  // A snapshot: call-backs may create or destroy objects while a pass runs.
  std::vector<Component*> comps;
  comps.reserve(256);
  for (auto& s : state().scenes)
    for (auto& o : s->objects_)
      if (!o->transform().parent() && o->activeInHierarchy()) collectActive(o.get(), comps);
  return comps;
}

void World::update() {
  const auto comps = liveComponents();
  for (auto* c : comps)
    if (!c->started_ && c->isActiveAndEnabled()) {
      c->started_ = true;
      c->Start();
    }
  for (auto* c : comps)
    if (c->started_ && c->isActiveAndEnabled()) c->Update();
}

void World::lateUpdate() {
  for (auto* c : liveComponents())
    if (c->started_ && c->isActiveAndEnabled()) c->LateUpdate();
}

void World::fixedUpdate() {
  for (auto* c : liveComponents())
    if (c->started_ && c->isActiveAndEnabled()) c->FixedUpdate();
}

void World::flushDestroyed() {
  for (auto& s : state().scenes) {
    auto& objs = s->objects_;
    if (std::none_of(objs.begin(), objs.end(), [](auto& o) { return o->destroyed(); })) continue;
    for (auto& o : objs)
      if (o->destroyed())
        for (auto& c : o->components_)
          if (c->awakened_) c->OnDestroy();
    for (auto& o : objs)
      if (o->destroyed()) {
        Transform& t = o->transform();
        if (t.parent_ && !t.parent_->gameObject()->destroyed()) std::erase(t.parent_->children_, &t);
        for (auto* ch : t.children_) ch->parent_ = nullptr;
        t.children_.clear();
        t.parent_ = nullptr;
      }
    std::erase_if(objs, [](auto& o) { return o->destroyed(); });
  }
}

int World::addSceneLoadedListener(SceneLoadedFn fn) {
  const int id = state().nextListener++;
  state().listeners[id] = std::move(fn);
  return id;
}

void World::removeSceneLoadedListener(int id) { state().listeners.erase(id); }

void World::notifySceneLoaded(Scene& s, LoadSceneMode mode) {
  auto copy = state().listeners;  // a listener may unsubscribe itself
  for (auto& [id, fn] : copy)
    if (state().listeners.count(id)) fn(s, mode);
}

void World::reset() {
  for (auto& s : state().scenes)
    for (auto* r : s->roots()) GameObject::Destroy(r);
  flushDestroyed();
  state().scenes.clear();
  state().active = nullptr;
  state().listeners.clear();
  Scheduler::instance().clear();
}

}  // namespace eng
