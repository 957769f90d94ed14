// Fields that refer to other objects: `Handle<GameObject>` and `Handle<SomeComponent>`.
//
// In data files a reference is `{"ref": <id>}` (an object or component of the same file),
// `{"template": "<name>"}` (a template file's root object) or null. A reference to an object
// where a component is wanted means that object's first component of the wanted type. How ids
// become objects is up to the reader or writer in charge (the scene loader, the copier), which
// puts a `ReferenceResolver` into the context's `user` slot; without one, references cannot be
// read or written (an error, never a crash).
#pragma once

#include <string>
#include <type_traits>

#include "platform/core/GameObject.h"
#include "platform/data/JsonCodec.h"

namespace isle {

class ReferenceResolver {
 public:
  virtual ~ReferenceResolver() = default;
  /// The JSON form of a reference to `target` (never null here).
  virtual Json WriteReference(Object& target, JsonWriteContext& ctx) = 0;
  /// The object or component `value` names; false after recording an error in `ctx`.
  virtual bool ReadReference(const Json& value, Object*& out, JsonReadContext& ctx) = 0;
};

namespace detail {
template <class T>
T* ConvertReference(Object* o) {
  if (!o) return nullptr;
  if (T* t = dynamic_cast<T*>(o)) return t;
  if constexpr (std::is_same_v<T, GameObject>) {
    if (auto* c = dynamic_cast<Component*>(o)) return &c->gameObject();
  } else if constexpr (std::is_base_of_v<Component, T>) {
    if (auto* g = dynamic_cast<GameObject*>(o)) return g->GetComponent<T>();
  }
  return nullptr;
}
std::string ReferenceTypeName(const std::type_info& type);
}  // namespace detail

template <class T>
struct JsonCodec<Handle<T>> {
  static Json Write(const Handle<T>& h, JsonWriteContext& ctx) {
    T* target = h.get();
    if (!target) return nullptr;
    auto* resolver = static_cast<ReferenceResolver*>(ctx.user);
    if (!resolver) {
      ctx.Warning("a reference cannot be written here; written as null");
      return nullptr;
    }
    return resolver->WriteReference(*target, ctx);
  }
  static bool Read(const Json& j, Handle<T>& h, JsonReadContext& ctx) {
    if (j.is_null()) {
      h = nullptr;
      return true;
    }
    auto* resolver = static_cast<ReferenceResolver*>(ctx.user);
    if (!resolver) {
      ctx.Error("references to objects are not allowed here");
      return false;
    }
    Object* o = nullptr;
    if (!resolver->ReadReference(j, o, ctx)) return false;
    T* t = detail::ConvertReference<T>(o);
    if (o && !t) {
      ctx.Error("the referenced object has no " + detail::ReferenceTypeName(typeid(T)));
      return false;
    }
    h = Handle<T>(t);
    return true;
  }
};

}  // namespace isle
