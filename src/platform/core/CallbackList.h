// A small typed list of callbacks (`OnClose`, `onClick`, ...), invoked in the order added.
//
// Re-entrancy: a callback may add or remove callbacks (or clear the list) while the list is
// being invoked; the invocation walks the callbacks that were present when it began, skipping
// those removed meanwhile. The owner clears the list when it is destroyed.
#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace isle {

template <class... Args>
class CallbackList {
 public:
  using Fn = std::function<void(Args...)>;
  using Id = int;

  /// Adds a callback; the id removes it again. An empty function is ignored (id 0).
  Id Add(Fn fn) {
    if (!fn) return 0;
    entries_.push_back({++lastId_, std::move(fn)});
    return lastId_;
  }
  void Remove(Id id) {
    std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
  }
  void Clear() { entries_.clear(); }
  bool empty() const { return entries_.empty(); }
  size_t size() const { return entries_.size(); }

  void Invoke(Args... args) const {
    if (entries_.empty()) return;
    std::vector<Entry> snapshot = entries_;
    for (const Entry& e : snapshot) {
      bool present = std::any_of(entries_.begin(), entries_.end(), [&](const Entry& x) { return x.id == e.id; });
      if (present) e.fn(args...);
    }
  }

 private:
  struct Entry {
    Id id;
    Fn fn;
  };
  std::vector<Entry> entries_;
  Id lastId_ = 0;
};

}  // namespace isle
