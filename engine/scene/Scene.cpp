// World: the loaded scenes and the per-frame call-back passes over their components.
#include "engine/scene/Scene.h"

#include <algorithm>
#include <map>
#include <set>

namespace eng {

namespace {
// Keeps the loaded scenes in one process-wide state and runs the components' call-backs over them.
// Each pass takes a snapshot from liveComponents, which walks the scenes again only if the
// structure counter has moved, and checks every entry once more before calling it. Destruction has
// two steps: GameObject::Destroy marks objects, then flushDestroyed runs OnDestroy, cuts the links
// and frees them. Since snapshots hold raw pointers, that flush belongs between passes, not inside
// one. Adoption sets the scene first and runs activation last.
struct WorldState {
  std::vector<std::unique_ptr<Scene>> scenes;
  Scene* active = nullptr;
  std::map<int, World::SceneLoadedFn> listeners;
  int nextListener = 1;
  // The components of active objects as of `structure`, and whether each one's object was
  // active in its hierarchy then, so the passes need not climb to the root every frame.
  std::uint64_t structure = 0;
  // Starts at the largest value, unlike `structure` at 0, so the first request builds the list.
  std::uint64_t liveStructure = ~std::uint64_t{0};
  std::vector<Component*> live;
  std::vector<bool> liveActive;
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
  structureChanged();
  Scene* s = state().scenes.back().get();
  if (!state().active) state().active = s;
  return s;
}

void World::unloadScene(Scene* s) {
  if (!s) return;
  // Destroy marks whole subtrees, so passing the roots covers the scene. The flush that follows
  // also frees objects already marked in other scenes.
  for (auto* r : s->roots()) GameObject::Destroy(r);
  flushDestroyed();
  auto& v = state().scenes;
  v.erase(std::remove_if(v.begin(), v.end(), [&](auto& p) { return p.get() == s; }), v.end());
  structureChanged();
  // The scene is gone by now and `s` serves as an address to compare; the first remaining scene
  // takes over as the active one.
  if (state().active == s) state().active = v.empty() ? nullptr : v.front().get();
}

GameObject* World::adopt(Scene* s, std::unique_ptr<GameObject> obj) {
  GameObject* raw = obj.get();
  // Must come before the activity check below, because an object without a scene counts as
  // inactive.
  raw->scene_ = s;
  s->objects_.push_back(std::move(obj));
  structureChanged();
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
    // A root here is an object whose parent is outside the batch. A copied tree of three objects
    // under an existing parent gives one root, and propagateActivation reaches the other two from
    // it.
    if (!p || !members.count(p->gameObject())) roots.push_back(o.get());
  }
  // Every object joins the scene before the first call-back, so an Awake can already find the rest
  // of the tree.
  for (auto& o : objs) s->objects_.push_back(std::move(o));
  structureChanged();
  for (auto* r : roots)
    if (r->activeInHierarchy()) r->propagateActivation(true);
}

void World::structureChanged() { ++state().structure; }
std::uint64_t World::structure() { return state().structure; }

World::LiveSnapshot World::liveComponents() {
  WorldState& w = state();
  // Equal counters mean nothing has changed since the last walk, and the stored list is reused.
  if (w.liveStructure != w.structure) {
    w.live.clear();
    for (auto& s : w.scenes)
      for (auto& o : s->objects_)
        if (!o->transform().parent() && o->activeInHierarchy()) collectActive(o.get(), w.live);
    w.liveActive.assign(w.live.size(), false);
    for (size_t i = 0; i < w.live.size(); ++i)
      w.liveActive[i] = w.live[i]->owner_ && w.live[i]->owner_->activeInHierarchy();
    w.liveStructure = w.structure;
  }
  // A copy: call-backs may create or destroy objects while a pass runs.
  return {w.live, w.liveActive, w.structure};
}

bool World::LiveSnapshot::live(size_t i) const {
  // Until a call-back changes the scene, the snapshot's activity still holds.
  if (state().structure == structure) return active[i] && comps[i]->enabled();
  return comps[i]->isActiveAndEnabled();
}

void World::update() {
  const LiveSnapshot snap = liveComponents();
  // All pending Starts run before the first Update, so an Update can count on the others in the
  // snapshot having been started if they were live. A component added during the pass is not in
  // the snapshot and waits for the next update.
  for (size_t i = 0; i < snap.comps.size(); ++i)
    if (Component* c = snap.comps[i]; !c->started_ && snap.live(i)) {
      c->started_ = true;
      c->Start();
    }
  for (size_t i = 0; i < snap.comps.size(); ++i)
    if (Component* c = snap.comps[i]; c->started_ && snap.live(i)) c->Update();
}

void World::lateUpdate() {
  const LiveSnapshot snap = liveComponents();
  // A component that has not had its Start is passed over, so LateUpdate cannot come before it.
  for (size_t i = 0; i < snap.comps.size(); ++i)
    if (Component* c = snap.comps[i]; c->started_ && snap.live(i)) c->LateUpdate();
}

void World::fixedUpdate() {
  const LiveSnapshot snap = liveComponents();
  // The same rule as in lateUpdate: a physics step that falls before the first update skips the
  // new components.
  for (size_t i = 0; i < snap.comps.size(); ++i)
    if (Component* c = snap.comps[i]; c->started_ && snap.live(i)) c->FixedUpdate();
}

void World::flushDestroyed() {
  for (auto& s : state().scenes) {
    auto& objs = s->objects_;
    // Skipping scenes with nothing to remove leaves the structure counter alone, so the live list
    // need not be rebuilt.
    if (std::none_of(objs.begin(), objs.end(), [](auto& o) { return o->destroyed(); })) continue;
    // OnDestroy runs for the whole scene before any link is cut or object freed, so a call-back
    // can still reach its parent and children.
    for (auto& o : objs)
      if (o->destroyed())
        for (auto& c : o->components_)
          if (c->awakened_) c->OnDestroy();
    for (auto& o : objs)
      if (o->destroyed()) {
        Transform& t = o->transform();
        // Only a surviving parent needs the child taken off its list; a destroyed parent clears
        // its own list in this loop.
        if (t.parent_ && !t.parent_->gameObject()->destroyed()) std::erase(t.parent_->children_, &t);
        for (auto* ch : t.children_) ch->parent_ = nullptr;
        t.children_.clear();
        t.parent_ = nullptr;
      }
    std::erase_if(objs, [](auto& o) { return o->destroyed(); });
    structureChanged();
  }
}

int World::addSceneLoadedListener(SceneLoadedFn fn) {
  // Ids count up from 1 and reset() does not rewind them, so an old id cannot remove a listener
  // added later.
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
  // Runs while the scenes still exist, so OnDestroy call-backs can use them.
  flushDestroyed();
  state().scenes.clear();
  structureChanged();
  state().active = nullptr;
  state().listeners.clear();
  // Comes last, so work scheduled by those OnDestroy call-backs is dropped too.
  Scheduler::instance().clear();
}

}  // namespace eng
