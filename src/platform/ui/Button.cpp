/*
 * Works out whether a button may react and turns that, with the hover and press flags, into a
 * state and a tint. The button is registered with the UIHost from OnEnable to OnDisable, while its
 * listeners last until OnDestroy.
 */
#include "platform/ui/Button.h"

#include "platform/core/Game.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIHost.h"

namespace isle {

bool Button::IsInteractable() const {
  if (!interactable || !isActiveAndEnabled()) return false;
  for (const Transform* t = &gameObject().transform(); t; t = t->parent()) {
    // The first enabled group that decides (refuses, or ignores the groups above) wins.
    int verdict = -1;
    t->gameObject().ForEachComponent<CanvasGroup>([&](CanvasGroup& g) {
      if (verdict >= 0 || !g.enabled()) return;
      // Refusal is tested first, so a group with interactable false refuses even if it ignores its
      // parents. A group that does neither leaves -1, and the walk continues upward.
      if (!g.interactable)
        verdict = 0;
      else if (g.ignoreParentGroups)
        verdict = 1;
    });
    if (verdict >= 0) return verdict == 1;
  }
  return true;
}

void Button::Awake() {
  if (!targetGraphic) targetGraphic = Handle<Graphic>(GetComponent<Graphic>());
}

void Button::OnEnable() { UIHost::Of(game()).AddButton(*this); }
void Button::OnDisable() {
  UIHost::Of(game()).RemoveButton(*this);
  SetVisualState(false, false);
}
void Button::OnDestroy() { onClick.Clear(); }

void Button::SetVisualState(bool hovered, bool pressed) {
  // Disabled outranks pressed, and pressed outranks hovered.
  State s = !IsInteractable() ? State::Disabled : pressed ? State::Pressed : hovered ? State::Highlighted : State::Normal;
  state_ = s;
  if (Graphic* g = targetGraphic.get()) {
    switch (s) {
      case State::Normal: g->SetTint(normalColor); break;
      case State::Highlighted: g->SetTint(highlightedColor); break;
      case State::Pressed: g->SetTint(pressedColor); break;
      case State::Disabled: g->SetTint(disabledColor); break;
    }
  }
}

}  // namespace isle
