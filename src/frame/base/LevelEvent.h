// A listener list configured in level data, raised by a component at a fixed moment (a unit
// activates, is knocked out or dies, a zone is entered ...).
//
// Level data lists calls: a target component and the name of one of its level-callable methods
// (with an optional text argument). A target takes part by deriving from `LevelEventReceiver`.
// One method is understood on any target: "GameObject.SetActive" with argument "true" or
// "false" switches the target's object. Code may also add listeners of its own; those are not
// saved and `RemoveAllListeners` drops them (the configured calls stay).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/CallbackList.h"
#include "platform/core/Component.h"
#include "platform/core/References.h"
#include "platform/data/Record.h"

namespace isle {

class Log;

/// A component that level events may call by method name.
class LevelEventReceiver {
 public:
  virtual ~LevelEventReceiver() = default;
  /// Runs the named method; false when the component has no method of that name.
  virtual bool ReceiveLevelEvent(std::string_view method, std::string_view argument) = 0;
};

/// One configured call of a level event.
struct LevelEventCall {
  Handle<Component> target;
  std::string method;
  std::string argument;

  static void Describe(FieldList<LevelEventCall>& f) {
    f.Add("target", &LevelEventCall::target)
        .Add("method", &LevelEventCall::method)
        .Add("argument", &LevelEventCall::argument);
  }
};

class LevelEvent {
 public:
  /// The configured calls, in the order they are made.
  std::vector<LevelEventCall> calls;

  /// Makes the configured calls in order, then the code listeners. A call whose target is gone
  /// or does not know the method writes a diagnostic line (`owner` begins it) and is skipped.
  void Invoke(Log& log, std::string_view owner);

  CallbackList<>::Id AddListener(CallbackList<>::Callback listener) { return listeners_.Add(std::move(listener)); }
  void RemoveListener(CallbackList<>::Id id) { listeners_.Remove(id); }
  void RemoveAllListeners() { listeners_.Clear(); }
  size_t ListenerCount() const { return listeners_.Count(); }

  static void Describe(FieldList<LevelEvent>& f) { f.Add("calls", &LevelEvent::calls); }

 private:
  CallbackList<> listeners_;
};

}  // namespace isle
