// A list of named objects with a name index that is rebuilt lazily, so that the list itself can
// be saved and the index recreated after loading.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/data/Record.h"

namespace isle {

/// An element of a DictionarySerializable.
class INamedObject {
 public:
  virtual ~INamedObject() = default;
  virtual std::string Name() const = 0;
  virtual void SetName(std::string name) = 0;
};

/// `E` is the element type (INamedObject or a type derived from it). Lists of a concrete,
/// described element type are saved with their elements; the index is never saved.
template <class E = INamedObject>
class DictionarySerializable {
 public:
  /// The elements in insertion order; names unique.
  std::vector<std::shared_ptr<E>> items;

  void Add(std::shared_ptr<E> namedObject, bool replace = true) {
    if (!namedObject) return;
    EnsureIndex();
    std::string name = namedObject->Name();
    auto it = itemsDictionary.find(name);
    if (it == itemsDictionary.end()) {
      items.push_back(std::move(namedObject));
      itemsDictionary[name] = items.size() - 1;
    } else if (replace) {
      items[it->second] = std::move(namedObject);
    }
  }
  void Add(const std::vector<std::shared_ptr<E>>& namedObjects, bool replace = true) {
    for (const auto& o : namedObjects) Add(o, replace);
  }
  void Remove(std::string_view name) {
    EnsureIndex();
    auto it = itemsDictionary.find(std::string(name));
    if (it == itemsDictionary.end()) return;
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(it->second));
    RebuildIndex();
  }
  void Remove(const E& namedObject) { Remove(namedObject.Name()); }

  E* Get(std::string_view name) {
    EnsureIndex();
    auto it = itemsDictionary.find(std::string(name));
    return it == itemsDictionary.end() ? nullptr : items[it->second].get();
  }
  /// The element when it is a T; otherwise (or when absent) null.
  template <class T>
  T* Get(std::string_view name) {
    return dynamic_cast<T*>(Get(name));
  }

  static void Describe(FieldList<DictionarySerializable>& f)
    requires DescribedRecord<E>
  {
    f.Add("items", &DictionarySerializable::items);
  }

 private:
  void EnsureIndex() {
    if (isInited) return;
    isInited = true;
    RebuildIndex();
  }
  void RebuildIndex() {
    itemsDictionary.clear();
    for (size_t i = 0; i < items.size(); ++i)
      if (items[i]) itemsDictionary[items[i]->Name()] = i;
  }

  std::unordered_map<std::string, size_t> itemsDictionary;
  bool isInited = false;
};

}  // namespace isle

namespace isle {
/// Shared elements are written as the element itself (null when empty).
template <class E>
struct JsonCodec<std::shared_ptr<E>> {
  static Json Write(const std::shared_ptr<E>& v, JsonWriteContext& ctx) {
    return v ? JsonCodec<E>::Write(*v, ctx) : Json(nullptr);
  }
  static bool Read(const Json& j, std::shared_ptr<E>& v, JsonReadContext& ctx) {
    if (j.is_null()) {
      v.reset();
      return true;
    }
    auto fresh = std::make_shared<E>();
    if (!JsonCodec<E>::Read(j, *fresh, ctx)) return false;
    v = std::move(fresh);
    return true;
  }
};
}  // namespace isle
