// Component: enabling, and the owner-scoped timers.
#include "engine/scene/Component.h"

#include "engine/scene/GameObject.h"

namespace eng {

// Enabling combines the component's own flag with its owner's active state, while timers and
// coroutines go to the shared Scheduler, keyed by this component. The transform accessors need an
// owner, which is null until the component is attached.
Transform& Component::transform() const { return owner_->transform(); }
RectTransform* Component::rectTransform() const { return owner_->rectTransform(); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && owner_ && owner_->activeInHierarchy();
}

void Component::setEnabled(bool e) {
  if (enabled_ == e) return;
  enabled_ = e;
  // On an inactive object only the flag changes; no call-back runs here.
  if (!owner_ || !owner_->activeInHierarchy()) return;
  if (e && !enabledCalled_) {
    // Set before the call-back, so a nested setEnabled(false) inside OnEnable still gets its
    // OnDisable.
    enabledCalled_ = true;
    OnEnable();
  } else if (!e && enabledCalled_) {
    enabledCalled_ = false;
    OnDisable();
  }
}

void Component::Invoke(std::string name, double delay, std::function<void()> fn) {
  // The -1.0 fills the slot where InvokeRepeating passes its rate.
  Scheduler::instance().invoke(this, std::move(name), delay, -1.0, std::move(fn));
}

void Component::InvokeRepeating(std::string name, double delay, double rate,
                                std::function<void()> fn) {
  Scheduler::instance().invoke(this, std::move(name), delay, rate, std::move(fn));
}

void Component::CancelInvoke(const std::string& name) { Scheduler::instance().cancel(this, name); }
void Component::CancelInvoke() { Scheduler::instance().cancelAll(this); }
bool Component::IsInvoking(const std::string& name) const {
  return Scheduler::instance().isInvoking(this, name);
}

TaskId Component::StartCoroutine(Coroutine task) {
  return Scheduler::instance().start(this, std::move(task));
}

void Component::StopCoroutine(TaskId& id) {
  if (id) Scheduler::instance().stop(id);
  // Zeroing the caller's id makes a second stop do nothing.
  id = 0;
}

}  // namespace eng
