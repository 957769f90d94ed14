// Weak handles between scene objects and components.
//
// An object or component keeps another one only through a `Handle`. A handle reads as empty
// from the moment its target is destroyed (not only once the memory is freed at the end of
// the frame), so "a reference to a destroyed object counts as empty" holds everywhere.
// Handles are cheap to copy (a pointer and a shared token) and never own their target.
#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>

namespace isle {

/// Shared flag that outlives its object; handles read it to know whether the target lives.
struct LifeToken {
  bool alive = true;
};

/// Base of everything a handle can point at (game objects and components).
class Object {
 public:
  Object() : life_(std::make_shared<LifeToken>()) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { life_->alive = false; }

  /// False from the moment the object is destroyed (before its memory is released).
  bool IsAlive() const { return life_->alive; }
  /// Unique within one running game; 0 until the game assigns one.
  int64_t InstanceId() const { return instanceId_; }

 protected:
  void MarkDestroyed() { life_->alive = false; }

 private:
  template <class T>
  friend class Handle;
  friend class Game;
  friend class GameObject;
  std::shared_ptr<LifeToken> life_;
  int64_t instanceId_ = 0;
};

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target) {
    if (target) {
      ptr_ = target;
      token_ = static_cast<const Object*>(target)->life_;
    }
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Handle(const Handle<U>& other) : ptr_(other.ptr_), token_(other.token_) {}

  /// The target, or nullptr once it has been destroyed.
  T* get() const { return token_ && token_->alive ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() {
    ptr_ = nullptr;
    token_.reset();
  }

  /// Same target (two empty handles are equal; a destroyed target equals empty).
  template <class U>
  bool operator==(const Handle<U>& o) const {
    return static_cast<const void*>(get()) == static_cast<const void*>(o.get());
  }
  bool operator==(const T* p) const { return get() == p; }

  /// Handle to the same target as a U, empty when the target is not a U.
  template <class U>
  Handle<U> As() const {
    return Handle<U>(dynamic_cast<U*>(get()));
  }

 private:
  template <class U>
  friend class Handle;
  T* ptr_ = nullptr;
  std::shared_ptr<LifeToken> token_;
};

}  // namespace isle
