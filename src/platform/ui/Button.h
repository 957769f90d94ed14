// A pressable UI element. A touch that goes down on the button and comes up over it (both
// while the button is interactable) is a click: `onClick` is invoked, after the components'
// Update of that frame (see UISystem.h). The button tints its target graphic by state.
//
// Level-configured click targets (an object and an operation by name) are not provided: the
// screens connect their buttons in code (`onClick.Add`) when they are created and clear them
// when destroyed.
#pragma once

#include "platform/core/CallbackList.h"
#include "platform/core/Component.h"
#include "platform/core/References.h"
#include "platform/data/Record.h"
#include "platform/ui/Graphic.h"

namespace isle {

class Graphic;

class Button : public Component {
 public:
  enum class State { Normal = 0, Highlighted = 1, Pressed = 2, Disabled = 3 };

  bool interactable = true;
  /// The graphic tinted by state (usually the button's own image).
  Handle<Graphic> targetGraphic;
  Color normalColor = Color::White();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  CallbackList<> onClick;

  static void Describe(FieldList<Button>& f) {
    f.Add("interactable", &Button::interactable)
        .Add("targetGraphic", &Button::targetGraphic)
        .Add("normalColor", &Button::normalColor)
        .Add("highlightedColor", &Button::highlightedColor)
        .Add("pressedColor", &Button::pressedColor)
        .Add("disabledColor", &Button::disabledColor);
  }

  /// Interactable, active and enabled, and no CanvasGroup above turns interaction off.
  bool IsInteractable() const;
  State state() const { return state_; }
  /// Invokes the click listeners as a touch would (interactable or not: callers decide).
  void Click() { onClick.Invoke(); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class UISystem;
  void SetVisualState(bool hovered, bool pressed);
  State state_ = State::Normal;
};

}  // namespace isle
