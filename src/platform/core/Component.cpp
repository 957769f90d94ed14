/*
 * Forwards to the owning object and game, and turns changes of the enabled flag into lifecycle
 * callbacks. The flags awoken_ and enableCalled_ make Awake run once and keep OnEnable and
 * OnDisable paired.
 */
#include "platform/core/Component.h"

#include "platform/core/Game.h"
#include "platform/core/GameObject.h"

namespace isle {

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }

Game& Component::game() const { return gameObject_->game(); }

const std::string& Component::name() const { return gameObject_->name(); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && IsAlive() && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  gameObject_->game().MarkStateChanged();
  // On an inactive object only the flag changes; no callback runs here.
  if (!IsAlive() || !gameObject_->activeInHierarchy()) return;
  if (enabled) {
    if (!awoken_) {
      awoken_ = true;
      Awake();
    }
    // Awake may have disabled or destroyed this component, so its state is checked again.
    if (IsAlive() && enabled_ && !enableCalled_) {
      enableCalled_ = true;
      OnEnable();
    }
    if (IsAlive()) game().QueueStart(*this);
  } else if (enableCalled_) {
    // Cleared before the callback, so that re-enabling from inside OnDisable runs OnEnable again.
    enableCalled_ = false;
    OnDisable();
  }
}

SequenceId Component::StartSequence(Sequence sequence) {
  if (!IsAlive() || !gameObject_->activeInHierarchy()) {
    game().log().Warning(name() + " : cannot start a timed sequence on an inactive object.");
    return 0;
  }
  return game().AddSequence(*this, std::move(sequence));
}

void Component::StopSequence(SequenceId id) { game().StopSequence(*this, id); }

void Component::StopAllSequences() { game().StopSequences(*this); }

}  // namespace isle
