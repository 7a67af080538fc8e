// GameObject: activation, components, look-ups, cloning and destruction.
#include "engine/scene/GameObject.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

namespace eng {

// Builds scene nodes and carries activation, look-up, copying and destruction through the tree. An
// object is active when it and its ancestors are switched on and undestroyed and it has a scene;
// propagateActivation compares that answer with a cached flag and runs Awake, OnEnable and
// OnDisable when it has changed. SetActive, re-parenting and Destroy go through that function, and
// World calls it for objects it adopts. SetActive, AddComponent and Destroy also move World's
// structure counter, so the update passes walk the scenes again.
GameObject::GameObject(std::string n, bool isRect) : name(std::move(n)), rect_(isRect) {
  if (isRect)
    transform_ = std::make_unique<RectTransform>(this);
  else
    transform_ = std::make_unique<Transform>(this);
}

GameObject::~GameObject() = default;

GameObject* GameObject::parent() const {
  auto* p = transform_->parent();
  return p ? p->gameObject() : nullptr;
}

bool GameObject::activeInHierarchy() const {
  for (const GameObject* g = this; g; g = g->parent())
    if (!g->activeSelf_ || g->destroyed_) return false;
  // An object without a scene is inactive whatever its flags say, so a tree under construction
  // runs no call-backs.
  return scene_ != nullptr;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  World::structureChanged();
  // Passes the hierarchy's answer, not `active`: under an inactive parent, switching on just
  // records the flag, and the call-backs wait for the parent.
  propagateActivation(activeInHierarchy());
}

void GameObject::propagateActivation(bool nowActive) {
  // Children first on the way down, parents first on the way up, as an engine does.
  if (nowActive && !hierarchyActiveCache_) {
    // Set before the call-backs, so a component added from inside an Awake is woken by
    // AddComponent at once; the awakened_ and enabledCalled_ flags then stop the loop from waking
    // it twice.
    hierarchyActiveCache_ = true;
    // Goes by index because a call-back may add components and reallocate the vector, which would
    // invalidate iterators.
    for (size_t i = 0; i < components_.size(); ++i) {
      Component* c = components_[i].get();
      if (!c->awakened_) {
        c->awakened_ = true;
        c->Awake();
      }
      // Asks again because the Awake just above may have switched this object or an ancestor off.
      if (c->enabled_ && !c->enabledCalled_ && activeInHierarchy()) {
        c->enabledCalled_ = true;
        c->OnEnable();
      }
    }
    // Iterates over a copy, as call-backs may change the child list.
    const auto kids = transform_->children();
    for (auto* ch : kids) {
      GameObject* g = ch->gameObject();
      if (g->activeSelf_) g->propagateActivation(g->activeInHierarchy());
    }
  } else if (!nowActive && hierarchyActiveCache_) {
    hierarchyActiveCache_ = false;
    for (auto& c : components_) {
      // Pairs each OnDisable with an earlier OnEnable; a component that never got one is skipped.
      if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
      }
      // Frame tasks stop when their object goes inactive; delayed calls go on.
      Scheduler::instance().stopAll(c.get());
    }
    const auto kids = transform_->children();
    for (auto* ch : kids) ch->gameObject()->propagateActivation(false);
  }
}

void GameObject::onParentChanged() {
  // An object still being built has no scene yet and skips the move; World sets its scene on
  // adoption.
  if (auto* p = parent(); p && p->scene_ != scene_ && scene_) {
    // Moving between scenes moves ownership too.
    Scene* from = scene_;
    Scene* to = p->scene_;
    std::vector<GameObject*> subtree{this};
    // The list grows while it is walked, so it ends up holding the whole subtree, parents before
    // children.
    for (size_t i = 0; i < subtree.size(); ++i)
      for (auto* ch : subtree[i]->transform_->children()) subtree.push_back(ch->gameObject());
    for (auto* g : subtree) {
      auto& src = from->objects_;
      for (auto it = src.begin(); it != src.end(); ++it)
        if (it->get() == g) {
          // Moving the unique_ptr leaves the object at its address, so raw pointers to it and its
          // transform links stay good.
          to->objects_.push_back(std::move(*it));
          src.erase(it);
          break;
        }
      g->scene_ = to;
    }
    World::structureChanged();
  }
  propagateActivation(activeInHierarchy());
}

Component* GameObject::AddComponent(std::unique_ptr<Component> c) {
  c->owner_ = this;
  Component* raw = c.get();
  components_.push_back(std::move(c));
  World::structureChanged();
  // On an inactive or detached object nothing runs here; propagateActivation wakes the component
  // when the object becomes active.
  if (hierarchyActiveCache_) {
    raw->awakened_ = true;
    raw->Awake();
    if (raw->enabled_ && !raw->enabledCalled_) {
      raw->enabledCalled_ = true;
      raw->OnEnable();
    }
  }
  return raw;
}

Component* GameObject::GetComponentByTypeName(std::string_view type) const {
  for (auto& c : components_)
    if (type == c->typeName()) return c.get();
  return nullptr;
}

