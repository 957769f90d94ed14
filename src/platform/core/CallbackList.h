// A small typed list of change listeners, raised synchronously in subscription order.
//
// The owner of a list clears it when it is destroyed, so listeners never outlive what they
// listen to. A listener may add or remove listeners (itself included) while the list is being
// raised: listeners added during a raise are first called by the next raise, removed ones are
// not called again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace isle {

template <class... Args>
class CallbackList {
 public:
  using Callback = std::function<void(Args...)>;
  /// Identifies one subscription for `Remove`; 0 is never issued.
  using Id = uint64_t;

  Id Add(Callback callback) {
    if (!callback) return 0;
    entries_.push_back(Entry{++lastId_, std::move(callback)});
    return lastId_;
  }
  Id operator+=(Callback callback) { return Add(std::move(callback)); }

  void Remove(Id id) {
    for (Entry& e : entries_)
      if (e.id == id) e.callback = nullptr;
    Compact();
  }

  void Clear() {
    for (Entry& e : entries_) e.callback = nullptr;
    Compact();
  }

  size_t Count() const {
    size_t n = 0;
    for (const Entry& e : entries_)
      if (e.callback) ++n;
    return n;
  }
  bool Empty() const { return Count() == 0; }
  bool empty() const { return Empty(); }
  size_t size() const { return Count(); }

  void Invoke(Args... args) {
    ++raising_;
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
      // Copied: the listener may remove itself (which resets the stored function) while it runs.
      if (!entries_[i].callback) continue;
      Callback call = entries_[i].callback;
      call(args...);
    }
    --raising_;
    Compact();
  }

 private:
  struct Entry {
    Id id;
    Callback callback;
  };
  void Compact() {
    if (raising_ > 0) return;
    std::erase_if(entries_, [](const Entry& e) { return !e.callback; });
  }

  std::vector<Entry> entries_;
  Id lastId_ = 0;
  int raising_ = 0;
};

}  // namespace isle
