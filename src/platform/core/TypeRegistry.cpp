#include "platform/core/TypeRegistry.h"

#include <algorithm>

namespace isle {

const ComponentType* TypeRegistry::Find(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second;
}

const ComponentType* TypeRegistry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

std::string TypeRegistry::NameList() const {
  std::vector<std::string> names;
  for (const auto& t : types_) names.push_back(t->name);
  std::sort(names.begin(), names.end());
  std::string out;
  for (const auto& n : names) {
    if (!out.empty()) out += ", ";
    out += n;
  }
  return out;
}

const RecordInfo& TypeRegistry::Empty() {
  static const RecordInfo empty{};
  return empty;
}

}  // namespace isle