GameObject* GameObject::FindChild(std::string_view path) const {
  auto* t = transform_->find(path);
  return t ? t->gameObject() : nullptr;
}

std::string GameObject::path() const {
  std::string p = name;
  for (const GameObject* g = parent(); g; g = g->parent()) p = g->name + "/" + p;
  return p;
}

GameObject* GameObject::Create(std::string n, Transform* parent, bool isRect) {
  Scene* s = parent ? parent->gameObject()->scene_ : World::activeScene();
  if (!s) s = World::createScene("untitled");
  auto obj = std::make_unique<GameObject>(std::move(n), isRect);
  // The parent is linked before adoption, so World::adopt can tell from the ancestors whether to
  // run call-backs.
  if (parent) obj->transform_->setParent(parent, false);
  return World::adopt(s, std::move(obj));
}

GameObject* GameObject::Find(std::string_view path) {
  const auto slash = path.find('/');
  // "a/b/c" gives root "a" and leaves "b/c" for FindChild; without a slash the whole path is the
  // root name.
  const std::string_view root = path.substr(0, slash);
  for (auto& s : World::scenes()) {
    GameObject* r = s->findRoot(root);
    if (!r) continue;
    if (slash == std::string_view::npos) return r;
    // Remembers the length of the miss list so that entries added during a failed search of this
    // scene can be dropped again.
    const size_t misses = lookupMisses().size();
    if (GameObject* g = r->FindChild(path.substr(slash + 1))) return g;
    lookupMisses().resize(misses);  // another scene may hold the same root
  }
  // The cap of 500 keeps code that repeats a failing look-up from growing the list without end.
  if (lookupMisses().size() < 500) lookupMisses().push_back(std::string(path));
  return nullptr;
}

GameObject* GameObject::cloneInto(const GameObject& src, Transform* attachTo, Scene* scene,
                                  std::vector<std::unique_ptr<GameObject>>& owned) {
  auto copy = std::make_unique<GameObject>(src.name, src.rectTransform() != nullptr);
  GameObject* raw = copy.get();
  raw->tag = src.tag;
  raw->layer = src.layer;
  raw->activeSelf_ = src.activeSelf_;
  raw->scene_ = scene;
  Transform& t = *raw->transform_;
  t.localPosition = src.transform_->localPosition;
  t.localRotation = src.transform_->localRotation;
  t.localScale = src.transform_->localScale;
  if (auto* r = src.rectTransform()) {
    auto* cr = raw->rectTransform();
    cr->anchorMin = r->anchorMin;
    cr->anchorMax = r->anchorMax;
    cr->pivot = r->pivot;
    cr->anchoredPosition = r->anchoredPosition;
    cr->sizeDelta = r->sizeDelta;
  }
  for (auto& c : src.components_) {
    auto cc = c->clone();
    cc->owner_ = raw;
    raw->components_.push_back(std::move(cc));
  }
  if (attachTo) {
    // Links are written directly, not through setParent, so onParentChanged does not run on a
    // half-built copy.
    t.parent_ = attachTo;
    attachTo->children_.push_back(&t);
  }
  // The parent goes into the list before its children, the order World::adoptAll is given.
  owned.push_back(std::move(copy));
  for (auto* ch : src.transform_->children())
    if (!ch->gameObject()->destroyed_) cloneInto(*ch->gameObject(), &t, scene, owned);
  return raw;
}

GameObject* GameObject::Instantiate(const GameObject& original, Transform* parent) {
  Scene* s = parent ? parent->gameObject()->scene_ : original.scene_;
  if (!s) s = World::activeScene();
  if (!s) s = World::createScene("untitled");
  // The copy is built detached and adopted whole, so its activation call-backs run once.
  std::vector<std::unique_ptr<GameObject>> owned;
  GameObject* root = cloneInto(original, nullptr, s, owned);
  if (parent) {
    root->transform_->parent_ = parent;
    parent->children_.push_back(root->transform_.get());
  } else {
    // Only position and rotation are taken from the world pose; localScale keeps the copied local
    // value.
    root->transform_->localPosition = original.transform().position();
    root->transform_->localRotation = original.transform().rotation();
  }
  World::adoptAll(s, std::move(owned));
  return root;
}

void GameObject::Destroy(GameObject* obj) {
  if (!obj || obj->destroyed_) return;
  const bool wasActive = obj->activeInHierarchy();
  // Deactivates before the marks are set, so OnDisable call-backs still see the objects as
  // undestroyed.
  if (wasActive) obj->propagateActivation(false);
  std::vector<GameObject*> subtree{obj};
  for (size_t i = 0; i < subtree.size(); ++i)
    for (auto* ch : subtree[i]->transform_->children()) subtree.push_back(ch->gameObject());
  for (auto* g : subtree) {
    g->destroyed_ = true;
    World::structureChanged();
    for (auto& c : g->components_) {
      // Deactivation stops frame tasks but lets delayed calls go on, so destruction has to cancel
      // those as well.
      Scheduler::instance().cancelAll(c.get());
      Scheduler::instance().stopAll(c.get());
    }
  }
}

}  // namespace eng
